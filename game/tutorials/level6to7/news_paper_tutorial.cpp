/*
 * Hands TradeBuildingTutorial the newspaper stand's node, placement and texts; the base runs the
 * steps, and "openmenu" ends the tutorial only once the opening dialogue is over.
 */
#include "game/tutorials/level6to7/news_paper_tutorial.h"

#include "game/objects/newspaper_stand.h"
#include "game/objects/scarecrow.h"
#include "game/ui/player/npc_message_menu.h"

NewsPaperTutorial::NewsPaperTutorial(std::string key)
    : TradeBuildingTutorial(
          std::move(key),
          {NewspaperStand::kNodeName, eng::Vec2(180, -80), Scarecrow::NEWSPAPER,
           eng::Vec2(160, 150), eng::Vec2(0, 120), "tutorial.newspaper.big.ben.start",
           NPCMessageMenu::NEWSPAPER, "tutorial.newspaper.small.ben.open", "openmenu"}) {}
