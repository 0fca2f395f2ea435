/*
 * Shows the guild chat from made-up data, without waiting for a server. Setup fills the global
 * managers with a guild, four messages and three help requests, then schedules the frame update.
 * The menu opens only on the first update, because it is looked up in the running scene and this
 * scene is not running while it is being created. Once open, the menu is switched to the wanted
 * tab, moved to its resting place and given unread counts.
 */
#include "desktop/gallery/guild_chat_sheet.h"

#include <memory>
#include <new>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "engine/platform/device_info.h"
#include "engine/render/layer_color.h"
#include "engine/ui/widget.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/ui/social/guild_chat_menu.h"

namespace {

constexpr eng::Color4B kGround(110, 170, 80, 255);
// A fixed clock rather than the real time: every message age is counted back from it, so ages come
// out the same on each run.
constexpr int64_t kNowMs = 1700000000000;
constexpr int64_t kMinuteMs = 60000;
// Numbers are written as strings here. U1 is the player, and its id and farm name have to agree
// with those set in fillGuild.
constexpr const char kGuild[] =
    R"({"data":{"guild":{"name":"Green Acres","exp":"120","require_level":"6","type":"0",)"
    R"("size_limit":"30","helper_limit":"4","total_boost_time":"600","pattern":"p",)"
    R"("language":"en","level":"2","guild_id":"G1","members":[)"
    R"({"user_id":"U2","joined":"1","role":"1","score":"3",)"
    R"("info":{"facebook_id":"","name":"Birch Farm","user_level":"12"}},)"
    R"({"user_id":"U3","joined":"1","role":"1","score":"5",)"
    R"("info":{"facebook_id":"","name":"Maple Hill","user_level":"9"}},)"
    R"({"user_id":"U1","joined":"2","role":"1","score":"0",)"
    R"("info":{"facebook_id":"","name":"Sunny Acres","user_level":"8"}}]},"dialogs":[]}})";

void bufferMessage(const std::string& sender, int level, const std::string& content,
                   int64_t minutesAgo) {
    std::unique_ptr<MQTTCommand> message = MQTTCommand::createForGuildMessage();
    message->setUserId(sender);
    auto* payload = message->getPayloadAs<GuildMessageCommandPayload>();
    payload->author_level = level;
    payload->content = content;
    // 42 minutes ago gives 1700000000000 - 42 * 60000 = 1699997480000.
    payload->created = kNowMs - minutesAgo * kMinuteMs;
    MQTTManager::getInstance()->backupMQTTCommand(std::move(message));
}

// Needs the guild data and the player's id in place, as it reads the helper limit from the one and
// compares the requester with the other.
void bufferRequest(const std::string& id, const std::string& requester, int level,
                   const std::string& model, int helped, int64_t minutesAgo) {
    std::unique_ptr<MQTTCommand> request = MQTTCommand::createForMarkHelp();
    request->setUserId(requester);
    auto* payload = request->getPayloadAs<MHCommandPayload>();
    payload->help_type = MHCommandPayload::PRODUCTION;
    payload->help_request_id = id;
    payload->author_level = level;
    payload->world_object_id = model + ".1";
    payload->world_object_model_id = model;
    payload->help_limit = MQTTManager::getInstance()->getGuildData()->helper_limit;
    payload->help_count = helped;
    payload->requester_user_id = requester;
    // True just for the player's own request: with U1 as the player, H1 is marked shown while H2
    // and H3 are not.
    payload->shown = requester == account_user_id;
    payload->created = kNowMs - minutesAgo * kMinuteMs;
    // The manager takes the command over, so `payload`, which points into it, must be filled in
    // before this.
    MQTTManager::getInstance()->backupMQTTCommand(std::move(request));
}

}  // namespace

// A sheet that fails its setup is deleted here and null returned; a good one is autoreleased, so
// the caller must run or retain it to keep it.
GuildChatSheet* GuildChatSheet::create(bool helpTab) {
    auto* sheet = new (std::nothrow) GuildChatSheet();
    if (sheet && sheet->initSheet(helpTab)) {
        sheet->autorelease();
        return sheet;
    }
    delete sheet;
    return nullptr;
}

bool GuildChatSheet::initSheet(bool helpTab) {
    if (!eng::Scene::init()) return false;
    _helpTab = helpTab;
    addChild(eng::LayerColor::create(kGround, 1280, 720));
    LanguageManager::getInstance()->changeLanguage(eng::DeviceInfo::LANGUAGE_ENGLISH);
    fillGuild();
    // Without this, update is not called and the menu stays closed.
    scheduleUpdate();
    return true;
}

// The order matters: the player's id and the guild go in first, since the requests buffered at the
// end read both. The server clock is set to the same moment the ages are counted from.
void GuildChatSheet::fillGuild() {
    account_user_id = "U1";
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, "Sunny Acres");
    ServerTimeManager::getInstance()->setServerTime(static_cast<unsigned long long>(kNowMs));
    MQTTManager* link = MQTTManager::getInstance();
    rapidjson::Document guild;
    guild.Parse(kGuild);
    link->setData(guild);
    bufferMessage("U2", 12, "Good morning! Anyone need wheat?", 42);
    bufferMessage("U1", 8, "Yes please, my bakery is hungry.", 40);
    bufferMessage("U2", 12,
                  "Sending some over. Ask for help on the feed mill too, I can speed it up "
                  "before lunch.",
                  3);
    bufferMessage("U1", 8, "Thanks!", 1);
    bufferRequest("H1", "U1", 8, "productionbuilding-02", 1, 5);
    bufferRequest("H2", "U2", 12, "productionbuilding-01", 3, 30);
    bufferRequest("H3", "U3", 9, "productionbuilding-03", 0, 130);
}

void GuildChatSheet::update(float) {
    // Updates keep coming each frame; the flag lets just the first one open the menu.
    if (_opened) return;
    _opened = true;
    openMenu();
}

void GuildChatSheet::openMenu() {
    GuildChatMenu::tryOpen(false);
    GuildChatMenu* menu = GuildChatMenu::findInRunningScene();
    // The sheet then simply shows its ground, with no menu over it.
    if (!menu || !menu->getSlidePanel()) return;
    eng::Node* tabs = menu->getSlidePanel()->getChildByName("bg_holder");
    auto* help = tabs ? dynamic_cast<eng::ui::Widget*>(tabs->getChildByName("help_tap")) : nullptr;
    // The chat tab needs no switch. If the help tab's button is not found, the menu stays on the
    // tab it opened with.
    if (_helpTab && help) menu->turnTapBt(help);
    // Shown at rest: the slide's end, without waiting for it.
    menu->getSlidePanel()->stopAllActions();
    // The slide has to be stopped first, or its next step would move the panel off this position
    // again.
    menu->getSlidePanel()->setPositionX(menu->getOpenX());
    // What arrived since on the other tab, for its badge.
    MQTTManager* link = MQTTManager::getInstance();
    if (_helpTab) {
        link->addUnReadMessageCount(3);
    } else {
        link->addUnReadHelpCount(2);
    }
    // Called after the counts have changed, so that the badges are drawn from the new numbers.
    menu->updateTapNoti();
}
