/*
 * Builds three animal pens from a table, puts each animal into a chosen state and freezes the pens
 * after a short run. For each table row, init creates the pen, gives it a saved record from
 * penRecord and moves its animals onto cells found by freeCellFeet. Records go to the shared
 * WorldObjectManager, and product durations must be loaded before the pens read their jobs. update
 * then opens the first pen's menu and later pauses the farm's whole node tree.
 */
#include "desktop/gallery/ranch_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "desktop/gallery/gallery_records.h"
#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/ranch.h"
#include "game/services/utils.h"
#include "game/world/map_manager.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr float kFarmScale = 0.8f;
// Ten minutes and more, so no job ends while the frames are drawn.
const char kProductDurations[] = R"({"data": {
    "rawproduct-01": {"item_id": "rawproduct-01", "duration": "600"},
    "rawproduct-02": {"item_id": "rawproduct-02", "duration": "900"},
    "rawproduct-03": {"item_id": "rawproduct-03", "duration": "1200"}}})";

// The values index kLookNames, so both lists must keep the same order.
enum class Look { WALKING, HUNGRY, EATING, READY };
const char* const kLookNames[] = {"walking", "hungry", "eating", "ready"};

struct PenLook {
    Ranch* (*create)();
    eng::Vec2 foot;  // in farm points
    const char* caption;
    std::vector<Look> animals;
};

// Gives the creators of different ranch classes one signature: a function returning ChickenRanch*
// does not convert to the Ranch* (*)() that PenLook stores, but the returned pointer does.
template <class Kind>
Ranch* createPen() {
    return Kind::create();
}

const PenLook kPens[] = {
    {createPen<ChickenRanch>,
     eng::Vec2(800, 500),
     "Chicken ranch",
     {Look::WALKING, Look::HUNGRY, Look::EATING, Look::READY}},
    {createPen<CowRanch>,
     eng::Vec2(412, 87),
     "Cow ranch",
     {Look::HUNGRY, Look::EATING, Look::READY}},
    {createPen<PigRanch>,
     eng::Vec2(1187, 87),
     "Pig ranch",
     {Look::WALKING, Look::HUNGRY, Look::READY}},
};

// The saved pen: a job running for the walkers and eaters, a finished one
// for the ready animals, none for the hungry.
RanchData* penRecord(const PenLook& look, int n) {
    auto record = std::make_unique<RanchData>();
    record->world_object_id = "gallery-ranch." + std::to_string(n);
    for (Look animal : look.animals) {
        // One producer is added per look, in table order; init later pairs animal i with look i
        // and relies on this. A hungry animal's producer gets no job at all.
        auto* producer = new ProducerData();
        producer->world_object_id = record->world_object_id + "-animal";
        if (animal == Look::WALKING || animal == Look::EATING)
            producer->setProduction(gallery::jobDueIn("", 600));
        if (animal == Look::READY) producer->setProduction(gallery::jobDueIn("", 0));
        record->addAnimal(producer);
    }
    // The plain pointer is taken before the move, which empties `record`. The object itself stays
    // where it is, now in the manager's hands.
    RanchData* kept = record.get();
    WorldObjectManager::getInstance()->addWorldObjectData(std::move(record));
    return kept;
}

// The middles of the cells the pen's animals may walk, bottom row first.
std::vector<eng::Vec2> freeCellFeet(Ranch* ranch) {
    std::vector<eng::Vec2> feet;
    StaggeredMap* cells = ranch->getMapManager()->getStaggeredMap();
    const eng::Size grid(static_cast<float>(cells->getWidth()),
                         static_cast<float>(cells->getHeight()));
    for (int row = cells->getHeight() - 1; row >= 0; --row) {
        for (int column = 0; column < cells->getWidth(); ++column) {
            if (cells->getCell(column, row)->getIsBlocked()) continue;
            const eng::Vec2 corner =
                Utils::getPositionAtWithoutMapObject(grid, _tileSize, eng::Vec2(column, row));
            // Moves from the cell's corner by half a tile across and a quarter of a tile up; a
            // tile of 100 by 50 would give an offset of (50, 12.5).
            feet.push_back(corner + eng::Vec2(_tileSize.width / 2, _tileSize.height / 4));
        }
    }
    return feet;
}

// Walks down to every descendant, since the animals sit below the farm node and each has to be
// paused itself.
void pauseTree(eng::Node* node) {
    node->pause();
    for (eng::Node* child : node->getChildren()) pauseTree(child);
}

}  // namespace

RanchScene* RanchScene::create() { return eng::createAutoreleased<RanchScene>(); }

bool RanchScene::init() {
    if (!eng::Scene::init()) return false;
    StaticDataManager::getInstance()->setData(std::string(kProductDurations));
    eng::UserDefault::getInstance()->setBoolForKey("ranch_activate_tutorial", true);
    // A fixed seed, set before any pen is made, keeps random choices drawn from this generator the
    // same from run to run.
    eng::setRandomSeed(7);
    gallery::addGround(this, "Ranches");

    eng::Node* farm = eng::Node::create();
    farm->setScale(kFarmScale);

    addChild(farm, 1);
    int n = 0;
    for (const PenLook& look : kPens) {
        Ranch* ranch = look.create();
        if (!ranch || !ranch->getSkinNode()) {
            eng::log("RanchScene: the pen %s has no skin", look.caption);
            return false;
        }
        ranch->setPosition(look.foot);
        farm->addChild(ranch);
        ranch->createNewInstanceByDataClass(penRecord(look, ++n));
        // Only the first pen in the table, the chicken ranch, is kept for the tap.
        if (!_tapped) _tapped = ranch;
        const std::vector<eng::Vec2> feet = freeCellFeet(ranch);
        const eng::RefVector<RanchAnimal*> animals = ranch->getAnimalList();
        for (size_t i = 0; i < animals.size(); ++i) {
            RanchAnimal* animal = animals.at(i);
            // Spread over the pen, every other free cell, from the front.
            animal->setPosition(feet[(2 * i + 1) % feet.size()]);
            if (look.animals[i] == Look::EATING) {
                // The eater already has a running job from its record; it is marked starving first
                // and then fed, in that order.
                animal->setIsStarve(true);
                ranch->feedAnimal(animal);
            }
            // Captions are added to the scene and not to the scaled farm, so the animal's place is
            // converted out of its parent's space first.
            const eng::Vec2 at = animal->getParent()->convertToWorldSpace(animal->getPosition());
            gallery::addCaption(this, kLookNames[static_cast<int>(look.animals[i])],
                                at + eng::Vec2(0, -12), 15);
        }
        // The conversion applies the farm's scale: the pen at (800, 500) lands at (640, 400), and
        // its caption 24 points lower at (640, 376).
        const eng::Vec2 below = farm->convertToWorldSpace(ranch->getPosition());
        gallery::addCaption(this, look.caption, below + eng::Vec2(0, -24));
    }
    _farm = farm;
    scheduleUpdate();
    return true;
}

void RanchScene::update(float dt) {
    eng::Scene::update(dt);
    // The menu opens in the running scene, so not before the first frame.
    if (_tapped) {
        _tapped->callOnClickMenu();
        _tapped = nullptr;
    }
    _elapsed += dt;
    // Time adds up from frame to frame: with steps of 0.2 seconds the pens stop on the third
    // update, at 0.6. _held then keeps the tree from being paused again on later frames.
    if (_held || !_farm || _elapsed < kHoldSeconds) return;
    _held = true;
    pauseTree(_farm);
}
