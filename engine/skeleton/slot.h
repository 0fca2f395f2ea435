#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

class Bone;
class Skeleton;

// A slot's current colour and attachment. The attachment is asked for by
// name; the skeleton resolves the name in its skin, then in the default
// skin, so a skin change keeps what each slot shows by name.
class Slot {
public:
    Slot(const SlotData& data, Bone* bone, Skeleton* skeleton)
        : _data(data), _bone(bone), _skeleton(skeleton), _color(data.color) {}

    const SlotData& getData() const { return _data; }
    Bone& getBone() const { return *_bone; }
    Skeleton& getSkeleton() const { return *_skeleton; }

    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }

    // Null when the slot shows nothing, or when no skin has the name.
    const Attachment* getAttachment() const { return _attachment; }
    const std::string& getAttachmentName() const { return _attachmentName; }
    // "" shows nothing.
    void setAttachmentName(const std::string& name);
    // Looks the current name up again (after a skin change).
    void resolveAttachment();

private:
    const SlotData& _data;
    Bone* _bone;
    Skeleton* _skeleton;
    Color4F _color;
    std::string _attachmentName;
    const Attachment* _attachment = nullptr;
};

}  // namespace eng
