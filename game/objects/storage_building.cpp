// The barn and the silo: their skins, touches, menus and records; the
// painting itself is the paintable building's.
#include "game/objects/storage_building.h"

#include "engine/actions/actions.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/actions/placing_actions.h"
#include "game/objects/farm_menus.h"
#include "game/objects/skeleton_skin.h"
#include "game/services/ui_action.h"

namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Removes the scene's child of that name with its per-frame step; true when
// none is left.
bool closeShown(eng::Scene* scene, const char* name) {
    // One child is removed per call. If a second one has the same name, the final lookup finds it,
    // the result is false and openStorageMenu opens nothing.
    if (eng::Node* shown = scene->getChildByName(name)) {
        shown->unscheduleUpdate();
        shown->removeFromParentAndCleanup(true);
    }
    return scene->getChildByName(name) == nullptr;
}

// These values are also what getStorageType returns and what createStorageMenu receives, so they
// must stay in step with both.
constexpr int kSiloStore = 0;
constexpr int kBarnStore = 1;

}  // namespace

StorageBuilding::StorageBuilding(const StorageKind& kind)
    : TileObject(kind.modelId, kind.grid, _storageClassName),
      PaintableBuilding(kind.paint),
      _kind(kind) {}

bool StorageBuilding::init() {
    if (!TileObject::init()) return false;
    setPickUpOffset(_longPressedPickUpOffset);
    // _record points at this placeholder until a real record arrives, so code that writes through
    // it, such as onTouchEnded, has a valid target from the start.
    _emptyInfo = std::make_unique<StorageBuildingData>();
    _record = _emptyInfo.get();
    setCanPause(true);
    // The size must be known before createSkinNode, which centres the skin on it: x 210 for the
    // barn, 120 for the silo.
    setContentSize(_kind.contentSize);
    readLaunchedSetting();
    createSkinNode();
    setToLeftRight(0);
    setIsMovable(true);
    setIsFlipable(true);
    setSubMenuFileName("UI/" + _padPhone + "/storage_popup.csb");
    setSubMenuAnchorPoint(eng::Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

eng::SkeletonAnimation* StorageBuilding::getSkin() const {
    return getChildByName<eng::SkeletonAnimation*>("Skin");
}

void StorageBuilding::createSkinNode() {
    eng::SkeletonAnimation* skin = addCachedSkin(
        this, _kind.skeleton, eng::Vec2(getContentSize().width * 0.5f, 0), _skinScale);
    if (!skin) return;
    // The slots are reset after the skin change so that they show the attachments of "lv1"; the
    // painting state is applied last, on top of that setup.
    skin->setSkin("lv1");
    skin->setSlotsToSetupPose();
    showPaintingState(skin);
}

void StorageBuilding::update(float dt) {
    TileObject::update(dt);
    // onTouchEnded tells a tap from a move by this saved state, so it has to be refreshed here as
    // frames pass.
    updateLastFrameGameObjectState();
}

void StorageBuilding::createNewInstanceByDataClass(WorldObjectData* record) {
    TileObject::createNewInstanceByDataClass(record);
    // Still on the placeholder means no stored record was taken over. Going on would hand the
    // store a record that belongs to this building and dies with it.
    if (_record == _emptyInfo.get()) return;
    if (getIsFlipable()) flipX(_record->rotated == 1);
    // On another player's farm the flip is restored, but the player's own capacity records must
    // not be replaced by the visited ones.
    if (!getIsBelongToPlayer()) return;
    StorageDataManager* storage = StorageDataManager::getInstance();
    if (_kind.storageType == kBarnStore) {
        storage->setBarnInfo(_record);
    } else {
        storage->setSiloInfo(_record);
    }
}

// Passes on the current flip, so the building must be flipped before this is called.
void StorageBuilding::setDataRotated() { player_actions::turnObject(_record, getIsFlipped()); }

bool StorageBuilding::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    eng::SkeletonAnimation* skin = getSkin();
    // With a skin, a touch outside its boxes is refused here; without one the base decides alone,
    // so the building stays usable.
    if (skin && !skinContainsPoint(skin, _skinBounds, touch->getLocation())) return false;
    return TileObject::onTouchBegan(touch, event);
}

void StorageBuilding::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    // A long press or a move also ends in a touch end, and neither may open a menu. The push is
    // played only once launched; before that the tap leads to painting.
    if (!getIsLongPressed() && getLastFrameGameObjectState() != MOVED) {
        if (getIsLaunched()) playPush();
        callOnClickMenu();
    }
    TileObject::onTouchEnded(touch, event);
    // The tile is read after the base has handled the touch end. It is written after plain taps
    // too, which stores the same tile again, and the casts drop any fraction.
    if (getIsMovable()) {
        _record->x = static_cast<int32_t>(getMapTileCoord().x);
        _record->y = static_cast<int32_t>(getMapTileCoord().y);
    }
}

void StorageBuilding::playPush() {
    eng::SkeletonAnimation* skin = getSkin();
    if (!skin) return;
    eng::TrackEntry* push = skin->setAnimation(kPushTrack, "push", false);
    if (!push) return;
    // Culling must not pause the skin half-way through the push.
    setCanPause(false);
    // The delay is the push's own end time, so pausing is allowed again when the animation is
    // over. The early returns above leave pausing untouched, as no callback would follow to
    // restore it.
    runAction(eng::Sequence::create(eng::DelayTime::create(push->getAnimationEnd()),
                                    eng::CallFunc::create([this] { setCanPause(true); })));
}

void StorageBuilding::launchAnimation() {
    // A building that is already launched does not repeat the effect. Without a skin the effect
    // still plays and just the push is left out.
    if (getIsLaunched()) return;
    playLaunchEffect(this);
    if (eng::SkeletonAnimation* skin = getSkin()) skin->setAnimation(kPushTrack, "push", false);
}

void StorageBuilding::callOnClickMenu() {
    UIAction::closeShopMenu();
    if (getIsLaunched()) {
        openStorageMenu();
    } else {
        // The offset is half the width to the left: (-210, 150) for the barn and (-120, 150) for
        // the silo.
        FarmMenus::get().openPainting(this, eng::Vec2(-getContentSize().width * 0.5f, 150));
    }
}

void StorageBuilding::openStorageMenu() {
    eng::Scene* scene = runningScene();
    // An open storage menu is removed first, so repeated taps replace it and do not stack copies
    // under the same name.
    if (!scene || !closeShown(scene, kStorageMenuName)) return;
    eng::Node* menu =
        FarmMenus::get().createStorageMenu(this, getSubMenuFileName(), _kind.storageType);
    // When no menu could be made the old one is already gone, and the scene is left without a
    // storage menu.
    if (!menu) return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    menu->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    scene->addChild(menu, _onClickMenuZOrder, kStorageMenuName);
}

// Idle, old idle and paint use separate tracks, and the push has a fourth, so starting a push does
// not replace the animation on the others.
Barn::Barn()
    : StorageBuilding(
          {"storage-a",
           eng::Size(420, 450),
           eng::Size(3, 3),
           "barn",
           {"barn_paint_tutorial", "old_body", 6, "idle", kIdleTrack, kOldIdleTrack, kPaintTrack},
           kBarnStore}) {}

// The values follow the field order of StorageKind, with the inner braces filling PaintLook, so
// reordering either struct changes what they mean here.
Silo::Silo()
    : StorageBuilding({"storage-b",
                       eng::Size(240, 380),
                       eng::Size(1, 1),
                       "silo",
                       {"silo_paint_tutorial", "body_main_old", 4, "idle", kIdleTrack,
                        kOldIdleTrack, kPaintTrack},
                       kSiloStore}) {}
