#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"

// The visitor request dialog: what one visitor wants, for how much, with
// the sell and refuse buttons.
//
// Only its opener is here so far: it shows an empty menu named
// "NPCRequestMenu" that knows which visitor's request it is for; the dialog
// comes with the trade menus.
class NPCRequestMenu : public eng::Node {
public:
    // The visitors, as the visitor requests number their slots.
    enum NPC { DOROTHY = 0, PENNY = 1, RANDY = 2 };
    static constexpr const char kNodeName[] = "NPCRequestMenu";

    // Opens the dialog for the visitor's request unless one is open.
    static void tryOpen(NPC npc);
    NPC getNPC() const { return _npc; }

protected:
    NPCRequestMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    NPC _npc = DOROTHY;
};
