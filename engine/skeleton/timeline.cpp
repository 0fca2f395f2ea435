/*
 * Applies keyed values to a skeleton's bones and slots. The bone timelines combine the sampled
 * value with the bone's setup value, the colour timeline takes it as it is, and both then move the
 * current value toward that target by alpha. Names cannot be blended, so the attachment timeline
 * switches them outright and ignores alpha.
 */
#include "engine/skeleton/timeline.h"

#include "engine/skeleton/skeleton.h"

namespace eng {

namespace {

// Alpha 0 keeps `current` and 1 gives `target`: from 10 toward 20 at 0.25 gives 12.5.
float toward(float current, float target, float alpha) {
    return current + (target - current) * alpha;
}

}  // namespace

void TranslateTimeline::apply(Skeleton& skeleton, float time, float alpha, bool) const {
    Bone& bone = skeleton.getBones()[static_cast<size_t>(_bone)];
    Vec2 offset = _keys.sample(time);
    bone.setX(toward(bone.getX(), bone.getData().x + offset.x, alpha));
    bone.setY(toward(bone.getY(), bone.getData().y + offset.y, alpha));
}

void RotateTimeline::apply(Skeleton& skeleton, float time, float alpha, bool) const {
    Bone& bone = skeleton.getBones()[static_cast<size_t>(_bone)];
    float target = bone.getData().rotation + _keys.sample(time);
    bone.setRotation(toward(bone.getRotation(), target, alpha));
}

void ScaleTimeline::apply(Skeleton& skeleton, float time, float alpha, bool) const {
    Bone& bone = skeleton.getBones()[static_cast<size_t>(_bone)];
    Vec2 factor = _keys.sample(time);
    // A setup scale of 2 with a factor of 1.5 aims at 3.
    bone.setScaleX(toward(bone.getScaleX(), bone.getData().scaleX * factor.x, alpha));
    bone.setScaleY(toward(bone.getScaleY(), bone.getData().scaleY * factor.y, alpha));
}

void ColorTimeline::apply(Skeleton& skeleton, float time, float alpha, bool) const {
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(_slot)];
    Color4F target = _keys.sample(time);
    const Color4F& current = slot.getColor();
    slot.setColor({toward(current.r, target.r, alpha), toward(current.g, target.g, alpha),
                   toward(current.b, target.b, alpha), toward(current.a, target.a, alpha)});
}

void AttachmentTimeline::apply(Skeleton& skeleton, float time, float, bool attachments) const {
    // Past this test at least one key is at or before `time`, so the index below cannot drop under
    // 0.
    if (!attachments || _times.empty() || time < _times.front()) return;
    auto next = std::upper_bound(_times.begin(), _times.end(), time);
    // With keys at 0, 1 and 2, time 1 finds index 2 and uses name 1: a key counts from its exact
    // time.
    const std::string& name = _names[static_cast<size_t>(next - _times.begin()) - 1];
    Slot& slot = skeleton.getSlots()[static_cast<size_t>(_slot)];
    if (slot.getAttachmentName() != name) slot.setAttachmentName(name);
}

}  // namespace eng
