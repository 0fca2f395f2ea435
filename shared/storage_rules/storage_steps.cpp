#include "shared/storage_rules/storage_steps.h"

namespace storage_rules {

int nextCapacity(int capacity) { return capacity > 999 ? capacity + 50 : capacity + 25; }

int partsRequired(int next) {
    // Single precision, then truncated: the numbers the players have always
    // been asked for, rounding included.
    if (next > 1000) return static_cast<int>(static_cast<float>(next - 1000) / 50.0f * 3.0f) + 114;
    return static_cast<int>(static_cast<float>(next - 50) / 25.0f * 3.0f);
}

std::string partId(const std::string& storeLetter, int k) {
    return "parts-" + storeLetter + "-0" + std::to_string(k);
}

}  // namespace storage_rules
