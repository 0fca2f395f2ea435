/*
 * Drives per-frame steps and timers from update(), which walks two arrays by index. A target with
 * something scheduled has one state that leads into those arrays and holds the pause flag its
 * entries share. Unscheduling marks an entry as removed and unlinks it from the state but leaves
 * it in its array; compact() erases the marked entries once the loops of a pass are over, so
 * positions do not shift under them.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/core/frame_time.h"
#include "engine/core/main_thread_queue.h"
#include "engine/scene/action_manager.h"

namespace eng {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState* Scheduler::stateFor(void* target, bool paused) {
    auto it = _targets.find(target);
    if (it != _targets.end()) {
        TargetState* state = it->second.get();
        bool live = state->update != kNoUpdate || !state->timers.empty();
        // An idle state takes the new pause. One with anything scheduled keeps its own, so adding
        // a timer with paused false to a paused target does not resume it.
        if (!live) state->paused = paused;
        return state;
    }
    auto state = std::make_unique<TargetState>();
    state->paused = paused;
    TargetState* raw = state.get();
    _targets.emplace(target, std::move(state));
    return raw;
}

void Scheduler::dropStateIfUnused(void* target) {
    // During a pass the state stays until compact(), so a target that reschedules from its own
    // callback gets the same state back.
    if (_inPass) {
        _needsCompaction = true;
        return;
    }
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second->update == kNoUpdate && it->second->timers.empty()) {
        _targets.erase(it);
    }
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    TargetState* state = stateFor(target, paused);
    if (state->update != kNoUpdate) return;
    state->update = _updates.size();
    // The pause comes from the state, not the argument, because stateFor may have kept an earlier
    // one.
    _updates.push_back({target, state, state->paused});
}

void Scheduler::dropUpdate(TargetState* state) {
    if (state->update == kNoUpdate) return;
    _updates[state->update].removed = true;
    state->update = kNoUpdate;
    _needsCompaction = true;
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto it = _targets.find(target);
    if (it == _targets.end() || it->second->update == kNoUpdate) return;
    dropUpdate(it->second.get());
    dropStateIfUnused(target);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second->update != kNoUpdate;
}

void Scheduler::schedule(const SchedulerCallback& callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    TargetState* state = stateFor(target, paused);
    Timer* timer = nullptr;
    for (Timer* existing : state->timers) {
        if (existing->key == key) {
            timer = existing;
            break;
        }
    }
    if (!timer) {
        auto created = std::make_unique<Timer>();
        timer = created.get();
        timer->target = target;
        timer->state = state;
        timer->key = key;
        state->timers.push_back(timer);
        _timers.push_back(std::move(created));
    }
    timer->callback = callback;
    // A negative interval or delay becomes 0. A rescheduled key keeps its timer's place in
    // _timers, but its count and firings start afresh.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->elapsed = 0.0;
    timer->timesFired = 0;
    // Never in the pass that scheduled it (or, between frames, the next pass
    // is the first that may fire it).
    timer->firstPass = _pass + 1;
}

void Scheduler::removeTimer(Timer* timer) {
    timer->removed = true;
    auto& list = timer->state->timers;
    list.erase(std::remove(list.begin(), list.end(), timer), list.end());
    _needsCompaction = true;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    for (Timer* timer : it->second->timers) {
        if (timer->key == key) {
            removeTimer(timer);
            // removeTimer erases from the list this loop walks, so the loop must stop here.
            break;
        }
    }
    dropStateIfUnused(target);
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    TargetState* state = it->second.get();
    dropUpdate(state);
    // Marked directly, since removeTimer would shrink the list during the walk.
    for (Timer* timer : state->timers) timer->removed = true;
    state->timers.clear();
    _needsCompaction = true;
    dropStateIfUnused(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return false;
    for (const Timer* timer : it->second->timers) {
        if (timer->key == key) return true;
    }
    return false;
}

void Scheduler::setPaused(void* target, bool paused) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    TargetState* state = it->second.get();
    state->paused = paused;
    // The update pass reads only this copy of the flag, while timers read the state's, so both
    // must change together.
    if (state->update != kNoUpdate) _updates[state->update].paused = paused;
}

void Scheduler::pauseTarget(void* target) { setPaused(target, true); }

void Scheduler::resumeTarget(void* target) { setPaused(target, false); }

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second->paused;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (const UpdateEntry& entry : _updates) {
        if (!entry.removed) ++n;
    }
    return n;
}

void Scheduler::update(float dt) {
    ++_pass;
    _inPass = true;

    if (_actionManager) _actionManager->update(dt);

    // Entries added during the pass sit beyond these counts and wait.
    const size_t updateCount = _updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        // A step may add entries and move the array: nothing of it is held
        // across the call.
        const UpdateEntry& entry = _updates[i];
        if (entry.removed || entry.paused) continue;
        Node* node = entry.node;
        RefHold hold(node);
        node->update(dt);
    }

    const size_t timerCount = _timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // The pointer survives a callback that adds timers: growing the array moves the owning
        // pointers, not the timers, and erasing waits for compact().
        Timer* timer = _timers[i].get();
        // The removed test must come first: a timer unscheduled between passes may point to a
        // state already freed.
        if (timer->removed || timer->state->paused || _pass < timer->firstPass) continue;
        timer->elapsed += dt;
        // With a delay of 2 and an interval of 0.5, the first firing is due after 2 seconds and
        // later ones 0.5 seconds apart. Without a delay the first wait is the interval too.
        float due = timer->timesFired == 0 && timer->delay > 0.0f ? timer->delay : timer->interval;
        if (!frameTimeHasReached(timer->elapsed, due)) continue;
        float elapsed = static_cast<float>(timer->elapsed);
        // The overshoot is dropped: at an interval of 0.1, a frame of 0.25 gives one call with
        // 0.25, and counting restarts from 0.
        timer->elapsed = 0.0;
        ++timer->timesFired;
        // repeat counts the firings after the first, so a repeat of 2 fires three times and 0
        // fires once.
        bool last = timer->repeat != REPEAT_FOREVER && timer->timesFired > timer->repeat;
        // Copy the callback: it may unschedule or reschedule its own timer.
        SchedulerCallback callback = timer->callback;
        void* target = timer->target;
        if (last) {
            // Removed before its last call, so the callback already sees the key as unscheduled
            // and can schedule it again as a new timer.
            removeTimer(timer);
            dropStateIfUnused(target);
        }
        callback(elapsed);
    }

    // Drained while _inPass is still set, so states emptied by queued work are also left for the
    // compaction below.
    MainThreadQueue::getInstance()->drain();

    _inPass = false;
    if (_needsCompaction) compact();
}

void Scheduler::compact() {
    _needsCompaction = false;
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const UpdateEntry& e) { return e.removed; }),
                   _updates.end());
    // Closing gaps shifts later entries: with the second of three removed, the third goes from
    // index 2 to 1. This must follow the erase, because a removed entry's state may be gone or may
    // belong to a newer entry.
    for (size_t i = 0; i < _updates.size(); ++i) _updates[i].state->update = i;
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                  _timers.end());
    // Frees the states that dropStateIfUnused left in place during the pass.
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (it->second->update == kNoUpdate && it->second->timers.empty()) {
            it = _targets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
