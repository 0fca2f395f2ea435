/*
 * Prepares the farm for ranch tests and offers short ways to add, feed and finish an animal.
 * SetUp() extends the base fixture with a small set of static data, a barn record, some feed and a
 * fixed random seed; TearDown() detaches the barn record before the base cleans up. The helpers
 * use the game's own ranch and menu calls, so feed() creates the job that makeDue() then changes.
 */
#include "tests/game/objects/ranch_fixture.h"

#include "engine/core/random.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/static/server_time_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/ui/farm/ranch_on_click_menu.h"

namespace farmtest {
namespace {

// The tests count on these values, such as the 300 seconds of rawproduct-01 and the capacity of 6
// for a chicken ranch.
const char kRanchStaticData[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "exp": "3", "duration": "5"},
    "rawproduct-01": {"item_id": "rawproduct-01", "exp": "2", "duration": "300"},
    "rawproduct-02": {"item_id": "rawproduct-02", "exp": "3", "duration": "600"},
    "rawproduct-03": {"item_id": "rawproduct-03", "exp": "4", "duration": "900"},
    "feed-01": {"item_id": "feed-01"}, "feed-02": {"item_id": "feed-02"},
    "feed-03": {"item_id": "feed-03"},
    "productproducer-01": {"world_object_model_id": "productproducer-01", "sub_class": "producer",
                           "costs": []},
    "ranchbuilding-01": {"world_object_model_id": "ranchbuilding-01",
                         "sub_class": "ranch_building", "capacity": "6",
                         "producer_model_id": "productproducer-01", "costs": []}}})";

}  // namespace

void RanchTest::SetUp() {
    FarmObjectsTest::SetUp();
    StaticDataManager::getInstance()->setData(std::string(kRanchStaticData));
    barn.capacity = 100;
    storage.setBarnInfo(&barn);
    for (const char* feed : {"feed-01", "feed-02", "feed-03"}) storage.addItemQtyByID(feed, 5);
    eng::UserDefault::getInstance()->setBoolForKey("ranch_activate_tutorial", true);
    // Makes random choices, such as whether a walking animal idles, repeatable from run to run.
    eng::setRandomSeed(30);
}

void RanchTest::TearDown() {
    // The storage holds a pointer to the fixture's barn record, which must not be left behind once
    // the fixture is gone.
    storage.setBarnInfo(nullptr);
    FarmObjectsTest::TearDown();
}

RanchAnimal* RanchTest::addAnimal(Ranch* ranch) {
    // A pen that refuses, for example because it is full, gives null. Otherwise the newcomer is
    // the last in the list.
    if (!ranch->addAnimals(false)) return nullptr;
    return ranch->getAnimalList().back();
}

eng::Vec2 RanchTest::pointOnAnimal(const RanchAnimal* animal) {
    // The 20 units are added in the parent's space, before the conversion, to move the point off
    // the animal's origin.
    return animal->getParent()->convertToWorldSpace(animal->getPosition() + eng::Vec2(0, 20));
}

std::string RanchTest::animationOn(RanchAnimal* animal, int track) {
    auto* skin = animal->getChildByName<eng::SkeletonAnimation*>("Skin");
    eng::TrackEntry* entry = skin ? skin->getCurrent(track) : nullptr;
    return entry ? entry->getAnimation().getName() : "";
}

bool RanchTest::feed(Ranch* ranch, RanchAnimal* animal) {
    RanchOnClickMenu* menu = RanchOnClickMenu::create(ranch);
    // Orders the ranch's first item and passes on the menu's answer, which is false for an animal
    // that already has a job.
    return menu->addNewJob(ranch->getItemIDList().front(), animal, false);
}

long long RanchTest::nowMs() const {
    return static_cast<long long>(ServerTimeManager::getInstance()->getServerTime());
}

void RanchTest::makeDue(RanchAnimal* animal) {
    // The animal must have been fed, since there is no job to change otherwise. The single frame
    // afterwards lets it notice that the time has come.
    animal->getProducerInfo()->getProductionData()->finish_time = nowMs();
    seconds(1.0f / 60.0f);
}

}  // namespace farmtest
