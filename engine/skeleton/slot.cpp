/*
 * Keeps a slot's attachment name and the pointer it resolves to in step, looking the name up
 * through the skeleton.
 */
#include "engine/skeleton/slot.h"

#include "engine/skeleton/skeleton.h"

namespace eng {

void Slot::setAttachmentName(const std::string& name) {
    _attachmentName = name;
    resolveAttachment();
}

void Slot::resolveAttachment() {
    _attachment = _attachmentName.empty()
                      ? nullptr
                      : _skeleton->getAttachment(_data.index, _attachmentName);
}

}  // namespace eng
