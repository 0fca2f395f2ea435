#include "game/tutorials/tutorial_services.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/scarecrow.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/ui/hud/hud_popups.h"
#include "game/ui/hud/main_ui.h"
#include "game/ui/player/npc_message_menu.h"
#include "game/world/world_object_manager.h"

namespace {

// Not owned and not deleted here: whoever sets it keeps it alive until it is replaced or reset to
// null.
TutorialServices* standInInstance = nullptr;

// The help request type of a construction (the other is "production").
constexpr const char kConstructionHelpType[] = "construction";

// These names serve the log only. The final "?" answers a value cast from outside the enum.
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

// Logs a highlight the screen has no HUD for once per button, so a tutorial
// that asks for it goes on without it and the log says why.
void logMissingHudOnce(const char* button) {
    static std::set<std::string> logged;
    if (logged.insert(button).second)
        eng::log("tutorials: no HUD on the screen for the %s highlight", button);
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

// The key is used unchanged as the stored flag's name, so it must be spelled exactly as it was for
// markDone. A flag never stored reads as not done.
bool TutorialServices::isDone(const std::string& key) {
    return eng::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
}

void TutorialServices::markDone(const std::string& key) {
    eng::UserDefault::getInstance()->setBoolForKey(key.c_str(), true);
}

// Without a running scene the call is dropped, not made at once. Even a delay of 0 goes through
// the action, so callers must not count on the call having run when this returns, and what it
// captures has to live until then.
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

// Gives null for a missing map root, for no child of that name and for a child of another type, so
// callers need just one check.
Scarecrow* TutorialServices::findGuide() {
    eng::Node* root = mapRoot();
    return root ? dynamic_cast<Scarecrow*>(root->getChildByName(Scarecrow::kNodeName)) : nullptr;
}

void TutorialServices::removeGuide() {
    Scarecrow* guide = findGuide();
    if (!guide) return;
    // The bubble goes first, while the guide is surely alive: leaving the parent may free it, so
    // nothing touches it after that.
    guide->removeBubble();
    // Leaving the map root takes the guide out of the world-object list
    // (GameObject::onExit): the list's reference is dropped once, there.
    guide->removeFromParentAndCleanup(true);
}

// No check is made for a guide already on the map, while findGuide and removeGuide handle one at a
// time. A caller that wants a single guide removes the old one first.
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

// The request is not remembered: a highlight asked for while there is no HUD does not light up
// when one appears later, and has to be asked for again.
void TutorialServices::highlightHudButton(HudButton button, bool on) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* hud = scene ? scene->getChildByName<MainUI*>(MainUI::kNodeName) : nullptr;
    if (!hud) {
        // Switching a highlight off without a HUD is always safe to skip.
        if (on) logMissingHudOnce(hudButtonName(button));
        return;
    }
    switch (button) {
        case HudButton::SHOP:
            hud->highlightShopMenuBtn(on);
            break;
        case HudButton::CHAT:
            hud->highlightChatRmBtn(on);
            break;
        case HudButton::FRIENDS:
            hud->highlightFriendMenuBtn(on);
            break;
        case HudButton::BACK_HOME:
            hud->highlightBackHomeMenuBtn(on);
            break;
    }
}

void TutorialServices::closeShopMenu() { UIAction::closeShopMenu(); }

std::string TutorialServices::text(const std::string& textKey) {
    return LanguageManager::getInstance()->getStringForKey(textKey);
}

// Both numbers are cast without a range check, so they must be valid enumerators.
void TutorialServices::openDialogue(int speaker, const std::string& text, int content) {
    eng::trace("dialogue %d %d %s", speaker, content, text.c_str());
    NPCMessageMenu::tryOpen(static_cast<NPCMessageMenu::NPC>(speaker), text,
                            static_cast<NPCMessageMenu::TutorialContent>(content));
}

// The content is cast unchecked too: 4, for instance, arrives as MOVIE_FEED.
void TutorialServices::openMovie(const std::string& key, int content) {
    TutorialMenu::tryOpen(key, static_cast<TutorialMenu::TutorialContent>(content));
}

bool TutorialServices::hasJoinedGuild() { return MQTTManager::getInstance()->hasJoinedGuild(); }

int64_t TutorialServices::serverTime() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// Builds a fresh snapshot on each call. Times and flags are copied from the records, so later
// changes show only in a new call. A machine that is neither a dairy nor a feedmill keeps the
// default kind.
std::vector<TutorialMachine> TutorialServices::playerMachines() {
    std::vector<TutorialMachine> machines;
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        auto* machine = dynamic_cast<Machine*>(object);
        const ProductionBuildingData* record =
            machine ? machine->getProductionBuildingInfo() : nullptr;
        // One test skips both objects that are no machines and machines without a building record.
        if (!record) continue;
        TutorialMachine seen;
        if (dynamic_cast<Dairy*>(machine)) seen.kind = TutorialMachine::Kind::DAIRY;
        if (dynamic_cast<Feedmill*>(machine)) seen.kind = TutorialMachine::Kind::FEEDMILL;
        seen.node = machine;
        const HelpRequestData* help = record->getHelpRequestData();
        // False without a help request and also for a production one, so only a request about the
        // construction counts.
        seen.asksConstructionHelp = help && help->type == kConstructionHelpType;
        seen.finishTimeMs = record->finish_time;
        seen.launched = record->is_launched != 0;
        seen.hasQueuedJob = !record->getProductions().empty();
        machines.push_back(seen);
    }
    return machines;
}

eng::Node* TutorialServices::mapChild(const std::string& name) {
    eng::Node* root = mapRoot();
    return root ? root->getChildByName(name) : nullptr;
}

void TutorialServices::openGuildJoinPopup() { hudPopups().openGuildJoin(); }
