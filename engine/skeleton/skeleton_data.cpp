/*
 * Implements the name lookups and the ownership of shared skeleton data. A skin finds an
 * attachment by slot index plus name in a map; bones, slots, skins and animations are found by
 * scanning for an exact name, the first match winning. The data retains its atlas on construction
 * and releases it on destruction, and a null atlas is accepted.
 */
#include "engine/skeleton/skeleton_data.h"

#include "engine/skeleton/animation.h"
#include "engine/skeleton/atlas.h"

namespace eng {

bool Skin::addAttachment(int slot, const std::string& name,
                         std::unique_ptr<Attachment> attachment) {
    // emplace leaves an existing entry alone, so on a duplicate the earlier attachment stays and
    // the new one is destroyed.
    return _attachments.emplace(std::make_pair(slot, name), std::move(attachment)).second;
}

const Attachment* Skin::getAttachment(int slot, const std::string& name) const {
    auto found = _attachments.find(std::make_pair(slot, name));
    return found == _attachments.end() ? nullptr : found->second.get();
}

SkeletonData::SkeletonData(Atlas* atlas) : _atlas(atlas) {
    if (_atlas) _atlas->retain();
}

SkeletonData::~SkeletonData() {
    // Attachments point into the atlas, so they go first.
    _skins.clear();
    if (_atlas) _atlas->release();
}

const BoneData* SkeletonData::findBone(const std::string& name) const {
    int index = findBoneIndex(name);
    // The stored index is used as a position, so a bone's index must equal its place in _bones.
    return index < 0 ? nullptr : &_bones[static_cast<size_t>(index)];
}

int SkeletonData::findBoneIndex(const std::string& name) const {
    for (const BoneData& bone : _bones) {
        if (bone.name == name) return bone.index;
    }
    return -1;
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int index = findSlotIndex(name);
    return index < 0 ? nullptr : &_slots[static_cast<size_t>(index)];
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (const SlotData& slot : _slots) {
        if (slot.name == name) return slot.index;
    }
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& skin : _skins) {
        if (skin->getName() == name) return skin.get();
    }
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& animation : _animations) {
        if (animation->getName() == name) return animation.get();
    }
    return nullptr;
}

}  // namespace eng
