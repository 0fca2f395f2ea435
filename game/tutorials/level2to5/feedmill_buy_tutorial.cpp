/*
 * Fills in the feed mill's lesson for the shared purchase steps, with done step 2 directly after
 * buy step 1.
 */
#include "game/tutorials/level2to5/feedmill_buy_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"

// The base class keeps a reference to this, so it has to outlive every tutorial that uses it.
const BuildingPurchaseTutorial::Lesson FeedmillBuyTutorial::kLesson = {
    Scarecrow::FEEDMILL_PURCHASE,
    NPCMessageMenu::FEEDMILL_BUY,
    "tutorial.feedmill.big.ben.start",
    "tutorial.feedmill.small.ben.buy",
    2,
    true,
};
