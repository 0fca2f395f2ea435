#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget.h"
#include "game/ui/farm/farm_object_sweep.h"
#include "game/ui/farm/production_menu.h"

class FarmSlot;

// A field's menu, found in the running scene as "ProductionMenu". Over a
// free field it shows the seeds the player may plant, five a page with
// page dots and a next-page button; dragging a seed across the map plants
// it on every free field the finger passes, one seed each. Over a growing
// or ripe crop it shows the sickle; dragging it harvests every ripe field
// it passes. A drag that planted or harvested closes the menu when the
// finger lifts; one that did nothing leaves it open.
//
// Planting and harvesting go through the fields' own doors
// (player_actions::plantCrop, FarmSlot::harvestCrop); a seed out of stock
// opens the not-enough-resources menu, whose purchase repeats the planting
// on the field that refused it.
class FarmSlotOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "FarmSlotOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr int kPageSize = 5;
    static constexpr const char kSickleId[] = "collector";
    static constexpr const char kSickleIcon[] = "product/farm-collector.png";

    // Null when init fails (no owner).
    static FarmSlotOnClickMenu* create(FarmSlot* owner);
    bool init(FarmSlot* owner);

    FarmSlot* getFarmSlot() const { return _farmSlot; }

    // The seed dragged over a field (target): plants it there through the
    // planting door; on a shortage hides this menu and offers the seed for
    // diamonds. False, changing nothing, for a target that is not a free
    // field of the player's.
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& repeated) override;

    // The seed entries shown, all pages together: the unlocked seeds up to
    // the first locked one, and that one too as a preview.
    int getSeedCount() const { return _count; }
    int getCurrentPage() const { return _currentPage; }
    int getPageCount() const { return (_count + kPageSize - 1) / kPageSize; }
    // Shows the next page of seeds, the first after the last.
    void changePage();
    // Hides everything but the kept box (the one being dragged).
    void hideMenu(eng::ui::Widget* keep);

    void addTouchEvents() override;
    void onExit() override;

protected:
    FarmSlotOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void buildMenu() override;
    void onMenuClosing() override;

private:
    // A box's item, its place and its badge's look before a drag moves
    // them.
    struct BoxRest {
        std::string itemId;
        eng::Vec2 box;
        eng::Vec2 badge;
        float badgeScale = 1.0f;
    };
    static BoxRest restOf(const eng::ui::Widget* box);

    void buildSickle();
    void buildSeedPages();
    // Panel and boxes come from "UI/production_menu_<n>item.csb"; false
    // (logged) when it does not load or lacks its panel.
    bool takePanelFrom(eng::Node* layout);
    void addPageControls(eng::Node* layout);
    // Shows the seed of the entry in the box: its icon, grey with the badge
    // and the drag marker hidden while locked, and its silo stock.
    void showSeed(eng::ui::Widget* box, int entry);
    bool isLocked(const std::string& seedId) const;

    void itemOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void collectorOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void nextPageBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void followFinger(eng::ui::Widget* box);
    void putBack(eng::ui::Widget* box);
    // The rest of a seed box or the sickle box; null for another widget.
    BoxRest* restOfBox(const eng::ui::Widget* box);

    FarmSlot* _farmSlot = nullptr;
    FarmObjectSweep _sweep{nullptr};
    bool _planted = false;
    bool _harvested = false;
    bool _noStock = false;
    int _count = 0;
    int _currentPage = 1;
    eng::ui::Widget* _itemPanel = nullptr;
    eng::ui::Widget* _nextPageButton = nullptr;
    float _nextPageButtonHeight = 0.0f;
    eng::ui::Widget* _sickleBox = nullptr;
    std::vector<eng::ui::Widget*> _pageDots;
    std::vector<eng::ui::Widget*> _seedBoxes;
    // Parallel to _seedBoxes (the sickle box has its own).
    std::vector<BoxRest> _seedRests;
    BoxRest _sickleRest;
};
