/*
 * Fills the shared data managers from packaged files and fixed values. The server time comes
 * first, then the static data, the player's data and the stock. An empty or unparsable file is
 * logged and loading carries on.
 */
#include "game/app/demo_data_loader.h"

#include <rapidjson/document.h>

#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "game/data/orders/sale_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"

namespace {

constexpr int kDemoStartLevel = 14;
constexpr int kDemoStartExp = 25;

}  // namespace

void loadDemoData() {
    // Seconds become milliseconds. The cast comes before the multiplication, so the product is
    // formed in 64 bits.
    ServerTimeManager::getInstance()->setServerTime(
        static_cast<unsigned long long>(eng::Clock::wallSeconds()) * 1000ULL);

    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string staticText = files->getStringFromFile("staticData.txt");
    if (staticText.empty()) eng::log("StaticDataFile is empty");
    StaticDataManager::getInstance()->setData(staticText);

    rapidjson::Document userDocument;
    userDocument.Parse(files->getStringFromFile("userData.txt").c_str());
    // Empty text ends up here too, since RapidJSON reports an empty document as a parse error.
    if (userDocument.HasParseError()) {
        eng::log("userData file parsing error!");
        // The managers read a broken document as whatever the parser left
        // behind; an empty object gives them nothing to misread.
        userDocument.SetObject();
    }
    UserDataManager* users = UserDataManager::getInstance();
    // The level is set before the file's data is applied and the experience after it, so the fixed
    // experience stands whatever the file holds.
    users->setUserLevel(UserDataManager::PLAYER, kDemoStartLevel);
    users->setData(userDocument, UserDataManager::PLAYER);
    users->setExp(UserDataManager::PLAYER, kDemoStartExp);

    StorageDataManager::getInstance()->setData();
    SaleOrderManager::getInstance();
}
