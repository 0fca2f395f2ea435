/*
 * Tests the popup that names the farm: opening, locking while the field is empty, confirming, and
 * closing by a touch outside. A test stores a name, opens the popup, types through the shared soft
 * keyboard and taps, then looks at three results: the stored name, the batch of server actions and
 * the messages sent to the tutorial. A successful rename has to reach all three, and a dismissed
 * or refused one none of them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/soft_keyboard.h"
#include "game/data/player/user_data_manager.h"
#include "game/net/server_action_manager.h"
#include "game/services/tutorial_port.h"
#include "game/ui/player/farm_name_popup.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/menu_touch.h"

namespace farmtest {
namespace {

// A fresh action queue for the test, so its batch holds only what the
// popup wrote.
class FreshActions : public ServerActionManager {
public:
    // Takes over as the action manager on construction and gives the place up on destruction.
    FreshActions() { replaceInstance(this); }
    ~FreshActions() override { replaceInstance(nullptr); }
    // Copies by pointer and length, so the text does not depend on a terminating zero in the
    // buffer.
    std::string batch() const {
        return std::string(getGeneralBatch().getData(), getGeneralBatch().getSize());
    }
};

class FarmNamePopupTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The tutorial hook is replaced by one that records key and message pairs in this fixture.
        tutorialPort().sendMessageToListener = [this](const std::string& key,
                                                      const std::string& message) {
            tutorialMessages.emplace_back(key, message);
        };
    }
    // The hook holds a pointer to this fixture, so it is emptied before the fixture goes away. The
    // keyboard is shared by all tests and is reset so that no field stays attached to it.
    void TearDown() override {
        tutorialPort().sendMessageToListener =
            std::function<void(const std::string&, const std::string&)>();
        keyboard()->reset();
        UiSceneTest::TearDown();
    }

    static eng::ui::SoftKeyboard* keyboard() { return eng::ui::SoftKeyboard::getInstance(); }
    static void name(const std::string& farmName) {
        UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, farmName);
    }
    static const std::string& storedName() {
        return UserDataManager::getInstance()->getFarmName(UserDataManager::PLAYER);
    }
    // Safe to repeat while the popup is up: the tests rely on getting the same popup back and not
    // a second one.
    FarmNamePopup* open() {
        FarmNamePopup::tryOpen();
        frame();
        return scene->getChildByName<FarmNamePopup*>(FarmNamePopup::kNodeName);
    }
    static eng::ui::Button* doneButton() {
        return dynamic_cast<eng::ui::Button*>(findMenuChild("FarmNamePopup/bg/done_button"));
    }
    static eng::Node* closeButton(FarmNamePopup* popup) {
        return popup->getChildByName("bg")->getChildByName("button_close");
    }

    FreshActions actions;
    std::vector<std::pair<std::string, std::string>> tutorialMessages;
};

TEST_F(FarmNamePopupTest, OpensOnceWithTheNameInItsFieldAndTheKeyboardUp) {
    name("Green Acres");
    FarmNamePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    FarmNamePopup::tryOpen();
    frame();
    int copies = 0;
    // Each comparison adds 1 for a match and 0 otherwise, which counts the popups among the
    // scene's children.
    for (eng::Node* child : scene->getChildren()) copies += child->getName() == "FarmNamePopup";
    EXPECT_EQ(copies, 1);
    ASSERT_NE(popup->getInput(), nullptr);
    EXPECT_EQ(popup->getInput()->getText(), "Green Acres");
    EXPECT_EQ(popup->getInput()->getMaxLength(), 30);
    // Opening attaches the field to the keyboard by itself; no tap on the field is needed before
    // typing.
    EXPECT_EQ(keyboard()->getClient(), popup->getInput());
    EXPECT_FALSE(popup->isLocked());
    EXPECT_FALSE(doneButton()->isGrey());
    EXPECT_TRUE(closeButton(popup)->isVisible());
}

// Without a name the popup cannot be confirmed nor closed by its button;
// a character unlocks both, deleting it locks them again, and the field
// keeps control characters out as a one-line platform field does.
TEST_F(FarmNamePopupTest, AnEmptyFieldLocksDoneAndCloseUntilACharacterIsTyped) {
    FarmNamePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isLocked());
    EXPECT_TRUE(doneButton()->isGrey());
    EXPECT_FALSE(closeButton(popup)->isVisible());
    ASSERT_TRUE(tapMenuChild("FarmNamePopup/bg/done_button"));
    frame();
    // If the tap had closed the popup, open() would have built another one, so getting the same
    // pointer back shows that it stayed.
    EXPECT_EQ(open(), popup) << "a locked done button does nothing";
    EXPECT_TRUE(actions.batch().empty());

    // A tab, a delete and a control character that takes two bytes in UTF-8. The keyboard accepts
    // the call, yet nothing reaches the field and the lock stays on.
    ASSERT_TRUE(keyboard()->typeText("\t\x7f\xc2\x85"));
    EXPECT_EQ(popup->getInput()->getText(), "");
    EXPECT_TRUE(popup->isLocked());
    ASSERT_TRUE(keyboard()->typeText("F"));
    EXPECT_FALSE(popup->isLocked());
    EXPECT_FALSE(doneButton()->isGrey());
    EXPECT_TRUE(closeButton(popup)->isVisible());
    ASSERT_TRUE(keyboard()->deleteBackward());
    EXPECT_TRUE(popup->isLocked());
}

// A platform that reports the last deletion late leaves the popup unlocked
// over an empty field: done still refuses to rename the farm to nothing.
TEST_F(FarmNamePopupTest, DoneNeverSendsAnEmptyName) {
    name("Old Farm");
    FarmNamePopup* popup = open();
    ASSERT_NE(popup, nullptr);
    // Setting the text directly skips the typing events that update the lock, which gives the
    // unlocked but empty state this test needs.
    popup->getInput()->setText("");
    ASSERT_FALSE(popup->isLocked());
    ASSERT_TRUE(tapMenuChild("FarmNamePopup/bg/done_button"));
    frame();
    // The old name must survive, with no action queued and no tutorial message.
    EXPECT_EQ(storedName(), "Old Farm");
    EXPECT_TRUE(actions.batch().empty());
    EXPECT_TRUE(tutorialMessages.empty());
}

TEST_F(FarmNamePopupTest, DoneStoresSendsAndReportsTheNameAsTyped) {
    struct Case {
        const char* what;
        std::string typed;
        std::string sent;  // as JSON text
    };
    // Blanks count as a name and are not trimmed. In JSON, "Best" becomes \"Best\" and the single
    // backslash is doubled, while the apostrophe and the Chinese bytes go through unchanged.
    const Case cases[] = {
        {"blanks only", "   ", R"("name":"   ")"},
        {"quotes and a backslash", R"(Tom's "Best" \ Farm)", R"("name":"Tom's \"Best\" \\ Farm")"},
        {"traditional Chinese", "\xe8\xbe\xb2\xe5\xa0\xb4",
         "\"name\":\"\xe8\xbe\xb2\xe5\xa0\xb4\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new queue for each pass, so the batch holds only this case's rename and an earlier one
        // cannot satisfy the search.
        FreshActions fresh;
        tutorialMessages.clear();
        // The field starts with the stored name, so without this the text typed now would be added
        // to the name from the case before.
        name("");
        ASSERT_NE(open(), nullptr);
        ASSERT_TRUE(keyboard()->typeText(c.typed));
        ASSERT_TRUE(tapMenuChild("FarmNamePopup/bg/done_button"));
        frame();
        EXPECT_EQ(scene->getChildByName(FarmNamePopup::kNodeName), nullptr);
        EXPECT_EQ(storedName(), c.typed);
        // Searches for fragments, since the test does not fix the rest of the batch or the order
        // of its fields.
        EXPECT_NE(fresh.batch().find(R"("type":"rename")"), std::string::npos) << fresh.batch();
        EXPECT_NE(fresh.batch().find(c.sent), std::string::npos) << fresh.batch();
        // Comparing the whole list also proves that the message was sent exactly once.
        EXPECT_EQ(
            tutorialMessages,
            (std::vector<std::pair<std::string, std::string>>{{"farm_name_tutorial", "named"}}));
        EXPECT_FALSE(keyboard()->isShown());
    }
}

TEST_F(FarmNamePopupTest, ATouchOutsideItsWidgetsClosesItWithoutRenaming) {
    // Runs with and without a stored name, as the popup starts unlocked in the first case and
    // locked in the second.
    for (const char* farmName : {"Green Acres", ""}) {
        SCOPED_TRACE(farmName);
        name(farmName);
        ASSERT_NE(open(), nullptr);
        // Makes the field differ from the stored name, so a rename on closing would show up in the
        // checks below.
        ASSERT_TRUE(keyboard()->typeText("x"));
        tap(eng::Vec2(20, 20));
        frame();
        EXPECT_EQ(scene->getChildByName(FarmNamePopup::kNodeName), nullptr);
        EXPECT_EQ(storedName(), farmName);
        EXPECT_TRUE(actions.batch().empty());
        EXPECT_TRUE(tutorialMessages.empty());
    }
}

}  // namespace
}  // namespace farmtest
