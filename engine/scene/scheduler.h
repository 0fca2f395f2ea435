#pragma once

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/node.h"

namespace eng {

class ActionManager;

// Runs, once per frame: the action step, the per-frame steps in the order
// they were enabled, the timers, then the main-thread queue.
//
// Timing rules the game relies on:
// - a step enabled on a paused (not yet running) node keeps its place;
// - a step or timer added during a pass first runs in a later pass; one
//   removed during a pass does not run later in that pass;
// - a timer never fires in the pass in which it was scheduled, so a delay of
//   0 means "next frame";
// - a repeating timer fires at most once per pass and restarts its count.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = std::numeric_limits<unsigned int>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void setActionManager(ActionManager* actionManager) { _actionManager = actionManager; }

    void update(float dt);

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Timers on any target. Scheduling a key already scheduled for the same
    // target updates and restarts that timer. A target that is not a node must
    // call unscheduleAllForTarget from its destructor.
    void schedule(const SchedulerCallback& callback, void* target, float interval,
                  unsigned int repeat, float delay, bool paused, const std::string& key);
    void schedule(const SchedulerCallback& callback, void* target, float interval, bool paused,
                  const std::string& key) {
        schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
    }
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    size_t getUpdateCount() const;
    unsigned long getPassCount() const { return _pass; }

private:
    struct TargetState;
    // Kept by value, in order, and with the target's pause mirrored: the
    // pass walks a frame's many steps through one array and touches a node
    // only when its step runs.
    struct UpdateEntry {
        Node* node;
        TargetState* state;
        bool paused;
        bool removed = false;
    };
    struct Timer {
        SchedulerCallback callback;
        void* target;
        TargetState* state;
        std::string key;
        float interval;
        unsigned int repeat;
        float delay;
        double elapsed = 0.0;  // summed in double: see frameTimeHasReached
        unsigned int timesFired = 0;
        unsigned long firstPass = 0;
        bool removed = false;
    };
    static constexpr size_t kNoUpdate = std::numeric_limits<size_t>::max();
    struct TargetState {
        bool paused = false;
        size_t update = kNoUpdate;  // its entry's index in _updates
        std::vector<Timer*> timers;
    };

    TargetState* stateFor(void* target, bool paused);
    void dropStateIfUnused(void* target);
    void removeTimer(Timer* timer);
    void compact();
    void setPaused(void* target, bool paused);
    void dropUpdate(TargetState* state);

    ActionManager* _actionManager = nullptr;
    std::unordered_map<const void*, std::unique_ptr<TargetState>> _targets;
    std::vector<UpdateEntry> _updates;
    std::vector<std::unique_ptr<Timer>> _timers;
    unsigned long _pass = 0;
    bool _inPass = false;
    bool _needsCompaction = false;
};

}  // namespace eng
