#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"

class FarmSlot;

// The seed and sickle menu of a field.
//
// Only its owner is kept so far; the seed pages, dragging a seed or the
// sickle over fields and the job they create come with the farm menus.
class FarmSlotOnClickMenu : public eng::Node {
public:
    static FarmSlotOnClickMenu* create(FarmSlot* owner) {
        return eng::createAutoreleased<FarmSlotOnClickMenu>(owner);
    }
    bool init(FarmSlot* owner) {
        _owner = owner;
        return eng::Node::init();
    }
    FarmSlot* getOwner() const { return _owner; }

protected:
    FarmSlotOnClickMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    FarmSlot* _owner = nullptr;  // not owned: the menu closes before its field goes
};
