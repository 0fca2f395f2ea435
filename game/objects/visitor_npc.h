#pragma once

// The three visitors, numbered as the visitor requests number their slots.
// Each visitor object is one of them, and the request dialog shows that
// one's request (it calls them NPCRequestMenu::NPC).
struct VisitorNPC {
    enum NPC { DOROTHY = 0, PENNY = 1, RANDY = 2 };
};
