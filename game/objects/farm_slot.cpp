/*
 * Runs a field from touch to harvest. A touch is claimed and highlighted first; its end then opens
 * the seed and sickle menu or the progress bar, depending on the in-use flag and the crop child.
 * Both menus hang on the running scene under fixed names shared by all fields, so they are found
 * by name and matched to a field through FarmMenus. The record pointer starts at a private empty
 * record and is switched to a world record when the field is bought or loaded.
 */
#include "game/objects/farm_slot.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/field_actions.h"
#include "game/objects/actions/placing_actions.h"
#include "game/objects/actions/refusal_popup.h"
#include "game/objects/crop.h"
#include "game/objects/farm_menus.h"
#include "game/objects/world_record.h"
#include "game/services/custom_spine_animation.h"
#include "game/services/custom_sprite.h"
#include "game/services/language_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/world_object_manager.h"

namespace {

// Names the plot's picture and also the animation inside the crop child; the two are looked up on
// different parents.
const char kSkinName[] = "Skin";
const char kPlotPicture[] = "building/farm_slot/farm-plot.png";

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Closes the running scene's child of the name, its per-frame step first.
void closeSceneMenu(const char* name) {
    // The search goes by name alone, so a menu opened by another field is closed too.
    eng::Scene* scene = runningScene();
    eng::Node* menu = scene ? scene->getChildByName(name) : nullptr;
    if (!menu) return;
    menu->unscheduleUpdate();
    menu->removeFromParentAndCleanup(true);
}

}  // namespace

FarmSlot::~FarmSlot() = default;

bool FarmSlot::init() {
    if (!GameObject::init()) return false;
    _pickUpOffset = _longPressedPickUpOffset;
    createSkinNode();
    // Needs the skin made just above. The size taken here is what the touch test uses and what
    // centres the crop in plantCrop.
    if (eng::Node* skin = getChildByName(kSkinName)) setContentSize(skin->getContentSize());
    setUpTileFootprint(this, eng::Size(1, 1));
    setToLeftRight(0);
    setIsMovable(true);
    setIsFlipable(true);
    _subMenu = nullptr;
    _subMenuAnchorPoint = eng::Vec2(1.0f, 0.0f);
    setWorldObjectModelID(kModelID);
    setUpItemIDList();
    addTouchEvents();
    // Gives the getters a valid record before the field is bought or loaded. The unique_ptr keeps
    // it alive after the pointer moves on to a world record.
    _emptyInfo = std::make_unique<ProductionBuildingData>();
    _info = _emptyInfo.get();
    return true;
}

void FarmSlot::createSkinNode() {
    CustomSprite* skin = CustomSprite::create(kPlotPicture);
    if (!skin) return;
    skin->setName(kSkinName);
    // Bottom-centre anchor with x at half the width puts the picture's left edge at 0: a picture
    // 200 wide stands at x 100 and covers 0 to 200.
    skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    skin->setPosition(eng::Vec2(skin->getContentSize().width / 2, 0.0f));
    addChild(skin);
}

void FarmSlot::setUpItemIDList() {
    _itemIds = {"crop-01", "crop-02", "crop-03", "crop-04", "crop-05", "crop-06"};
}

void FarmSlot::addTouchEvents() { registerTouchListener(); }

Crop* FarmSlot::getCrop() const { return getChildByName<Crop*>(kCropName); }

void FarmSlot::update(float dt) {
    GameObject::update(dt);
    // Repeated each frame of a long press, so a highlight set in the meantime does not last.
    if (getIsLongPressed()) setHighlight(false);
    updateLastFrameGameObjectState();
}

bool FarmSlot::setHighlight(bool on) {
    _isHighlight = on;
    if (auto* skin = getChildByName<CustomSprite*>(kSkinName)) skin->setIsHighlight(on);
    if (Crop* crop = getCrop()) {
        if (auto* cropSkin = crop->getChildByName<CustomSpineAnimation*>(kSkinName))
            cropSkin->setIsHighlight(on);
    }
    return true;
}

void FarmSlot::flipX(bool flag) {
    // Goes first because the crop below copies the flipped state this call leaves, not the flag
    // itself.
    GameObject::flipX(flag);
    if (Crop* crop = getCrop()) {
        if (auto* cropSkin = crop->getChildByName<CustomSpineAnimation*>(kSkinName))
            cropSkin->getSkeleton()->setFlipX(getIsFlipped());
    }
}

bool FarmSlot::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    // Another player's field is only looked at.
    bool accepted = getIsBelongToPlayer() && Utils::nodeContainsPoint(this, touch->getLocation());
    if (accepted) {
        eng::TileMapLayer* layer = getMapLayer();
        const eng::Vec2 onLayer =
            layer ? layer->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
        // Being inside the rectangle is not enough: a field on tile (5, 5) refuses a touch that
        // falls on tile (5, 6). The base handler runs only once the tile matches.
        accepted = Utils::convertToTileCoord(layer, onLayer) == getMapTileCoord() &&
                   GameObject::onTouchBegan(touch, event);
    }
    if (accepted) {
        SoundManager::getInstance()->playFarmSlotTabOnEffect();
        setHighlight(true);
    } else {
        setHighlight(false);
    }
    return accepted;
}

void FarmSlot::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    // Only a tap opens something; a long press or a move does not. An empty field or a ripe crop
    // leads to the menu, a growing crop to the progress bar, and a crop already being destroyed to
    // nothing.
    if (!getIsLongPressed() && getLastFrameGameObjectState() != MOVED) {
        Crop* crop = getCrop();
        if (!_isUsing || (crop && crop->getIsReady() && !crop->getIsDestory())) {
            callOnClickMenu();
        } else if (crop && !crop->getIsReady() && !crop->getIsDestory()) {
            callProgressBar();
        }
    } else if (getLastFrameGameObjectState() == MOVED) {
        setHighlight(false);
    }
    // Runs after the choice above, so a field whose menu is now open stays highlighted, even where
    // the move branch has just cleared it.
    if (ownsOpenMenu(kOnClickMenuName) || ownsOpenMenu(kProgressBarMenuName)) setHighlight(true);
    GameObject::onTouchEnded(touch, event);
    // Comes after the base handler, so the record gets the tile the field has once the touch has
    // been dealt with.
    if (getIsMovable()) storeTileInRecord();
}

void FarmSlot::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    GameObject::onTouchCancelled(touch, event);
    setHighlight(false);
}

bool FarmSlot::ownsOpenMenu(const char* name) const {
    eng::Scene* scene = runningScene();
    eng::Node* menu = scene ? scene->getChildByName(name) : nullptr;
    // The name only shows that some field's menu is open; the owner has to be compared as well.
    return menu && FarmMenus::get().ownerOfFieldMenu(menu) == this;
}

void FarmSlot::storeTileInRecord() {
    if (!_info) return;
    _info->x = static_cast<int32_t>(getMapTileCoord().x);
    _info->y = static_cast<int32_t>(getMapTileCoord().y);
}

// Where a menu of this field stands: above its footprint, in world space.
static eng::Vec2 menuPosition(const FarmSlot& field) {
    const eng::Vec2 above =
        field.getPosition() + eng::Vec2(0.0f, _tileSize.height * field.getGridSize().height);
    return field.getParent() ? field.getParent()->convertToWorldSpace(above) : above;
}

void FarmSlot::callOnClickMenu() {
    UIAction::closeShopMenu();
    // A field replaces any open menu with its own.
    closeSceneMenu(kOnClickMenuName);
    eng::Scene* scene = runningScene();
    // Only one child was removed above. If a second one bears the same name, no further menu is
    // added.
    if (!scene || scene->getChildByName(kOnClickMenuName)) return;
    FarmMenus& menus = FarmMenus::get();
    FarmSlotOnClickMenu* menu = menus.createFarmSlotMenu(this);
    eng::Node* node = menus.nodeOf(menu);
    if (!node) return;
    _subMenu = menu;
    node->setPosition(menuPosition(*this));
    scene->addChild(node, _onClickMenuZOrder, kOnClickMenuName);
}

void FarmSlot::callProgressBar() {
    UIAction::closeShopMenu();
    closeSceneMenu(kProgressBarMenuName);
    eng::Scene* scene = runningScene();
    if (!scene || scene->getChildByName(kProgressBarMenuName)) return;
    // The front of the queue is the growing job. An idle field or an empty queue passes null,
    // which the bar's builder accepts.
    ProductionData* job = _isUsing && _info && !_info->getProductions().empty()
                              ? _info->getProductions().front()
                              : nullptr;
    eng::Node* bar = FarmMenus::get().createProductProgressBar(
        this, job, "UI/" + _padPhone + "/production_progress_bar.csb");
    if (!bar) return;
    // The top-centre anchor makes the bar hang down from the field's position, while the menu is
    // placed above the field.
    bar->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    bar->setPosition(getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition());
    scene->addChild(bar, _onClickMenuZOrder, kProgressBarMenuName);
}

bool FarmSlot::plantCrop(const std::string& cropId) {
    // Checks the flag and the child separately, since setIsUsing can change the flag without a
    // crop. A refusal here or a failed creation below leaves the field as it was.
    if (_isUsing || getCrop()) return false;
    Crop* crop = Crop::create(cropId);
    if (!crop) return false;
    crop->setPosition(eng::Vec2(getContentSize().width / 2, 10.0f));
    addChild(crop, 0, kCropName);
    _isUsing = true;
    // A visited farm's crops are replanted from its records; its owner's
    // tutorials are not the player's.
    if (getIsBelongToPlayer()) {
        Utils::sendMessageToTutorialListener("farmslot_seed_tutorial", "seeded");
        Utils::sendMessageToTutorialListener("farmslot_seed2nd_tutorial", "seeded");
    }
    return true;
}

bool FarmSlot::harvestCrop() {
    const ActionResult harvested = player_actions::harvestField(this);
    if (!harvested) {
        player_actions::popupRefusal(harvested, this);
        return false;
    }
    // Uses the crop without a null test, relying on a successful harvest to leave the child in
    // place until this call.
    getCrop()->onHarvestAction();
    Utils::sendMessageToTutorialListener("farmslot_harvest_tutorial", "harvested");
    return true;
}

bool FarmSlot::instantFinish() {
    Crop* crop = getCrop();
    // Only a ripe crop stops here; a field with no crop goes on, opens the menu and returns true.
    if (crop && crop->getIsReady()) return false;
    callOnClickMenu();
    closeSceneMenu(kProgressBarMenuName);
    return true;
}

void FarmSlot::createNewProductionBuildingInfo() {
    // From here on the field writes to a record in the world's list, which owns it; the private
    // empty one is no longer used.
    _info = addNewWorldRecordOf<ProductionBuildingData>(this, _productionBuildingSubClassName);
    _info->capacity = 1;
    // A field needs no construction.
    _info->is_launched = 1;
    _info->rotated = 0;
}

void FarmSlot::createNewInstance() {
    createNewProductionBuildingInfo();
    // The action is built from the record, so the record has to be created first. Debug mode sends
    // nothing.
    if (!_debug) ServerActionManager::getInstance()->insertConstructAction(_info, 0);
}

void FarmSlot::createNewInstanceByDataClass(WorldObjectData* record) {
    // The cast gives null both for a missing record and for one of another type. Either way the
    // field keeps its empty record and is not counted.
    auto* info = dynamic_cast<ProductionBuildingData*>(record);
    if (!info) {
        eng::log("FarmSlot: record %s is not a production building; kept empty",
                 record ? record->world_object_id.c_str() : "(none)");
        return;
    }
    _info = info;
    // Replanting comes before the flip because flipX turns the crop's skeleton only if the crop is
    // already a child.
    if (!info->getProductions().empty()) plantCrop(info->getProductions().front()->item_id);
    if (getIsFlipable()) flipX(info->rotated == 1);
    if (getIsBelongToPlayer())
        WorldObjectManager::getInstance()->addNumOfObject(getWorldObjectModelID(), 1);
}

// Reports the direction the field already faces, so it has to be called after the turn.
void FarmSlot::setDataRotated() { player_actions::turnObject(_info, getIsFlipped()); }
