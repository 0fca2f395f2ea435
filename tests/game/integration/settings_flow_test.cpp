/*
 * Renames the farm through the settings menu and its name popup, with the soft keyboard supplying
 * the text, and reads the name back after a second login. The new name shows in the client's user
 * data as soon as the popup is confirmed, and then goes to the server as a queued action. The
 * queue has to run empty before the second login, or the server might still answer with the old
 * name.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/soft_keyboard.h"
#include "game/app/error_popup.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/player/farm_name_popup.h"
#include "game/ui/player/setting_menu.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/support/one_finger.h"
#include "tests/support/scoped_search_path.h"

namespace {

class SettingsFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        _padPhone = "phone";
    }
    void TearDown() override {
        // The keyboard is shared by the whole process, so its state must not reach the next test.
        eng::ui::SoftKeyboard::getInstance()->reset();
        logintest::LoginTest::TearDown();
        eng::AutoreleasePool::getInstance()->drain();
    }
    static const std::string& farmName() {
        return UserDataManager::getInstance()->getFarmName(UserDataManager::PLAYER);
    }

    farmtest::ScopedSearchPath layouts{std::string(FARM_SOURCE_DIR) + "/res/"};
};

// The player renames the farm from the settings, typing into the popup's
// field; the server takes the name and the next start-up shows it.
TEST_F(SettingsFlowTest, ANameTypedIntoThePopupIsTheFarmsNameAfterTheNextLogin) {
    ASSERT_TRUE(login());
    // farmName returns a reference to the live value, so the old name is copied before the popup
    // changes it.
    const std::string before = farmName();
    ASSERT_NE(SettingMenu::tryOpen(), nullptr);
    ASSERT_TRUE(tapMenuChild("SettingMenu/popup_bg/setting_page_1/name_button"));
    auto* popup = eng::Director::getInstance()->getRunningScene()->getChildByName<FarmNamePopup*>(
        FarmNamePopup::kNodeName);
    ASSERT_NE(popup, nullptr);
    eng::ui::SoftKeyboard* keyboard = eng::ui::SoftKeyboard::getInstance();
    while (!popup->getInput()->getText().empty()) ASSERT_TRUE(keyboard->deleteBackward());
    // Quotes and multi-byte UTF-8 characters have to survive the escaping on the way to the server
    // and back.
    const std::string typed = "Tom's \"Best\" \xe8\xbe\xb2\xe5\xa0\xb4";
    ASSERT_TRUE(keyboard->typeText(typed));
    ASSERT_TRUE(tapMenuChild("FarmNamePopup/bg/done_button"));
    EXPECT_EQ(farmName(), typed);

    ServerActionManager::getInstance()->pushGeneralAction();
    ASSERT_TRUE(
        runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); }));
    EXPECT_EQ(ErrorPopup::findOpen(), nullptr);

    // With the old name back in the client, the typed one can reappear after the login only if the
    // server sent it.
    UserDataManager::getInstance()->setFarmName(UserDataManager::PLAYER, before);
    ASSERT_TRUE(login());
    EXPECT_EQ(farmName(), typed);
}

}  // namespace
