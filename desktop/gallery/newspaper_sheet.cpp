/*
 * Loads a fixed set of adverts, then poses the newspaper popup in the middle of a page turn. init
 * fills the shared AdvertisementManager before any popup exists, and update counts frames to pick
 * the moment for openHalfTurned. That method opens the paper and sets page angles directly, so the
 * picture does not depend on how far a turn has run.
 */
#include "desktop/gallery/newspaper_sheet.h"

#include <rapidjson/document.h>

#include <string>

#include "engine/render/layer_color.h"
#include "game/data/orders/advertisement_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/newspaper_page.h"
#include "game/ui/trade/newspaper_popup_menu.h"

namespace {

constexpr eng::Color4B kGround(110, 170, 80, 255);

// Nine sales of other farms, the second one already visited from the paper.
constexpr const char kAdverts[] = R"({"data":[
 {"market_transition_id":"a1","quantity":10,"price":36,"item_id":"crop-01","seller_user_id":"u2",
  "seller":{"name":"Second Farm","user_level":7}},
 {"market_transition_id":"a2","quantity":5,"price":120,"item_id":"crop-02","seller_user_id":"u3",
  "seller":{"name":"Willow Creek","user_level":12}},
 {"market_transition_id":"a3","quantity":3,"price":45,"item_id":"crop-03","seller_user_id":"u4",
  "seller":{"name":"Green Acres","user_level":9}},
 {"market_transition_id":"a4","quantity":8,"price":60,"item_id":"crop-04","seller_user_id":"u5",
  "seller":{"name":"Hilltop","user_level":15}},
 {"market_transition_id":"a5","quantity":2,"price":18,"item_id":"crop-01","seller_user_id":"u6",
  "seller":{"name":"Maple Farm","user_level":8}},
 {"market_transition_id":"a6","quantity":6,"price":90,"item_id":"crop-02","seller_user_id":"u7",
  "seller":{"name":"Riverside","user_level":21}},
 {"market_transition_id":"a7","quantity":4,"price":30,"item_id":"crop-03","seller_user_id":"u8",
  "seller":{"name":"Oak Valley","user_level":11}},
 {"market_transition_id":"a8","quantity":9,"price":75,"item_id":"crop-04","seller_user_id":"u9",
  "seller":{"name":"Sunny Side","user_level":10}},
 {"market_transition_id":"a9","quantity":1,"price":12,"item_id":"crop-01","seller_user_id":"u10",
  "seller":{"name":"Cedar Ranch","user_level":7}}]})";

}  // namespace

bool NewspaperSheet::init() {
    if (!eng::Scene::init()) return false;
    addChild(eng::LayerColor::create(kGround, 1280, 720));
    rapidjson::Document adverts;
    adverts.Parse(kAdverts);
    AdvertisementManager::getInstance()->setData(adverts);
    AdvertisementManager::getInstance()->convertData();
    // Index 1 is the second sale, so the list must hold at least two orders by now: setData and
    // convertData have to come first.
    AdvertisementManager::getInstance()->getSaleOrders()[1]->visited = true;
    scheduleUpdate();
    return true;
}

// _frame is 0 in the first call, which only counts; the second call finds 1 and opens the paper,
// and later calls find larger numbers, so it opens once.
void NewspaperSheet::update(float) {
    // The paper opens into the running scene, which this is from frame 1.
    if (_frame == 1) openHalfTurned();
    ++_frame;
}

void NewspaperSheet::openHalfTurned() {
    NewspaperPopupMenu::tryOpen(false);
    NewspaperPopupMenu* paper = findPopup<NewspaperPopupMenu>();
    // Both a cover and a page beneath it are needed for the pose; with fewer than two right pages
    // the paper is left as it opened.
    if (!paper || paper->getRightPages().size() < 2) return;
    // The cover turned and the next left page settled, as after a turn.
    paper->getRightPages().back()->flipDegree(NewspaperPage::kTurnedDegrees);
    paper->switchPage(true);
    NewspaperPage* left = paper->getLeftPages().front();
    // Running actions are stopped before the angle is set, or one still turning this page could
    // overwrite the 0 degrees on a later frame.
    left->stopAllActions();
    left->flipDegree(0.0f);
    // The index is read after switchPage, so it is the right page current after the switch that
    // stands at 45 degrees.
    paper->getRightPages()[static_cast<size_t>(paper->getRightIndex())]->flipDegree(45.0f);
}
