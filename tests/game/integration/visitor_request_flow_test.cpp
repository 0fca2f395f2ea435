/*
 * Plays one visitor request through a logged-in client and the test server: it is created, refused
 * with the menu's button, and created again while the visitor should be resting. The test runs
 * frames until a condition holds, and a listener gathers the server's answer codes per action, so
 * that client and server can be checked separately. The search paths, the layout choice, the map
 * root and the listeners are global, so the fixture and the listener put them back when they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/orders/request_manager.h"
#include "game/data/player/user_data_manager.h"
#include "game/data/static/game_globals.h"
#include "game/net/action_response_listener.h"
#include "game/net/send_action_manager.h"
#include "game/net/server_action_manager.h"
#include "game/ui/trade/npc_request_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/server/game_client.h"
#include "tests/support/menu_touch.h"
#include "tests/support/one_finger.h"

namespace {

// The answer codes the server gave, per action name.
class RequestAnswers : public ActionResponseListener {
public:
    // The manager is given this raw pointer under both names, so the object must stay alive while
    // answers can arrive; the destructor takes it out again.
    RequestAnswers() {
        for (const char* name : kNames)
            SendActionManager::getInstance()->setActionResponseListener(name, this);
    }
    ~RequestAnswers() override {
        for (const char* name : kNames)
            SendActionManager::getInstance()->setActionResponseListener(name, nullptr);
    }
    // Files the code under the action named in the answer itself. An answer without a string
    // "action" is not recorded.
    void onActionResponse(int code, const rapidjson::Value& element) override {
        const auto action = element.FindMember("action");
        if (action != element.MemberEnd() && action->value.IsString())
            codes[action->value.GetString()].push_back(code);
    }
    // Codes stand in order of arrival, so comparing with {0} also proves that there was exactly
    // one answer. Asking for an unanswered action yields an empty list.
    std::map<std::string, std::vector<int>> codes;

private:
    static constexpr const char* kNames[] = {"create-request", "delete-request"};
};

class VisitorRequestFlowTest : public logintest::LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override {
        logintest::LoginTest::SetUp();
        // The environment variable wins over the built-in default: with /src in it, resources are
        // looked up in /src/res.
        const char* source = std::getenv("FARM_SOURCE_DIR");
        eng::FileUtils::getInstance()->setSearchPaths(
            {std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res"});
        // _padPhone outlives the test, so its value is kept here for TearDown().
        previousLayouts = _padPhone;
        _padPhone = "phone";
    }
    void TearDown() override {
        // root is still set only when an assertion ended the test early; the full run detaches it
        // and sets it to null.
        if (root) root->removeFromParent();
        WorldObjectManager::getInstance()->setMapRoot(nullptr);
        eng::FileUtils::getInstance()->setSearchPaths({});
        _padPhone = previousLayouts;
        logintest::LoginTest::TearDown();
    }
    // The codes in RequestAnswers are complete only after this has returned true; false means the
    // wait ended with batches still open.
    bool sendEverything() {
        ServerActionManager::getInstance()->pushGeneralAction();
        return runUntil([] { return SendActionManager::getInstance()->isHandleAllActionBatch(); });
    }
    // Looks the menu up anew each time, so null means it is not in the scene and no pointer is
    // kept across frames.
    static NPCRequestMenu* shownMenu() {
        return eng::Director::getInstance()->getRunningScene()->getChildByName<NPCRequestMenu*>(
            NPCRequestMenu::kClassName);
    }

    eng::Node* root = nullptr;
    std::string previousLayouts;
};

TEST_F(VisitorRequestFlowTest, ARefusedRequestIsDeletedAndDorothyRestsOnBothSides) {
    ASSERT_TRUE(login());
    // Dorothy comes from level 4.
    servertest::runSql(harness().dbPath(),
                       "UPDATE users SET user_level = 4 WHERE user_id = '" + account_user_id + "'");
    // The level was changed in the database behind the client's back, so a second login has to
    // load it.
    ASSERT_TRUE(login());
    RequestAnswers answers;
    root = eng::Node::create();
    eng::Director::getInstance()->getRunningScene()->addChild(root);
    WorldObjectManager::getInstance()->setMapRoot(root);

    RequestManager* requests = RequestManager::getInstance();
    requests->setupRequest(RequestManager::DOROTHY);
    ASSERT_NE(requests->getRequestData(RequestManager::DOROTHY), nullptr);
    ASSERT_TRUE(sendEverything());
    ASSERT_EQ(answers.codes["create-request"], std::vector<int>{0});

    // The player opens her request and refuses it with the menu's button.
    NPCRequestMenu::tryOpen(NPCRequestMenu::DOROTHY);
    ASSERT_TRUE(runUntil([] { return shownMenu() && shownMenu()->isReady(); }, 5.0));
    // Past the entrance, so the button stands where it is drawn.
    runUntil([] { return false; }, 0.5);
    ASSERT_TRUE(tapMenuChild("NPCRequestMenu/button_on"));
    ASSERT_TRUE(runUntil([] { return shownMenu() == nullptr; }, 5.0));
    EXPECT_EQ(requests->getRequestData(RequestManager::DOROTHY), nullptr);
    EXPECT_EQ(requests->getRestTime(RequestManager::DOROTHY), 600.0f);
    ASSERT_TRUE(sendEverything());
    EXPECT_EQ(answers.codes["delete-request"], std::vector<int>{0});
    root->removeFromParent();
    root = nullptr;
    WorldObjectManager::getInstance()->setMapRoot(nullptr);

    // A fresh login brings no request back, and the client still rests her.
    ASSERT_TRUE(login());
    EXPECT_EQ(RequestManager::getInstance()->getRequestData(RequestManager::DOROTHY), nullptr);
    // Up to ten seconds may have gone by since the refusal, but the rest must not exceed its full
    // 600.
    const float rest = RequestManager::getInstance()->getRestTime(RequestManager::DOROTHY);
    EXPECT_GT(rest, 590.0f);
    EXPECT_LE(rest, 600.0f);

    // The server rests her as well: a request made for her at once (the
    // client's own tick would wait) is refused.
    RequestManager::getInstance()->setupRequest(RequestManager::DOROTHY);
    ASSERT_NE(RequestManager::getInstance()->getRequestData(RequestManager::DOROTHY), nullptr);
    sendEverything();
    // The listener has lived through the login in between: 0 is the first request's answer, 409
    // the refusal of this one.
    EXPECT_EQ(answers.codes["create-request"], (std::vector<int>{0, 409}));
}

}  // namespace
