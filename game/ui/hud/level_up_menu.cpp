/*
 * Fills the level-up popup from the static record of the player's current level. Loading empties
 * the slots and the shop's list of new items, fills slots in a fixed order of rewards, unlocked
 * items, buildings and money, then hides what is left over. Each filled icon carries a
 * ProdItemComponent, through which the touch handler opens and closes the item's detail popup. The
 * tick button ends in confirm, which works only while the popup is ready and not yet closing.
 */
#include "game/ui/hud/level_up_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/repeat.h"
#include "engine/actions/scale_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline_action.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/shop_manager.h"
#include "game/data/static/static_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/farm/prod_item_component.h"
#include "game/ui/farm/product_detail_menu.h"

namespace {

std::string textOf(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

// The slot's background breathes so that the rewards catch the eye.
void pulse(eng::Node* node) {
    // One cycle takes a second, half of it growing to 1.3 and half shrinking back to 1.0, and
    // repeats for as long as the action runs.
    if (!node) return;
    node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.3f), eng::ScaleTo::create(0.5f, 1.0f))));
}

}  // namespace

LevelUpMenu::LevelUpMenu() : LayoutPopup(kClassName, OutsideTouch::Stays, OnClose::Removes) {}

LevelUpMenu* LevelUpMenu::create() { return eng::createAutoreleased<LevelUpMenu>(); }

// The set is built on the first call and returned by reference. Ids are compared exactly, so a
// building missing here is skipped by newBuildings even when a level record unlocks it.
const std::set<std::string>& LevelUpMenu::knownWorldObjects() {
    // Decorations 007 and 010 are not sold in the shop, so never shown new.
    static const std::set<std::string> known = {
        "productionbuilding-01", "productionbuilding-02",   "productionbuilding-03",
        "productionbuilding-04", "productionbuilding-05",   "productionbuilding-06",
        "productionbuilding-07", "productionbuilding-farm", "productproducer-01",
        "productproducer-02",    "productproducer-03",      "ranchbuilding-01",
        "ranchbuilding-02",      "ranchbuilding-03",        "decoration-001",
        "decoration-002",        "decoration-003",          "decoration-004",
        "decoration-005",        "decoration-006",          "decoration-008",
        "decoration-009",        "decoration-011",          "decoration-012",
        "decoration-013",        "decoration-014",
    };
    return known;
}

void LevelUpMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    // The animation is optional: with no timeline for the layout the popup simply appears without
    // it.
    if (eng::ui::TimelineAction* timeline =
            eng::ui::LayoutLoader::createTimeline(getSourceFileName())) {
        runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    _background = findNamedChild<eng::Node>(this, "level_up_bg", "levelUpBg is null");
    _congratulationText = findNamedChild<eng::ui::Text>(_background, "congratulation_text",
                                                        "congratulationText is null");
    _levelText =
        findNamedChild<eng::ui::Text>(_background, "now_level_text", "nowLevelText is null");
    makeLabel(_congratulationText);
    makeLabel(_levelText);
    _tickButton = findNamedChild<eng::ui::Button>(this, "tick_button", "tickBtnPtr is null");
    addHudPressFeedback(_tickButton);
}

// The order matters: slots and shop list are emptied first, then filled from the record, and only
// then is it known which slots to hide.
void LevelUpMenu::loadDataToNode() {
    const int level = UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER);
    if (_congratulationText) _congratulationText->setString(textOf("normalPhase.congratulation"));
    if (_levelText) {
        _levelText->setString(textOf("normalPhase.levelup.head") + " " + std::to_string(level) +
                              " " + textOf("normalPhase.levelup.tail"));
    }
    // Starting again from zero makes a repeated load refill slot 1 onwards instead of adding
    // behind the old items.
    _usedSlots = 0;
    _slotItems.clear();
    // Must run before fillSlots, since newBuildings adds this level's buildings to the same list
    // and a later clear would lose them.
    ShopManager::getInstance()->clearLevelUpNewItemList();
    if (const LevelUpStaticData* record =
            StaticDataManager::getInstance()->getLevelUpStaticData(level)) {
        fillSlots(*record, level);
    } else {
        eng::log("LevelUpMenu: no level record for level %d", level);
    }
    // Slots are numbered from 1, so _usedSlots is also the number of the last filled one. With
    // four used, slots 5 and 6 are hidden; without a level record nothing was filled and all six
    // are.
    for (int slot = _usedSlots + 1; slot <= kSlotCount; ++slot) {
        eng::Node* holder = getChildByName("level_item_" + std::to_string(slot));
        if (eng::Node* item = holder ? holder->getChildByName("levelup_item") : nullptr) {
            item->setVisible(false);
        }
    }
}

// The returned pointers point into the record's own list, so they hold only while the record lives
// and its list is unchanged. fillSlots uses them before it returns.
std::vector<const UnlockItem*> LevelUpMenu::newBuildings(const LevelUpStaticData& record) const {
    std::vector<const UnlockItem*> shown;
    for (const UnlockItem& unlock : record.object_unlocks) {
        eng::log("Unlock worldObject %s Level %d Qty %d", unlock.item_id.c_str(), unlock.level,
                 unlock.quantity);
        // An unknown id is left out before the shop hears of it, so popup and shop leave out the
        // same buildings.
        if (!knownWorldObjects().count(unlock.item_id)) {
            eng::log("Remove item %s", unlock.item_id.c_str());
            continue;
        }
        // Happens before the slot limit is applied: a building that finds no free slot in the
        // popup still counts as new in the shop.
        ShopManager::getInstance()->addLevelUpNewItem(unlock.item_id, false);
        shown.push_back(&unlock);
    }
    return shown;
}

// The order of the blocks is the order of priority when slots run short. With three rewards, two
// different unlocked items and two buildings, the slots go 3 + 2 + 1, so the second building and
// the coins are not shown.
void LevelUpMenu::fillSlots(const LevelUpStaticData& record, int level) {
    // Called ahead of the slots because it also fills the shop's list, which must not depend on
    // how many slots are free.
    const std::vector<const UnlockItem*> buildings = newBuildings(record);
    const int rewards = std::min<int>(record.items.size(), kSlotCount);
    for (int i = 0; i < rewards; ++i) {
        const UnlockItem& reward = record.items[i];
        // Rewards and money pass true to hide the "new" mark.
        fillSlot(kItemImageFolder + reward.item_id + ".png", reward.item_id,
                 "+" + std::to_string(reward.quantity), true);
    }
    // An unlocked item that is also one of the shown rewards shows once.
    const int unlocks = std::min<int>(record.item_unlocks.size(), kSlotCount - _usedSlots);
    const int compared = std::min<int>(record.items.size(), kSlotCount - _usedSlots);
    // The limit counts entries looked at, not slots filled: an entry skipped as a repeat leaves
    // its slot to the buildings and money that follow.
    for (int i = 0; i < unlocks; ++i) {
        const UnlockItem& unlock = record.item_unlocks[i];
        const auto sameAs = [&unlock](const UnlockItem& reward) {
            return reward.item_id == unlock.item_id;
        };
        if (std::any_of(record.items.begin(), record.items.begin() + compared, sameAs)) continue;
        fillSlot(kItemImageFolder + unlock.item_id + ".png", unlock.item_id, "", false);
    }
    // fillSlot never takes _usedSlots past kSlotCount, so the difference is at least 0 and a full
    // popup yields no buildings.
    const int shownBuildings = std::min<int>(buildings.size(), kSlotCount - _usedSlots);
    for (int i = 0; i < shownBuildings; ++i) {
        const UnlockItem& building = *buildings[i];
        eng::log("Building Level %d", building.level);
        // The quantity appears only above one: 2 shows "+2", 1 shows nothing. The "new" mark goes
        // when the building's level is below the player's: at player level 5 a level 3 building
        // loses it, a level 5 one keeps it.
        fillSlot(kBuildingImageFolder + building.item_id + ".png", building.item_id,
                 building.quantity > 1 ? "+" + std::to_string(building.quantity) : "",
                 building.level < level);
    }
    // An amount of zero takes no slot, and a positive one shows only if a slot is still free.
    if (record.coin > 0) {
        fillSlot(std::string(kItemImageFolder) + "coin.png", "coin",
                 "+" + std::to_string(record.coin), true);
    }
    if (record.premium_coin > 0) {
        fillSlot(std::string(kItemImageFolder) + "premium-coin.png", "premium-coin",
                 "+" + std::to_string(record.premium_coin), true);
    }
}

void LevelUpMenu::fillSlot(const std::string& picture, const std::string& itemId,
                           const std::string& quantityText, bool hideNewIcon) {
    // This check is what lets fillSlots add coins and diamonds without counting slots itself.
    if (_usedSlots >= kSlotCount) return;
    ++_usedSlots;
    // Counted and recorded before the nodes are looked up, so a slot missing from the layout still
    // uses its number and the later items keep their places.
    _slotItems.push_back(itemId);
    const std::string slotName = "level_item_" + std::to_string(_usedSlots);
    eng::Node* holder = findNamedChild<eng::Node>(this, slotName.c_str(), "levelItem is null");
    eng::Node* item = findNamedChild<eng::Node>(holder, "levelup_item", "levelupItem is null");
    if (!item) return;
    // An earlier load may have hidden this slot as unused.
    item->setVisible(true);
    if (auto* icon = findNamedChild<eng::ui::ImageView>(item, "item_icon", "itemIcon is null")) {
        icon->loadTexture(picture);
        // A slot filled before still carries the former item's component. itemBtnOnTouch finds the
        // component by name, so the old one has to go before the new one is added.
        icon->removeComponent(ProdItemComponent::kName);
        icon->addComponent(ProdItemComponent::create(itemId, icon->getPosition()));
        // The icon is an image, so touch is switched on explicitly for the listener below to get
        // its events.
        icon->setTouchEnabled(true);
        icon->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            itemBtnOnTouch(sender, type);
        });
    }
    if (auto* quantity = findNamedChild<eng::ui::Text>(item, "qty_text", "qtyText is null")) {
        quantity->setString(quantityText);
    }
    if (hideNewIcon) {
        if (eng::Node* mark = findNamedChild<eng::Node>(item, "new_icon", "newIcon is null")) {
            mark->setVisible(false);
        }
    }
    pulse(findNamedChild<eng::Node>(item, "item_bg", "itemBg is null"));
}

void LevelUpMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_tickButton) {
        _tickButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            tickBtnOnTouch(sender, type);
        });
    }
}

void LevelUpMenu::itemBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    auto* icon = dynamic_cast<eng::ui::Widget*>(sender);
    auto* item =
        icon ? dynamic_cast<ProdItemComponent*>(icon->getComponent(ProdItemComponent::kName))
             : nullptr;
    // The component is reached through the icon, so past this check the icon is known to be
    // non-null too.
    if (!item) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            item->onTouchBegan();
            item->callProductDetailMenu();
            // Comes after the detail popup is opened, because it searches the parent for that
            // popup by name.
            raiseDetailAbovePopup();
            break;
        case eng::ui::TouchEventType::MOVED: {
            // A finger that wanders off means the player did not mean to
            // read the detail.
            const eng::Vec2 moved = icon->getTouchMovePosition() - icon->getTouchBeganPosition();
            // Each axis is checked by itself: a move of 40 right and 40 up keeps the detail open,
            // 51 in one direction closes it.
            if (std::abs(moved.x) > kDetailMoveLimit || std::abs(moved.y) > kDetailMoveLimit) {
                item->removeProductDetailMenu();
            }
            break;
        }
        // A cancelled touch is handled like a lifted finger, otherwise the detail popup would stay
        // open with no finger holding it.
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            item->onTouchEnded();
            item->removeProductDetailMenu();
            break;
    }
}

void LevelUpMenu::raiseDetailAbovePopup() {
    // The detail popup stands at the menus' z, below this popup's.
    eng::Node* parent = getParent();
    // The detail popup is looked for among this popup's siblings; with no parent or no such
    // sibling nothing changes.
    if (eng::Node* detail =
            parent ? parent->getChildByName(ProductDetailMenu::kNodeName) : nullptr) {
        detail->setLocalZOrder(getLocalZOrder() + 1);
    }
}

void LevelUpMenu::tickBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (pressFeedback(sender, type)) confirm();
}

void LevelUpMenu::confirm() {
    // A tap before the popup is ready is ignored, and so is a second tap during closing, which
    // would otherwise refresh the HUD and message the tutorials again.
    if (!isReady() || isClosing()) return;
    Utils::updateMainUI();
    close();
    // Sent last, after the HUD refresh and the request to close, so a tutorial it starts does not
    // come ahead of them.
    Utils::sendMessageToTutorialListener("tutorial", "level_up");
}
