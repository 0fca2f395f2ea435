#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/skeleton/attachment.h"

namespace eng {

class Animation;
class Atlas;

// Setup pose of a bone. Parents come before their children.
struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index, -1 for a root
    float length = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, counter-clockwise
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

enum class BlendMode { NORMAL, ADDITIVE, MULTIPLY, SCREEN };

// Setup state of a slot, in draw order.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;
    BlendMode blendMode = BlendMode::NORMAL;
    std::string attachmentName;  // "" for none
};

// Attachments by slot and by the name under which poses ask for them.
class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }
    // False when that slot already holds that name.
    bool addAttachment(int slot, const std::string& name, std::unique_ptr<Attachment> attachment);
    // Null when absent.
    const Attachment* getAttachment(int slot, const std::string& name) const;

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> _attachments;
};

// Everything read from a skeleton file, shared by every skeleton made from
// it. Keeps its atlas alive, since attachments point at the atlas regions.
class SkeletonData {
public:
    explicit SkeletonData(Atlas* atlas);
    ~SkeletonData();
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    const std::vector<BoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return _animations; }
    // The skin named "default", null when the file has none.
    const Skin* getDefaultSkin() const { return _defaultSkin; }
    Atlas* getAtlas() const { return _atlas; }

    // Null (or -1) when absent.
    const BoneData* findBone(const std::string& name) const;
    int findBoneIndex(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

private:
    friend class SkeletonJson;

    Atlas* _atlas;  // retained
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    const Skin* _defaultSkin = nullptr;
    std::vector<std::unique_ptr<Animation>> _animations;
};

}  // namespace eng
