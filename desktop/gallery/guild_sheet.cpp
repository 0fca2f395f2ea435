/*
 * Opens one of four guild popups over a plain ground, chosen when the sheet is created. Setup puts
 * a guild with four members into the global managers and schedules updates; the first update then
 * opens the popup, when the scene is already running. Two of the cases need more than opening: one
 * taps a button afterwards, and one first queues notices and builds another member's help request.
 */
#include "desktop/gallery/guild_sheet.h"

#include <memory>
#include <new>
#include <string>
#include <utility>

#include <rapidjson/document.h>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/platform/device_info.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/social/guild_join_popup.h"
#include "game/ui/social/guild_main_menu.h"
#include "game/ui/social/guild_message_popup.h"
#include "game/ui/social/main_ui_help_popup.h"

namespace {

constexpr eng::Color4B kGround(110, 170, 80, 255);
// Four members, with U1 as the player. The ids U1 and U3 are used again below, as the account's
// own id and as the one who asks for help.
constexpr const char kGuild[] =
    R"({"data":{"guild":{"name":"Green Acres","exp":"860","require_level":"6","type":"0",)"
    R"("size_limit":"30","helper_limit":"4","total_boost_time":"600","pattern":"p",)"
    R"("language":"en","level":"4","guild_id":"G1","members":[)"
    R"({"user_id":"U2","joined":"1","role":"1","score":"42",)"
    R"("info":{"facebook_id":"","name":"Birch Farm","user_level":"18"}},)"
    R"({"user_id":"U3","joined":"1","role":"1","score":"27",)"
    R"("info":{"facebook_id":"","name":"Maple Hill","user_level":"12"}},)"
    R"({"user_id":"U4","joined":"1","role":"1","score":"3",)"
    R"("info":{"facebook_id":"","name":"","user_level":"6"}},)"
    R"({"user_id":"U1","joined":"2","role":"1","score":"11",)"
    R"("info":{"facebook_id":"","name":"Sunny Acres","user_level":"9"}}]},"dialogs":[]}})";

}  // namespace

GuildSheet* GuildSheet::create(Shows shows) {
    auto* sheet = new (std::nothrow) GuildSheet();
    // Creation and setup are separate so that a failed setup can be reported as null, with the
    // half-made sheet deleted.
    if (sheet && sheet->initSheet(shows)) {
        sheet->autorelease();
        return sheet;
    }
    delete sheet;
    return nullptr;
}

bool GuildSheet::initSheet(Shows shows) {
    if (!eng::Scene::init()) return false;
    // Stored for the first update, which decides by it what to open.
    _shows = shows;
    addChild(eng::LayerColor::create(kGround, 1280, 720));
    LanguageManager::getInstance()->changeLanguage(eng::DeviceInfo::LANGUAGE_ENGLISH);
    fillGuild();
    scheduleUpdate();
    return true;
}

// Runs during setup, so the player's identity and the guild are known before a popup opens.
void GuildSheet::fillGuild() {
    account_user_id = "U1";
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, "Sunny Acres");
    rapidjson::Document guild;
    guild.Parse(kGuild);
    MQTTManager::getInstance()->setData(guild);
}

void GuildSheet::update(float) {
    if (_opened) return;
    // Set before opening, so that later frames do nothing and the popup is opened once.
    _opened = true;
    open();
}

void GuildSheet::open() {
    switch (_shows) {
        case Shows::JoinWaiting: {
            // Must come before the tap, which searches the running scene for the popup's button
            // and only logs when it finds none.
            GuildJoinPopup::tryOpen();
            // The player's tap: no broker listens, so the spinner keeps turning.
            gallery::tapMenu(std::string(GuildJoinPopup::kClassName) + "/pop_up_bg/join_button");
            break;
        }
        case Shows::MainBoard:
            GuildMainMenu::tryOpen();
            break;
        case Shows::NoticesAndOffer: {
            // The spaces around the name and the text are part of the strings.
            GuildMessagePopup::addMessage("Birch Farm ", " helped your Bakery and saved 150 s ");
            GuildMessagePopup::addMessage("Maple Hill ", " helped your Feed Mill and saved 150 s ");
            // Comes from U3, not from the player U1, so it is an offer to help someone else.
            std::unique_ptr<MQTTCommand> request = MQTTCommand::createForMarkHelp();
            request->setUserId("U3");
            auto* payload = request->getPayloadAs<MHCommandPayload>();
            payload->help_type = MHCommandPayload::PRODUCTION;
            payload->help_request_id = "H1";
            payload->author_level = 12;
            payload->world_object_id = "productionbuilding-02.1";
            payload->world_object_model_id = "productionbuilding-02";
            payload->requester_user_id = "U3";
            // The popup gets a plain pointer while the command is still owned here. The move below
            // empties `request`, so swapping the two calls would pass null.
            MainUIHelpPopup::tryOpen(request.get());
            MQTTManager::getInstance()->backupMQTTCommand(std::move(request));
            break;
        }
        case Shows::ExperienceBar:
            // Its icon never lands here, so the bar stays.
            Utils::collectGxpProcess(40);
            break;
    }
}
