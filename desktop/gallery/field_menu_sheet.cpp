/*
 * Sets three fields in different states side by side and puts the matching menu above each. init
 * first loads a small crop table and a player level, then creates the fields and gives two of them
 * a job. The menus come last, because they are built from a field's state and placed by its
 * position in the scene.
 */
#include "desktop/gallery/field_menu_sheet.h"

#include <memory>
#include <string>
#include <utility>

#include "desktop/gallery/gallery_records.h"
#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_slot.h"
#include "game/services/menu_loader.h"
#include "game/ui/farm/farm_slot_on_click_menu.h"
#include "game/ui/farm/product_progress_bar_menu.h"

namespace {

// Ten minutes of growth, one unlock level a crop, and a price for the
// speed-up.
const char kCrops[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "duration": "600", "unlock_level": 1},
    "crop-02": {"item_id": "crop-02", "duration": "600", "unlock_level": 2},
    "crop-03": {"item_id": "crop-03", "duration": "600", "unlock_level": 3},
    "crop-04": {"item_id": "crop-04", "duration": "600", "unlock_level": 4},
    "crop-05": {"item_id": "crop-05", "duration": "600", "unlock_level": 5},
    "crop-06": {"item_id": "crop-06", "duration": "600", "unlock_level": 7}},
  "monetization_cost": {"600": {"second": 600, "cost": 24}}})";

// Where a menu of the field stands: the top of its plot, in world space.
eng::Vec2 topOf(const FarmSlot& field) {
    // The conversion goes through the field's parents, so the field must already be placed and
    // added to the scene. The menus are children of the scene, not of the field, and so take a
    // world position.
    return field.convertToWorldSpace(
        eng::Vec2(field.getContentSize().width / 2, field.getContentSize().height));
}

}  // namespace

FieldMenuSheet* FieldMenuSheet::create() { return eng::createAutoreleased<FieldMenuSheet>(); }

bool FieldMenuSheet::init() {
    if (!eng::Scene::init()) return false;
    StaticDataManager::getInstance()->setData(std::string(kCrops));
    // Level 6 reaches the first five crops, which unlock at 1 to 5, and leaves the sixth locked
    // until 7.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 6);
    gallery::addGround(this, "Field menu (" + _padPhone + ")");

    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    // These are the middles of the fields; half a field's width is taken off below to get the left
    // edge.
    const float xs[] = {window.width * 0.30f, window.width * 0.62f, window.width * 0.86f};
    FarmSlot* fields[3] = {};
    for (int i = 0; i < 3; ++i) {
        fields[i] = FarmSlot::create();
        if (!fields[i]) return false;
        fields[i]->setPosition(xs[i] - fields[i]->getContentSize().width / 2,
                               window.height * 0.18f);
        addChild(fields[i], 1);
    }
    // Free, ripe and ten minutes from ripe, four minutes in.
    fields[1]->createNewInstanceByDataClass(gallery::fieldWithJob("crop-01", -1, 2));
    // Of the 600 seconds this crop takes, 360 are left, so 240 have passed. The -1 above puts the
    // other crop's end in the past, which makes it ripe.
    fields[2]->createNewInstanceByDataClass(gallery::fieldWithJob("crop-02", 360, 3));
    gallery::addCaption(this, "seeds (page 1 of 2)", eng::Vec2(xs[0], window.height * 0.12f));
    gallery::addCaption(this, "sickle", eng::Vec2(xs[1], window.height * 0.12f));
    gallery::addCaption(this, "countdown", eng::Vec2(xs[2], window.height * 0.12f));

    // The same menu class serves both fields: the free one leads to seeds and the ripe one to the
    // sickle. The growing field gets the countdown bar instead.
    for (int i = 0; i < 2; ++i) {
        FarmSlotOnClickMenu* menu = FarmSlotOnClickMenu::create(fields[i]);
        if (!menu) return false;
        menu->setPosition(topOf(*fields[i]));
        addChild(menu, _onClickMenuZOrder);
    }
    auto* bar = loadLayoutAs<ProductProgressBarMenu, ProductProgressBarMenuReader>(
        ProductProgressBarMenu::kClassName, menuLayoutPath(ProductProgressBarMenu::kLayoutFile),
        "ProductProgressBarMenu");
    if (!bar) return false;
    bar->setOwner(fields[2]);
    // Taking the first production relies on the job given to this field above; a field without one
    // would have none to take.
    bar->setProdData(fields[2]->getProductionBuildingInfo()->getProductions().front());
    // Anchored by the middle of its top edge, the bar hangs down from a point 180 above the plot.
    bar->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    bar->setPosition(topOf(*fields[2]) + eng::Vec2(0, 180));
    addChild(bar, _onClickMenuZOrder);
    return true;
}
