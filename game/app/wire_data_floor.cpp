/*
 * Fills the sets of callbacks through which the game's data code reaches the interface, the player
 * processes, the tutorials and the objects on the farm map. wireDataFloor has each helper fill one
 * set. Farm objects are looked up by name at every call rather than held, so wiring does not need
 * a map, and a missing object gives null, false or no action. The only nodes kept here are the
 * owners of the menus for missing resources.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/floor_wiring_parts.h"
#include "game/data/orders/not_enough_res_menus.h"
#include "game/data/orders/request_visitors.h"
#include "game/data/orders/truck_order_farm_view.h"
#include "game/data/seams/player_processes.h"
#include "game/data/seams/tutorial_link.h"
#include "game/data/seams/ui_feedback.h"
#include "game/objects/request_npc.h"
#include "game/objects/request_npc_ai.h"
#include "game/objects/truck.h"
#include "game/objects/truck_order_board.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/tutorials/tutorial_manager.h"
#include "game/ui/farm/not_enough_res_opener.h"
#include "game/ui/farm/npc_request_menu_callback_node.h"
#include "game/ui/farm/truck_order_menu_callback_node.h"
#include "game/ui/trade/roadside_shop_menu.h"
#include "game/world/world_object_manager.h"

namespace {

// Null means either no farm map or no node of that name; callers treat both alike. The type is not
// checked here, so those who need a certain class cast the result themselves.
eng::Node* findOnFarmMap(const std::string& name) {
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    return root ? root->getChildByName(name) : nullptr;
}

void wireUiFeedback() {
    UiFeedback& feedback = uiFeedback();
    feedback.dropItem = [](const std::string& itemId, int quantity, float scale, float delay,
                           eng::Node* onto) {
        UIAction::dropItem(itemId, quantity, scale, delay, onto);
    };
    feedback.getItem = [](const std::string& itemId, const std::string& text, float scale,
                          float delay, const eng::Vec2& start) {
        UIAction::getItem(itemId, text, scale, delay, start);
    };
    feedback.getExp = [](const std::string& text, float scale, float delay,
                         const eng::Vec2& start) { UIAction::getExp(text, scale, delay, start); };
    feedback.getCoin = [](const std::string& text, float scale, float delay,
                          const eng::Vec2& start) { UIAction::getCoin(text, scale, delay, start); };
    feedback.getPremiumCoin = [](const std::string& text, float scale, float delay,
                                 const eng::Vec2& start) {
        UIAction::getPremiumCoin(text, scale, delay, start);
    };
    feedback.callGoToStorageMenu = UIAction::callGoToStorageMenu;
    feedback.getItemLightingEffect = UIAction::getItemLightingEffect;
    // Takes a text key rather than finished text; the string is looked up at the moment the
    // message is shown.
    feedback.popupTextOfKey = [](const std::string& textKey, const eng::Vec2& position) {
        UIAction::popupMessage(LanguageManager::getInstance()->getStringForKey(textKey), position);
    };
    feedback.showRoadsideShopPurchase = [](int position, const std::string& itemId, int quantity) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return;
        // The purchase is shown only if the shop menu is in the running scene at this moment.
        // Without it, or with a node of another class under its name, the call does nothing.
        if (auto* menu = dynamic_cast<RoadsideShopMenu*>(
                scene->getChildByName(RoadsideShopMenu::kNodeName))) {
            menu->getItemAction(position, itemId, quantity);
        }
    };
}

void wirePlayerProcesses() {
    PlayerProcesses& processes = playerProcesses();
    processes.changeCoinProcess = Utils::changeCoinProcess;
    processes.changePremiumCoinProcess = Utils::changePremiumCoinProcess;
    processes.levelUpProcess = Utils::levelUpProcess;
    processes.freezeGame = Utils::freezeGame;
}

void wireTutorialLink() {
    TutorialLink& link = tutorialLink();
    link.isTutorialExist = [](const std::string& key) {
        return TutorialManager::getInstance()->isTutorialExist(key);
    };
    link.tutorialStep = [](const std::string& key) {
        Tutorial* tutorial = TutorialManager::getInstance()->getTutorial(key);
        // 0 also stands for a tutorial that is not there, so a caller who must tell that from step
        // 0 has to ask isTutorialExist as well.
        return tutorial ? tutorial->getStep() : 0;
    };
    link.sendMessageToTutorialListener = Utils::sendMessageToTutorialListener;
}

// Each manager's menus share one owner, kept for the program's life as the
// managers themselves are; it remembers the slot the bought items retry.
template <class CallbackNode>
CallbackNode* keptCallbackNode() {
    // Each CallbackNode type gets its own static, so truck orders and requests do not share a
    // node. The lambda runs on the first call only, and its result, null included, is what later
    // calls return.
    static CallbackNode* node = [] {
        CallbackNode* made = CallbackNode::create();
        // This reference is not given back here, so the node outlives the menus that use it.
        if (made) made->retain();
        return made;
    }();
    return node;
}

void wireNotEnoughResMenus() {
    NotEnoughResMenus& menus = notEnoughResMenus();
    menus.openForTruckOrder = [](int slot, const std::vector<ConsumeItem>& missing,
                                 eng::Node* target) {
        auto* owner = keptCallbackNode<TruckOrderMenuCallbackNode>();
        if (!owner) return false;
        // Set before the menu opens, because the owner is shared: opening for slot 3 after slot 1
        // leaves 3 as the slot to retry.
        owner->setSlotPosition(slot);
        return NotEnoughResOpener::open(owner, "", missing, target);
    };
    menus.openForRequest = [](int slot, const std::vector<ConsumeItem>& missing,
                              eng::Node* target) {
        auto* owner = keptCallbackNode<NPCRequestMenuCallbackNode>();
        // Without an owner no menu is opened, and false tells the caller so.
        if (!owner) return false;
        owner->setRequestIndex(slot);
        return NotEnoughResOpener::open(owner, "", missing, target);
    };
}

void wireTruckOrderFarmView() {
    TruckOrderFarmView& view = truckOrderFarmView();
    view.truckNode = [] { return findOnFarmMap(Truck::kNodeName); };
    view.isTruckMoving = [] {
        // The cast gives null both for a missing node and for one of another class, so either
        // reads as a truck that is not moving.
        auto* truck = dynamic_cast<Truck*>(findOnFarmMap(Truck::kNodeName));
        return truck && truck->isTruckMoving();
    };
    view.tryCallTruckSendGood = [] {
        if (auto* truck = dynamic_cast<Truck*>(findOnFarmMap(Truck::kNodeName))) {
            truck->tryCallTruckSendGood();
        }
    };
    view.setTaskView = [](int slot, bool occupied, bool ready) {
        auto* board = dynamic_cast<TruckOrderBoard*>(findOnFarmMap(TruckOrderBoard::kNodeName));
        // Nothing is stored for a board that is not on the map; the update is simply dropped.
        if (board) board->setTaskView(slot, occupied, ready);
    };
}

RequestNPC* createVisitor(int slot) {
    // Only 1 and 2 are picked out. Slot 0 and any other number, negative ones included, give
    // Dorothy.
    switch (slot) {
        case 1:
            return Penny::create();
        case 2:
            return Randy::create();
        default:
            return Dorothy::create();
    }
}

// A visitor that has left the scene keeps no state to change.
void changeVisitorState(RequestNPC* visitor, State<RequestNPC>& state) {
    if (visitor && visitor->getAI()) visitor->getAI()->changeState(state);
}

// Can be called again for the same name: a visitor already on the map is returned as it is,
// without a second node or a second entry in the object list. Null means that no visitor could be
// provided.
RequestNPC* addVisitorToWorld(int slot, const std::string& name) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::Node* root = world->getMapRoot();
    if (!root) {
        eng::log("RequestManager: no farm map for visitor %s", name.c_str());
        return nullptr;
    }
    eng::Node* found = root->getChildByName(name);
    auto* visitor = dynamic_cast<RequestNPC*>(found);
    if (!visitor) {
        // A node of another class keeps its place and its name. Adding a visitor beside it under
        // the same name would leave later lookups by name ambiguous.
        if (found) {
            eng::log("RequestManager: %s on the map is not a visitor", name.c_str());
            return nullptr;
        }
        visitor = createVisitor(slot);
        if (!visitor) return nullptr;
        // The name is what findVisitor and the next call of this function search for, so a visitor
        // without it would be created again.
        visitor->setName(name);
        root->addChild(visitor);
        // Reached only for a newly made visitor, so reuse does not list it twice.
        world->getWorldObjectList().pushBack(visitor);
    }
    // Set on a reused visitor too, whatever its flag was before.
    visitor->setIsBelongToPlayer(true);
    return visitor;
}

void wireRequestVisitors() {
    RequestVisitors& visitors = requestVisitors();
    visitors.findVisitor = [](const std::string& name) -> eng::Node* {
        // The cast makes a node of another class count as absent, although the result is handed
        // out as a plain node.
        return dynamic_cast<RequestNPC*>(findOnFarmMap(name));
    };
    visitors.addVisitorToWorld = addVisitorToWorld;
    visitors.askForItem = [](RequestNPC* visitor, const std::string& itemId,
                             RequestVisitors::Arrival arrival) {
        // The visitor must not be null here: it is used before changeVisitorState makes its own
        // check. addVisitorToWorld can return null, so its result has to be tested first.
        visitor->setIsToBuyItem(true);
        visitor->setRequestItemImage(itemId);
        if (arrival == RequestVisitors::Arrival::AT_HOME) {
            // The visitor is put in its place before the idle state begins; with any other arrival
            // it is not placed here and the walkIn state takes over.
            visitor->putNPCToHome();
            changeVisitorState(visitor, RequestNPCState::idle);
        } else {
            changeVisitorState(visitor, RequestNPCState::walkIn);
        }
    };
    visitors.walkOut = [](eng::Node* visitor) {
        // Null or a node of another class becomes null in the cast, and changeVisitorState then
        // does nothing.
        changeVisitorState(dynamic_cast<RequestNPC*>(visitor), RequestNPCState::walkOut);
    };
}

}  // namespace

// The seams game/data declares for its calls upward.
void wireDataFloor() {
    // The six calls may stand in any order, since each fills a different set. Running them again
    // only assigns the same callbacks once more.
    wireUiFeedback();
    wirePlayerProcesses();
    wireTutorialLink();
    wireNotEnoughResMenus();
    wireTruckOrderFarmView();
    wireRequestVisitors();
}
