/*
 * Shows two skeletons built on one atlas and flips the highlight of the left one at each touch.
 * init retains the atlas before it builds the barns, and the destructor gives that reference back.
 * Each barn reads skeleton data of its own, so neither depends on what the other owns.
 */
#include "game/app/highlight_test_scene.h"

#include <memory>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_json.h"
#include "game/app/scene_with_layer.h"
#include "game/services/highlight_skeleton_animation.h"

namespace {

constexpr const char kSkeletonFile[] = "building/barn.json";
constexpr const char kAtlasFile[] = "building/barn_images/barn.atlas";

// A skeleton of its own for each animation, which owns it.
HighlightSkeletonAnimation* barnAt(eng::Atlas* atlas, const eng::Vec2& position) {
    std::unique_ptr<eng::SkeletonData> data =
        eng::SkeletonJson::readSkeletonDataFile(kSkeletonFile, atlas);
    if (!data) return nullptr;
    HighlightSkeletonAnimation* barn = HighlightSkeletonAnimation::createWithData(
        data.get(), eng::Vec3(1.05f, 1.05f, 1.0f), eng::Vec3(-4.0f, -4.0f, 0.0f), true);
    if (!barn) return nullptr;
    // Given up only once the barn exists: the animation owns the data from here, and the
    // unique_ptr would delete it a second time. When creation returns null, the pointer still
    // frees the data.
    data.release();
    barn->setPosition(position);
    return barn;
}

}  // namespace

eng::Scene* HighlightTestScene::createScene() { return createSceneWithLayer<HighlightTestScene>(); }

HighlightTestScene* HighlightTestScene::create() {
    return eng::createAutoreleased<HighlightTestScene>();
}

HighlightTestScene::~HighlightTestScene() {
    // Null when init failed before it had an atlas to retain.
    if (_atlas) _atlas->release();
}

bool HighlightTestScene::init() {
    if (!eng::Layer::init()) return false;
    _atlas = eng::Atlas::create(kAtlasFile);
    if (!_atlas) {
        eng::log("HighlightTestScene: %s could not be loaded", kAtlasFile);
        return false;
    }
    _atlas->retain();
    _highlighted = barnAt(_atlas, eng::Vec2(420, 200));
    _plain = barnAt(_atlas, eng::Vec2(860, 200));
    // With either barn missing init fails here, so the touch handler below can use _highlighted
    // without a check.
    if (!_highlighted || !_plain) return false;
    _highlighted->setIsHighlight(true);
    addChild(_highlighted);
    addChild(_plain);

    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        _highlighted->setIsHighlight(!_highlighted->getIsHighlight());
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return true;
}
