#include "desktop/gallery/npc_dialogue_sheet.h"

#include <string>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/scene/director.h"
#include "game/services/language_manager.h"
#include "game/ui/player/npc_message_menu.h"

NPCDialogueSheet* NPCDialogueSheet::create() { return eng::createAutoreleased<NPCDialogueSheet>(); }

bool NPCDialogueSheet::init() {
    if (!eng::Scene::init()) return false;
    eng::Node* farm = gallery::buildDemoFarm();
    if (!farm) return false;
    // The visitors' home in the middle of the window, behind the menu.
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    farm->setPosition(eng::Vec2(visible.width / 2, visible.height / 2) - eng::Vec2(5120, 3560));
    addChild(farm);
    return true;
}

void NPCDialogueSheet::onEnterTransitionDidFinish() {
    eng::Scene::onEnterTransitionDidFinish();
    // Three of the guide's lines in one, as long as a wordy language makes one.
    const LanguageManager* language = LanguageManager::getInstance();
    const std::string text = language->getStringForKey("tutorial.greeting.big.ben.start") + " " +
                             language->getStringForKey("tutorial.ranch.big.ben.start") + " " +
                             language->getStringForKey("tutorial.truck.big.ben.intro");
    NPCMessageMenu::tryOpen(NPCMessageMenu::DOROTHY, text, NPCMessageMenu::NO_TUTORIAL);
}
