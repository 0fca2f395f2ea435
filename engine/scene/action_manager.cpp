/*
 * Steps the actions of nodes once per update, target by target in the order they were added.
 * Removal only marks: a slot's action becomes null or an entry is flagged, and compact erases both
 * later, so a step may add or remove actions while update walks the same lists by index. The map
 * holds just the entries not flagged as removed. Each filled slot owns one reference to its
 * action, taken in addAction and given back in removeSlot.
 */
#include "engine/scene/action_manager.h"

#include <algorithm>

#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace eng {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    TargetActions* entry = find(target);
    // An entry flagged as removed has left the map, so a target that comes back during an update
    // gets a new entry at the end.
    if (!entry) {
        auto created = std::make_unique<TargetActions>();
        created->target = target;
        // The argument counts only when the entry is created; a target that already has one keeps
        // its own state.
        created->paused = paused;
        entry = created.get();
        _order.push_back(std::move(created));
        _byTarget[target] = entry;
    }
    action->retain();
    entry->slots.push_back(Slot{action, _pass});
}

void ActionManager::removeSlot(TargetActions* entry, size_t index) {
    Action* action = entry->slots[index].action;
    if (!action) return;
    // Emptied before stop and release, as either may run code that comes back here; a second
    // removal then finds null and returns.
    entry->slots[index].action = nullptr;
    _needsCompaction = true;
    action->stop();
    action->release();
}

void ActionManager::dropTargetIfEmpty(TargetActions* entry) {
    for (const Slot& slot : entry->slots) {
        if (slot.action) return;
    }
    // The flag also protects the map: the same target may have a new entry by now, which a second
    // erase would take out.
    if (!entry->removed) {
        entry->removed = true;
        _byTarget.erase(entry->target);
        _needsCompaction = true;
    }
}

void ActionManager::removeAllActions() {
    for (auto& entry : _order) {
        if (!entry->removed) removeAllActionsFromTarget(entry->target);
    }
    // During an update the lists must not shrink, so the compaction is left to the end of update.
    if (!_inUpdate) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    // The size is read on each turn, so slots appended while an action stops are emptied as well.
    for (size_t i = 0; i < entry->slots.size(); ++i) removeSlot(entry, i);
    dropTargetIfEmpty(entry);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // The target is not given, so the live entries are searched in turn; only the first slot
    // holding the action is emptied.
    for (auto& entry : _order) {
        if (entry->removed) continue;
        for (size_t i = 0; i < entry->slots.size(); ++i) {
            if (entry->slots[i].action == action) {
                removeSlot(entry.get(), i);
                dropTargetIfEmpty(entry.get());
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) {
            // Only the earliest added match goes; others with the same tag keep running.
            removeSlot(entry, i);
            break;
        }
    }
    dropTargetIfEmpty(entry);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    TargetActions* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        Action* action = entry->slots[i].action;
        if (action && action->getTag() == tag) removeSlot(entry, i);
    }
    dropTargetIfEmpty(entry);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry) return nullptr;
    for (const Slot& slot : entry->slots) {
        // Returned without a retain, so the pointer holds only as long as something still owns the
        // action.
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry) return 0;
    // Emptied slots may still wait for compaction, so the size of the list would count too many.
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [](const Slot& s) { return s.action != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActionsByTag(int tag, const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(
        entry->slots.begin(), entry->slots.end(),
        [tag](const Slot& s) { return s.action != nullptr && s.action->getTag() == tag; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& [target, entry] : _byTarget) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    // The state lives in the entry, so pausing a target without actions does nothing and is not
    // remembered for a later addAction.
    if (TargetActions* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* entry = find(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    ++_pass;
    _inUpdate = true;
    // Targets and actions added while stepping lie beyond these counts or
    // carry this pass's number, and take their first step next frame.
    const size_t targetCount = _order.size();
    for (size_t t = 0; t < targetCount; ++t) {
        // Entries are allocated one by one, so this pointer stays valid when a step adds a target
        // and _order moves its storage.
        TargetActions* entry = _order[t].get();
        if (entry->removed || entry->paused) continue;
        // A step may drop the last other reference to the node, yet the entry's pointer to it is
        // still used afterwards.
        RefHold holdTarget(entry->target);
        const size_t slotCount = entry->slots.size();
        for (size_t i = 0; i < slotCount; ++i) {
            Action* action = entry->slots[i].action;
            // The count alone is not enough: an action added to a target whose turn comes later in
            // this pass is already within that target's count, so the pass number holds it back.
            // Slots are reached by index because an added action can move their storage.
            if (!action || entry->slots[i].addedInPass == _pass) continue;
            // The step may lead to removeSlot, which releases the manager's reference while the
            // action's own code is still running.
            RefHold holdAction(action);
            if (!entry->slots[i].started) {
                entry->slots[i].started = true;
                action->startWithTarget(entry->target);
                action->step(0.0f);
            } else {
                action->step(dt);
            }
            // The step may have stopped this action, removed the node or
            // paused it; only a still-owned, finished action is retired here.
            if (entry->slots[i].action == action && action->isDone()) {
                removeSlot(entry, i);
            }
            // When a step pauses the target, its remaining actions miss this pass and go on after
            // it is resumed.
            if (entry->removed || entry->paused) break;
        }
        if (!entry->removed) dropTargetIfEmpty(entry);
    }
    _inUpdate = false;
    if (_needsCompaction) compact();
}

void ActionManager::compact() {
    // Must not run while update walks the lists, as erasing shifts the indexes it uses. remove_if
    // keeps the order of what stays, so targets and their actions still step in the order they
    // were added.
    _needsCompaction = false;
    for (auto& entry : _order) {
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(),
                                   [](const Slot& s) { return s.action == nullptr; }),
                    slots.end());
    }
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [](const std::unique_ptr<TargetActions>& e) { return e->removed; }),
                 _order.end());
}

}  // namespace eng
