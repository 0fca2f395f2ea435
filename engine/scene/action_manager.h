#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

// Owns the running actions, per target node, and steps them once per frame
// in the order they were run. The action and its target are retained while
// an action steps, so a callback may stop actions or remove the node.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // The first action of the target with that tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActionsByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Slot {
        Action* action;  // retained; null once removed
        unsigned long addedInPass;
        bool started = false;
    };
    struct TargetActions {
        Node* target;
        std::vector<Slot> slots;
        bool paused = false;
        bool removed = false;  // waits for compaction; no longer in _byTarget
    };

    TargetActions* find(const Node* target) const;
    void removeSlot(TargetActions* entry, size_t index);
    void dropTargetIfEmpty(TargetActions* entry);
    void compact();

    std::vector<std::unique_ptr<TargetActions>> _order;
    std::unordered_map<const Node*, TargetActions*> _byTarget;
    unsigned long _pass = 0;
    bool _inUpdate = false;
    bool _needsCompaction = false;
};

}  // namespace eng
