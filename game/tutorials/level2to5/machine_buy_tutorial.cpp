/*
 * Fills in the bakery's lesson for the shared purchase steps, with done step 3 and no resuming, so
 * a saved step 1 goes back to 0.
 */
#include "game/tutorials/level2to5/machine_buy_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"

const BuildingPurchaseTutorial::Lesson MachineBuyTutorial::kLesson = {
    Scarecrow::MACHINE_PURCHASE,
    NPCMessageMenu::MACHINE_BUY,
    "tutorial.bakery.big.ben.start",
    "tutorial.bakery.small.ben.buy",
    3,
    false,
};
