/*
 * Lines up three machines on a scaled map: one being built, one producing with finished goods, and
 * one with a guild help request. Each gets a record that the scene keeps, filled in before the
 * machine receives it. The guild's limits and members are set before the mill is made, because its
 * request names those members. The dairy is remembered during setup, and its long-press menu is
 * opened from the first update.
 */
#include "desktop/gallery/machines_scene.h"

#include <string>

#include "desktop/gallery/gallery_records.h"
#include "desktop/gallery/gallery_scene_parts.h"
#include "game/data/player/world_object_data.h"
#include "game/data/social/guild_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/machine_kinds.h"

namespace {

constexpr float kMapScale = 0.55f;

}  // namespace

// Kept out of the header so that the record type is complete where the owned records are
// destroyed.
MachinesScene::MachinesScene() = default;
MachinesScene::~MachinesScene() = default;

MachinesScene* MachinesScene::create() { return eng::createAutoreleased<MachinesScene>(); }

bool MachinesScene::init() {
    if (!eng::Scene::init()) return false;
    gallery::addGround(this, "Machines");
    eng::Node* map = eng::Node::create();
    map->setScale(kMapScale);
    addChild(map, 1);

    // A queue of three and a finish time one hour ahead for each record; for the bakery, not yet
    // launched, that hour is what remains of its construction.
    auto record = [this](const std::string& id, const std::string& model, bool launched) {
        return gallery::machineRecord(_records, id, model, launched, 3, 3600);
    };

    // Under construction.
    Bakery* bakery = Bakery::create();
    if (!bakery) return false;
    bakery->setPosition(eng::Vec2(380, 260));
    bakery->createNewInstanceByDataClass(
        record("u1-productionbuilding-01.1", "productionbuilding-01", false));
    map->addChild(bakery);

    // Producing, two products finished.
    Dairy* dairy = Dairy::create();
    if (!dairy) return false;
    dairy->setPosition(eng::Vec2(1160, 200));
    ProductionBuildingData* dairyRecord =
        record("u1-productionbuilding-03.1", "productionbuilding-03", true);
    // Negative times lie in the past: P1 ended two seconds ago and P2 one second ago, while P3 has
    // an hour to go. Together they fill the queue of three.
    dairyRecord->pushBackProduction(gallery::jobDueIn("product-03-01", -2, "P1"));
    dairyRecord->pushBackProduction(gallery::jobDueIn("product-03-02", -1, "P2"));
    dairyRecord->pushBackProduction(gallery::jobDueIn("product-03-03", 3600, "P3"));
    dairy->createNewInstanceByDataClass(dairyRecord);
    map->addChild(dairy);
    _pressed = dairy;

    // Asking the guild for help, two helpers in.
    GuildData* guild = MQTTManager::getInstance()->getGuildData();
    // Five helpers are allowed and two have joined, so the request is still short of its limit.
    guild->helper_limit = 5;
    guild->total_boost_time = 600;
    gallery::addGuildMember("U2", "Birch Farm");
    gallery::addGuildMember("U3", "Maple Hill");
    SugarMill* mill = SugarMill::create();
    if (!mill) return false;
    mill->setPosition(eng::Vec2(1900, 300));
    ProductionBuildingData* millRecord =
        record("u1-productionbuilding-04.1", "productionbuilding-04", true);
    millRecord->pushBackProduction(gallery::jobDueIn("product-04-01", 3600, "P4"));
    auto* help = new HelpRequestData();
    help->help_request_id = "H1";
    help->type = "production";
    // Has to match the id of the job queued above, which is the one being helped.
    help->production_ids = {"P4"};
    help->completed = gallery::msFromNow(3600);
    // The same ids as the members added above, which is how a helper leads to a farm name.
    help->helper_user_ids = {"U2", "U3"};
    // Attached before the mill receives the record, so the mill is created with the request
    // already there.
    millRecord->setHelpRequestData(help);
    mill->createNewInstanceByDataClass(millRecord);
    map->addChild(mill);

    // Captions are outside the scaled map, so their x is the machine's times 0.55: 380 gives 209,
    // 1160 gives 638 and 1900 gives 1045.
    gallery::addCaption(this, "under construction", eng::Vec2(210, 90));
    gallery::addCaption(this, "producing", eng::Vec2(640, 90));
    gallery::addCaption(this, "guild helpers", eng::Vec2(1045, 90));
    scheduleUpdate();
    return true;
}

void MachinesScene::update(float dt) {
    eng::Scene::update(dt);
    // The menu opens in the running scene, so not before the first frame.
    if (!_pressed) return;
    _pressed->callLongPressMenu();
    // Cleared after use, so later updates return early and the menu is opened once.
    _pressed = nullptr;
}
