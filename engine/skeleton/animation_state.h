#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class Animation;
class Skeleton;

// One animation playing, or waiting, on a track. Owned by the animation
// state: a pointer stays valid until the entry leaves its track (it ends,
// is replaced or the track is cleared); check getCurrent() again later.
class TrackEntry {
public:
    const Animation& getAnimation() const { return *_animation; }
    int getTrackIndex() const { return _track; }
    bool getLoop() const { return _loop; }
    float getDelay() const { return _delay; }
    // Seconds since the entry started; negative while a delayed first entry
    // waits.
    float getTrackTime() const { return _trackTime; }
    // The end time: the animation's duration. A one-shot entry leaves its
    // track when its track time reaches it.
    float getAnimationEnd() const;
    // Seconds over which the previous entry's pose blends into this one.
    float getMixDuration() const { return _mixDuration; }

private:
    friend class AnimationState;

    const Animation* _animation = nullptr;
    int _track = 0;
    bool _loop = false;
    float _delay = 0.0f;
    float _startAt = 0.0f;  // the previous entry's track time at which this one starts
    float _trackTime = 0.0f;
    float _mixDuration = 0.0f;
    float _mixTime = 0.0f;
    std::unique_ptr<TrackEntry> _next;
    std::unique_ptr<TrackEntry> _mixingFrom;
};

// Tracks of entries, applied in track order (a higher track wins where two
// key the same property).
//
// Rules the game relies on:
// - a one-shot entry with nothing queued behind it leaves its track in the
//   update in which its track time reaches its end time: getCurrent() is
//   then null;
// - a looping entry never ends;
// - a queued entry starts when the previous one's track time reaches the
//   queued entry's delay; a delay of 0 or less means the previous entry's
//   end time (for a looping one, the end of the cycle under way);
// - what an entry keyed stays after it ends or is cleared: an ending
//   entry's last pose is applied once more as it leaves;
// - mixes blend bone and colour poses only and change no end time.
class AnimationState {
public:
    static constexpr int MAX_TRACKS = 64;

    // Null for a track outside 0 .. MAX_TRACKS - 1.
    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
    TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
    // Null when the track is empty.
    TrackEntry* getCurrent(int track) const;
    // Remove entries at once; the pose stays as it is.
    void clearTrack(int track);
    void clearTracks();

    void setMix(const Animation& from, const Animation& to, float duration);
    float getMix(const Animation& from, const Animation& to) const;

    void update(float dt);
    void apply(Skeleton& skeleton);

private:
    struct EndPose {
        int track;
        const Animation* animation;
        float trackTime;
        bool loop;
    };

    static std::unique_ptr<TrackEntry> makeEntry(int track, const Animation& animation,
                                                 bool loop);
    void updateTrack(int track, float dt);
    void leave(const TrackEntry& entry, float trackTime);

    std::vector<std::unique_ptr<TrackEntry>> _tracks;
    std::map<std::pair<const Animation*, const Animation*>, float> _mixes;
    std::vector<EndPose> _endPoses;  // entries that left since the last apply
};

}  // namespace eng
