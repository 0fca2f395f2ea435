/*
 * Holds the live pose built from shared skeleton data: bones, slots and the chosen skin. Bones and
 * slots are created in data order, so the data's indices address them directly. Pose resets change
 * local bone values and slot contents, while world transforms change in updateWorldTransform()
 * alone.
 */
#include "engine/skeleton/skeleton.h"

namespace eng {

Skeleton::Skeleton(const SkeletonData& data) : _data(data) {
    // Parent and slot pointers are taken into this vector as it is filled, so it must not
    // reallocate.
    _bones.reserve(data.getBones().size());
    for (const BoneData& bone : data.getBones()) {
        // A negative index marks a root; otherwise the parent must already have been built.
        Bone* parent = bone.parent < 0 ? nullptr : &_bones[static_cast<size_t>(bone.parent)];
        _bones.emplace_back(bone, parent);
    }
    _slots.reserve(data.getSlots().size());
    for (const SlotData& slot : data.getSlots()) {
        _slots.emplace_back(slot, &_bones[static_cast<size_t>(slot.bone)], this);
    }
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int index = _data.findBoneIndex(name);
    return index < 0 ? nullptr : &_bones[static_cast<size_t>(index)];
}

Slot* Skeleton::findSlot(const std::string& name) {
    int index = _data.findSlotIndex(name);
    return index < 0 ? nullptr : &_slots[static_cast<size_t>(index)];
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = _data.findSkin(name);
        if (!skin) return false;
    }
    // Reached after a successful lookup, so an unknown name leaves the old skin in place. Slots
    // re-resolve after the assignment because getAttachment() reads _skin.
    _skin = skin;
    for (Slot& slot : _slots) slot.resolveAttachment();
    return true;
}

const Attachment* Skeleton::getAttachment(int slot, const std::string& name) const {
    if (_skin) {
        if (const Attachment* attachment = _skin->getAttachment(slot, name)) return attachment;
    }
    const Skin* fallback = _data.getDefaultSkin();
    return fallback ? fallback->getAttachment(slot, name) : nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& bone : _bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (Slot& slot : _slots) {
        slot.setColor(slot.getData().color);
        slot.setAttachmentName(slot.getData().attachmentName);
    }
}

// Flip changes also take effect here, through the root bones.
void Skeleton::updateWorldTransform() {
    // Parents precede children, so one pass suffices.
    for (Bone& bone : _bones) bone.updateWorldTransform(_flipX, _flipY);
}

}  // namespace eng
