/*
 * Keeps one process-wide set of device facts, created on first use.
 */
#include "engine/platform/device_info.h"

namespace eng {

DeviceInfo* DeviceInfo::getInstance() {
    static DeviceInfo instance;
    return &instance;
}

// Assigns into the same object, so pointers from getInstance() stay valid.
void DeviceInfo::reset() { *this = DeviceInfo(); }

}  // namespace eng
