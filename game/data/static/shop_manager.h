#pragma once

#include <map>
#include <string>
#include <vector>

// The build shop's four tabs (ranches, animals, machines, decorations): which
// model ids each lists, in order, from the packaged "res/shop_item/ShopList.txt".
// Also keeps the new-item marks a level-up puts on the shop.
class ShopManager {
public:
    static constexpr const char* kShopListPath = "res/shop_item/ShopList.txt";

    // The game's instance, made on first use.
    static ShopManager* getInstance();

    // Reads the shop list at once; tests make their own instances.
    ShopManager();

    // Reads the file. A missing file or one that is not a JSON object logs
    // "ShopItemList file parsing error!" and leaves the lists empty; a tab
    // that is missing or not an array stays empty, and an element that is not
    // a string is skipped.
    void setData();

    const std::vector<std::string>& getRanchItemList() const { return _ranchItems; }
    const std::vector<std::string>& getAnimalItemList() const { return _animalItems; }
    const std::vector<std::string>& getMachineItemList() const { return _machineItems; }
    const std::vector<std::string>& getDecorationItemList() const { return _decorationItems; }

    // Adds the id with the flag when it is not there; an existing entry keeps
    // its flag.
    void addLevelUpNewItem(const std::string& modelId, bool known);
    // False when the id is not in the list.
    bool setLevelUpNewItemIsKnown(const std::string& modelId, bool known);
    // True for an id not in the list.
    bool getLevelUpNewItemIsKnown(const std::string& modelId) const;
    // The entries not yet seen: the shop button's badge.
    int getLevelUpNewItemListUnread() const;
    void clearLevelUpNewItemList() { _levelUpNewItems.clear(); }

private:
    std::vector<std::string> _ranchItems;
    std::vector<std::string> _animalItems;
    std::vector<std::string> _machineItems;
    std::vector<std::string> _decorationItems;
    std::map<std::string, bool> _levelUpNewItems;
};
