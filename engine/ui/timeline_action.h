#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/create.h"
#include "engine/scene/action.h"

namespace eng::ui {

// One animated property of one node of the layout, by keyframes.
struct TimelineTrack {
    enum class Property { POSITION, SCALE, ROTATION, OPACITY, COLOR, VISIBLE };
    struct Keyframe {
        int frame = 0;
        float values[3] = {0, 0, 0};  // as many as the property has
        // Towards the next keyframe: interpolate, or hold until it.
        bool tween = true;
    };

    // Names from the timeline's node down, joined by '/'; "" for that node.
    std::string target;
    Property property = Property::POSITION;
    std::vector<Keyframe> keyframes;  // ascending frames, at least one
};

// A named stretch of the timeline, frames inclusive.
struct TimelineAnimation {
    std::string name;
    int startFrame = 0;
    int endFrame = 0;
};

// A layout's timeline as an action, run on the node loaded from the same
// file. It never finishes by itself, so it can play again; stop it like any
// action. Frames advance with the frame dt at the timeline's frame rate.
//
// End callbacks: an animation's callback fires each time playback reaches
// the animation's last frame moving forward, however it was started (play()
// of that name, or gotoFrameAndPlay() from before it). Playback that starts
// exactly on an animation's last frame fires it only when the animation is
// that one frame. Callbacks may play again, stop the action or remove the
// node.
class TimelineAction : public Action {
public:
    static constexpr float DEFAULT_FRAME_RATE = 60.0f;

    // Null when the frame rate is not positive or the duration negative.
    static TimelineAction* create(float frameRate, int duration,
                                  std::vector<TimelineAnimation> animations,
                                  std::vector<TimelineTrack> tracks);
    bool init(float frameRate, int duration, std::vector<TimelineAnimation> animations,
              std::vector<TimelineTrack> tracks);

    // Plays the named animation from its first frame to its last; an unknown
    // name is logged and changes nothing.
    void play(const std::string& name, bool loop);
    // From the frame (clamped to the timeline) to the timeline's end.
    void gotoFrameAndPlay(int frame, bool loop);

    bool isPlaying() const { return _playing; }
    int getCurrentFrame() const;
    // The timeline's length in frames.
    int getDuration() const { return _duration; }
    float getFrameRate() const { return _frameRate; }
    bool hasAnimation(const std::string& name) const { return findAnimation(name) != nullptr; }
    const TimelineAnimation* findAnimation(const std::string& name) const;
    // An empty function removes the callback.
    void setAnimationEndCallFunc(const std::string& name, std::function<void()> callback);

    TimelineAction* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    TimelineAction() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void startPlayback(int startFrame, int endFrame, bool loop);
    void applyFrame(double frame) const;
    void applyTrack(Node* node, const TimelineTrack& track, double frame) const;
    // Fires the end callbacks in (from, to], plus one-frame animations at
    // `from` when `from` is where playback started. False when a callback
    // restarted or stopped playback.
    bool fireEnds(double from, double to, bool fromIsStart);

    float _frameRate = DEFAULT_FRAME_RATE;
    int _duration = 0;
    std::vector<TimelineAnimation> _animations;
    std::vector<TimelineTrack> _tracks;
    std::unordered_map<std::string, std::function<void()>> _endCallbacks;

    bool _playing = false;
    bool _loop = false;
    bool _atStart = false;  // the next step is the first of this playback
    int _startFrame = 0;
    int _endFrame = 0;
    double _elapsed = 0.0;  // seconds since the playback (or loop) started
    double _frame = 0.0;
    unsigned long _playback = 0;  // counts (re)starts, to notice them in callbacks
};

}  // namespace eng::ui
