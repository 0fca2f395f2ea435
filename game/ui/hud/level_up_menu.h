#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "engine/ui/widget.h"
#include "game/ui/base/layout_popup.h"

struct LevelUpStaticData;
struct UnlockItem;
namespace eng {
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

// The popup that congratulates the player on a new level: up to six slots
// with the level's reward items, the items and buildings it unlocks and
// the reward coins and diamonds. It grants nothing itself (the level-up
// process has); opening it tells the build shop which buildings are new,
// and only its tick button closes it, which refreshes the HUD and starts
// the new level's tutorials.
class LevelUpMenu : public LayoutPopup {
public:
    static constexpr const char kNodeName[] = "LevelUpMenu";
    static constexpr const char kClassName[] = "LevelUpMenu";
    static constexpr const char kLayoutFile[] = "levelup_popup";
    static constexpr const char kAnimation[] = "level_popup";
    static constexpr int kSlotCount = 6;
    static constexpr const char kItemImageFolder[] = "product/";
    static constexpr const char kBuildingImageFolder[] = "shop_item/";
    static constexpr float kDetailMoveLimit = 50.0f;

    static LevelUpMenu* create();

    // The buildings the popup may show as unlocked; any other unlocked
    // model id of a level record is left out of the popup and the shop.
    static const std::set<std::string>& knownWorldObjects();

    // The item ids of the filled slots, in slot order ("coin" and
    // "premium-coin" for the money).
    const std::vector<std::string>& getSlotItems() const { return _slotItems; }

    void initFromRootNode() override;
    void loadDataToNode() override;
    void addTouchEvent() override;

protected:
    LevelUpMenu();
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // Fills the next free slot; nothing when all six are taken.
    void fillSlot(const std::string& picture, const std::string& itemId,
                  const std::string& quantityText, bool hideNewIcon);
    void fillSlots(const LevelUpStaticData& record, int level);
    // The level's known unlocked buildings, also handed to the build shop as
    // its new items.
    std::vector<const UnlockItem*> newBuildings(const LevelUpStaticData& record) const;
    // Holding a slot's icon shows the item's detail popup until the finger
    // lifts or moves more than kDetailMoveLimit away.
    void itemBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void raiseDetailAbovePopup();
    // The tick button's act: the HUD refreshed, the popup closed, the
    // tutorials told of the level-up. Once.
    void confirm();
    void tickBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::Node* _background = nullptr;
    eng::ui::Text* _congratulationText = nullptr;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Button* _tickButton = nullptr;
    int _usedSlots = 0;
    std::vector<std::string> _slotItems;
};

class LevelUpMenuReader : public eng::ui::ClassNodeReader<LevelUpMenuReader, LevelUpMenu> {};
