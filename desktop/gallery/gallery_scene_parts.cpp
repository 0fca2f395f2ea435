/*
 * Supplies the shared backdrop, captions, demo farm and simulated tap that gallery scenes are put
 * together from. The farm scene is built in two steps: the world comes first, then a game scene
 * whose delayed action runs the caller's callback. Both steps lean on the global demo flag, which
 * buildDemoFarm turns on and leaves on, even when it fails. A tap goes through the engine's event
 * dispatcher, so it reaches a menu by the same route as real touches.
 */
#include "desktop/gallery/gallery_scene_parts.h"

#include "desktop/script/menu_path.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tile_map.h"
#include "game/app/demo_data_loader.h"
#include "game/app/game_scene.h"
#include "game/data/static/game_globals.h"
#include "game/world/world_object_manager.h"

namespace gallery {

namespace {

constexpr const char* kFont = "UI/GROBOLD.ttf";
const eng::Color4B kFarmGreen(124, 178, 84, 255);
const eng::Color3B kCaptionColor(28, 56, 18);

}  // namespace

void addGround(eng::Node* scene, const std::string& title) {
    const eng::Size area = eng::Director::getInstance()->getVisibleSize();
    eng::LayerColor* ground = eng::LayerColor::create(kFarmGreen, area.width, area.height);
    // Global order outranks the child order given below, so the ground stays behind even nodes
    // drawn with a negative global order above -100.
    ground->setGlobalZOrder(-100);
    scene->addChild(ground, 0);
    // Starting at the left margin, so a long title stays on the page.
    if (eng::Label* label = addCaption(scene, title, eng::Vec2(24, area.height - 34), 30))
        label->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
}

eng::Label* addCaption(eng::Node* parent, const std::string& text, const eng::Vec2& at,
                       float size) {
    eng::Label* label = eng::Label::createWithTTF(text, kFont, size);
    if (!label) return nullptr;
    label->setColor(kCaptionColor);
    label->setPosition(at);
    parent->addChild(label, 5);
    return label;
}

eng::Node* buildDemoFarm() {
    // The demo farm: packaged player data, no server.
    _debug = true;
    loadDemoData();
    WorldObjectManager* world = WorldObjectManager::getInstance();
    // Evaluated left to right: the map root and map are asked for only after the game objects were
    // set up.
    if (!world->initGameObjects() || !world->getMapRoot() || !world->getMap()) {
        eng::log("gallery: the farm could not be built");
        return nullptr;
    }
    // The tile outlines of the demo mode would cover the farm.
    if (eng::Node* outlines =
            world->getMap()->getChildByName(WorldObjectManager::kTileOutlinesName)) {
        outlines->setVisible(false);
    }
    return world->getMapRoot();
}

eng::Scene* createDemoFarmScene(const std::function<void(eng::Scene*)>& open) {
    // The world has to exist before the game scene is created; the map root itself is not needed
    // here, only the proof that it was built.
    if (!buildDemoFarm()) return nullptr;
    GameScene* scene = GameScene::create();
    if (!scene) return nullptr;
    // The action starts counting when the scene runs, so the callback comes about 0.1 s after
    // that. It captures `open` by value, since the caller's function may be gone by then.
    scene->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([scene, open] {
                                  _debug = false;
                                  open(scene);
                                  // Anything that `open` leaves for a later frame runs with the
                                  // demo flag on again.
                                  _debug = true;
                              })));
    return scene;
}

void tapMenu(const std::string& path) {
    std::string absent;
    // `absent` is filled in by the search, so the log can tell which menu was missing.
    eng::Node* node = menupath::findOnScene(path, &absent);
    if (!node) {
        eng::log("gallery: no menu to tap: %s", absent.c_str());
        return;
    }
    const eng::Vec2 at = menupath::worldCentreOf(node);
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Both events use touch id 0 and the same point, so the pair reads as one finger that never
    // moved.
    dispatcher->touchBegan(0, at);
    dispatcher->touchEnded(0, at);
}

}  // namespace gallery
