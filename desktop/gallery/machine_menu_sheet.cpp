/*
 * Sets three machines on a scaled map and puts their menus over them, each machine showing a
 * different state. Game data is loaded first, as job and construction times are looked up in it.
 * For each machine a record is completed, handed to the machine, and the machine added to the map;
 * the menus follow, since they are placed from the machines' positions. The records are kept by
 * the scene, while the menus are children of the scene and not of the map, so the map's scale does
 * not shrink them.
 */
#include "desktop/gallery/machine_menu_sheet.h"

#include <string>

#include "desktop/gallery/gallery_records.h"
#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/machine_kinds.h"
#include "game/services/menu_loader.h"
#include "game/ui/farm/construction_progress_bar_menu.h"
#include "game/ui/farm/machine_on_click_menu.h"

namespace {

// Applies to the machines alone: a map position of 1700 lies 935 across in the scene.
constexpr float kMapScale = 0.55f;

// The top of the machine's footprint, in world space: where its menus stand.
eng::Vec2 topOf(const Machine& machine) {
    // Half the footprint's height above the machine's position: a grid 4 tiles high adds 2 tile
    // heights.
    const eng::Vec2 above(
        machine.getPositionX(),
        machine.getPositionY() + _tileSize.height * machine.getGridSize().height * 0.5f);
    // The position is in the parent's space, so the parent converts it, which brings in the map's
    // scale. A machine without a parent gives its unconverted point, so it should be on the map
    // first.
    return machine.getParent() ? machine.getParent()->convertToWorldSpace(above) : above;
}

}  // namespace

// Defined here, where the record type is complete: the header only declares it, and the vector of
// unique_ptrs needs the full type to destroy its elements.
MachineMenuSheet::MachineMenuSheet() = default;
MachineMenuSheet::~MachineMenuSheet() = default;

MachineMenuSheet* MachineMenuSheet::create() { return eng::createAutoreleased<MachineMenuSheet>(); }

bool MachineMenuSheet::init() {
    if (!eng::Scene::init()) return false;
    // Has to precede the duration lookups below.
    StaticDataManager::getInstance()->setData(
        eng::FileUtils::getInstance()->getStringFromFile("staticData.txt"));
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 10);
    StorageDataManager::getInstance()->addItemQtyByID("rawproduct-03", 6);
    gallery::addGround(this, "Machine menus");
    eng::Node* map = eng::Node::create();
    map->setScale(kMapScale);
    addChild(map, 1);

    // Each record gets a queue of four and a finish time 1800 s ahead, which the bakery's record
    // replaces below.
    auto record = [this](const std::string& id, const std::string& model, bool launched) {
        return gallery::machineRecord(_records, id, model, launched, 4, 1800);
    };

    // Three jobs in a queue of four, the first twenty minutes from done.
    Dairy* dairy = Dairy::create();
    if (!dairy) return false;
    dairy->setPosition(eng::Vec2(700, 330));
    ProductionBuildingData* dairyRecord =
        record("u1-productionbuilding-03.1", "productionbuilding-03", true);
    // One product's duration spaces the whole queue. With a step of 600 s, the jobs end 1200, 1800
    // and 2400 s from now, one after the other.
    const int64_t step = StaticDataManager::getInstance()->getItemProduceDuration("product-03-01");
    dairyRecord->pushBackProduction(gallery::jobDueIn("product-03-01", 1200, "P1"));
    dairyRecord->pushBackProduction(gallery::jobDueIn("product-03-02", 1200 + step, "P2"));
    dairyRecord->pushBackProduction(gallery::jobDueIn("product-03-01", 1200 + step * 2, "P3"));
    // The record is handed over with its queue already filled, so the dairy starts out with all
    // three jobs.
    dairy->createNewInstanceByDataClass(dairyRecord);
    map->addChild(dairy);

    Bakery* bakery = Bakery::create();
    if (!bakery) return false;
    bakery->setPosition(eng::Vec2(1700, 330));
    // Three quarters built.
    ProductionBuildingData* box =
        record("u1-productionbuilding-01.1", "productionbuilding-01", false);
    // A quarter of the construction time is left: out of 3600 s, 900 s remain. Set before the
    // bakery receives the record.
    box->finish_time = gallery::msFromNow(
        StaticDataManager::getInstance()->getWorldObjectConstructDuration("productionbuilding-01") *
        0.25);
    bakery->createNewInstanceByDataClass(box);
    map->addChild(bakery);

    SugarMill* mill = SugarMill::create();
    if (!mill) return false;
    mill->setPosition(eng::Vec2(1950, 900));
    mill->createNewInstanceByDataClass(
        record("u1-productionbuilding-04.1", "productionbuilding-04", true));
    // These go straight to the mill as completed items; its record holds no jobs.
    for (const char* item : {"product-04-01", "product-04-02", "product-04-01"}) {
        ProductionData done;
        done.item_id = item;
        mill->addCompletedItem(&done);
    }
    map->addChild(mill);

    MachineOnClickMenu* menu = MachineOnClickMenu::create(dairy);
    if (!menu) return false;
    // The menu belongs to the scene, so it needs the world point, not the dairy's place on the
    // map.
    menu->setPosition(topOf(*dairy));
    addChild(menu, _onClickMenuZOrder);

    auto* bar = loadLayoutAs<ConstructionProgressBarMenu, ConstructionProgressBarMenuReader>(
        ConstructionProgressBarMenu::kClassName, ConstructionProgressBarMenu::kLayoutPath,
        ConstructionProgressBarMenu::kNodeName);
    if (!bar) return false;
    bar->setOwner(bakery);
    // Anchored at the middle of its lower edge, so the bar rises from the bakery's position.
    bar->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    bar->setPosition(map->convertToWorldSpace(bakery->getPosition()));
    addChild(bar, _onClickMenuZOrder);

    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    // Captions are placed by share of the window: at 1280 wide, 0.73 gives 934, next to the
    // bakery's 1700 * 0.55 = 935.
    gallery::addCaption(this, "queue of three, a slot to buy", eng::Vec2(window.width * 0.28f, 60));
    gallery::addCaption(this, "construction", eng::Vec2(window.width * 0.73f, 60));
    gallery::addCaption(this, "three products done", eng::Vec2(window.width * 0.85f, 380));
    return true;
}
