/*
 * Connects the interfaces that game/net declares for upward calls to the world manager, the
 * platform info, the event tracker, the error popup and the guild menus. The adapter classes
 * declare no fields of their own and forward what they are given. wireNetFloor() makes one of each
 * and passes it to the matching fill(). From then on a call from the network code goes through the
 * interface into the adapter, which looks up its target at that moment, so a menu or map that is
 * not there has to be expected on each call.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/app/error_popup.h"
#include "game/app/floor_wiring_parts.h"
#include "game/net/analytics_sink.h"
#include "game/net/bundle_data_handler.h"
#include "game/net/guild_command_effects.h"
#include "game/net/mqtt_manager.h"
#include "game/net/send_action_error_listener.h"
#include "game/net/world_records_sink.h"
#include "game/objects/machine.h"
#include "game/services/language_manager.h"
#include "game/services/platform_info_manager.h"
#include "game/services/track_event_manager.h"
#include "game/services/utils.h"
#include "game/ui/social/guild_chat_menu.h"
#include "game/ui/social/guild_join_popup.h"
#include "game/ui/social/guild_message_popup.h"
#include "game/ui/social/main_ui_help_popup.h"
#include "game/world/world_object_manager.h"

// The seams game/net declares for its calls upward. Every filler asks for
// the higher floor's singleton on each call, so the stand-ins tests put
// behind those singletons are the ones reached.
namespace {

// getShownChatMenuTab() below returns the menu's own tab number without converting it. Renumbering
// the tabs on one side alone would change what that number means to the caller, so the build stops
// instead.
static_assert(GuildCommandEffects::kChatTab == GuildChatMenu::kChatTab &&
                  GuildCommandEffects::kHelpTab == GuildChatMenu::kHelpTab,
              "the broker and the chat menu number the tabs alike");

// Routes records by farm: PLAYER goes to the player's own world data, and any other Farm value
// takes the else branch to the other world's data. The three methods split the same way, so a
// clear, the records added after it and the destruction list of one farm reach the same side.
class WorldObjectManagerRecords : public WorldRecordsSink {
public:
    void clearRecords(Farm farm) override {
        WorldObjectManager* world = WorldObjectManager::getInstance();
        if (farm == PLAYER) {
            world->cleanWorldObjectData();
        } else {
            world->cleanOtherWorldObjectData();
        }
    }
    // The record comes in by value, so the caller has already given it up; it is moved on into
    // just one of the two calls.
    void addRecord(Farm farm, std::unique_ptr<WorldObjectData> record) override {
        WorldObjectManager* world = WorldObjectManager::getInstance();
        if (farm == PLAYER) {
            world->addWorldObjectData(std::move(record));
        } else {
            world->addOtherWorldObjectData(std::move(record));
        }
    }
    void setDestructions(Farm farm, const std::vector<std::string>& names) override {
        WorldObjectManager* world = WorldObjectManager::getInstance();
        if (farm == PLAYER) {
            world->setDestructionList(names);
        } else {
            world->setOtherWorldDestructionList(names);
        }
    }
};

class PlatformPushEndpoint : public PushEndpointSource {
public:
    // Nothing is cached here, so an endpoint that becomes known later is picked up by the next
    // call.
    std::string getDeviceEndpoint() override {
        return PlatformInfoManager::getInstance()->getAWSARN();
    }
};

// A plain pass-through to TrackEventManager: arguments go on unchanged and in the same order, and
// no event is held back or combined here.
class TrackEventAnalytics : public AnalyticsSink {
public:
    void setUserId(const std::string& userId) override {
        TrackEventManager::getInstance()->setUserId(userId);
    }
    void trackAccountCreate() override { TrackEventManager::getInstance()->trackAccountCreate(); }
    void uploadEvent() override { TrackEventManager::getInstance()->uploadEvent(); }
    void trackHelpRequestedEvent(const std::string& helpType, const std::string& modelId,
                                 const std::string& helpRequestId) override {
        TrackEventManager::getInstance()->trackHelpRequestedEvent(helpType, modelId, helpRequestId);
    }
    void trackHelpOthersEvent(const std::string& helpType, const std::string& modelId,
                              const std::string& helpRequestId) override {
        TrackEventManager::getInstance()->trackHelpOthersEvent(helpType, modelId, helpRequestId);
    }
    void trackHelpCompletedEvent(const std::string& helpType, const std::string& modelId,
                                 const std::string& helpRequestId, int seconds) override {
        TrackEventManager::getInstance()->trackHelpCompletedEvent(helpType, modelId, helpRequestId,
                                                                  seconds);
    }
    void trackHelpNotificationSent(const std::string& helpType, const std::string& modelId,
                                   const std::string& helpRequestId) override {
        TrackEventManager::getInstance()->trackHelpNotificationSent(helpType, modelId,
                                                                    helpRequestId);
    }
};

class ErrorPopupOnScene : public ErrorPopupOpener {
public:
    void open(int code) override {
        ErrorPopup::tryOpen();
        // The popup is looked up again because the result of tryOpen() is not used. If no popup is
        // found open, the code is not shown and the call ends quietly.
        if (ErrorPopup* popup = ErrorPopup::findOpen()) popup->showErrorCode(code);
    }
};

// Carries out guild commands on the screen and the farm. The chat menu is searched for in the
// running scene on each call instead of being kept as a pointer, so a menu closed in between is
// simply not found and the chat update is skipped.
class GuildMenusAndFarm : public GuildCommandEffects {
public:
    int getShownChatMenuTab() override {
        GuildChatMenu* menu = GuildChatMenu::findInRunningScene();
        // The menu must both exist and be visible. One that is in the scene but hidden gives
        // kNoTabShown, just like a missing one, so the caller cannot tell the two apart.
        return menu && menu->isVisible() ? menu->getCurrentOpenTap() : kNoTabShown;
    }
    void addToChatMenu(MQTTCommand* command) override {
        if (GuildChatMenu* menu = GuildChatMenu::findInRunningScene()) {
            menu->addCommand(command, true);
        }
    }
    void updateChatMenuHelpRow(const std::string& helpRequestId) override {
        if (GuildChatMenu* menu = GuildChatMenu::findInRunningScene()) {
            // Only the id arrives from the caller; the command is fetched from MQTTManager by that
            // id, and only once a menu is found, so without a menu the manager is not asked at
            // all.
            menu->updateMarkHelpCommand(
                MQTTManager::getInstance()->getMarkHelpCommand(helpRequestId));
        }
    }
    void closeJoinPopup() override { GuildJoinPopup::tryClose(); }
    void joinRefused() override { GuildJoinPopup::joinRefused(); }
    void addHelpNotice(const std::string& name, const std::string& message) override {
        GuildMessagePopup::addMessage(name, message);
    }
    void offerHelp(MQTTCommand* command) override { MainUIHelpPopup::tryOpen(command); }
    // Finds the machine by node name among the children of the map root, so a machine's node must
    // carry its world object id as its name. An unknown id, or a node of that name that is not a
    // Machine, makes the cast give null, and the help is then dropped here, not kept for later.
    void helpMachine(const std::string& worldObjectId, const std::string& helperUserId,
                     int64_t boostMs) override {
        eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
        if (!root) return;
        if (auto* machine = dynamic_cast<Machine*>(root->getChildByName(worldObjectId))) {
            machine->userHelp(helperUserId, boostMs);
        }
    }
    std::string getText(const std::string& key) override {
        return LanguageManager::getInstance()->getStringForKey(key);
    }
    void sendTutorialMessage(const std::string& tutorialKey, const std::string& message) override {
        Utils::sendMessageToTutorialListener(tutorialKey, message);
    }
    void updateMainUI() override { Utils::updateMainUI(); }
};

}  // namespace

// The adapters take no arguments and do not use one another, so the order of these lines is free.
// A further upward interface needs its own adapter and its own fill() here.
void wireNetFloor() {
    WorldRecordsSink::fill(std::make_unique<WorldObjectManagerRecords>());
    PushEndpointSource::fill(std::make_unique<PlatformPushEndpoint>());
    AnalyticsSink::fill(std::make_unique<TrackEventAnalytics>());
    ErrorPopupOpener::fill(std::make_unique<ErrorPopupOnScene>());
    GuildCommandEffects::fill(std::make_unique<GuildMenusAndFarm>());
}
