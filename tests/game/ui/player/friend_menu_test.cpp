/*
 * Drives the friends bar with simulated taps in a test scene and checks what it lists, when it
 * closes and which farm it asks for. The fixture replaces the scene port's world loader with one
 * that records user ids, so a visit is seen without loading a world. A test fills the friend data
 * first, opens the bar, lets its slide run out, then reads the list or taps an entry. Friend data,
 * world type, tutorial progress and scene port outlive a single test, so teardown puts them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/friend_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/objects/tutorial_progress.h"
#include "game/services/scene_port.h"
#include "game/ui/player/friend_item.h"
#include "game/ui/player/friend_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// The visit tutorial at the step of its choice.
class VisitTutorialAt : public TutorialProgress {
public:
    explicit VisitTutorialAt(int step) : _step(step) {}
    bool isRunning(const std::string& key) override { return key == FriendMenu::kVisitTutorial; }
    std::optional<int> runningStep(const std::string& key) override {
        if (key == FriendMenu::kVisitTutorial) return _step;
        return std::nullopt;
    }

private:
    int _step;
};

// The highlight pulse's action tag (UIAction::itemHighlightAnimation).
constexpr int kHighlightTag = 111;

class FriendMenuTest : public UiSceneTest {
protected:
    // The port is copied before its loader is replaced, so the copy still holds the former one.
    // The new loader captures this fixture and must not outlive it.
    void SetUp() override {
        UiSceneTest::SetUp();
        savedScene = scenePort();
        scenePort().loadOtherWorld = [this](const std::string& userId) {
            visits.push_back(userId);
        };
    }
    // The bar leaves the scene, and a frame passes, before the friends it lists are deleted. The
    // ids do not say which list they went to, so each is removed from both, and a removal also
    // runs for a list that never held the id.
    void TearDown() override {
        scene->removeChildByName(FriendMenu::kClassName);
        frame();
        for (const std::string& id : added) {
            FriendDataManager::getInstance()->removeFollowedBy(id);
            FriendDataManager::getInstance()->removeFollower(id);
        }
        WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::SELF);
        TutorialProgress::fill(nullptr);
        scenePort() = savedScene;
        UiSceneTest::TearDown();
    }

    // Users added here appear on the bar's first page, those added through followedBy on the
    // second, although the manager's method names suggest the reverse.
    void follow(const std::string& id, const std::string& name, int level) {
        FriendDataManager::getInstance()->addFollowedBy(id, name, "", level);
        added.push_back(id);
    }
    void followedBy(const std::string& id, const std::string& name, int level) {
        FriendDataManager::getInstance()->addFollower(id, name, "", level);
        added.push_back(id);
    }
    // Opened and up: the slide has ended.
    FriendMenu* openUp() {
        // Null when a bar is already in the scene; the second passes all the same. One frame is
        // too short for the slide, one second is enough.
        FriendMenu* menu = FriendMenu::tryOpen();
        seconds(1.0f);
        return menu;
    }
    // Gives the ids in the order of the list. A missing list and an empty page both give an empty
    // vector, and every item is taken to be a FriendItem.
    std::vector<std::string> shownIds() const {
        auto* list = dynamic_cast<eng::ui::ListView*>(findMenuChild("FriendMenu/friend_list_view"));
        std::vector<std::string> ids;
        if (!list) return ids;
        for (eng::ui::Widget* item : list->getItems()) {
            ids.push_back(static_cast<FriendItem*>(item)->getUserID());
        }
        return ids;
    }
    // Found shown or hidden, unlike a finger's path.
    eng::Node* tabButton(const char* tab, const char* button) const {
        // Follows the node names without null checks, so the bar must be in the scene.
        eng::Node* bar = scene->getChildByName(FriendMenu::kClassName)
                             ->getChildByName("screen_size")
                             ->getChildByName("friends_bar_menu");
        return bar->getChildByName(tab)->getChildByName(button);
    }
    bool barShows() const { return scene->getChildByName(FriendMenu::kClassName) != nullptr; }

    ScenePort savedScene;
    // User ids passed to loadOtherWorld, in call order; they add up over all visits of one test.
    std::vector<std::string> visits;
    // One entry per call to the manager, so a mutual friend stands here twice.
    std::vector<std::string> added;
};

TEST_F(FriendMenuTest, WithNoFriendsTheFirstPageHoldsTheCharacterAndTheSecondNothing) {
    ASSERT_NE(openUp(), nullptr);
    EXPECT_EQ(shownIds(), std::vector<std::string>{_randyUserID});
    auto* randy = static_cast<FriendItem*>(findMenuChild("FriendMenu/" + _randyUserID));
    ASSERT_NE(randy, nullptr);
    EXPECT_EQ(randy->getNameText()->getString(), _randyName);
    EXPECT_EQ(randy->getLevelText()->getString(), std::to_string(_randyLevel));
    EXPECT_EQ(randy->getFriendPhoto()->getTextureFile(), _randyPhotoFilePath);

    // The chosen tab shows its button_on and the other tab its button_off, so a page is chosen by
    // tapping the button_off of its tab.
    ASSERT_TRUE(tapMenuChild("FriendMenu/button_follower/button_off"));
    frame();
    EXPECT_TRUE(shownIds().empty());
    EXPECT_TRUE(tabButton("button_follower", "button_on")->isVisible());
    EXPECT_FALSE(tabButton("button_follower", "button_off")->isVisible());
    EXPECT_FALSE(tabButton("button_friend", "button_on")->isVisible());
    EXPECT_TRUE(tabButton("button_friend", "button_off")->isVisible());
}

TEST_F(FriendMenuTest, PagesListByUserIdAndAMutualFriendIsOnBoth) {
    follow("u-zed", "Zed", 4);
    follow("u-amy", "Amy", 9);
    followedBy("u-zed", "Zed", 4);
    followedBy("u-bob", "Bob", 2);
    ASSERT_NE(openUp(), nullptr);
    // Zed was followed before Amy, yet u-amy comes first: ids decide the order, not the time of
    // adding. The character's entry leads.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{_randyUserID, "u-amy", "u-zed"}));
    auto* amy = static_cast<FriendItem*>(findMenuChild("FriendMenu/u-amy"));
    EXPECT_EQ(amy->getNameText()->getString(), "Amy");
    EXPECT_EQ(amy->getLevelText()->getString(), "9");

    ASSERT_TRUE(tapMenuChild("FriendMenu/button_follower/button_off"));
    frame();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"u-bob", "u-zed"}));
    ASSERT_TRUE(tapMenuChild("FriendMenu/button_friend/button_off"));
    frame();
    // Coming back must give the whole first page again, with nothing left over from the second and
    // no entry doubled.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{_randyUserID, "u-amy", "u-zed"}));
}

TEST_F(FriendMenuTest, TheCloseButtonWaitsForTheSlideToEnd) {
    FriendMenu* menu = FriendMenu::tryOpen();
    ASSERT_NE(menu, nullptr);
    // A single frame leaves the slide under way, so the first tap on the close button must have no
    // effect.
    frame();
    EXPECT_FALSE(menu->isOpeningDone());
    ASSERT_TRUE(tapMenuChild("FriendMenu/button_close"));
    frame();
    EXPECT_TRUE(barShows()) << "still sliding up";
    seconds(1.0f);
    EXPECT_TRUE(menu->isOpeningDone());
    ASSERT_TRUE(tapMenuChild("FriendMenu/button_close"));
    frame();
    EXPECT_FALSE(barShows());
}

TEST_F(FriendMenuTest, TouchesBesideTheBarReachTheFarm) {
    ASSERT_NE(openUp(), nullptr);
    // Without a touch listener of its own, the popup does not catch touches for the whole screen.
    EXPECT_EQ(findPopup<FriendMenu>()->getTouchListener(), nullptr);
    tap(eng::Vec2(640, 600));
    frame();
    EXPECT_TRUE(barShows()) << "an outside touch does not close it";
}

TEST_F(FriendMenuTest, TappingAnEntryVisitsThatFarmAndTheBarGoes) {
    follow("u-amy", "Amy", 9);
    ASSERT_NE(openUp(), nullptr);
    ASSERT_TRUE(tapMenuChild("FriendMenu/u-amy"));
    frame();
    EXPECT_EQ(visits, std::vector<std::string>{"u-amy"});
    EXPECT_FALSE(barShows());

    // From a friend's farm on to the character's.
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::FRIEND);
    // The recording loader changes no world, which is why the world type was set by hand. The bar
    // closed with the first visit, so it can open again here.
    ASSERT_NE(openUp(), nullptr);
    ASSERT_TRUE(tapMenuChild("FriendMenu/" + _randyUserID));
    frame();
    EXPECT_EQ(visits, (std::vector<std::string>{"u-amy", _randyUserID}));
}

TEST_F(FriendMenuTest, AtTheCharactersFarmEntriesDoNothingAndTheBarStays) {
    follow("u-amy", "Amy", 9);
    WorldObjectManager::getInstance()->setCurWorldUserType(WorldObjectManager::NPC);
    ASSERT_NE(openUp(), nullptr);
    // The second id is spelled out as a std::string because a braced list in a range-for needs a
    // single element type.
    for (const std::string& id : {_randyUserID, std::string("u-amy")}) {
        ASSERT_TRUE(tapMenuChild("FriendMenu/" + id));
        frame();
    }
    EXPECT_TRUE(visits.empty());
    EXPECT_TRUE(barShows());
}

TEST_F(FriendMenuTest, TheVisitTutorialsBarStepPointsAtTheCharacterOnly) {
    follow("u-amy", "Amy", 9);
    for (int step : {2, 3}) {
        SCOPED_TRACE(step);
        // The step is in place before the bar opens. Step 2 must leave the character without the
        // pulse and step 3 must give it one; Amy gets none in either round.
        TutorialProgress::fill(std::make_unique<VisitTutorialAt>(step));
        ASSERT_NE(openUp(), nullptr);
        auto* randy = findMenuChild("FriendMenu/" + _randyUserID);
        auto* amy = findMenuChild("FriendMenu/u-amy");
        EXPECT_EQ(randy->getActionByTag(kHighlightTag) != nullptr, step == 3);
        EXPECT_EQ(amy->getActionByTag(kHighlightTag), nullptr);
        // The bar must be gone before the next round, because tryOpen gives null while one shows.
        scene->removeChildByName(FriendMenu::kClassName);
        frame();
    }
}

TEST_F(FriendMenuTest, ASecondOpeningWhileTheBarShowsOpensNothing) {
    ASSERT_NE(openUp(), nullptr);
    EXPECT_EQ(FriendMenu::tryOpen(), nullptr);
}

}  // namespace
}  // namespace farmtest
