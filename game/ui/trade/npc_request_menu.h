#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"
#include "game/objects/visitor_npc.h"

// The visitor request dialog: what one visitor wants, for how much, with
// the sell and refuse buttons.
//
// Only its opener is here so far: it shows an empty menu named
// "NPCRequestMenu" that knows which visitor's request it is for; the dialog
// comes with the trade menus.
class NPCRequestMenu : public eng::Node {
public:
    // The visitors, as the visitor objects name them.
    using NPC = VisitorNPC::NPC;
    static constexpr NPC DOROTHY = VisitorNPC::DOROTHY;
    static constexpr NPC PENNY = VisitorNPC::PENNY;
    static constexpr NPC RANDY = VisitorNPC::RANDY;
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
