/*
 * Plays the menu of an animal pen as a player does: a box is pressed, dragged over the animals and
 * let go, and the feed or the collector acts on those it passes. RanchMenuTest sets up a cow pen,
 * reads the boxes' state and makes the stroke. Results are read from the stock, the animals'
 * states and the written "produce" actions, while the boxes' grey icons tell whether there is
 * anything to feed or collect. The pen must exist before the menu helpers are called, since they
 * reach the menu through it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/objects/ranch.h"
#include "game/objects/ranch_animal.h"
#include "game/objects/ranch_animal_state.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/farm/ranch_on_click_menu.h"
#include "tests/game/net/written_actions.h"
#include "tests/game/objects/ranch_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

using eng::Vec2;
using eng::ui::Widget;

class RanchMenuTest : public RanchTest {
protected:
    // A cow pen with hungry cows, its menu open.
    std::vector<RanchAnimal*> penWithHungry(int cows) {
        // The cows are added before the menu opens, so its icons start out with hungry animals to
        // feed.
        ranch = pen<CowRanch>();
        std::vector<RanchAnimal*> animals;
        for (int i = 0; i < cows; ++i) animals.push_back(addAnimal(ranch));
        ranch->callOnClickMenu();
        return animals;
    }
    // Asked from the pen on each call, so a menu that has closed is seen as null; ranch must be
    // set before this is called.
    RanchOnClickMenu* menu() const { return ranch->getSubMenu(); }
    Widget* boxOf(const char* name) const {
        return menu() ? menu()->getChildByName<Widget*>(name) : nullptr;
    }
    // True when the box's icon is in colour. The call also checks that the drop hint is visible
    // exactly when the icon is, so each use tests the pair; a missing icon or hint fails the test
    // and counts as not usable.
    bool usable(const char* name) const {
        Widget* box = boxOf(name);
        auto* icon = box ? box->getChildByName<Widget*>("product_icon") : nullptr;
        eng::Node* drop = box ? box->getChildByName("drop") : nullptr;
        EXPECT_TRUE(icon && drop) << name;
        if (!icon || !drop) return false;
        EXPECT_EQ(drop->isVisible(), !icon->isGrey()) << name << ": the hint goes with the icon";
        return !icon->isGrey();
    }
    // Empty when the menu, the box or its badge is missing, which no expected stock matches.
    std::string feedText() const {
        Widget* box = boxOf(RanchOnClickMenu::kFeedBoxName);
        Widget* badge = box ? box->getChildByName<Widget*>("qty_background") : nullptr;
        auto* qty = badge ? badge->getChildByName<eng::ui::Text*>("qty") : nullptr;
        return qty ? qty->getString() : "";
    }
    // One stroke of the box over the animals, the finger resting on each.
    void stroke(const char* box, const std::vector<RanchAnimal*>& over) {
        // A failed ASSERT leaves only this helper; the test that called it goes on with its own
        // checks.
        ASSERT_TRUE(pressMenuChild(std::string("ProductionMenu/") + box));
        for (RanchAnimal* animal : over) {
            drag(pointOnAnimal(animal));
            // The second move stays on the same animal, so one that is fed again for each move
            // would show up as an extra "produce" action and a lower stock.
            drag(pointOnAnimal(animal) + Vec2(1, 1));
        }
        // The finger lifts over the last animal, so the list must not be empty.
        release(pointOnAnimal(over.back()));
        seconds(1.0f / 60);
    }
    // Counts over the whole test so far, not since the last call: a second stroke that feeds
    // nobody leaves the number as it was.
    int produced() const {
        int n = 0;
        for (const WrittenAction& action : writtenActions(newActions()))
            n += action.type == "produce";
        return n;
    }
    static eng::Node* offer() { return scene()->getChildByName(NotEnoughResMenu::kNodeName); }

    CowRanch* ranch = nullptr;
};

TEST_F(RanchMenuTest, TheIconsShowTheFeedItsStockAndTheCollectorGreyWhileNothingIsReady) {
    penWithHungry(1);
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(usable(RanchOnClickMenu::kFeedBoxName));
    EXPECT_FALSE(usable(RanchOnClickMenu::kCollectorBoxName));
    // The stock the fixture starts with; three feedings later it is 2.
    EXPECT_EQ(feedText(), "5");
    EXPECT_FALSE(
        boxOf(RanchOnClickMenu::kCollectorBoxName)->getChildByName("qty_background")->isVisible());
}

// Three hungry cows in one stroke: each eats one feed, once, however long
// the finger stays on it.
TEST_F(RanchMenuTest, OneStrokeOverThreeHungryAnimalsFeedsEachOnce) {
    const std::vector<RanchAnimal*> cows = penWithHungry(3);
    stroke(RanchOnClickMenu::kFeedBoxName, cows);
    for (RanchAnimal* cow : cows) {
        EXPECT_TRUE(isIn(cow, RanchAnimalState::Eat));
        EXPECT_NE(cow->getProducerInfo()->getProductionData(), nullptr);
    }
    EXPECT_EQ(storage.getItemQtyByID("feed-02"), 2);
    EXPECT_EQ(feedText(), "2");
    EXPECT_EQ(produced(), 3);
    EXPECT_EQ(offer(), nullptr);
    ASSERT_NE(menu(), nullptr) << "feeding keeps the menu open";
    // Two feeds are still in stock, so grey here means no animal to feed, not an empty store.
    EXPECT_FALSE(usable(RanchOnClickMenu::kFeedBoxName)) << "nobody is hungry any more";

    // A grey feed does not move and feeds nothing.
    const Vec2 rest = boxOf(RanchOnClickMenu::kFeedBoxName)->getPosition();
    ASSERT_TRUE(pressMenuChild("ProductionMenu/feed_box"));
    drag(pointOnAnimal(cows[0]));
    // Read while the finger is still down, so a box that followed it would be caught before the
    // release could put it back.
    EXPECT_EQ(boxOf(RanchOnClickMenu::kFeedBoxName)->getPosition(), rest);
    release(pointOnAnimal(cows[0]));
    EXPECT_EQ(storage.getItemQtyByID("feed-02"), 2);
}

// The last feed used up during a stroke stops it there without an offer;
// the next stroke, begun without feed, offers it over the first hungry
// animal and nothing else while the offer shows.
TEST_F(RanchMenuTest, TheLastFeedEndsTheStrokeAndTheNextStrokeOffersMore) {
    const std::vector<RanchAnimal*> cows = penWithHungry(3);
    storage.setItemQtyByID("feed-02", 1);
    // The stock was changed behind the open menu, which was filled while it held 5, so the menu
    // has to load its numbers again.
    menu()->loadDataToNode();
    stroke(RanchOnClickMenu::kFeedBoxName, cows);
    EXPECT_EQ(produced(), 1);
    EXPECT_EQ(offer(), nullptr);
    // One cow of three ate the last feed, which leaves two hungry and the store at 0.
    int hungry = 0;
    for (RanchAnimal* cow : cows) hungry += cow->getIsStarve() ? 1 : 0;
    EXPECT_EQ(hungry, 2);

    std::vector<RanchAnimal*> left;
    for (RanchAnimal* cow : cows) {
        if (cow->getIsStarve()) left.push_back(cow);
    }
    // Begun at a stock of 0, this stroke passes both hungry cows, yet the offer names the first as
    // its target and asks for one feed, not two.
    stroke(RanchOnClickMenu::kFeedBoxName, left);
    auto* shown = dynamic_cast<NotEnoughResMenu*>(offer());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getProductID(), "feed-02");
    EXPECT_EQ(shown->getActionTarget(), left.front());
    ASSERT_EQ(shown->getMissingItemList().size(), 1u);
    EXPECT_EQ(shown->getMissingItemList().front().quantity, 1);
    // Still the one action from the first stroke.
    EXPECT_EQ(produced(), 1);
    EXPECT_TRUE(left.back()->getIsStarve());
}

TEST_F(RanchMenuTest, AnEatingAnimalIsPassedWithoutSpendingFeed) {
    const std::vector<RanchAnimal*> cows = penWithHungry(1);
    ASSERT_TRUE(feed(ranch, cows[0]));
    // Taken after the fixture's own feeding, so it already lacks that feed, and the one "produce"
    // action counted below comes from there as well.
    const int stock = storage.getItemQtyByID("feed-02");
    // Called directly, without a gesture; 0 means no animal was fed at this point.
    EXPECT_EQ(menu()->feedAt(pointOnAnimal(cows[0])), 0);
    EXPECT_EQ(storage.getItemQtyByID("feed-02"), stock);
    EXPECT_EQ(produced(), 1);
    EXPECT_EQ(offer(), nullptr);
}

// Over a finished animal and a working one: only the finished one is
// collected, and the feed wakes up for the animal that is now hungry.
TEST_F(RanchMenuTest, TheCollectorCollectsOnlyTheFinishedAndWakesTheFeed) {
    // Built by hand instead of with penWithHungry(), because the menu has to open after both cows
    // are fed and one of them has finished.
    ranch = pen<CowRanch>();
    RanchAnimal* finished = addAnimal(ranch);
    RanchAnimal* working = addAnimal(ranch);
    ASSERT_TRUE(feed(ranch, finished));
    ASSERT_TRUE(feed(ranch, working));
    makeDue(finished);
    // Being due is not enough; the animal needs some running time to reach its finished state,
    // which the next line makes sure of.
    seconds(3.0f);
    ASSERT_TRUE(finished->getIsFinish());
    ranch->callOnClickMenu();
    ASSERT_NE(menu(), nullptr);
    EXPECT_TRUE(usable(RanchOnClickMenu::kCollectorBoxName));
    EXPECT_FALSE(usable(RanchOnClickMenu::kFeedBoxName));

    // The working cow comes first, so the stroke must pass over it and still collect from the one
    // behind.
    stroke(RanchOnClickMenu::kCollectorBoxName, {working, finished});
    seconds(3.0f);
    EXPECT_EQ(storage.getItemQtyByID("rawproduct-02"), 1);
    EXPECT_NE(working->getProducerInfo()->getProductionData(), nullptr);
    // The collected cow is hungry again, which brings the feed's colour back, and with nothing
    // else finished the collector turns grey.
    EXPECT_TRUE(usable(RanchOnClickMenu::kFeedBoxName));
    EXPECT_FALSE(usable(RanchOnClickMenu::kCollectorBoxName));
}

}  // namespace
}  // namespace farmtest
