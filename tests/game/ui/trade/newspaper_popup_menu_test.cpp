/*
 * Opens the newspaper with chosen advert lists and checks how it spreads them over its pages,
 * shows a sale, reopens and reacts to a tap on an advert. Adverts are addressed by slot, counted
 * from 0 in reading order from page 2 on, and a visible slot points to a sale order owned by the
 * advert manager. Closing hides the paper, and the next opening fills the same object again, from
 * a new list if one has arrived. A paper opened for the first time stays shut, whereas a reopened
 * one turns its cover by itself, so tests that need page 2 close and reopen first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/orders/advertisement_manager.h"
#include "game/data/static/game_globals.h"
#include "game/services/language_manager.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/trade/advert.h"
#include "game/ui/trade/advert_photo.h"
#include "game/ui/trade/newspaper_page.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "tests/game/ui/trade/newspaper_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

// The page an advert is printed on, by its number.
std::string pageNumberOf(const Advert* advert) {
    // Climbs from the advert to the nearest page above it. An advert outside a page, or on one
    // without a number text, gives an empty string.
    for (eng::Node* node = advert->getParent(); node; node = node->getParent()) {
        if (auto* page = dynamic_cast<NewspaperPage*>(node)) {
            return page->getPageNumberText() ? page->getPageNumberText()->getString() : "";
        }
    }
    return "";
}

class NewspaperPopupMenuTest : public NewspaperTest {
protected:
    void TearDown() override {
        // The set is a global that a test may have switched to the pad; later tests count on the
        // phone.
        _padPhone = "phone";
        NewspaperTest::TearDown();
    }
    // Lets a reopened paper's cover turn and page 2 settle.
    static void coverTurnsOpen() { seconds(2.2f); }
    // Taps where the slot lies on screen, so its page must be open and on top.
    void tapAdvert(int slot) {
        NewspaperPopupMenu* paper = findPopup<NewspaperPopupMenu>();
        ASSERT_NE(paper, nullptr);
        tap(middleOf(paper->getAdvert(slot)));
    }
};

TEST_F(NewspaperPopupMenuTest, EachSetPrintsItsPagesAndFillsTheSlotsInReadingOrder) {
    // The slot counts follow from the pages without the cover: the pad has 5 left and 4 right
    // pages with 6 adverts, 54 in all, the phone 15 and 14 with 2, 58 in all.
    struct Case {
        const char* set;
        int adverts;
        size_t leftPages;
        size_t rightPages;  // with the cover
        int slots;
        const char* deepestRight;
        const char* lastShownPage;
    };
    const Case cases[] = {
        // Seven on the pad: six on page 2, one on page 3.
        {"pad", 7, 5, 5, 54, "-9-", "-3-"},
        // More than the phone's 58 slots: the rest are not shown.
        {"phone", 60, 15, 15, 58, "-29-", "-30-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Must be set before the paper is opened, because the pages are built for the current set.
        _padPhone = c.set;
        advertsArrive(c.adverts);
        NewspaperPopupMenu* paper = openPaper();
        ASSERT_NE(paper, nullptr);
        ASSERT_EQ(paper->getLeftPages().size(), c.leftPages);
        ASSERT_EQ(paper->getRightPages().size(), c.rightPages);
        EXPECT_EQ(paper->getLeftPages().front()->getPageNumberText()->getString(), "-2-");
        EXPECT_EQ(paper->getRightPages().front()->getPageNumberText()->getString(), c.deepestRight);
        EXPECT_FALSE(paper->getRightPages().back()->getPageNumberText()->isVisible())
            << "the cover has no number";
        EXPECT_EQ(paper->getLeftIndex(), -1);
        EXPECT_EQ(paper->getRightIndex(), static_cast<int>(c.rightPages) - 1);
        EXPECT_EQ(paper->getRightPages().back()->getCurrentDegree(), 0.0f) << "a new paper is shut";
        ASSERT_EQ(paper->getAdvertCount(), c.slots);

        const int perPage = NewspaperPopupMenu::pageLayoutOf(c.set).advertsPerPage;
        const auto& orders = AdvertisementManager::getInstance()->getSaleOrders();
        for (int slot = 0; slot < c.slots; ++slot) {
            Advert* advert = paper->getAdvert(slot);
            ASSERT_NE(advert, nullptr) << slot;
            // On the pad slot 6 gives 2 + 6 / 6 = 3, the first advert of page 3.
            EXPECT_EQ(pageNumberOf(advert), "-" + std::to_string(2 + slot / perPage) + "-");
            const bool shown = slot < c.adverts;
            EXPECT_EQ(advert->isVisible(), shown) << slot;
            // The pointers are compared, so a slot must refer to the manager's own order; a slot
            // beyond the list must hold null.
            EXPECT_EQ(advert->getSaleOrder(), shown ? orders[slot].get() : nullptr) << slot;
        }
        // For the phone the smaller of 60 and 58, less one, is slot 57, and 2 + 57 / 2 = 30 in
        // whole numbers.
        EXPECT_EQ(pageNumberOf(paper->getAdvert(std::min(c.adverts, c.slots) - 1)),
                  c.lastShownPage);
        // Closing would keep the paper with the pages of this set, so it is removed for the next
        // case to build a new one.
        paper->removeFromParent();
        frame();
    }
}

TEST_F(NewspaperPopupMenuTest, AnAdvertShowsTheSaleAndItsSeller) {
    advertsArrive(2, "crop-01");
    NewspaperPopupMenu* paper = openPaper();
    ASSERT_NE(paper, nullptr);
    // Slot 1 holds the second advert, which the fixture gives a price of 20, a quantity of 2 and a
    // seller of level 8.
    Advert* advert = paper->getAdvert(1);
    EXPECT_EQ(advert->getCoinText()->getString(), "20");
    EXPECT_EQ(advert->getQuantityText()->getString(), "x2");
    EXPECT_EQ(advert->getNameText()->getString(), "Farm 2");
    EXPECT_EQ(advert->getItemText()->getString(),
              LanguageManager::getInstance()->getStringForKey("uiObject.crop-01.name"));
    EXPECT_EQ(advert->getAdvertPhoto()->getLevelText()->getString(), "8");
    EXPECT_EQ(advert->getProductItem()->getTextureFile(), "product/crop-01.png");
    EXPECT_FALSE(advert->getGrayCover()->isVisible());
}

// Another player's item id names a picture only when it has the id shape;
// a slot left empty by a shorter list holds no order the manager freed.
TEST_F(NewspaperPopupMenuTest, HiddenSlotsKeepNoOrderAndOddItemIdsLoadNoPicture) {
    advertsArrive(3);
    NewspaperPopupMenu* paper = openPaper();
    ASSERT_NE(paper, nullptr);
    // The first opening filled three slots. The reopening has one advert, so slots 1 and 2 must
    // let go of their old orders.
    paper->close();
    // Created before the odd id arrives, so that a message from taking over the list or from
    // filling the slot is caught.
    LogCapture logs;
    advertsArrive(1, "../../settings");
    NewspaperPopupMenu::tryOpen(false);
    frame();
    EXPECT_TRUE(paper->isVisible());
    EXPECT_TRUE(paper->getAdvert(0)->isVisible());
    // The id comes from outside and must not become part of a file path as it is. The advert
    // itself is still shown, and the id appears in the log.
    EXPECT_NE(paper->getAdvert(0)->getProductItem()->getTextureFile(),
              "product/../../settings.png");
    EXPECT_TRUE(logs.contains("../../settings"));
    for (int slot : {1, 2}) {
        EXPECT_FALSE(paper->getAdvert(slot)->isVisible());
        EXPECT_EQ(paper->getAdvert(slot)->getSaleOrder(), nullptr);
    }
}

TEST_F(NewspaperPopupMenuTest, ReopeningRefillsThePaperAndTurnsTheCoverOpenByItself) {
    advertsArrive(2);
    NewspaperPopupMenu* paper = openPaper();
    ASSERT_NE(paper, nullptr);
    ASSERT_TRUE(tapMenuChild("NewspaperPopupMenu/popup_bg/button_close"));
    frame();
    ASSERT_EQ(findPopup<NewspaperPopupMenu>(), paper) << "closing hides it";
    EXPECT_FALSE(paper->isVisible());

    advertsArrive(3);
    NewspaperPopupMenu::tryOpen(false);
    frame();
    EXPECT_TRUE(paper->isVisible());
    EXPECT_TRUE(paper->getAdvert(2)->isVisible());
    NewspaperPage* cover = paper->getRightPages().back();
    // No finger is involved here: the reopening itself starts the turn.
    EXPECT_GT(cover->getNumberOfRunningActionsByTag(NewspaperPage::FLIP_TO_90), 0u);
    coverTurnsOpen();
    EXPECT_EQ(paper->getLeftIndex(), 0);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_TRUE(paper->getLeftPages().front()->isVisible());
    EXPECT_FLOAT_EQ(paper->getLeftPages().front()->getCurrentDegree(), 0.0f);

    // The next reopening starts again from the shut cover.
    paper->close();
    NewspaperPopupMenu::tryOpen(false);
    // No frame has run since tryOpen, so the pages are put back within the call and the old spread
    // is not seen first.
    EXPECT_EQ(paper->getLeftIndex(), -1);
    EXPECT_FALSE(paper->getLeftPages().front()->isVisible());
    EXPECT_TRUE(cover->isVisible());
}

TEST_F(NewspaperPopupMenuTest, TappingAnAdvertVisitsTheSellerAndGreysItInLaterOpenings) {
    advertsArrive(2);
    NewspaperPopupMenu* paper = openPaper();
    ASSERT_NE(paper, nullptr);
    // The close and second opening are needed to make the cover turn by itself and bring page 2,
    // with slots 0 and 1, into view.
    paper->close();
    NewspaperPopupMenu::tryOpen(false);
    coverTurnsOpen();

    tapAdvert(1);
    frame();
    EXPECT_EQ(visits, std::vector<std::string>{"seller-2"});
    EXPECT_FALSE(paper->isVisible()) << "the visit closes the paper";
    // The mark is kept on the sale order, not on the advert's view, so it survives the closing of
    // the paper.
    EXPECT_TRUE(AdvertisementManager::getInstance()->getSaleOrders()[1]->visited);

    // No new list has arrived in between, so the slots are filled from the same orders and the
    // mark shows as a grey cover on slot 1 alone.
    NewspaperPopupMenu::tryOpen(false);
    EXPECT_TRUE(paper->getAdvert(1)->getGrayCover()->isVisible());
    EXPECT_FALSE(paper->getAdvert(0)->getGrayCover()->isVisible());

    // A new poll brings new orders: nothing is marked on them.
    paper->close();
    // The new list has the same ids and sellers, yet its orders are new objects, so the mark does
    // not carry over.
    advertsArrive(2);
    NewspaperPopupMenu::tryOpen(false);
    EXPECT_FALSE(paper->getAdvert(1)->getGrayCover()->isVisible());
}

}  // namespace
}  // namespace farmtest
