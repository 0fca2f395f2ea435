/*
 * Opens the tutorial movie popup in a stepped scene and checks what it shows, when its confirm
 * button appears and which tutorial hears "watched" after a tap on it. The fixture replaces two
 * hooks shared by the whole process, the skeleton lookup and the message port, and undoes both
 * when a test ends. A test goes through open(), lets frames or seconds pass and then reads the
 * popup found in the scene or the messages in `sent`. No tutorial runs here: the port's messages
 * end in that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/skeleton_data.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "game/data/static/game_globals.h"
#include "game/services/language_manager.h"
#include "game/services/tutorial_port.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/ui/base/popup_opening.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

// The movie popup in a running scene. Every movie's skeleton is the door
// skeleton with its one-second "open" renamed to the harvest movie's
// animation, so only content 0 finds its animation; the messages the
// popup sends are kept.
class TutorialMenuTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        movie = readEdited("\"open\": {", "\"tutorial-001\": {");
        // Every name gets the same skeleton. The popup receives a plain pointer into `movie`, so
        // the fixture has to keep it for as long as a popup may play it.
        TutorialMenu::setSkeletonLookup([this](const std::string&) { return movie.get(); });
        // Saved before the port is overwritten, since the port is shared and later tests need the
        // old receiver back.
        _savedPort = tutorialPort().sendMessageToListener;
        tutorialPort().sendMessageToListener = [this](const std::string& key,
                                                      const std::string& message) {
            sent.emplace_back(key, message);
        };
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they are taken out before the scene goes and before
        // the fixture itself is destroyed.
        tutorialPort().sendMessageToListener = _savedPort;
        TutorialMenu::setSkeletonLookup({});
        UiSceneTest::TearDown();
    }

    // Takes a plain number so that tests can pass contents outside the enum, such as 42. One frame
    // is run before the search, and the popup found is the one in the scene, whether new or
    // reused.
    TutorialMenu* open(const std::string& key, int content) {
        TutorialMenu::tryOpen(key, static_cast<TutorialMenu::TutorialContent>(content));
        frames(1);
        return findPopup<TutorialMenu>();
    }
    int copiesShown() const {
        int copies = 0;
        // The comparison adds 1 for each direct child of the scene with the popup's name, so 1
        // means that a reopen made no second copy.
        for (eng::Node* child : scene->getChildren()) copies += child->getName() == "TutorialMenu";
        return copies;
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        // The middle is worked out in the node's own space and then converted, so the node's
        // position and scale are taken into account: a size of 200 by 100 gives the local point
        // (100, 50).
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    static bool confirmShown(TutorialMenu* menu) {
        // A missing button counts as not shown, so a test fails on its check instead of on a null
        // pointer.
        return menu->getConfirmButton() && menu->getConfirmButton()->isVisible();
    }

    std::unique_ptr<eng::SkeletonData> movie;
    std::vector<std::pair<std::string, std::string>> sent;

private:
    decltype(TutorialPort::sendMessageToListener) _savedPort{"saved"};
};

TEST(TutorialMenuContentsTest, EachContentReportsToItsTutorial) {
    const std::vector<std::string> expected = {"farmslot_harvest_tutorial",
                                               "farmslot_seed_tutorial",
                                               "farmslot_multiply_tutorial",
                                               "ranch_buyanimal_tutorial",
                                               "ranch_feed_tutorial",
                                               "ranch_collect_tutorial",
                                               "machine_addproduction_tutorial",
                                               "markhelp_tutorial",
                                               "markhelp_tutorial",
                                               "markhelp_construction_tutorial",
                                               "markhelp_production_tutorial"};
    // The place in the list is the content's number; 7 and 8 are two contents that report to the
    // same tutorial.
    for (int content = 0; content < static_cast<int>(expected.size()); ++content)
        EXPECT_EQ(TutorialMenu::watchedKeyOf(content), expected[content]) << content;
    // Just outside both ends of the table, -1 and 11, the answer is an empty key and not the
    // nearest entry.
    EXPECT_EQ(TutorialMenu::watchedKeyOf(-1), "");
    EXPECT_EQ(TutorialMenu::watchedKeyOf(11), "");
}

TEST_F(TutorialMenuTest, AMovieShowsTheConfirmButtonAfterOneRun) {
    TutorialMenu* menu = open("farmslot_harvest_tutorial", TutorialMenu::MOVIE_HARVEST);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getMenuPanel(), nullptr);
    EXPECT_NE(menu->getMenuPanel()->getChildByName(TutorialMenu::kSkinName), nullptr);
    EXPECT_EQ(menu->getTitleText()->getString(),
              LanguageManager::getInstance()->getStringForKey("tutorial.farm.movie.harvest"));
    EXPECT_FALSE(confirmShown(menu));
    // The animation lasts one second. The button is still hidden after 0.9 s and is there after
    // 1.1 s, so it waits for one full run.
    seconds(0.9f);
    EXPECT_FALSE(confirmShown(menu));
    seconds(0.2f);
    EXPECT_TRUE(confirmShown(menu));
}

// Nothing to wait for: the picture, a movie whose skeleton or animation is
// missing, a content outside the table. The button shows at once, or the
// player could never leave the popup.
TEST_F(TutorialMenuTest, WithNothingToPlayTheConfirmButtonShowsAtOnce) {
    struct Case {
        const char* name;
        int content;
        bool skeletons;
    };
    const Case cases[] = {
        {"the picture", TutorialMenu::PICTURE_MULTIPLY, true},
        {"no such animation", TutorialMenu::MOVIE_FEED, true},
        {"no skeleton", TutorialMenu::MOVIE_HARVEST, false},
        {"no such content", 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.skeletons)
            TutorialMenu::setSkeletonLookup(
                [](const std::string&) { return static_cast<eng::SkeletonData*>(nullptr); });
        TutorialMenu* menu = open("farmslot_harvest_tutorial", c.content);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(confirmShown(menu));
        // A popup left open would be reused by the next row, which would then test a change of
        // content and not a first opening.
        menu->removeFromParent();
        frames(1);
    }
}

TEST_F(TutorialMenuTest, AReopenSwapsTheContentInPlace) {
    TutorialMenu* menu = open("farmslot_harvest_tutorial", TutorialMenu::MOVIE_HARVEST);
    ASSERT_NE(menu, nullptr);
    // The same pointer comes back, so the open popup was filled again and not replaced.
    EXPECT_EQ(open("ranch_collect_tutorial", TutorialMenu::PICTURE_MULTIPLY), menu);
    EXPECT_EQ(copiesShown(), 1);
    EXPECT_EQ(menu->getCurTutorial(), TutorialMenu::PICTURE_MULTIPLY);
    EXPECT_EQ(menu->getEventListenerName(), "ranch_collect_tutorial");
    EXPECT_EQ(menu->getTitleText()->getString(),
              LanguageManager::getInstance()->getStringForKey("tutorial.farm.movie.multiply"));
    int skins = 0;
    for (eng::Node* child : menu->getMenuPanel()->getChildren())
        skins += child->getName() == TutorialMenu::kSkinName;
    // A picture may or may not use a child of this name; two would mean that the earlier movie was
    // left under the new content.
    EXPECT_LE(skins, 1);
    EXPECT_TRUE(confirmShown(menu));
    // Back to a movie: the earlier movie's pending show must not fire early.
    open("farmslot_harvest_tutorial", TutorialMenu::MOVIE_HARVEST);
    EXPECT_FALSE(confirmShown(menu));
}

TEST_F(TutorialMenuTest, ConfirmingSendsWatchedToTheContentsTutorialAndCloses) {
    struct Case {
        int content;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    const Case cases[] = {
        // The key given to the opener does not choose the receiver.
        {TutorialMenu::MOVIE_CONSTRUCTION_HELP, {{"markhelp_construction_tutorial", "watched"}}},
        {TutorialMenu::PICTURE_MULTIPLY, {{"farmslot_multiply_tutorial", "watched"}}},
        {42, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        sent.clear();
        TutorialMenu* menu = open("some_other_tutorial", c.content);
        ASSERT_NE(menu, nullptr);
        // Longer than the one-second movie, so the button is there in each row, whether the
        // content plays or shows it at once.
        seconds(1.1f);
        ASSERT_TRUE(confirmShown(menu));
        // A touch outside is taken and closes nothing.
        tap({20, 20});
        frames(1);
        EXPECT_EQ(copiesShown(), 1);
        tap(centreOf(menu->getConfirmButton()));
        frames(1);
        // The content outside the table has no tutorial to report to: the list stays empty, yet
        // the popup closes like the others.
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(copiesShown(), 0);
    }
}

// Every child the popup looks up is in both layout sets.
TEST_F(TutorialMenuTest, BothLayoutSetsHoldEveryChildTheCodeLooksUp) {
    for (const char* set : {"pad", "phone"}) {
        SCOPED_TRACE(set);
        // Chosen before the popup opens, because the layout is picked while it is being built.
        _padPhone = set;
        LogCapture log;
        TutorialMenu* menu = open("farmslot_harvest_tutorial", TutorialMenu::MOVIE_HARVEST);
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(menu->getChildByName("screen_size"), nullptr);
        EXPECT_NE(menu->getMenuPanel(), nullptr);
        EXPECT_NE(menu->getConfirmButton(), nullptr);
        EXPECT_NE(menu->getTitleText(), nullptr);
        EXPECT_FALSE(log.contains("is null"));
        // Closed between the sets, so that the second pass builds the popup from its own layout
        // and does not get the first one back.
        menu->removeFromParent();
        frames(1);
    }
}

}  // namespace
}  // namespace farmtest
