/*
 * Gives the newspaper tests a scene, a made-up advert list and finger gestures. A test queues a
 * list with advertsArrive and then calls openPaper, since the paper takes the list over as it
 * fills. dragPage leaves the finger down, and the point it returns is meant for the release that
 * ends the gesture.
 */
#include "tests/game/ui/trade/newspaper_fixture.h"

#include <rapidjson/document.h>

#include "game/data/orders/advertisement_manager.h"
#include "game/services/scene_port.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/newspaper_page.h"
#include "game/ui/trade/newspaper_popup_menu.h"

namespace farmtest {

void NewspaperTest::SetUp() {
    UiSceneTest::SetUp();
    scenePort().loadOtherWorld = [this](const std::string& userId) { visits.push_back(userId); };
}

// The hook captures this fixture and must go with it. The advert manager is a singleton that
// outlives the test, so an empty answer is set and converted at once, leaving no adverts for the
// next test.
void NewspaperTest::TearDown() {
    scenePort().loadOtherWorld = nullptr;
    advertsArrive(0);
    AdvertisementManager::getInstance()->convertData();
    UiSceneTest::TearDown();
}

// The values grow with i so that adverts can be told apart: the second has quantity 2, price 20,
// seller "seller-2" named "Farm 2" and user level 8. A count of 0 gives a valid answer with an
// empty list.
void NewspaperTest::advertsArrive(int count, const std::string& itemId) {
    std::string json = "{\"data\":[";
    for (int i = 1; i <= count; ++i) {
        const std::string n = std::to_string(i);
        if (i > 1) json += ",";
        json += "{\"market_transition_id\":\"advert-" + n + "\",\"quantity\":" + n +
                ",\"price\":" + std::to_string(10 * i) + ",\"item_id\":\"" + itemId +
                "\",\"seller_user_id\":\"seller-" + n + "\",\"seller\":{\"name\":\"Farm " + n +
                "\",\"user_level\":" + std::to_string(6 + i) + "}}";
    }
    json += "]}";
    rapidjson::Document answer;
    answer.Parse(json.c_str());
    AdvertisementManager::getInstance()->setData(answer);
}

NewspaperPopupMenu* NewspaperTest::openPaper() {
    NewspaperPopupMenu::tryOpen(false);
    frame();
    return findPopup<NewspaperPopupMenu>();
}

eng::Vec2 NewspaperTest::middleOf(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

// Measured between two converted points, so any scaling of the page's parents is included.
float NewspaperTest::worldWidthOf(const NewspaperPage* page) {
    const float w = page->getPageWidth();
    return page->convertToWorldSpace(eng::Vec2(w, 0)).x - page->convertToWorldSpace(eng::Vec2()).x;
}

eng::Vec2 NewspaperTest::dragPage(const NewspaperPage* page, float fraction) {
    // Near the outer edge, where the adverts leave the page's margin free.
    const eng::Size& size = page->getContentSize();
    const eng::Vec2 from = page->convertToWorldSpace(
        eng::Vec2(page->isLeftPage() ? size.width * 0.03f : size.width * 0.97f, size.height / 2));
    // A right page is dragged left and a left page right. With a world width of 400 and a fraction
    // of 0.5, a right page gets a dx of -200.
    const float dx = (page->isLeftPage() ? 1.0f : -1.0f) * fraction * worldWidthOf(page);
    press(from);
    const eng::Vec2 to(from.x + dx, from.y);
    // The finger moves in two steps, through the halfway point, before it rests at the end point.
    drag(eng::Vec2(from.x + dx / 2, from.y));
    drag(to);
    return to;
}

}  // namespace farmtest
