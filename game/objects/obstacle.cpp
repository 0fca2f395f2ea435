// An obstacle's life: its skin and touches, the click animation and the
// menu a tap opens, and the removal with its experience.
#include "game/objects/obstacle.h"

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/item_reward_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/static_data_manager.h"
#include "game/objects/farm_menus.h"
#include "game/objects/skeleton_skin.h"
#include "game/objects/world_record.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"

namespace {
// The engine action that lets the skin pause again once the click is over.
constexpr int kClickActionTag = 30;
}  // namespace

// The model id is set before init runs. _kind is kept for the obstacle's whole life, so the table
// passed in must outlive it.
Obstacle::Obstacle(const ObstacleKindInfo& kind)
    : _kind(kind), _toolId(kind.toolId), _subMenuOffset(kind.subMenuOffset) {
    setWorldObjectModelID(kind.modelId);
}

// The content size has to be known before createSkinNode, which centres the skin on it. Obstacles
// can be neither moved nor flipped.
bool Obstacle::init() {
    if (!GameObject::init()) return false;
    setCanPause(true);
    setContentSize(_kind.contentSize);
    createSkinNode();
    setUpTileFootprint(this, _kind.gridSize);
    setToLeftRight(0);
    setIsMovable(false);
    setIsFlipable(false);
    registerTouchListener();
    return true;
}

// The skin is found again by name through getSkin. If the skeleton is missing the obstacle still
// works: touches fall back to the base test and the animations are skipped.
void Obstacle::createSkinNode() {
    eng::SkeletonAnimation* skin = createCachedSkin(_kind.skeleton);
    if (!skin) return;
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(eng::Vec2(getContentSize().width * 0.5f, _kind.skinY));
    skin->setAnimation(kIdleTrack, "idle", true);
    addChild(skin, 0, kSkinName);
}

eng::SkeletonAnimation* Obstacle::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>(kSkinName);
}

// All obstacles share one menu name in the scene, so the name alone does not tell whose menu is
// open. FarmMenus is therefore given this obstacle along with the node it found.
ObstacleOnClickMenu* Obstacle::getSubMenu() const {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* shown = scene ? scene->getChildByName(kMenuName) : nullptr;
    return shown ? FarmMenus::get().obstacleMenuOf(shown, this) : nullptr;
}

void Obstacle::onExit() {
    // A menu over an obstacle that has gone offers nothing.
    if (eng::Node* menu = FarmMenus::get().nodeOf(getSubMenu()))
        menu->removeFromParentAndCleanup(true);
    GameObject::onExit();
}

void Obstacle::update(float dt) {
    GameObject::update(dt);
    updateLastFrameGameObjectState();
}

// A touch inside the rectangle but off the drawn skeleton is refused. Without a skin the base
// class decides alone.
bool Obstacle::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::SkeletonAnimation* skin = getSkin();
    if (skin && !skinContainsPoint(skin, _skinBounds, touch->getLocation())) return false;
    return GameObject::onTouchBegan(touch, event);
}

// A tap must be no long press, show no move in the current or last frame, and end inside the
// obstacle's rectangle. The states are read before the base handler runs.
void Obstacle::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    // A drag that ends before the next frame is still a drag.
    const bool tap = !getIsLongPressed() && getLastFrameGameObjectState() != MOVED &&
                     getCurGameObjectState() != MOVED;
    if (tap && Utils::nodeContainsPoint(this, touch->getLocation())) {
        SoundManager::getInstance()->playObstacleTapOnEffect(getWorldObjectModelID());
        callOnClickMenu();
    }
    GameObject::onTouchEnded(touch, event);
}

eng::Vec2 Obstacle::worldPosition() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

// At position (400, 300) with a tile size of 200 by 100 and offset (0, 10), the point is (400 -
// 50, 300 + 100 + 10) = (350, 410). It is then converted to world space because the menu is added
// to the scene, not to the obstacle's parent.
eng::Vec2 Obstacle::getSubMenuPosition() const {
    const eng::Vec2& offset = getSubMenuOffset();
    const eng::Vec2 above(getPositionX() - _tileSize.width * 0.25f + offset.x,
                          getPositionY() + _tileSize.height + offset.y);
    return getParent() ? getParent()->convertToWorldSpace(above) : above;
}

// Plays "click" once and then loops "idle", blended over one second. Pausing is held off until the
// click is over, so that it is not frozen halfway.
void Obstacle::playClickAnimation() {
    eng::SkeletonAnimation* skin = getSkin();
    if (!skin) return;
    skin->clearTracks();
    skin->setMix("click", "idle", 1.0f);
    eng::TrackEntry* click = skin->setAnimation(kClickTrack, "click", false);
    skin->addAnimation(kClickTrack, "idle", true);
    setCanPause(false);
    // A second click restarts the wait. Otherwise the first click's timer would allow pausing
    // while the second animation is still playing.
    stopActionByTag(kClickActionTag);
    auto* done =
        eng::Sequence::create(eng::DelayTime::create(click ? click->getAnimationEnd() : 0.0f),
                              eng::CallFunc::create([this] { setCanPause(true); }));
    done->setTag(kClickActionTag);
    runAction(done);
}

// The click animation plays even when the tool is still locked, so the tap is answered either way.
// The player needs at least the level at which the tool unlocks.
void Obstacle::callOnClickMenu() {
    playClickAnimation();
    if (UserDataManager::getInstance()->getUserLevel(UserDataManager::PLAYER) <
        StaticDataManager::getInstance()->getItemUnlockLevel(_toolId)) {
        UIAction::popupMessage(
            LanguageManager::getInstance()->getStringForKey("warning.unlock.clearland"),
            worldPosition());
        return;
    }
    UIAction::closeShopMenu();
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // An open menu makes way first, whichever obstacle it belongs to, since they share the name.
    if (eng::Node* open = scene->getChildByName(kMenuName)) open->removeFromParentAndCleanup(true);
    if (scene->getChildByName(kMenuName)) return;
    FarmMenus& menus = FarmMenus::get();
    eng::Node* menu = menus.nodeOf(menus.createObstacleMenu(this));
    if (!menu) return;
    menu->setPosition(getSubMenuPosition());
    scene->addChild(menu, _onClickMenuZOrder, kMenuName);
}

// Removal starts here but takes effect when the "action" animation ends. Until then the obstacle
// stays in the world with its touch listener removed, and _isRemoving turns further calls away.
// Without a skin the delay is zero.
void Obstacle::onDestory() {
    // The menu may be asked twice while the animation runs: one tool, one
    // reward.
    if (_isRemoving) return;
    _isRemoving = true;
    removeTouchEvent();
    // A click timer still pending would allow pausing in the middle of the removal.
    stopActionByTag(kClickActionTag);
    float duration = 0.0f;
    if (eng::SkeletonAnimation* skin = getSkin()) {
        skin->clearTracks();
        eng::TrackEntry* action = skin->setAnimation(kActionTrack, "action", false);
        duration = action ? action->getAnimationEnd() : 0.0f;
    }
    burstDust();
    // The experience is granted before the cleanup because getExp still needs the obstacle's model
    // id and position.
    runAction(eng::Sequence::create(eng::DelayTime::create(duration), eng::CallFunc::create([this] {
                                        getExp();
                                        onDestoryAndCleanupGrid();
                                    })));
    // Keeps the obstacle from being paused, which could hold up the delayed removal.
    setCanPause(false);
    eng::trace("Obstacle onDestory");
    SoundManager::getInstance()->playObstacleDestrcutEffect(getWorldObjectModelID());
}

// The kind decides where the dust lives. IN_PARENT makes it a sibling, so it is not removed along
// with the obstacle; otherwise it hangs on the skin and needs one to exist.
void Obstacle::burstDust() {
    if (_kind.dust == ObstacleKindInfo::Dust::NONE) return;
    eng::Node* parent = _kind.dust == ObstacleKindInfo::Dust::IN_PARENT
                            ? getParent()
                            : static_cast<eng::Node*>(getSkin());
    if (!parent) return;
    eng::ParticleSystem* dust = eng::ParticleSystem::create(kDustEffect);
    if (!dust) return;
    dust->setName(kDustName);
    dust->setAutoRemoveOnFinish(true);
    dust->setPositionType(eng::ParticleSystem::PositionType::RELATIVE);
    dust->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    const float middle = getContentSize().height * 0.5f;
    if (_kind.dust == ObstacleKindInfo::Dust::IN_PARENT) {
        // In the parent's space the obstacle's own position has to be added: one at (400, 300)
        // with height 200 puts the dust at (400, 400). On the skin the offset (0, 100) is enough.
        dust->setPosition(getPosition() + eng::Vec2(0.0f, middle));
        // A short burst of 0.1 with particles that live 3.0, so the dust goes on drifting after it
        // has stopped being emitted.
        dust->setDuration(0.1f);
        dust->setLife(3.0f);
        parent->addChild(dust, getLocalZOrder());
    } else {
        dust->setPosition(eng::Vec2(0.0f, middle));
        parent->addChild(dust, 10);
    }
}

// The experience is added before levelUpProcess so that the level check sees the new total. The
// same amount is then shown over the obstacle and passed on to the item reward.
void Obstacle::getExp() {
    eng::trace("del obstacle %s", getWorldObjectModelID().c_str());
    const int exp = StaticDataManager::getInstance()->getWorldObjectExp(getWorldObjectModelID());
    UserDataManager::getInstance()->addExp(UserDataManager::PLAYER, exp);
    Utils::levelUpProcess();
    UIAction::getExp("+" + std::to_string(exp), 0.5f, 0.0f, worldPosition());
    ItemRewardManager::getInstance()->tryGetItemReward(exp, this);
}
