/*
 * Plays and blends animations on tracks. A track's slot owns the current entry, which in turn owns
 * the queue behind it and the entry it is mixing from. update() advances the times and hands a
 * slot on to queued entries, noting the final pose of each entry that leaves this way; the next
 * apply() plays those poses and empties the list. Animations are held by address, so they must
 * outlive the entries, mixes and noted poses that refer to them.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/animation.h"

namespace eng {

float TrackEntry::getAnimationEnd() const { return _animation->getDuration(); }

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, const Animation& animation,
                                                      bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    entry->_animation = &animation;
    entry->_track = track;
    entry->_loop = loop;
    return entry;
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0 || track >= MAX_TRACKS) return nullptr;
    if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
    auto entry = makeEntry(track, animation, loop);
    std::unique_ptr<TrackEntry>& slot = _tracks[static_cast<size_t>(track)];
    if (slot) {
        std::unique_ptr<TrackEntry> previous = std::move(slot);
        // Replacing an entry discards its queue. Dropping its own mixing source as well keeps a
        // blend to two animations instead of a growing chain.
        previous->_next.reset();
        previous->_mixingFrom.reset();
        // An entry still waiting out its delay has shown nothing, so there is no pose to mix from.
        float mix = previous->_trackTime >= 0.0f ? getMix(*previous->_animation, animation) : 0.0f;
        if (mix > 0.0f) {
            entry->_mixDuration = mix;
            entry->_mixingFrom = std::move(previous);
        }
    }
    slot = std::move(entry);
    return slot.get();
}

TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop,
                                         float delay) {
    if (track < 0 || track >= MAX_TRACKS) return nullptr;
    TrackEntry* last = getCurrent(track);
    if (!last) {
        TrackEntry* entry = setAnimation(track, animation, loop);
        entry->_delay = delay;
        // A delay of 0.5 starts the track time at -0.5, and apply() skips the entry until it
        // reaches 0.
        entry->_trackTime = -std::max(delay, 0.0f);
        return entry;
    }
    while (last->_next) last = last->_next.get();
    auto entry = makeEntry(track, animation, loop);
    entry->_delay = delay;
    if (delay > 0.0f) {
        entry->_startAt = delay;
    } else {
        float duration = last->getAnimationEnd();
        entry->_startAt = duration;
        if (last->_loop && duration > 0.0f && last->_trackTime > 0.0f) {
            // For a looping animation of 2 seconds at track time 5, floor(2.5) + 1 = 3 cycles, so
            // the new entry starts at 6.
            entry->_startAt = duration * (std::floor(last->_trackTime / duration) + 1.0f);
        }
    }
    last->_next = std::move(entry);
    return last->_next.get();
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[static_cast<size_t>(track)].get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
    _tracks[static_cast<size_t>(track)].reset();
}

void AnimationState::clearTracks() { _tracks.clear(); }

void AnimationState::setMix(const Animation& from, const Animation& to, float duration) {
    // The pair is ordered: a mix from one animation to another does not cover the way back. A
    // duration of 0 means a hard switch.
    _mixes[std::make_pair(&from, &to)] = std::max(duration, 0.0f);
}

float AnimationState::getMix(const Animation& from, const Animation& to) const {
    auto found = _mixes.find(std::make_pair(&from, &to));
    return found == _mixes.end() ? 0.0f : found->second;
}

void AnimationState::update(float dt) {
    for (size_t i = 0; i < _tracks.size(); ++i) updateTrack(static_cast<int>(i), dt);
}

void AnimationState::leave(const TrackEntry& entry, float trackTime) {
    _endPoses.push_back({entry._track, entry._animation, trackTime, entry._loop});
}

void AnimationState::updateTrack(int track, float dt) {
    std::unique_ptr<TrackEntry>& slot = _tracks[static_cast<size_t>(track)];
    if (!slot) return;
    slot->_trackTime += dt;
    if (TrackEntry* from = slot->_mixingFrom.get()) {
        // The outgoing animation keeps moving while it fades, until the mix time reaches the mix
        // duration.
        from->_trackTime += dt;
        slot->_mixTime += dt;
        if (slot->_mixTime >= slot->_mixDuration) slot->_mixingFrom.reset();
    }
    // A short queued entry may start and end within one update.
    while (slot) {
        TrackEntry& current = *slot;
        if (current._next) {
            if (current._trackTime < current._next->_startAt) return;
            // The time past the switch goes to the next entry: one due at 1.0 and reached at 1.3
            // begins 0.3 seconds in, so long frames do not delay the queue.
            float carried = current._trackTime - current._next->_startAt;
            leave(current, current._next->_startAt);
            std::unique_ptr<TrackEntry> previous = std::move(slot);
            slot = std::move(previous->_next);
            slot->_trackTime = carried;
            slot->_mixDuration = getMix(*previous->_animation, *slot->_animation);
            previous->_mixingFrom.reset();
            if (slot->_mixDuration > 0.0f) {
                // The mix is as far along as the entry itself. If the carried time exceeds the mix
                // duration, apply() limits alpha to 1.
                slot->_mixTime = carried;
                slot->_mixingFrom = std::move(previous);
            }
            continue;
        }
        if (current._loop || current._trackTime < current.getAnimationEnd()) return;
        // An entry that ends while still mixing in leaves at its full last pose, since end poses
        // are applied with alpha 1.
        leave(current, current.getAnimationEnd());
        slot.reset();
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // End poses first, track by track, so the entries still playing win.
    std::stable_sort(_endPoses.begin(), _endPoses.end(),
                     [](const EndPose& a, const EndPose& b) { return a.track < b.track; });
    size_t next = 0;
    for (size_t i = 0; i < _tracks.size(); ++i) {
        for (; next < _endPoses.size() && _endPoses[next].track == static_cast<int>(i); ++next) {
            const EndPose& pose = _endPoses[next];
            pose.animation->apply(skeleton, pose.trackTime, pose.loop, 1.0f, true);
        }
        TrackEntry* entry = _tracks[i].get();
        if (!entry || entry->_trackTime < 0.0f) continue;
        float alpha = 1.0f;
        if (TrackEntry* from = entry->_mixingFrom.get()) {
            // The outgoing pose goes on at full strength but without attachments, then the
            // incoming one is laid over it: 0.1 seconds into a mix of 0.4, alpha is 0.25. The
            // divisor is above 0 whenever a mixing source exists.
            from->_animation->apply(skeleton, from->_trackTime, from->_loop, 1.0f, false);
            alpha = std::min(1.0f, entry->_mixTime / entry->_mixDuration);
        }
        entry->_animation->apply(skeleton, entry->_trackTime, entry->_loop, alpha, true);
    }
    // Poses remain here when clearTracks() emptied the tracks after the update that noted them.
    for (; next < _endPoses.size(); ++next) {
        const EndPose& pose = _endPoses[next];
        pose.animation->apply(skeleton, pose.trackTime, pose.loop, 1.0f, true);
    }
    _endPoses.clear();
}

}  // namespace eng
