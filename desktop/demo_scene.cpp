#include "desktop/demo_scene.h"

#include <cstdio>

#include "engine/actions/actions.h"
#include "engine/scene/director.h"

namespace {
constexpr int kLastCropStage = 4;
constexpr float kCropStageSeconds = 0.5f;
constexpr float kRunSeconds = 3.0f;
}  // namespace

DemoScene* DemoScene::create() { return eng::createAutoreleased<DemoScene>(); }

bool DemoScene::init() {
    if (!Scene::init()) return false;

    _tractor = eng::Node::create();
    _tractor->setName("tractor");
    _tractor->setPosition(100, 200);
    addChild(_tractor, 2);
    _tractor->runAction(eng::Sequence::create(
        eng::MoveBy::create(2.0f, eng::Vec2(600, 0)), eng::CallFunc::create([this] {
            char line[96];
            std::snprintf(line, sizeof(line), "tractor arrived at (%.1f, %.1f)",
                          _tractor->getPositionX(), _tractor->getPositionY());
            note(line);
        })));

    _windmill = eng::Node::create();
    _windmill->setName("windmill");
    _windmill->setPosition(900, 500);
    addChild(_windmill, 1);
    _windmill->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 90.0f)));

    schedule([this](float) { growCrop(); }, kCropStageSeconds, "crop");
    scheduleOnce([this](float) { finish(); }, kRunSeconds, "finish");
    note("scene built: tractor, windmill, one crop");
    return true;
}

void DemoScene::note(const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "[frame %4lu] ",
                  eng::Director::getInstance()->getTotalFrames());
    _events.push_back(stamp + line);
    std::printf("%s%s\n", stamp, line.c_str());
}

void DemoScene::growCrop() {
    if (_cropStage >= kLastCropStage) return;
    ++_cropStage;
    note(_cropStage == kLastCropStage ? "crop ripe" : "crop stage " + std::to_string(_cropStage));
    if (_cropStage == kLastCropStage) unschedule("crop");
}

void DemoScene::finish() {
    char line[96];
    std::snprintf(line, sizeof(line), "windmill turned to %.1f degrees; ending the run",
                  _windmill->getRotation());
    note(line);
    eng::Director::getInstance()->end();
}
