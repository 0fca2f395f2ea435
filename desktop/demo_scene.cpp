/*
 * Builds a small farm from drawn shapes and labels, then leaves it to actions and timers: the
 * tractor drives across once, the windmill turns without end and the crop grows by stages. The
 * nodes are made before the crop timer is scheduled, because its callback uses them through the
 * members. The run ends in one place, reached either from a timer or from a key, depending on the
 * flag given at creation. Events along the way are stored and printed with their frame number.
 */
#include "desktop/demo_scene.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/render/draw_node.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"

namespace {
// From stage 0, four steps of half a second ripen the crop after about 2 s, well inside the 3 s of
// a run that ends itself. Changing one of these three values can cut the growth short.
constexpr int kLastCropStage = 4;
constexpr float kCropStageSeconds = 0.5f;
constexpr float kRunSeconds = 3.0f;
constexpr const char* kFont = "UI/GROBOLD.ttf";

const eng::Color4F kBody(0.80f, 0.15f, 0.10f, 1.0f);
const eng::Color4F kWheel(0.15f, 0.15f, 0.15f, 1.0f);
const eng::Color4F kSoil(0.45f, 0.30f, 0.15f, 1.0f);
const eng::Color4F kTower(0.92f, 0.90f, 0.85f, 1.0f);
const eng::Color4F kBlade(0.55f, 0.40f, 0.25f, 1.0f);
const eng::Color4F kLeaf(0.20f, 0.65f, 0.15f, 1.0f);
const eng::Color4F kRipe(0.95f, 0.75f, 0.10f, 1.0f);
}  // namespace

DemoScene* DemoScene::create(bool endsItself) {
    return eng::createAutoreleased<DemoScene>(endsItself);
}

bool DemoScene::init(bool endsItself) {
    if (!Scene::init()) return false;
    _endsItself = endsItself;
    addScenery();

    _tractor = eng::Node::create();
    _tractor->setName("tractor");
    _tractor->setPosition(100, 200);
    // The orders layer the scene: sky -2, field -1, plots 0, windmill and crop 1, tractor 2,
    // labels 3.
    addChild(_tractor, 2);
    eng::DrawNode* tractorShape = eng::DrawNode::create();
    tractorShape->setName("tractorShape");
    // Coordinates are relative to the tractor node, so moving that node carries the whole shape
    // along.
    tractorShape->drawSolidRect(eng::Vec2(-50, 10), eng::Vec2(40, 50), kBody);
    tractorShape->drawSolidRect(eng::Vec2(0, 50), eng::Vec2(35, 85), kBody);
    tractorShape->drawDot(eng::Vec2(-30, 10), 18, kWheel);
    tractorShape->drawDot(eng::Vec2(25, 8), 12, kWheel);
    _tractor->addChild(tractorShape);
    // The callback runs only once the move is over: starting at (100, 200) and moving by 600, the
    // tractor reports about (700.0, 200.0).
    _tractor->runAction(eng::Sequence::create(
        eng::MoveBy::create(2.0f, eng::Vec2(600, 0)), eng::CallFunc::create([this] {
            char line[96];
            std::snprintf(line, sizeof(line), "tractor arrived at (%.1f, %.1f)",
                          _tractor->getPositionX(), _tractor->getPositionY());
            note(line);
        })));

    eng::DrawNode* tower = eng::DrawNode::create();
    tower->setName("windmillTower");
    // The tower tapers from 60 wide at its foot to 24 at the top, centred on x 900.
    eng::Vec2 towerCorners[4] = {eng::Vec2(870, 260), eng::Vec2(930, 260), eng::Vec2(912, 500),
                                 eng::Vec2(888, 500)};
    tower->drawPolygon(towerCorners, 4, kTower, 0, kTower);
    addChild(tower, 1);
    _windmill = eng::Node::create();
    _windmill->setName("windmill");
    // The hub sits at the middle of the tower's top edge. The blades have a node of their own, so
    // that turning them leaves the tower still.
    _windmill->setPosition(900, 500);
    addChild(_windmill, 1);
    eng::DrawNode* blades = eng::DrawNode::create();
    blades->setName("windmillBlades");
    blades->drawSolidRect(eng::Vec2(-8, -110), eng::Vec2(8, 110), kBlade);
    blades->drawSolidRect(eng::Vec2(-110, -8), eng::Vec2(110, 8), kBlade);
    blades->drawDot(eng::Vec2::ZERO, 12, kWheel);
    _windmill->addChild(blades);
    // A quarter turn per second, repeated: after 3 s the blades have turned by about 270 degrees.
    _windmill->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90.0f)));

    _crop = eng::DrawNode::create();
    _crop->setName("crop");
    _crop->setPosition(500, 120);
    addChild(_crop, 1);
    _cropLabel = eng::Label::createWithTTF("crop: seed", kFont, 28);
    _cropLabel->setName("cropLabel");
    _cropLabel->setPosition(500, 60);
    addChild(_cropLabel, 3);
    drawCrop();

    // The name "crop" is the key by which growCrop stops this timer, so the two must match.
    schedule([this](float) { growCrop(); }, kCropStageSeconds, "crop");
    if (_endsItself) {
        scheduleOnce([this](float) { finish(); }, kRunSeconds, "finish");
    } else {
        // Only a run without the end timer listens for the back key; it ends when the key is
        // released, not when it is pressed.
        eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
            if (code == eng::EventKeyboard::KeyCode::KEY_BACK) finish();
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            keys, this);
    }
    note("scene built: tractor, windmill, one crop");
    return true;
}

void DemoScene::addScenery() {
    eng::LayerColor* sky = eng::LayerColor::create(eng::Color4B(120, 190, 235, 255), 1280, 720);
    sky->setName("sky");
    addChild(sky, -2);
    eng::LayerColor* field = eng::LayerColor::create(eng::Color4B(95, 160, 60, 255), 1280, 300);
    field->setName("field");
    addChild(field, -1);
    eng::DrawNode* plots = eng::DrawNode::create();
    plots->setName("plots");
    for (int i = 0; i < 5; ++i) {
        // Plots 40 wide with gaps of 10, starting at 380, 430, 480, 530 and 580. The third spans
        // 480 to 520, so the crop at x 500 stands in its middle.
        float x = 380.0f + static_cast<float>(i) * 50.0f;
        plots->drawSolidRect(eng::Vec2(x, 100), eng::Vec2(x + 40, 140), kSoil);
    }
    addChild(plots, 0);
    eng::Label* title = eng::Label::createWithTTF("Farm demo", kFont, 48);
    title->setName("title");
    title->setPosition(640, 660);
    addChild(title, 3);
}

void DemoScene::drawCrop() {
    // The node keeps what was drawn before, so without clearing the older stages would stay under
    // the new one.
    _crop->clear();
    // The stem grows from 8 at stage 0 to 56 at stage 4, and the dot on top from radius 4 to 12.
    float height = 8.0f + 12.0f * static_cast<float>(_cropStage);
    const eng::Color4F& color = _cropStage == kLastCropStage ? kRipe : kLeaf;
    _crop->drawSolidRect(eng::Vec2(-6, 0), eng::Vec2(6, height), color);
    _crop->drawDot(eng::Vec2(0, height), 4.0f + 2.0f * static_cast<float>(_cropStage), color);
}

void DemoScene::note(const std::string& line) {
    // Large enough for any frame number: the fixed text takes 9 characters, a 64-bit number at
    // most 20, and the ending zero one more.
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "[frame %4lu] ",
                  eng::Director::getInstance()->getTotalFrames());
    _events.push_back(stamp + line);
    std::printf("%s%s\n", stamp, line.c_str());
}

void DemoScene::growCrop() {
    // Keeps the stage from passing the last one, whoever calls; the timer itself is stopped below
    // once the crop is ripe.
    if (_cropStage >= kLastCropStage) return;
    ++_cropStage;
    std::string stage =
        _cropStage == kLastCropStage ? "crop ripe" : "crop stage " + std::to_string(_cropStage);
    note(stage);
    _cropLabel->setString(
        _cropStage == kLastCropStage ? "crop: ripe" : "crop: stage " + std::to_string(_cropStage));
    drawCrop();
    if (_cropStage == kLastCropStage) unschedule("crop");
}

// The angle is read and noted before the director is told to end, so this line is the last one the
// scene records on its way out.
void DemoScene::finish() {
    char line[96];
    std::snprintf(line, sizeof(line), "windmill turned to %.1f degrees; ending the run",
                  _windmill->getRotation());
    note(line);
    eng::Director::getInstance()->end();
}
