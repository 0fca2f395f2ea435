#include "game/world/gameplay_layer.h"

#include <algorithm>
#include <utility>

#include "engine/actions/instant_actions.h"
#include "engine/actions/move_actions.h"
#include "engine/actions/scale_actions.h"
#include "engine/actions/sequence.h"
#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "game/data/seams/seam.h"
#include "game/data/static/game_globals.h"
#include "game/services/sound_manager.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

namespace {

// The menus shown above a farm object, children of the running scene.
constexpr const char kProductionMenuName[] = "ProductionMenu";
constexpr const char kProgressBarMenuName[] = "ProgressBarMenu";
constexpr const char kNotEnoughResMenuName[] = "NotEnoughResMenu";

SeamCall<void()>& savePoint() {
    static SeamCall<void()> save{"GameplayLayer::setSavePoint"};
    return save;
}

constexpr float kForceMoveDuration = 1.0f;
constexpr float kMenuGlideDuration = 0.25f;
constexpr float kScaleBackDuration = 0.5f;

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Stops every action of the node, ending a sequence it closes.
eng::CallFunc* stopAllOf(eng::Node* node) {
    return eng::CallFunc::create([node] { node->stopAllActions(); });
}

// Below low becomes low, at or above high becomes high; low and high are
// taken in either order.
float clampAxis(float v, float low, float high) {
    if (low > high) std::swap(low, high);
    if (v < low) return low;
    if (v >= high) return high;
    return v;
}

// How far a menu spanning [low, high] on one axis must move to lie inside
// [origin, origin + extent]. One that does not fit is lined up with the far
// edge, and then stays: once lined up, the near edge sticking out must not
// pull it back, or the camera would swing to and fro while the menu is open.
float correction(float low, float high, float origin, float extent) {
    if (high - low > extent) return origin + extent - high;
    if (high > origin + extent) return origin + extent - high;
    if (low < origin) return origin - low;
    return 0.0f;
}

}  // namespace

GameplayLayer* GameplayLayer::create() { return eng::createAutoreleased<GameplayLayer>(); }

bool GameplayLayer::init() {
    if (!eng::Layer::init()) return false;
    _worldObjectManager = WorldObjectManager::getInstance();
    setUpCamera(_worldObjectManager->getMap(), kMapZOrder);

    SoundManager* sound = SoundManager::getInstance();
    sound->setGameVolume(1.0f);
    sound->playMainWorldBGM();
    sound->playMainWorldEnvEffect();
    return true;
}

void GameplayLayer::setUpCamera(eng::TileMap* map, int mapRootZOrder) {
    if (!_worldObjectManager) _worldObjectManager = WorldObjectManager::getInstance();
    eng::Director* director = eng::Director::getInstance();
    _visibleOrigin = director->getVisibleOrigin();
    _windowSize = director->getWinSize();
    _visibleSize = director->getVisibleSize();
    const bool pad = _padPhone == "pad";
    // The camera's position is where its anchor point stands on the screen,
    // so a zoom about a point is the anchor moved there; a plain layer would
    // be placed by its corner instead.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const float visibleShare =
        _windowSize.width > 0.0f ? _visibleSize.width / _windowSize.width : 1.0f;
    setScale(visibleShare * (pad ? 0.75f : 0.6f));

    if (map) setContentSize(map->getContentSize());
    if (eng::Node* root = shownMapRoot()) {
        // A root kept by the manager may still hang on an earlier layer;
        // its objects keep running.
        if (root->getParent()) root->removeFromParentAndCleanup(false);
        addChild(root, mapRootZOrder, kMapNodeName);
    } else {
        eng::log("GameplayLayer: the farm is not built, the layer shows no map");
    }
    setPosition(1300.0f, 100.0f);
    // That opening place lies beside the farm on this map: the player would
    // see bare grass. Open on the home, where the farm is; the margins hold
    // the camera by the screen boundary, which must be the one of this scale
    // and map already (an empty one would hold the camera at the map's
    // corner).
    updateScreenBoundary();
    if (eng::Node* root = shownMapRoot()) {
        if (eng::Node* home = root->getChildByName("home")) focusOn(home->getPosition(), false);
    }
    scheduleUpdate();

    _minScale = pad ? 0.4f : 0.45f;
    _maxScale = pad ? 1.0f : 1.4f;
    _zoomInOvershoot = pad ? 0.8f : 1.0f;
    _zoomOutOvershoot = 0.05f;
}

eng::Node* GameplayLayer::shownMapRoot() const { return _worldObjectManager->getMapRoot(); }

void GameplayLayer::update(float dt) {
    if (getActionByTag(kFlingTag)) {
        // Menus that follow objects would be left behind by the fling.
        if (eng::Scene* scene = runningScene()) {
            for (const char* name :
                 {kNotEnoughResMenuName, kProductionMenuName, kProgressBarMenuName}) {
                scene->removeChildByName(name, true);
            }
        }
    }
    updateScreenBoundary();
    udpateProductionMenu();
    _worldObjectManager->update(dt);
    SoundManager::getInstance()->updateRanchSoundEffect(dt, getScale() / _maxScale);
}

void GameplayLayer::setSavePoint(std::function<void()> save) { savePoint() = std::move(save); }

void GameplayLayer::onExit() {
    savePoint()();
    eng::Layer::onExit();
}

void GameplayLayer::unfreeze(float) {
    eng::trace("unfreeze by schedule once");
    Utils::freezeGame(true, false);
}

void GameplayLayer::updateScreenBoundary() {
    const eng::Size& size = getContentSize();
    const float s = getScale();
    const float sw = size.width * s;
    const float sh = size.height * s;
    const float right = _visibleOrigin.x + _visibleSize.width;
    const float top = _visibleOrigin.y + _visibleSize.height;
    const eng::Vec2& anchor = getAnchorPoint();
    _screenBoundary = eng::Rect(right - sw * (1.0f - anchor.x), top - sh * (1.0f - anchor.y),
                                sw - right, sh - top);
}

eng::Vec2 GameplayLayer::keepInScreenBoundary(const eng::Vec2& p) const {
    const eng::Size& size = getContentSize();
    const float s = getScale();
    const eng::Rect& b = _screenBoundary;
    return eng::Vec2(clampAxis(p.x, b.getMinX() + (size.width - kRightMargin) * s,
                               b.getMaxX() - kLeftMargin * s),
                     clampAxis(p.y, b.getMinY() + (size.height - kTopMargin) * s,
                               b.getMaxY() - kBottomMargin * s));
}

bool GameplayLayer::menuCorrection(eng::Vec2& delta) const {
    eng::Scene* scene = runningScene();
    if (!scene) return false;
    eng::Node* production = scene->getChildByName(kProductionMenuName);
    eng::Node* progress = scene->getChildByName(kProgressBarMenuName);
    if (!production && !progress) return false;
    eng::Rect box = production ? production->getBoundingBox() : progress->getBoundingBox();
    if (production && progress) box = box.unionWithRect(progress->getBoundingBox());

    delta =
        eng::Vec2(correction(box.getMinX(), box.getMaxX(), _visibleOrigin.x, _visibleSize.width),
                  correction(box.getMinY(), box.getMaxY(), _visibleOrigin.y, _visibleSize.height));
    return true;
}

void GameplayLayer::udpateProductionMenu() {
    eng::Vec2 delta;
    if (!menuCorrection(delta)) return;
    eng::Action* move = getActionByTag(kCameraMoveTag);
    if (move && !move->isDone()) return;
    if (delta == eng::Vec2::ZERO || _menuMovePending) return;
    stopAllActions();
    _menuMovePending = true;
    scheduleOnce([this](float dt) { forceMovement(dt); }, 0.0f, "forceMovement");
}

void GameplayLayer::forceMovement(float) {
    _menuMovePending = false;
    eng::Vec2 delta;
    if (!menuCorrection(delta)) return;
    eng::Node* root = shownMapRoot();
    if (!root) return;
    const eng::Vec2 centre(_windowSize.width / 2, _windowSize.height / 2);
    const eng::Vec2 shift =
        (root->convertToNodeSpace(centre + delta) - root->convertToNodeSpace(centre)) * getScale();
    const eng::Vec2 target = keepInScreenBoundary(getPosition() + shift);
    runAction(
        eng::Sequence::create(eng::MoveTo::create(kMenuGlideDuration, target), stopAllOf(this)))
        ->setTag(kCameraMoveTag);
    eng::Scene* scene = runningScene();
    for (const char* name : {kProductionMenuName, kProgressBarMenuName}) {
        eng::Node* menu = scene->getChildByName(name);
        if (!menu) continue;
        menu->runAction(eng::Sequence::create(eng::MoveBy::create(kMenuGlideDuration, delta),
                                              stopAllOf(menu)))
            ->setTag(kMenuMoveTag);
    }
}

void GameplayLayer::forceScaling(float) {
    if (getActionByTag(kScalingTag)) return;
    const float s = getScale();
    eng::FiniteTimeAction* scaling = nullptr;
    if (s > _maxScale) {
        scaling = eng::ScaleTo::create(kScaleBackDuration, _maxScale);
    } else if (s < _minScale) {
        scaling = eng::ScaleTo::create(kScaleBackDuration, _minScale);
    } else {
        scaling = eng::ScaleTo::create(0.0f, s);
    }
    runAction(eng::Sequence::create(scaling, stopAllOf(this)))->setTag(kScalingTag);
}

eng::Vec2 GameplayLayer::centredTarget(const eng::Vec2& point) const {
    eng::Node* root = shownMapRoot();
    const eng::Vec2 centre(_windowSize.width / 2, _windowSize.height / 2);
    const eng::Vec2 underCentre =
        root ? root->convertToNodeSpace(centre) : convertToNodeSpace(centre);
    return keepInScreenBoundary(getPosition() + (underCentre - point) * getScale());
}

void GameplayLayer::focusOn(const eng::Vec2& point, bool freeze) {
    setPosition(centredTarget(point));
    if (freeze) Utils::freezeGame(false, false);
}

void GameplayLayer::forceMoveTo(const eng::Vec2& point, bool freeze) {
    runAction(eng::Sequence::create(eng::MoveTo::create(kForceMoveDuration, centredTarget(point)),
                                    stopAllOf(this)))
        ->setTag(kCameraMoveTag);
    if (!freeze) return;
    Utils::freezeGame(false, false);
    // On the scene, so the freeze is lifted even if the layer's move is
    // stopped or the layer goes.
    if (eng::Scene* scene = runningScene()) {
        scene->scheduleOnce(&GameplayLayer::unfreeze, kForceMoveDuration, "unfreeze");
    }
}
