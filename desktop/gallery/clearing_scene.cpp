/*
 * Builds two captioned rows, obstacles above and decorations below, and acts on three of the
 * objects once the scene is running. init makes the rows from tables of creators and keeps
 * pointers to the three, so it fails early if a node or a needed skeleton is absent. The first
 * update starts the tap, the clearing and the long press. Later updates add up the elapsed time
 * and pause the tapped and the cleared obstacle when their hold times pass, which leaves a still
 * picture.
 */
#include "desktop/gallery/clearing_scene.h"

#include <string>
#include <vector>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/user_data_manager.h"
#include "game/objects/decoration.h"
#include "game/objects/obstacle.h"

namespace {

constexpr float kObstacleScale = 0.62f;
constexpr float kDecorationScale = 0.62f;

// Gives the different kinds one function type, so that a plain table can hold their creators.
template <class Kind>
eng::Node* make() {
    return eng::createAutoreleased<Kind>();
}

struct Shown {
    eng::Node* (*create)();
    const char* caption;
};

const Shown kObstacles[] = {
    {make<ObstacleTreeASmall>, "small tree A"}, {make<ObstacleTreeABig>, "big tree A"},
    {make<ObstacleTreeBSmall>, "small tree B"}, {make<ObstacleTreeBBig>, "big tree B"},
    {make<ObstacleStoneA>, "stone A"},          {make<ObstacleStoneB>, "stone B"},
    {make<ObstacleStoneC>, "stone C"},          {make<ObstaclePond>, "pond"},
};
// Indices into the tables, to be kept in step with their order: obstacle 0 is small tree A,
// obstacle 4 is stone A and decoration 4 is the hay bale.
constexpr int kTappedObstacle = 0;
constexpr int kClearedObstacle = 4;
constexpr int kPressedDecoration = 4;

const Shown kDecorations[] = {
    {make<Kegs>, "kegs"},
    {make<Dahlias>, "dahlias"},
    {make<WrenHouse>, "wren house"},
    {make<Daisies>, "daisies"},
    {make<HayBale>, "hay bale"},
    {make<StonePath>, "stone path"},
    {make<WheelBarrow>, "barrow"},
    {make<Lantern>, "lantern"},
    {make<LilyLog>, "lily log"},
    {make<BirdHouse>, "bird house"},
    {make<WoodPile>, "wood pile"},
    {make<Lupines>, "lupines"},
};

// A row spread evenly over the window's width at the height, on a ground
// of its own at the scale (so that the objects' menus and dust scale with
// them), each captioned beneath.
template <size_t N>
std::vector<eng::Node*> addRow(eng::Node* scene, const Shown (&kinds)[N], float y, float scale,
                               float margin) {
    const float width = eng::Director::getInstance()->getVisibleSize().width - 2 * margin;
    // The row is cut into N equal slots and an object stands in the middle of its slot. With 900
    // units left for eight kinds, a slot is 112.5 wide and the first object stands 56.25 past the
    // margin.
    const float step = width / static_cast<float>(N);
    eng::Node* ground = eng::Node::create();
    ground->setScale(scale);
    scene->addChild(ground, 1);
    std::vector<eng::Node*> made;
    for (size_t i = 0; i < N; ++i) {
        eng::Node* node = kinds[i].create();
        // One failed creation gives up the row; the tables are not empty, so an empty result can
        // stand for failure.
        if (!node) return {};
        const float x = margin + step * (static_cast<float>(i) + 0.5f);
        // Divided by the scale because the ground multiplies it back: the object lands at (x, y)
        // of the scene, where its unscaled caption is placed too.
        node->setPosition(eng::Vec2(x, y) / scale);
        ground->addChild(node, 1);
        gallery::addCaption(scene, kinds[i].caption, eng::Vec2(x, y - 18), 18);
        made.push_back(node);
    }
    return made;
}

}  // namespace

ClearingScene* ClearingScene::create() { return eng::createAutoreleased<ClearingScene>(); }

bool ClearingScene::init() {
    if (!eng::Scene::init()) return false;
    gallery::addGround(this, "Clearing");
    // The tools' unlock levels are all reached.
    UserDataManager::getInstance()->setUserLevel(UserDataManager::PLAYER, 14);

    const std::vector<eng::Node*> obstacles = addRow(this, kObstacles, 330, kObstacleScale, 60);
    const std::vector<eng::Node*> decorations = addRow(this, kDecorations, 70, kDecorationScale, 0);
    if (obstacles.empty() || decorations.empty()) return false;
    // The casts are unchecked and rely on the indices above pointing at the right kinds.
    _tapped = static_cast<Obstacle*>(obstacles[kTappedObstacle]);
    _cleared = static_cast<Obstacle*>(obstacles[kClearedObstacle]);
    // Checked here because update uses both skins without a test.
    if (!_tapped->getSkin() || !_cleared->getSkin()) {
        eng::log("ClearingScene: the obstacle skeletons are missing");
        return false;
    }
    _pressed = static_cast<Decoration*>(decorations[kPressedDecoration]);
    // Odd places are turned, so the hay bale at 4 keeps its own direction.
    for (size_t i = 1; i < decorations.size(); i += 2) {
        static_cast<Decoration*>(decorations[i])->flipX(true);
    }
    scheduleUpdate();
    return true;
}

void ClearingScene::update(float dt) {
    eng::Scene::update(dt);
    // Started on the first frame, once the scene runs: the menu needs it.
    if (_elapsed == 0.0f) {
        _tapped->callOnClickMenu();
        _cleared->onDestory();
        _pressed->callLongPressMenu();
    }
    _elapsed += dt;
    // The obstacle itself, so that its culling resumes nothing, then what
    // plays on its own.
    if (!_tapped->isPaused() && _elapsed >= kClickHoldSeconds) {
        _tapped->pause();
        _tapped->getSkin()->pause();
    }
    if (!_cleared->isPaused() && _elapsed >= kClearHoldSeconds) {
        _cleared->pause();
        _cleared->getSkin()->pause();
        // The dust is a sibling of the stone, found by name under their shared ground, and may be
        // absent by now.
        if (eng::Node* dust = _cleared->getParent()->getChildByName(Obstacle::kDustName)) {
            dust->pause();
        }
    }
}
