/*
 * Loads the four tab lists from one packaged JSON text and, apart from them, keeps a map from
 * model id to a known flag. The constructor runs setData, so the lists are filled before the
 * instance is handed out. The level-up methods touch the map alone, and setData leaves it as it
 * is.
 */
#include "game/data/static/shop_manager.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "game/data/static/json_access.h"

ShopManager* ShopManager::getInstance() {
    static ShopManager* instance = new ShopManager();
    return instance;
}

ShopManager::ShopManager() { setData(); }

void ShopManager::setData() {
    // Cleared before parsing, since the early return below must leave empty lists rather than
    // those of an earlier read.
    _ranchItems.clear();
    _animalItems.clear();
    _machineItems.clear();
    _decorationItems.clear();

    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(kShopListPath);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        eng::log("ShopItemList file parsing error!");
        return;
    }
    _ranchItems = JsonAccess::getStringArray(document, "ranchIds");
    _animalItems = JsonAccess::getStringArray(document, "animalIds");
    _machineItems = JsonAccess::getStringArray(document, "machineIds");
    _decorationItems = JsonAccess::getStringArray(document, "decorationIds");
}

void ShopManager::addLevelUpNewItem(const std::string& modelId, bool known) {
    // emplace does nothing for an id already present, so adding a seen item again cannot turn it
    // back to unread.
    _levelUpNewItems.emplace(modelId, known);
}

bool ShopManager::setLevelUpNewItemIsKnown(const std::string& modelId, bool known) {
    auto it = _levelUpNewItems.find(modelId);
    if (it == _levelUpNewItems.end()) return false;
    it->second = known;
    return true;
}

bool ShopManager::getLevelUpNewItemIsKnown(const std::string& modelId) const {
    auto it = _levelUpNewItems.find(modelId);
    return it == _levelUpNewItems.end() || it->second;
}

int ShopManager::getLevelUpNewItemListUnread() const {
    return static_cast<int>(std::count_if(_levelUpNewItems.begin(), _levelUpNewItems.end(),
                                          [](const auto& entry) { return !entry.second; }));
}
