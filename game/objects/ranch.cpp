/*
 * Runs an animal pen: its skin, its private walking grid, its animals and their records. init
 * gives the pen an empty record and a blocked-out grid; a purchase or a saved game then replaces
 * that record. Animals from both sources pass through the same placement code, but a bought
 * animal's record is handed to the pen's record and announced to the server, while a loaded animal
 * gets its saved record back. Touches are tested against the ground diamond and end in the shop,
 * the menu or a new tile in the record.
 */
#include "game/objects/ranch.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/events/touch.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_loader.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/server_action_manager.h"
#include "game/objects/actions/ranch_actions.h"
#include "game/objects/actions/refusal_popup.h"
#include "game/objects/farm_menus.h"
#include "game/objects/tutorial_progress.h"
#include "game/objects/world_record.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/world/map_manager.h"
#include "game/world/my_body_parser.h"
#include "game/world/world_object_manager.h"

namespace {

eng::Scene* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// Over the animals, whatever their place in the pen.
constexpr int kFrontFenceZ = 10001;
// One below the front fence, so the front one is drawn later where the two overlap.
constexpr int kBackFenceZ = 10000;

constexpr char kPolygonBodyName[] = "PolygonBody";
constexpr char kBodiesFile[] = "building/ranch_bodies.json";
constexpr int kPolygonBodyZ = 3;

int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// An animal without a record or a job is not producing. The comparison is strict: with finish_time
// 100 the job runs at 99 and is over at 100, the same boundary createNewInstanceByDataClass uses.
bool isProducing(RanchAnimal* animal, int64_t now) {
    const ProducerData* record = animal->getProducerInfo();
    const ProductionData* job = record ? record->getProductionData() : nullptr;
    return job && job->finish_time > now;
}

}  // namespace

// The footprint is one number used for both sides, so pens are square. The kind is held by
// reference and must outlive the pen.
Ranch::Ranch(const RanchKindInfo& kind)
    : TileObject(kind.modelId,
                 eng::Size(static_cast<float>(kind.footprint), static_cast<float>(kind.footprint)),
                 _ranchSubClassName),
      _kind(kind) {}

// A menu still open is reported to FarmMenus before the pen goes. The two releases balance the
// retains in loadSkin and setPolygonBody.
Ranch::~Ranch() {
    if (RanchOnClickMenu* menu = _subMenu.get()) FarmMenus::get().ranchGone(menu);
    if (_skin) _skin->release();
    if (_polygonBody) _polygonBody->release();
}

RanchOnClickMenu* Ranch::getSubMenu() { return _subMenu.get(); }

void Ranch::setSubMenu(RanchOnClickMenu* menu) {
    _subMenu.reset(menu, FarmMenus::get().nodeOf(menu));
}

bool Ranch::init() {
    if (!TileObject::init()) return false;
    eng::Node* holder = eng::Node::create();
    holder->setName(kPolygonBodyName);
    holder->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    setPolygonBody(holder);
    _emptyInfo = std::make_unique<RanchData>();
    // _emptyInfo owns this placeholder and _record just points at it, so code that reads the
    // record works before a real one is adopted.
    _record = _emptyInfo.get();
    _itemIds = {_kind.feedId, _kind.shopItemId};
    setCanPause(true);
    createSkinNode();
    setToLeftRight(0);
    setIsMovable(true);
    setIsFlipable(false);
    _subMenuAnchorPoint = eng::Vec2(1.0f, 0.0f);
    _animalListMaxSize = _kind.maxAnimals;
    initRanchMap();
    return true;
}

void Ranch::update(float dt) {
    GameObject::update(dt);
    updateLastFrameGameObjectState();
}

// Loading and attaching are separate steps, so an override can load the skin without showing it
// yet.
void Ranch::createSkinNode() {
    if (loadSkin()) attachSkin(0);
}

bool Ranch::loadSkin() {
    // A repeated call finds the skin already loaded and succeeds without building a second one.
    if (!_skin) {
        eng::Node* skin = eng::ui::LayoutLoader::createNode(_kind.layoutFile);
        if (!skin) {
            eng::log("Ranch %s has no skin %s", _kind.modelId, _kind.layoutFile);
            return false;
        }
        skin->setName(kSkinName);
        // The layout's "size" child serves to carry the dimensions; once they are copied to the
        // skin it is removed.
        if (eng::Node* size = skin->getChildByName("size")) {
            skin->setContentSize(size->getContentSize());
            size->removeFromParent();
        }
        skin->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        // With the anchor at the bottom centre, half the width puts the left edge at the pen's x
        // of 0: a skin 400 wide stands at 200 and spans 0 to 400.
        skin->setPosition(eng::Vec2(skin->getContentSize().width * 0.5f, 0.0f));
        if (eng::Node* fence = skin->getChildByName("ranch_fence_a2"))
            fence->setLocalZOrder(kFrontFenceZ);
        if (eng::Node* fence = skin->getChildByName("ranch_fence_b2"))
            fence->setLocalZOrder(kBackFenceZ);
        skin->retain();
        _skin = skin;
    }
    return true;
}

// The pen takes its content size from the skin here, so createPolygonBodyNode, which reads that
// size, belongs after this. A skin that already has a parent is left alone.
void Ranch::attachSkin(int z) {
    if (!_skin || _skin->getParent()) return;
    setContentSize(_skin->getContentSize());
    addChild(_skin, z);
}

// addAnimals hands each animal a raw pointer to this grid, so replacing the grid belongs before
// the first animal is housed.
void Ranch::setMapManager(int width, int height) {
    _ranchMap = std::make_unique<MapManager>();
    _ranchMap->initMapWithSizse(width, height);
}

void Ranch::initRanchMap() {
    setMapManager(_kind.penColumns, _kind.penRows);
    StaggeredMap* cells = _ranchMap->getStaggeredMap();
    if (!cells) return;
    for (int column = 0; column < cells->getWidth(); ++column) {
        for (int row = 0; row < cells->getHeight(); ++row)
            cells->getCell(column, row)->setGameObject(nullptr, false);
    }
    // Blocked cells are marked as occupied by the pen itself, after the loop above has emptied the
    // grid. A listed cell for which the grid returns null is skipped.
    for (const eng::Vec2& cell : _kind.blockedCells) {
        if (StaggeredCell* own = cells->getCell(static_cast<int>(cell.x), static_cast<int>(cell.y)))
            own->setGameObject(this, false);
    }
}

void Ranch::addAnimals(eng::Node* skin, RanchAnimal* animal, const eng::Vec2& tile) {
    if (!skin || !animal) return;
    const eng::Size grid(static_cast<float>(_kind.penColumns), static_cast<float>(_kind.penRows));
    eng::Vec2 at = Utils::getPositionAtWithoutMapObject(grid, _tileSize, tile);
    at.x += _tileSize.width * 0.5f;
    at.y += 40.0f;
    const int halfWidth = static_cast<int>(_tileSize.width * 0.5f);
    const int halfHeight = static_cast<int>(_tileSize.height * 0.5f);
    // The scatter is sideways by up to half a tile either way and downwards by up to half a tile.
    // With tiles of 100 by 50, the animal lands 0 to 100 right of the grid position and 15 to 40
    // above it.
    at.x += static_cast<float>(eng::randomInt(-halfWidth, halfWidth));
    at.y += static_cast<float>(eng::randomInt(-halfHeight, 0));
    animal->setPosition(at);
    animal->setRanchMap(_ranchMap.get());
    skin->addChild(animal);
    animal->createNewProducerInfo(_record ? _record->world_object_id : getName());
    _animalList.pushBack(animal);
    // The animal is already in the list, so the first one gets tag 101 and the third 103.
    animal->setTag(static_cast<int>(_animalList.size()) + 100);
}

bool Ranch::addAnimals(bool bought) {
    // Room and skin are checked before the animal is created, so a refusal leaves nothing to undo.
    if (!hasRoomForAnimal() || !_skin) return false;
    RanchAnimal* animal = _kind.createAnimal();
    if (!animal) return false;
    const size_t spawns = _kind.spawnTiles.size();
    const eng::Vec2 tile =
        spawns > 1
            ? _kind.spawnTiles[static_cast<size_t>(eng::randomInt(0, static_cast<int>(spawns) - 1))]
            : _kind.spawnTiles.front();
    addAnimals(_skin, animal, tile);
    if (bought) {
        // Ownership moves from the animal to the pen's record through release below; the raw
        // pointer kept stays usable for the server action. The id is claimed before that, so
        // animal, record and action share it.
        std::unique_ptr<ProducerData> record = animal->takeProducerInfo();
        ProducerData* kept = record.get();
        if (kept) {
            kept->world_object_id = claimNewObjectId(kept->world_object_model_id);
            eng::trace("create new instance %s", kept->world_object_id.c_str());
            animal->setName(kept->world_object_id);
            _record->addAnimal(record.release());
            if (!_debug) {
                ServerActionManager::getInstance()->insertSpawnAction(kept,
                                                                      _record->world_object_id);
            }
        }
    }
    return true;
}

void Ranch::createNewInstance() {
    createNewRanchInfo();
    if (!_debug) ServerActionManager::getInstance()->insertConstructAction(_record, 0);
}

void Ranch::createNewRanchInfo() {
    // The qualified call matters: an unqualified one would reach Ranch::createNewInstance, which
    // calls this method again without end.
    TileObject::createNewInstance();
    _record->rotated = 0;
}

void Ranch::setPolygonBody(eng::Node* holder) {
    // Retaining the new holder before releasing the old one keeps it alive when both are the same
    // node.
    if (holder) holder->retain();
    if (_polygonBody) _polygonBody->release();
    _polygonBody = holder;
}

void Ranch::createPolygonBodyNode() {
    if (!_polygonBody) return;
    MyBodyParser* parser = MyBodyParser::getInstance();
    if (!parser->parseJsonFile(kBodiesFile)) eng::log("Ranch: %s cannot be read", kBodiesFile);
    const eng::Size size = getContentSize();
    _polygonBody->setContentSize(size);
    _polygonBody->setPosition(size.width * 0.5f, 0.0f);
    if (eng::PhysicsBody* body = parser->bodyFormJson(this, _kind.bodyName)) {
        body->setDynamic(false);
        body->setCollisionBitmask(0);
        eng::setPhysicsBody(_polygonBody, body);
    }
    // Added even when no body was found, and just once: a repeated call skips this line.
    if (!_polygonBody->getParent()) addChild(_polygonBody, kPolygonBodyZ);
}

void Ranch::createNewInstanceByDataClass(WorldObjectData* record) {
    auto* info = adoptWorldRecord<RanchData>(this, record);
    if (!info) return;
    // Set before any animal is added, because addAnimals reads the pen's id from _record.
    _record = info;
    const int64_t now = serverNow();
    size_t housed = 0;
    for (ProducerData* saved : info->getAnimals()) {
        // Passing false keeps a loaded animal from being recorded a second time and sent to the
        // server as a purchase. The call fails when the pen is full or has no skin, and the loop
        // then stops.
        if (!addAnimals(false)) break;
        ++housed;
        RanchAnimal* animal = _animalList.back();
        // Replaces the fresh record that addAnimals has just made with the saved one.
        animal->setProducerInfo(saved);
        if (const ProductionData* job = saved->getProductionData()) {
            animal->setIsStarve(false);
            // With finish_time 500, a load at 450 sets the animal walking and a load at 500 shows
            // it finished.
            animal->getAI()->changeState(job->finish_time > now ? RanchAnimalState::Walk
                                                                : RanchAnimalState::Finish);
        }
        animal->setName(saved->world_object_id);
        if (!getIsBelongToPlayer()) animal->removeTouchEvent();
    }
    if (housed < info->getAnimals().size()) {
        eng::log("Ranch %s houses %d of its %d animals", info->world_object_id.c_str(),
                 static_cast<int>(housed), static_cast<int>(info->getAnimals().size()));
    }
    if (!getIsBelongToPlayer()) return;
    // Every saved animal counts for new ids, housed or not.
    for (ProducerData* saved : info->getAnimals())
        WorldObjectManager::getInstance()->addNumOfObject(saved->world_object_model_id, 1);
}

bool Ranch::feedAnimal(RanchAnimal* animal) {
    // The states are shared objects, so comparing addresses tells whether the animal is eating
    // already.
    if (!animal || &animal->getAI()->getCurrentState() == &RanchAnimalState::Eat ||
        !animal->getIsStarve()) {
        return false;
    }
    animal->getAI()->changeState(RanchAnimalState::Eat);
    TutorialProgress& tutorials = TutorialProgress::get();
    if (tutorials.isRunning("ranch_feed_tutorial"))
        Utils::sendMessageToTutorialListener("ranch_feed_tutorial", "fed");
    if (tutorials.isRunning("cowranch_buy_tutorial"))
        Utils::sendMessageToTutorialListener("cowranch_buy_tutorial", "fed");
    return true;
}

bool Ranch::harvestAnimal(RanchAnimal* animal) {
    const ActionResult collected = player_actions::collectAnimal(this, animal);
    if (!collected) {
        player_actions::popupRefusal(collected, this);
        return false;
    }
    Utils::sendMessageToTutorialListener("ranch_collect_tutorial", "collected");
    return true;
}

void Ranch::callOnClickMenu() {
    UIAction::closeShopMenu();
    eng::Scene* scene = runningScene();
    if (!scene) return;
    // Obstacles give their menu the same name, so an open obstacle menu is replaced as well as
    // another pen's.
    if (eng::Node* open = scene->getChildByName(kOnClickMenuName)) {
        open->unscheduleUpdate();
        open->removeFromParentAndCleanup(true);
    }
    if (scene->getChildByName(kOnClickMenuName)) return;
    FarmMenus& menus = FarmMenus::get();
    RanchOnClickMenu* menu = menus.createRanchMenu(this);
    eng::Node* node = menus.nodeOf(menu);
    if (!node) return;
    // The top corner of the ground diamond: with tiles 50 high and 3 rows, 150 above the pen's
    // position. The menu is a child of the scene, hence the conversion to world space below.
    const eng::Vec2 above =
        getPosition() + eng::Vec2(0.0f, _tileSize.height * getGridSize().height);
    node->setPosition(getParent() ? getParent()->convertToWorldSpace(above) : above);
    scene->addChild(node, _onClickMenuZOrder, kOnClickMenuName);
    _subMenu.reset(menu, node);
}

void Ranch::callShopMenu() {
    UIAction::closeShopMenu();
    if (!runningScene()) return;
    FarmMenus::get().openShopAt(getRanchAnimalID());
}

RanchAnimal* Ranch::firstProducingAnimal() const {
    const int64_t now = serverNow();
    for (RanchAnimal* animal : _animalList) {
        if (isProducing(animal, now)) return animal;
    }
    return nullptr;
}

void Ranch::callProgressBarMenu() {
    if (RanchAnimal* animal = firstProducingAnimal()) animal->callProgressBar();
}

// The pen's position is the bottom corner, and the diamond is split into two triangles along its
// vertical axis. For a 4 by 4 pen at the origin with tiles of 100 by 50, the corners are (0, 0),
// (0, 200), (-200, 100) and (200, 100), so (50, 100) falls in the right half.
bool Ranch::checkIsInRanchGrid(const eng::Vec2& touch) const {
    eng::Node* mapRoot = WorldObjectManager::getInstance()->getMapRoot();
    const eng::Vec2 p = mapRoot ? mapRoot->convertToNodeSpace(touch) : touch;
    const float x = getPositionX();
    const float y = getPositionY();
    const float c = getGridSize().width;
    const float r = getGridSize().height;
    const float w = _tileSize.width;
    const float h = _tileSize.height;
    const eng::Vec2 bottom(x, y);
    const eng::Vec2 top(x, y + r * h);
    const eng::Vec2 left(x - c * w / 2, y + r * h / 2);
    const eng::Vec2 right(x + c * w / 2, y + r * h / 2);
    return Utils::isPointInTriangle(p, bottom, top, left) ||
           Utils::isPointInTriangle(p, bottom, top, right);
}

bool Ranch::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    // Touches other than the one with id 0 are ignored, so a second finger cannot start a tap or a
    // drag on the pen.
    if (touch->getID() != 0) return false;
    setCurTouchPoint(touch->getLocation());
    if (!checkIsInRanchGrid(touch->getLocation()) || !getMapLayer() || getIsDestory()) return false;
    return GameObject::onTouchBegan(touch, event);
}

void Ranch::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    // A drag or a long press opens nothing. The state tested is the one update stored after the
    // base update.
    if (!getIsLongPressed() && getLastFrameGameObjectState() != MOVED) {
        if (_animalList.empty()) {
            callShopMenu();
        } else {
            callOnClickMenu();
            if (RanchAnimal* animal = firstProducingAnimal()) animal->callProgressBar();
        }
    }
    GameObject::onTouchEnded(touch, event);
    // Placed after the base handler, so the record takes the tile as that handler leaves it. This
    // runs after a plain tap too.
    if (getIsMovable()) storeTileInRecord();
}

// Changes the record alone; no server action is queued here.
void Ranch::storeTileInRecord() {
    if (!_record) return;
    _record->x = static_cast<int32_t>(getMapTileCoord().x);
    _record->y = static_cast<int32_t>(getMapTileCoord().y);
}
