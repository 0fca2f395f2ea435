#include "game/tutorials/tutorial_services.h"

#include <set>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/objects/scarecrow.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/ui/player/npc_message_menu.h"
#include "game/world/world_object_manager.h"

namespace {

TutorialServices* standInInstance = nullptr;

const char* hudButtonName(TutorialServices::HudButton button) {
    switch (button) {
        case TutorialServices::HudButton::SHOP:
            return "shop";
        case TutorialServices::HudButton::CHAT:
            return "chat";
        case TutorialServices::HudButton::FRIENDS:
            return "friends";
        case TutorialServices::HudButton::BACK_HOME:
            return "back-home";
    }
    return "?";
}

// Logs a call the game cannot make yet once per name, so a tutorial that
// reaches it goes on without it and the log says why.
void logMissingOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) eng::log("tutorials: %s is not in the game yet", what.c_str());
}

}  // namespace

TutorialServices& TutorialServices::get() {
    if (standInInstance) return *standInInstance;
    static TutorialServices* instance = new TutorialServices();
    return *instance;
}

void TutorialServices::replaceInstance(TutorialServices* standIn) { standInInstance = standIn; }

int TutorialServices::playerLevel() {
    return UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
}

bool TutorialServices::isDone(const std::string& key) {
    return eng::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
}

void TutorialServices::markDone(const std::string& key) {
    eng::UserDefault::getInstance()->setBoolForKey(key.c_str(), true);
}

void TutorialServices::runDelayed(float seconds, std::function<void()> call) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(seconds),
                                           eng::CallFunc::create(std::move(call))));
}

void TutorialServices::removeAllMenu(const std::string& keepName) {
    Utils::removeAllMenu(keepName);
}

eng::Node* TutorialServices::mapRoot() { return WorldObjectManager::getInstance()->getMapRoot(); }

Scarecrow* TutorialServices::findGuide() {
    eng::Node* root = mapRoot();
    return root ? dynamic_cast<Scarecrow*>(root->getChildByName(Scarecrow::kNodeName)) : nullptr;
}

void TutorialServices::removeGuide() {
    Scarecrow* guide = findGuide();
    if (!guide) return;
    guide->removeBubble();
    WorldObjectManager::getInstance()->getWorldObjectList().eraseObject(guide);
    guide->removeFromParentAndCleanup(true);
}

Scarecrow* TutorialServices::addGuide(int z) {
    eng::Node* root = mapRoot();
    Scarecrow* guide = root ? Scarecrow::create() : nullptr;
    if (!guide) return nullptr;
    root->addChild(guide, z, Scarecrow::kNodeName);
    WorldObjectManager::getInstance()->getWorldObjectList().pushBack(guide);
    return guide;
}

void TutorialServices::moveCameraTo(eng::Node* target, const eng::Vec2& offset) {
    Utils::gameplayLayerForceMoveTo(target, offset);
}

void TutorialServices::markClickHereArrow(float scale, eng::Node* target, const eng::Vec2& offset) {
    UIAction::markClickHereArrow(scale, target, offset);
}

void TutorialServices::removeClickHereArrow() { UIAction::removeClickHereArrow(); }

bool TutorialServices::isClickHereArrowExist() { return UIAction::isClickHereArrowExist(); }

void TutorialServices::highlightHudButton(HudButton button, bool on) {
    // The HUD lays out no buttons of its own yet; its highlights come with
    // them. Switching one off is always safe to skip.
    if (on) logMissingOnce(std::string("the HUD's ") + hudButtonName(button) + " highlight");
}

void TutorialServices::closeShopMenu() { UIAction::closeShopMenu(); }

std::string TutorialServices::text(const std::string& textKey) {
    return LanguageManager::getInstance()->getStringForKey(textKey);
}

void TutorialServices::openDialogue(int speaker, const std::string& text, int content) {
    eng::trace("dialogue %d %d %s", speaker, content, text.c_str());
    NPCMessageMenu::tryOpen(static_cast<NPCMessageMenu::NPC>(speaker), text,
                            static_cast<NPCMessageMenu::TutorialContent>(content));
}

void TutorialServices::openMovie(const std::string& key, int content) {
    TutorialMenu::tryOpen(key, static_cast<TutorialMenu::TutorialContent>(content));
}
