#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/skeleton/bone.h"
#include "engine/skeleton/slot.h"

namespace eng {

// The current pose of one skeleton made from shared data.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return _data; }
    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    std::vector<Slot>& getSlots() { return _slots; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    // Null when absent.
    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    // "" selects no named skin. False (nothing changed) for an unknown name.
    // Every slot then shows the attachment of the same name from the new
    // skin, or else from the default skin.
    bool setSkin(const std::string& name);
    const Skin* getSkin() const { return _skin; }
    // The current skin's attachment of that name for the slot, else the
    // default skin's; null when neither has one.
    const Attachment* getAttachment(int slot, const std::string& name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    // Mirrors the whole pose about the skeleton's origin.
    void setFlipX(bool flip) { _flipX = flip; }
    bool getFlipX() const { return _flipX; }
    void setFlipY(bool flip) { _flipY = flip; }
    bool getFlipY() const { return _flipY; }
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

private:
    const SkeletonData& _data;
    std::vector<Bone> _bones;  // never resized: bones and slots point at each other
    std::vector<Slot> _slots;
    const Skin* _skin = nullptr;
    bool _flipX = false;
    bool _flipY = false;
    Color4F _color;
};

}  // namespace eng
