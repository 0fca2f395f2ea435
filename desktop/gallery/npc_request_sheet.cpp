/*
 * Prepares a farm, one visitor request and a matching egg stock, then opens the request menu over
 * them. init places the farm and writes to the shared request and storage managers; the menu waits
 * for onEnterTransitionDidFinish, by which time that data is in place.
 */
#include "desktop/gallery/npc_request_sheet.h"

#include <rapidjson/document.h>

#include "desktop/gallery/gallery_scene_parts.h"
#include "engine/core/create.h"
#include "engine/scene/director.h"
#include "game/data/orders/request_manager.h"
#include "game/data/player/storage_data_manager.h"
#include "game/ui/trade/npc_request_menu.h"

namespace {

constexpr const char kEggs[] = "rawproduct-01";
constexpr int kEggsInBarn = 2;

}  // namespace

NPCRequestSheet* NPCRequestSheet::create() { return eng::createAutoreleased<NPCRequestSheet>(); }

bool NPCRequestSheet::init() {
    if (!eng::Scene::init()) return false;
    eng::Node* farm = gallery::buildDemoFarm();
    if (!farm) return false;
    // The visitors' home in the middle of the window, behind the menu.
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // The farm is shifted so that its point (5120, 3560) falls on the window's centre: in a 1280
    // by 720 window the position becomes (-4480, -3200).
    farm->setPosition(eng::Vec2(visible.width / 2, visible.height / 2) - eng::Vec2(5120, 3560));
    addChild(farm);
    rapidjson::Document requests;
    requests.Parse(R"({"gallery": {"request_id": "gallery-1", "quantity": "3", "price": "60",
        "item_id": "rawproduct-01", "character_model_id": "npc_b", "world_id": "gallery"}})");
    RequestManager::getInstance()->setData(requests);
    StorageDataManager* storage = StorageDataManager::getInstance();
    // The call adds a difference instead of setting an amount: with 5 eggs stored it adds -3, with
    // none it adds 2.
    storage->addItemQtyByID(kEggs, kEggsInBarn - storage->getItemQtyByID(kEggs));
    return true;
}

void NPCRequestSheet::onEnterTransitionDidFinish() {
    eng::Scene::onEnterTransitionDidFinish();
    NPCRequestMenu::tryOpen(NPCRequestMenu::PENNY);
}
