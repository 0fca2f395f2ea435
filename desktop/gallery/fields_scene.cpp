#include "desktop/gallery/fields_scene.h"

#include <memory>
#include <string>
#include <utility>

#include "desktop/gallery/gallery_records.h"
#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_slot.h"
#include "game/objects/truck.h"

namespace {

const eng::Color4B kFarmGreen(124, 178, 84, 255);
// Farm points shown: the window's middle looks at this one, at this scale.
const eng::Vec2 kLookAt(4000, 2800);
constexpr float kFarmScale = 0.8f;
// The first field's place; the others follow along the tile diagonals.
const eng::Vec2 kFirstField(4250, 2820);

// Minutes of growth, so the stages do not move while the frames are drawn.
const char kCropDurations[] = R"({"data": {
    "crop-01": {"item_id": "crop-01", "duration": "600"},
    "crop-02": {"item_id": "crop-02", "duration": "600"},
    "crop-03": {"item_id": "crop-03", "duration": "600"}}})";

struct FieldLook {
    const char* crop;  // null: an empty field
    long long secondsLeft;
};

// Just planted (stage a), past the first seconds (stage b), ripe (stage c).
const FieldLook kFields[] = {
    {nullptr, 0},     {"crop-01", 600}, {"crop-02", 300},
    {"crop-03", 400}, {"crop-01", -1},  {"crop-02", -1},
};

}  // namespace

FieldsScene* FieldsScene::create() { return eng::createAutoreleased<FieldsScene>(); }

bool FieldsScene::init() {
    if (!eng::Scene::init()) return false;
    StaticDataManager::getInstance()->setData(std::string(kCropDurations));
    // The truck shows from level 4.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 10);

    const eng::Size window = eng::Director::getInstance()->getVisibleSize();
    addChild(eng::LayerColor::create(kFarmGreen, window.width, window.height), -1);
    eng::Node* farm = eng::Node::create();
    farm->setScale(kFarmScale);
    farm->setPosition(eng::Vec2(window.width / 2, window.height / 2) - kLookAt * kFarmScale);
    addChild(farm);

    int n = 0;
    for (const FieldLook& look : kFields) {
        FarmSlot* field = FarmSlot::create();
        if (!field) return false;
        const int column = n % 3;
        const int row = n / 3;
        field->setPosition(kFirstField +
                           eng::Vec2(96.0f * (column - row), -48.0f * (column + row)));
        farm->addChild(field, 10 + column + row);
        ++n;
        if (look.crop)
            field->createNewInstanceByDataClass(
                gallery::fieldWithJob(look.crop, look.secondsLeft, n));
    }

    Truck* truck = Truck::create();
    if (!truck || !truck->getSkin()) {
        eng::log("FieldsScene: the truck skeleton is missing");
        return false;
    }
    farm->addChild(truck, 100, Truck::kNodeName);
    truck->putTruckToHome(false);
    truck->tryCallTruckSendGood();
    _truck = truck;
    scheduleUpdate();
    return true;
}

void FieldsScene::update(float dt) {
    eng::Scene::update(dt);
    _elapsed += dt;
    if (_truck && _elapsed >= kTruckSeconds && !_truck->isPaused()) _truck->pause();
}
