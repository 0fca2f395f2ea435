/*
 * Answers the tutorials' questions about the farm and carries out their actions on it. The
 * player's bakery, feed mill and visitors are found by searching the world's object list anew on
 * each call, so no object pointer is kept between calls and a caller should not keep one for long
 * either. The functions for a visited farm start from the other world's map root instead. Where
 * the object looked for does not exist, queries return null, false or a default state, and most
 * actions do nothing.
 */
#include "game/tutorials/level2to5/tutorial_farm.h"

#include "game/data/orders/request_manager.h"
#include "game/data/player/world_object_data.h"
#include "game/objects/machine_kinds.h"
#include "game/objects/request_npc.h"
#include "game/objects/roadside_shop.h"
#include "game/objects/scarecrow.h"
#include "game/objects/truck.h"
#include "game/services/utils.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/trade/npc_request_menu.h"
#include "game/world/world_object_manager.h"

namespace {

// While this is set, get() returns it in place of the real farm; null brings the real one back. It
// is not owned: replacing it deletes nothing.
TutorialFarm* standInInstance = nullptr;

template <class Kind>
Kind* firstOfPlayers() {
    // The first match in list order wins, and objects of classes derived from Kind match too.
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        if (auto* found = dynamic_cast<Kind*>(object)) return found;
    }
    return nullptr;
}

SkinnedVisitor* firstVisitor(VisitorNPC::NPC npc) {
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        auto* visitor = dynamic_cast<SkinnedVisitor*>(object);
        // The cast alone is not enough, since different visitors share this class and only the
        // kind info tells them apart.
        if (visitor && visitor->getKindInfo().npc == npc) return visitor;
    }
    return nullptr;
}

void changeVisitorState(RequestNPC* visitor, State<RequestNPC>& state) {
    // Callers may pass the result of a search directly: a null visitor, or one without an AI, is
    // left out.
    if (visitor && visitor->getAI()) visitor->getAI()->changeState(state);
}

RoadsideShop* visitedShop() {
    eng::Node* root = WorldObjectManager::getInstance()->getOtherWorldMapRoot();
    // Null when there is no visited farm's map, or no shop on it.
    return root ? root->getChildByName<RoadsideShop*>(RoadsideShop::kNodeName) : nullptr;
}

}  // namespace

TutorialFarm& TutorialFarm::get() {
    if (standInInstance) return *standInInstance;
    static TutorialFarm* instance = new TutorialFarm();
    return *instance;
}

void TutorialFarm::replaceInstance(TutorialFarm* standIn) { standInInstance = standIn; }

TutorialFarm::MachineState TutorialFarm::bakery() {
    MachineState state;
    const Bakery* bakery = firstOfPlayers<Bakery>();
    // Without a bakery the state goes back with its defaults, which callers recognise by present.
    if (!bakery) return state;
    state.present = true;
    // A bakery without building data still counts as present, but launched and hasJob keep their
    // defaults.
    if (const ProductionBuildingData* info = bakery->getProductionBuildingInfo()) {
        state.launched = info->is_launched == 1;
        state.hasJob = !info->getProductions().empty();
    }
    return state;
}

eng::Node* TutorialFarm::firstBakery() { return firstOfPlayers<Bakery>(); }

bool TutorialFarm::hasFeedmill() { return firstOfPlayers<Feedmill>() != nullptr; }

void TutorialFarm::askBakeryToCallConstructionMenu() {
    // Every bakery in the list is asked, unlike firstBakery, which stops at the first.
    for (GameObject* object : WorldObjectManager::getInstance()->getWorldObjectList()) {
        if (auto* bakery = dynamic_cast<Bakery*>(object)) bakery->callConstructionProgressBarMenu();
    }
}

void TutorialFarm::walkVisitorIn(VisitorNPC::NPC npc) {
    // The walk-in gets its visitor from the request manager, while walkVisitorOut searches the
    // world's objects and does nothing if no such visitor is there.
    changeVisitorState(RequestManager::getInstance()->getNPCWithAddedToWorld(npc),
                       RequestNPCState::tutoWalkIn);
}

void TutorialFarm::walkVisitorOut(VisitorNPC::NPC npc) {
    changeVisitorState(firstVisitor(npc), RequestNPCState::tutoWalkOut);
}

eng::Node* TutorialFarm::findVisitor(VisitorNPC::NPC npc) { return firstVisitor(npc); }

void TutorialFarm::openFarmNamePopup() { FarmNamePopup::tryOpen(); }

void TutorialFarm::openVisitorRequest(VisitorNPC::NPC npc) { NPCRequestMenu::tryOpen(npc); }

void TutorialFarm::callTruckToAppear() {
    eng::Node* root = WorldObjectManager::getInstance()->getMapRoot();
    if (auto* truck = root ? root->getChildByName<Truck*>(Truck::kNodeName) : nullptr)
        truck->callToAppear();
}

Scarecrow* TutorialFarm::placeVisitedGuide(const eng::Vec2& offset, int content,
                                           const eng::Vec2& cameraOffset, bool moveCamera) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    eng::Node* root = world->getOtherWorldMapRoot();
    RoadsideShop* shop = visitedShop();
    // The shop is needed as well as the root, because it gives the guide its position and drawing
    // order and the camera its target.
    if (!root || !shop) return nullptr;
    auto* guide = root->getChildByName<Scarecrow*>(Scarecrow::kNodeName);
    if (!guide) {
        guide = Scarecrow::create();
        if (!guide) return nullptr;
        // Added under this name, the guide is found by the search above on the next call and
        // reused, so repeated steps do not pile up guides.
        root->addChild(guide, shop->getLocalZOrder(), Scarecrow::kNodeName);
        // Done only for a new guide; doing it for a reused one would enter the same object in the
        // list twice.
        world->getOtherWorldObjectList().pushBack(guide);
    }
    // Not the player's: its exit takes it out of the visited farm's list.
    guide->setIsBelongToPlayer(false);
    // With the shop at (800, 300) and an offset of (100, 50) the guide stands at (900, 350). A
    // reused guide is moved in the same way.
    guide->setWorldPositon(shop->getPosition() + offset);
    guide->setMessage("");
    guide->setCurTutorial(static_cast<Scarecrow::TutorialContent>(content));
    // The camera offset counts from the shop, not from the guide.
    if (moveCamera) Utils::otherWorldLayerForceMoveTo(shop, cameraOffset);
    return guide;
}

void TutorialFarm::removeVisitedShopSoldMark() {
    if (RoadsideShop* shop = visitedShop()) shop->removeItemIsSoldMark();
}
