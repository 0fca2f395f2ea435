#include "desktop/script/script_world.h"

#include <cstdlib>
#include <vector>

#include "desktop/script/menu_path.h"
#include "engine/events/event_dispatcher.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/app/change_world_loading_screen.h"
#include "game/app/error_popup.h"
#include "game/app/game_scene.h"
#include "game/app/go_back_loading_screen.h"
#include "game/app/loading_scene.h"
#include "game/app/other_world_layer.h"
#include "game/data/orders/request_manager.h"
#include "game/data/orders/truck_order_data.h"
#include "game/data/orders/truck_order_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/server_time_manager.h"
#include "game/net/mqtt_command.h"
#include "game/net/mqtt_manager.h"
#include "game/objects/crop.h"
#include "game/objects/farm_slot.h"
#include "game/objects/home.h"
#include "game/objects/machine.h"
#include "game/objects/paintable_building.h"
#include "game/objects/ranch.h"
#include "game/objects/ranch_animal.h"
#include "game/objects/request_npc.h"
#include "game/objects/request_npc_ai.h"
#include "game/objects/storage_building.h"
#include "game/objects/truck.h"
#include "game/services/click_here_arrow.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/tutorials/tutorial_progress_file.h"
#include "game/ui/hud/level_up_menu.h"
#include "game/world/game_object.h"
#include "game/world/world_object_manager.h"

namespace scriptworld {

namespace {

// Half a tile's height: from the bottom corner of a diamond to its middle.
constexpr float kHalfTileHeight = 48.0f;

eng::Node* findBelow(eng::Node* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren()) {
        if (child->getName() == name) return child;
    }
    for (eng::Node* child : parent->getChildren()) {
        if (eng::Node* found = findBelow(child, name)) return found;
    }
    return nullptr;
}

bool unknownObject(const std::string& name, std::string* error) {
    *error = "no object \"" + name + "\" on the farm";
    return false;
}

int64_t serverNow() {
    return static_cast<int64_t>(ServerTimeManager::getInstance()->getServerTime());
}

// A field with a ripe crop, a machine whose construction or front job has
// finished, a pen with an animal whose product waits.
bool isReady(eng::Node* object) {
    if (auto* ranch = dynamic_cast<Ranch*>(object)) {
        for (RanchAnimal* animal : ranch->getAnimalList()) {
            if (animal->getIsFinish()) return true;
        }
        return false;
    }
    if (auto* field = dynamic_cast<FarmSlot*>(object)) {
        auto* crop = field->getChildByName<Crop*>(FarmSlot::kCropName);
        return crop && crop->getIsReady() && !crop->getIsDestory();
    }
    if (auto* machine = dynamic_cast<Machine*>(object)) {
        const ProductionBuildingData* record = machine->getProductionBuildingInfo();
        if (!record) return false;
        if (!record->is_launched) return serverNow() >= record->finish_time;
        return !machine->getCompletedItemList().empty();
    }
    return false;
}

// Skinned objects take touches on their skeleton's boxes only: the point
// of the boxes nearest to the middle of all their points, in the skin's
// space, so a finger lands well inside one.
bool pointOnBoxes(eng::SkeletonAnimation* skin, eng::Vec2* point) {
    constexpr float kReach = 600.0f;
    constexpr float kStep = 8.0f;
    eng::SkeletonBounds bounds;
    bounds.update(*skin->getSkeleton());
    std::vector<eng::Vec2> inside;
    eng::Vec2 sum;
    for (float y = -kReach / 4; y < kReach; y += kStep) {
        for (float x = -kReach / 2; x < kReach / 2; x += kStep) {
            if (!bounds.containsPoint(x, y)) continue;
            inside.emplace_back(x, y);
            sum += inside.back();
        }
    }
    if (inside.empty()) return false;
    const eng::Vec2 middle = sum / static_cast<float>(inside.size());
    *point = inside.front();
    for (const eng::Vec2& candidate : inside) {
        if ((candidate - middle).lengthSquared() < (*point - middle).lengthSquared())
            *point = candidate;
    }
    return true;
}

// A tutorial's camera glide holds every touch until it ends: what it
// brings into view cannot be touched yet.
bool cameraGlides() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return running && running->getChildByName(Utils::kFreezeNodeName);
}

// "KEY/MEMBER" of the progress file as written to disk: what a restart
// would read back.
long long savedTutorialMember(const std::string& keyAndMember) {
    const size_t slash = keyAndMember.find('/');
    rapidjson::Document document;
    if (slash == std::string::npos || !tutorial_progress_file::read(&document)) return -1;
    const std::string key = keyAndMember.substr(0, slash);
    const std::string member = keyAndMember.substr(slash + 1);
    auto tutorial = document.FindMember(key.c_str());
    if (tutorial == document.MemberEnd() || !tutorial->value.IsObject()) return -1;
    auto found = tutorial->value.FindMember(member.c_str());
    if (found == tutorial->value.MemberEnd()) return -1;
    if (found->value.IsBool()) return found->value.GetBool() ? 1 : 0;
    return found->value.IsInt() ? found->value.GetInt() : -1;
}

bool helpRequestOfAnotherMember() {
    for (const auto& command : MQTTManager::getInstance()->getMQTTCommandInBuffer()) {
        if (command->getType() == MQTTCommand::guildMarkHelpType &&
            command->getUserId() != account_user_id)
            return true;
    }
    return false;
}

// The visitor of the slot stands at home with a request, where a tap
// opens the request dialog.
bool visitorWaits(int slot) {
    RequestManager* requests = RequestManager::getInstance();
    if (!requests->getRequestData(slot)) return false;
    auto* visitor = dynamic_cast<RequestNPC*>(findObject(RequestManager::characterModelIdOf(slot)));
    return visitor && visitor->getAI() &&
           visitor->getAI()->getCurrentState() == &RequestNPCState::idle;
}

// A visitor a tutorial walked in stands waiting for the tap the tutorial
// asks for (not on a random move of its idle period, when a tap does nothing).
bool visitorStandsForTutorial(const std::string& name) {
    auto* visitor = dynamic_cast<RequestNPC*>(findObject(name));
    return visitor && visitor->getAI() &&
           visitor->getAI()->getCurrentState() == &RequestNPCState::tutoIdle;
}

bool linkIsUp() {
    MQTTManager* link = MQTTManager::getInstance();
    if (!link->isMQTTConnected()) return false;
    for (const SubscrideInfo& info : link->getSubscriptions()) {
        if (!info.subscribed && (!info.guildOnly || link->hasJoinedGuild())) return false;
    }
    return true;
}

}  // namespace

eng::Node* findObject(const std::string& name) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    if (!farmShows()) return nullptr;
    // On a visit the visited farm is the one shown and touched; the
    // player's own farm stands hidden behind it.
    auto* game = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    const bool visiting = game && game->getChildByName(OtherWorldLayer::kNodeName);
    eng::Node* root = visiting ? world->getOtherWorldMapRoot() : world->getMapRoot();
    if (!root) return nullptr;
    if (eng::Node* found = findBelow(root, name)) return found;
    return findBelow(root, account_user_id + "-" + name);
}

eng::Vec2 screenPointOf(eng::Node* object) {
    for (const char* skinName : {Machine::kBoxName, "Skin"}) {
        auto* skin = dynamic_cast<eng::SkeletonAnimation*>(object->getChildByName(skinName));
        eng::Vec2 onSkin;
        if (skin && skin->isVisible() && pointOnBoxes(skin, &onSkin))
            return skin->convertToWorldSpace(onSkin);
    }
    return menupath::worldCentreOf(object);
}

eng::SkeletonAnimation* paintedSkinOf(eng::Node* object) {
    if (auto* store = dynamic_cast<StorageBuilding*>(object)) return store->getSkin();
    if (auto* home = dynamic_cast<Home*>(object)) return home->getSkin();
    return nullptr;
}

eng::Vec2 screenPointOfTile(int x, int y) {
    eng::TileMapLayer* layer = WorldObjectManager::getInstance()->getMapLayer();
    return layer ? layer->convertToWorldSpace(layerPointOnTile(x, y)) : eng::Vec2();
}

eng::Vec2 layerPointOnTile(int x, int y) {
    eng::TileMapLayer* layer = WorldObjectManager::getInstance()->getMapLayer();
    if (!layer) return eng::Vec2();
    const eng::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
    const eng::Vec2 middle =
        Utils::convertToMapDrawingPosition(layer, tile) + eng::Vec2(0, kHalfTileHeight);
    // The map's reading of points may be shifted from its drawing: the
    // point nearest the middle that it reads as the tile.
    const eng::Size size = layer->getMapTileSize();
    constexpr int kSteps = 8;
    eng::Vec2 best = middle;
    float bestDistance = -1;
    for (int i = -kSteps; i <= kSteps; ++i) {
        for (int j = -kSteps; j <= kSteps; ++j) {
            const eng::Vec2 point =
                middle + eng::Vec2(size.width * i / kSteps, size.height * j / kSteps);
            const float distance = (point - middle).lengthSquared();
            if (Utils::convertToTileCoord(layer, point) == tile &&
                (bestDistance < 0 || distance < bestDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

bool storyShows() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    return running && running->getChildByName(LoadingScene::kStoryName);
}

bool farmShows() {
    auto* game = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    return game && !game->getChildByName(ChangeWorldLoadingScreen::kClassName) &&
           !game->getChildByName(GoBackLoadingScreen::kClassName) &&
           eng::Director::getInstance()->getEventDispatcher()->isEnabled();
}

bool visitShows(const std::string& whose) {
    auto* game = dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene());
    if (!farmShows() || !game->getChildByName(OtherWorldLayer::kNodeName)) return false;
    const WorldObjectManager::WorldUserType type =
        WorldObjectManager::getInstance()->getCurWorldUserType();
    return (whose == "npc" && type == WorldObjectManager::NPC) ||
           (whose == "friend" && type == WorldObjectManager::FRIEND);
}

bool errorPopupOpen() { return ErrorPopup::findOpen() != nullptr; }

bool readQuantity(const std::string& name, const std::string& arg, long long* value,
                  std::string* error) {
    StorageDataManager* storage = StorageDataManager::getInstance();
    UserDataManager* users = UserDataManager::getInstance();
    if (name == "coins") {
        *value = storage->getCoin();
    } else if (name == "diamonds") {
        *value = storage->getPremiumCoin();
    } else if (name == "exp") {
        *value = users->getUserExp(UserDataManager::PLAYER);
    } else if (name == "level") {
        *value = users->getUserLevel(UserDataManager::PLAYER);
    } else if (name == "stock") {
        *value = storage->getItemQtyByID(arg);
    } else if (name == "objects") {
        *value = WorldObjectManager::getInstance()->getNumOfObject(arg);
    } else if (auto* ranch = dynamic_cast<Ranch*>(findObject(arg));
               ranch && (name == "animals" || name == "jobs")) {
        long long count = 0;
        for (RanchAnimal* animal : ranch->getAnimalList()) {
            const ProducerData* record = animal->getProducerInfo();
            count += name == "animals" || (record && record->getProductionData()) ? 1 : 0;
        }
        *value = count;
    } else if (name == "tutorial-step") {
        // The running tutorial's step; -1 while none runs under the key.
        const Tutorial* tutorial = TutorialManager::getInstance()->getTutorial(arg);
        *value = tutorial ? tutorial->getStep() : -1;
    } else if (name == "tutorial-done") {
        *value = eng::UserDefault::getInstance()->getBoolForKey(arg.c_str(), false) ? 1 : 0;
    } else if (name == "tutorial-saved") {
        *value = savedTutorialMember(arg);
    } else if (name == "request") {
        *value = RequestManager::getInstance()->getRequestData(std::atoi(arg.c_str())) ? 1 : 0;
    } else if (name == "turned") {
        auto* object = dynamic_cast<GameObject*>(findObject(arg));
        if (!object) return unknownObject(arg, error);
        *value = object->getIsFlipped() ? 1 : 0;
    } else if (name == "jobs" || name == "helpers") {
        auto* machine = dynamic_cast<Machine*>(findObject(arg));
        auto* field = dynamic_cast<FarmSlot*>(findObject(arg));
        const ProductionBuildingData* record = machine ? machine->getProductionBuildingInfo()
                                               : field ? field->getProductionBuildingInfo()
                                                       : nullptr;
        if (!record) return unknownObject(arg, error);
        if (name == "jobs") {
            *value = static_cast<long long>(record->getProductions().size());
        } else {
            *value = machine ? static_cast<long long>(machine->getHelperIDList().size()) : 0;
        }
    } else {
        *error = "unknown quantity \"" + name + "\"";
        return false;
    }
    return true;
}

bool conditionHolds(const std::string& name, const std::string& arg, bool* known,
                    std::string* error) {
    *known = true;
    if (name == "story") return storyShows();
    if (name == "farm") return farmShows();
    if (name == "level-up") {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        return running && running->getChildByName(LevelUpMenu::kNodeName);
    }
    // Every level reached has had its popup (the popup opens when the
    // experience lands on the HUD).
    if (name == "levels-announced") return !_isLevelUp;
    if (name == "guild") return MQTTManager::getInstance()->hasJoinedGuild();
    if (name == "help-request") return helpRequestOfAnotherMember();
    if (name == "linked") return linkIsUp();
    if (name == "order") {
        const TruckOrderData* orders = TruckOrderManager::getInstance()->getTruckOrderData();
        return orders->getTruckMission(std::atoi(arg.c_str())) != nullptr;
    }
    if (name == "truck-home") {
        auto* truck = dynamic_cast<Truck*>(findObject(Truck::kNodeName));
        return truck && !truck->isTruckMoving();
    }
    if (name == "visitor") return visitorWaits(std::atoi(arg.c_str()));
    if (name == "visiting") return visitShows(arg);
    if (name == "shown") {
        std::string absent;
        return menupath::findOnScene(arg, &absent) != nullptr && !cameraGlides();
    }
    if (name == "arrow-on") {
        eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
        auto* arrow =
            root
                ? dynamic_cast<ClickHereArrow*>(root->getChildByName(UIAction::kClickHereArrowName))
                : nullptr;
        return arrow && findObject(arg) && arrow->getOwner() == findObject(arg) && !cameraGlides();
    }
    if (name == "visitor-in") return visitorStandsForTutorial(arg);
    eng::Node* object = findObject(arg);
    if (name == "cleared") return farmShows() && !object;
    if (name == "painted") {
        auto* building = dynamic_cast<PaintableBuilding*>(object);
        return building && building->getIsLaunched();
    }
    if (name == "ready") return isReady(object);
    if (name == "empty") {
        auto* field = dynamic_cast<FarmSlot*>(object);
        return field && !field->getChildByName(FarmSlot::kCropName);
    }
    auto* machine = dynamic_cast<Machine*>(object);
    if (name == "launched") {
        return machine && machine->getProductionBuildingInfo()->is_launched &&
               machine->getChildByName("Skin");
    }
    if (name == "working") return machine && machine->getIsWorking();
    if (name == "helped") return machine && !machine->getHelperIDList().empty();
    *known = false;
    *error = "unknown condition \"" + name + "\"";
    return false;
}

}  // namespace scriptworld
