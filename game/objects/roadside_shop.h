#pragma once

#include "engine/core/create.h"
#include "game/objects/skinned_building.h"

// The roadside shop ("roadsideshop_building"): opens the shown farm's
// roadside shop, from player level 7 or always on the built-in character's
// farm, and shows an alert mark while one of its boxes holds a sold item
// that is not collected.
class RoadsideShop : public SkinnedBuilding {
public:
    static constexpr const char kNodeName[] = "roadsideShop";
    static constexpr const char kModelID[] = "roadsideshop_building";
    static constexpr const char kSoldMarkName[] = "IsSoldMark";
    static constexpr int kUnlockLevel = 7;
    static RoadsideShop* create() { return eng::createAutoreleased<RoadsideShop>(); }

    bool init() override;
    // The sold mark follows the shown market, unless a tutorial holds it.
    void update(float dt) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    // Also called when a visit reopens the shop on the visited farm.
    void callOnClickMenu();
    void createItemIsSoldMark();
    void removeItemIsSoldMark();
    // Whether a box of the shown market holds a sold, uncollected order.
    bool checkItemIsSold() const;
    bool getIsTutorialMark() const { return _isTutorialMark; }

protected:
    RoadsideShop() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    bool _isTutorialMark = false;
};
