#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace eng {

class Skeleton;

// Keyed values, interpolated linearly unless a key is stepped (it then holds
// until the next key). Before the first key the first value holds, after
// the last key the last one.
template <class V>
class KeyFrames {
public:
    // Keys are added in time order.
    void add(float time, const V& value, bool stepped) {
        _times.push_back(time);
        _values.push_back(value);
        _stepped.push_back(stepped);
    }
    bool empty() const { return _times.empty(); }
    float lastTime() const { return _times.empty() ? 0.0f : _times.back(); }

    V sample(float time) const {
        auto next = std::upper_bound(_times.begin(), _times.end(), time);
        if (next == _times.begin()) return _values.front();
        size_t i = static_cast<size_t>(next - _times.begin()) - 1;
        if (next == _times.end() || _stepped[i]) return _values[i];
        float span = _times[i + 1] - _times[i];
        float t = span > 0.0f ? (time - _times[i]) / span : 1.0f;
        return mix(_values[i], _values[i + 1], t);
    }

private:
    static float mix(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 mix(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
    static Color4F mix(const Color4F& a, const Color4F& b, float t) {
        return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
    }

    std::vector<float> _times;
    std::vector<V> _values;
    std::vector<bool> _stepped;
};

// One animated property. `alpha` 1 sets the keyed pose; less moves the
// current pose that part of the way toward it, which is how mixes blend.
// Attachment switches are applied only when `attachments` is set.
class Timeline {
public:
    virtual ~Timeline() = default;
    virtual void apply(Skeleton& skeleton, float time, float alpha, bool attachments) const = 0;
    virtual float lastKeyTime() const = 0;
};

// Offsets added to the bone's setup position.
class TranslateTimeline : public Timeline {
public:
    TranslateTimeline(int bone, KeyFrames<Vec2> keys) : _bone(bone), _keys(std::move(keys)) {}
    void apply(Skeleton& skeleton, float time, float alpha, bool attachments) const override;
    float lastKeyTime() const override { return _keys.lastTime(); }

private:
    int _bone;
    KeyFrames<Vec2> _keys;
};

// Degrees added to the bone's setup rotation.
class RotateTimeline : public Timeline {
public:
    RotateTimeline(int bone, KeyFrames<float> keys) : _bone(bone), _keys(std::move(keys)) {}
    void apply(Skeleton& skeleton, float time, float alpha, bool attachments) const override;
    float lastKeyTime() const override { return _keys.lastTime(); }

private:
    int _bone;
    KeyFrames<float> _keys;
};

// Factors of the bone's setup scale.
class ScaleTimeline : public Timeline {
public:
    ScaleTimeline(int bone, KeyFrames<Vec2> keys) : _bone(bone), _keys(std::move(keys)) {}
    void apply(Skeleton& skeleton, float time, float alpha, bool attachments) const override;
    float lastKeyTime() const override { return _keys.lastTime(); }

private:
    int _bone;
    KeyFrames<Vec2> _keys;
};

// The slot's colour itself.
class ColorTimeline : public Timeline {
public:
    ColorTimeline(int slot, KeyFrames<Color4F> keys) : _slot(slot), _keys(std::move(keys)) {}
    void apply(Skeleton& skeleton, float time, float alpha, bool attachments) const override;
    float lastKeyTime() const override { return _keys.lastTime(); }

private:
    int _slot;
    KeyFrames<Color4F> _keys;
};

// Which attachment the slot shows, by name ("" for none). Before the first
// key the slot is left as it is, so a switch persists after the animation.
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : _slot(slot) {}
    // Keys are added in time order.
    void add(float time, const std::string& name) {
        _times.push_back(time);
        _names.push_back(name);
    }
    void apply(Skeleton& skeleton, float time, float alpha, bool attachments) const override;
    float lastKeyTime() const override { return _times.empty() ? 0.0f : _times.back(); }

private:
    int _slot;
    std::vector<float> _times;
    std::vector<std::string> _names;
};

}  // namespace eng
