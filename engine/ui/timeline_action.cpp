/*
 * Poses a node tree from keyframed tracks and reports when named stretches of frames end. Starting
 * playback fixes a frame range; step() then adds up seconds, turns them into a frame, has
 * applyFrame() write each track's value to its node, and only then lets fireEnds() run callbacks.
 * Callbacks may start another playback, so _playback is bumped at each start and compared after
 * each callback. init() has to sort the animations and keyframes first, because the later scans
 * rely on that order.
 */
#include "engine/ui/timeline_action.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"

namespace eng::ui {

namespace {

// Per parent, as the layout's names are; a scroll view's content is in its
// inner container.
Node* findChild(Node* parent, const std::string& name) {
    if (auto* view = dynamic_cast<ScrollView*>(parent)) return view->getChildByName(name);
    return parent->getChildByName(name);
}

// Walks down one name at a time: "panel/title" looks for "panel" under the root, then "title"
// under that. An empty path skips the loop and gives the root itself; a name that isn't found ends
// the walk with null.
Node* resolve(Node* root, const std::string& path) {
    Node* node = root;
    size_t begin = 0;
    while (node && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        node = findChild(node, path.substr(begin, end - begin));
        // For the last name end is path.size(), so begin moves past it and the loop stops.
        begin = end + 1;
    }
    return node;
}

// Clamps before the cast, because converting a float outside the range of uint8_t is undefined.
// 127.5 becomes 128, 300 becomes 255 and -4 becomes 0.
uint8_t toChannel(float value) {
    return static_cast<uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
}

}  // namespace

TimelineAction* TimelineAction::create(float frameRate, int duration,
                                       std::vector<TimelineAnimation> animations,
                                       std::vector<TimelineTrack> tracks) {
    return createAutoreleased<TimelineAction>(frameRate, duration, std::move(animations),
                                              std::move(tracks));
}

bool TimelineAction::init(float frameRate, int duration, std::vector<TimelineAnimation> animations,
                          std::vector<TimelineTrack> tracks) {
    // Written as a negated comparison so that a NaN frame rate is refused too.
    if (!(frameRate > 0.0f) || duration < 0) return false;
    _frameRate = frameRate;
    _duration = duration;
    _animations = std::move(animations);
    // Callbacks of one step fire in the order their animations end.
    std::stable_sort(_animations.begin(), _animations.end(),
                     [](const auto& a, const auto& b) { return a.endFrame < b.endFrame; });
    _tracks = std::move(tracks);
    // applyTrack() scans forward and needs ascending frames. The sort is stable, so of two
    // keyframes on one frame the later in the list takes over from that frame on, which allows a
    // sudden jump after a tween.
    for (TimelineTrack& track : _tracks) {
        std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
    }
    return true;
}

// Of several animations with one name, the one that ends first is found, as the list is sorted by
// end frame. The pointer refers into _animations and lasts only as long as that vector is
// unchanged.
const TimelineAnimation* TimelineAction::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& animation : _animations) {
        if (animation.name == name) return &animation;
    }
    return nullptr;
}

void TimelineAction::setAnimationEndCallFunc(const std::string& name,
                                             std::function<void()> callback) {
    // The name isn't checked against the animations, so a callback may be set for a name that none
    // has. Animations that share a name share the callback.
    if (callback) {
        _endCallbacks[name] = std::move(callback);
    } else {
        _endCallbacks.erase(name);
    }
}

// The small addition keeps a frame such as 29.9999999, left by rounding in the time sums, from
// being reported as 29.
int TimelineAction::getCurrentFrame() const { return static_cast<int>(std::floor(_frame + 1e-6)); }

void TimelineAction::play(const std::string& name, bool loop) {
    const TimelineAnimation* animation = findAnimation(name);
    if (!animation) {
        log("TimelineAction: no animation named %s", name.c_str());
        return;
    }
    startPlayback(animation->startFrame, animation->endFrame, loop);
}

void TimelineAction::gotoFrameAndPlay(int frame, bool loop) {
    startPlayback(std::clamp(frame, 0, _duration), _duration, loop);
}

// Both ways of starting end here. Without a target only the state is set, and startWithTarget()
// applies the first pose later; with one, the pose shows at once instead of after the next step.
void TimelineAction::startPlayback(int startFrame, int endFrame, bool loop) {
    // Tells a fireEnds() that is still running further up the stack that its playback has been
    // replaced.
    ++_playback;
    _startFrame = startFrame;
    _endFrame = std::max(startFrame, endFrame);
    _loop = loop;
    _elapsed = 0.0;
    _frame = startFrame;
    _playing = true;
    _atStart = true;
    if (getTarget()) applyFrame(_frame);
}

// The base call comes first because applyFrame() works on getTarget(). The current pose is applied
// even when nothing is playing, which is frame 0 if no playback was started before.
void TimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    applyFrame(_frame);
}

void TimelineAction::step(float dt) {
    if (!_playing || !getTarget()) return;
    // Taken and cleared before any callback runs: a callback that restarts playback sets _atStart
    // again, and that must survive this step.
    double previous = _frame;
    bool atStart = _atStart;
    _atStart = false;
    _elapsed += dt;
    // In seconds: frames 10 to 40 at 60 frames per second span 0.5.
    double span = (_endFrame - _startFrame) / static_cast<double>(_frameRate);
    if (!frameTimeHasReached(_elapsed, span)) {
        // Computed from the start each time rather than added to the last frame, so rounding
        // doesn't pile up in the frame: 0.25 s after frame 10 at 60 per second is 10 + 15 = 25.
        _frame = _startFrame + _elapsed * _frameRate;
        applyFrame(_frame);
        fireEnds(previous, _frame, atStart);
        return;
    }
    // However large dt is, the end frame is applied exactly and its callbacks run before a loop
    // wraps.
    _frame = _endFrame;
    applyFrame(_frame);
    // A callback that restarted playback has set new state; going on would stop or rewind it.
    if (!fireEnds(previous, _frame, atStart)) return;
    // A range without length stops even when looping, as fmod() by zero would give NaN.
    if (!_loop || span <= 0.0) {
        _playing = false;
        return;
    }
    // Carries the time beyond the end into the next pass: 0.7 s in a 0.5 s loop goes on at 0.2 s.
    // Whole extra passes in one long step are dropped, and their callbacks with them. max() keeps
    // the remainder from going negative.
    _elapsed = std::fmod(std::max(0.0, _elapsed - span), span);
    _frame = _startFrame + _elapsed * _frameRate;
    applyFrame(_frame);
    // The new pass counts as a fresh start, so a one-frame animation on the start frame fires
    // again in each pass.
    fireEnds(_startFrame, _frame, true);
}

bool TimelineAction::fireEnds(double from, double to, bool fromIsStart) {
    // Names are gathered first and looked up one by one afterwards, so a callback that sets or
    // removes another one is obeyed within the same step.
    std::vector<std::string> ended;
    for (const TimelineAnimation& animation : _animations) {
        double last = animation.endFrame;
        // The range excludes its start and includes its end. Going from 10 to 20 and then from 20
        // to 25, an animation ending at 20 fires in the first step only.
        bool passed = frameTimeHasReached(to, last) && !frameTimeHasReached(from, last);
        bool oneFrameHere = fromIsStart && animation.startFrame == animation.endFrame &&
                            std::fabs(from - last) < 1e-6;
        if (passed || oneFrameHere) ended.push_back(animation.name);
    }
    unsigned long playback = _playback;
    for (const std::string& name : ended) {
        auto it = _endCallbacks.find(name);
        if (it == _endCallbacks.end()) continue;
        // A copy: the callback may replace or remove itself.
        std::function<void()> callback = it->second;
        callback();
        // After a restart or the loss of the target, the remaining names belong to a playback that
        // is over, so they are dropped.
        if (_playback != playback || !getTarget()) return false;
    }
    return true;
}

// Paths are resolved anew on each call, so children may come and go while the action runs. A track
// whose node isn't found is skipped for this frame.
void TimelineAction::applyFrame(double frame) const {
    Node* root = getTarget();
    if (!root) return;
    for (const TimelineTrack& track : _tracks) {
        if (Node* node = resolve(root, track.target)) applyTrack(node, track, frame);
    }
}

// Finds the last keyframe at or before the frame and blends towards the next one. With 0 at frame
// 0 and 100 at frame 30, frame 15 gives t = 0.5 and the value 50. Before the first keyframe the
// first one's values hold, after the last the last one's.
void TimelineAction::applyTrack(Node* node, const TimelineTrack& track, double frame) const {
    const auto& keys = track.keyframes;
    if (keys.empty()) return;
    size_t index = 0;
    while (index + 1 < keys.size() && keys[index + 1].frame <= frame + 1e-6) ++index;
    float values[3];
    std::copy(std::begin(keys[index].values), std::end(keys[index].values), values);
    bool between = frame > keys[index].frame && index + 1 < keys.size();
    // Visibility has no halfway value, so it switches at its keyframes whatever their tween flag
    // says. The divisor below can't be zero, since the scan stopped at a next keyframe later than
    // the current frame.
    if (between && keys[index].tween && track.property != TimelineTrack::Property::VISIBLE) {
        const auto& from = keys[index];
        const auto& to = keys[index + 1];
        float t = static_cast<float>((frame - from.frame) / (to.frame - from.frame));
        for (int i = 0; i < 3; ++i) values[i] = from.values[i] * (1.0f - t) + to.values[i] * t;
    }
    switch (track.property) {
        case TimelineTrack::Property::POSITION:
            node->setPosition(values[0], values[1]);
            break;
        case TimelineTrack::Property::SCALE:
            node->setScale(values[0], values[1]);
            break;
        case TimelineTrack::Property::ROTATION:
            node->setRotation(values[0]);
            break;
        case TimelineTrack::Property::OPACITY:
            node->setOpacity(toChannel(values[0]));
            break;
        case TimelineTrack::Property::COLOR:
            node->setColor(
                Color3B(toChannel(values[0]), toChannel(values[1]), toChannel(values[2])));
            break;
        case TimelineTrack::Property::VISIBLE:
            node->setVisible(values[0] != 0.0f);
            break;
    }
}

// Takes over the definition and the end callbacks but not the playback: the copy stands at frame 0
// and isn't playing. Objects that a callback captured by pointer are shared by both.
TimelineAction* TimelineAction::clone() const {
    TimelineAction* copy = create(_frameRate, _duration, _animations, _tracks);
    if (copy) copy->_endCallbacks = _endCallbacks;
    return copy;
}

}  // namespace eng::ui
