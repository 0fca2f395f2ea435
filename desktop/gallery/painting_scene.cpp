/*
 * Builds three paintable buildings on one scaled map and schedules timed brush strokes over their
 * parts. init places the buildings and queues the strokes as actions of the scene, so painting
 * goes on after init has returned. The first update opens the barn's menu, while later strokes are
 * still waiting.
 */
#include "desktop/gallery/painting_scene.h"

#include <string>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/core/rect.h"
#include "game/objects/home.h"
#include "game/objects/storage_building.h"
#include "game/services/utils.h"

namespace {

// Captions belong to the scene and not to this scaled map, so their places include the factor: the
// barn at x 420 has its caption at 336, the silo at 900 has it at 720.
constexpr float kMapScale = 0.8f;
// Each part's animation ends before the next stroke.
constexpr float kStrokeSeconds = 0.35f;

// Strokes over parts first..last of the building, one every kStrokeSeconds.
template <class Building>
void paintParts(eng::Node* scene, Building* building, int first, int last) {
    const PaintableBuilding::PaintLook& look = building->getPaintLook();
    for (int n = first; n <= last; ++n) {
        const std::string slot = look.partPrefix + std::to_string(n);
        // The delay counts from the first part: parts 1 to 4 are struck at 0, 0.35, 0.7 and 1.05
        // seconds. Each part has its own sequence, so all the delays run side by side.
        scene->runAction(eng::Sequence::create(
            eng::DelayTime::create(kStrokeSeconds * static_cast<float>(n - first)),
            eng::CallFunc::create([building, slot] {
                // The slot's box is looked up when the stroke falls, and its middle is where the
                // brush touches. The slot name is captured by value because the loop's string is
                // gone by then.
                const eng::Rect part = Utils::getSlotBB(building->getSkin(), slot);
                building->paint(eng::Vec2(part.getMidX(), part.getMidY()));
            })));
    }
}

}  // namespace

bool PaintingScene::init() {
    if (!eng::Scene::init()) return false;
    gallery::addGround(this, "Painting");
    eng::Node* map = eng::Node::create();
    map->setScale(kMapScale);
    addChild(map, 1);

    Barn* barn = Barn::create();
    Silo* silo = Silo::create();
    Home* home = Home::create();
    if (!barn || !silo || !home) {
        eng::log("painting scene: a building could not be made");
        return false;
    }
    barn->setPosition(eng::Vec2(420, 330));
    silo->setPosition(eng::Vec2(900, 330));
    home->setPosition(eng::Vec2(1290, 310));
    for (eng::Node* building : {static_cast<eng::Node*>(barn), static_cast<eng::Node*>(silo),
                                static_cast<eng::Node*>(home)}) {
        map->addChild(building);
    }
    paintParts(this, barn, 1, 3);
    paintParts(this, silo, 1, 4);
    paintParts(this, home, 1, 2);

    _barn = barn;
    scheduleUpdate();
    gallery::addCaption(this, "barn, half painted", eng::Vec2(336, 225));
    gallery::addCaption(this, "silo, launched", eng::Vec2(720, 225));
    gallery::addCaption(this, "home, two parts painted", eng::Vec2(1072, 225));
    return true;
}

void PaintingScene::update(float dt) {
    eng::Scene::update(dt);
    // The player's tap on the old barn, once the scene runs: the brush's
    // menu opens where the game puts it.
    if (!_barn) return;
    // The pointer is cleared after the tap, so the menu is called once and later frames do not
    // touch the barn.
    _barn->callOnClickMenu();
    _barn = nullptr;
}
