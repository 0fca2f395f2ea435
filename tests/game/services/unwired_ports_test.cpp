// The services floor reaches the HUD, the game scene and the tutorials only
// through ports app/ fills. A program that runs the services without that
// wiring must stay safe: nothing opens, the icons still land (so the counts
// of icons in flight stay true), and the log names each missing port once.

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/instant_actions.h"
#include "game/data/static/game_globals.h"
#include "game/data/static/item_data.h"
#include "game/services/hud_port.h"
#include "game/services/scene_port.h"
#include "game/services/tutorial_port.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/farm/production_menu.h"
#include "game/ui/hud/main_ui.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/game/support/unfilled_seam.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

// The services' ports are emptied while a test runs.
class UnwiredPortsTest : public UiSceneTest {
protected:
    LogCapture log;

private:
    UnfilledSlot<HudPort> _hud;
    UnfilledHooks<ScenePort> _scene{scenePort()};
    UnfilledHooks<TutorialPort> _tutorials{tutorialPort()};
};

TEST_F(UnwiredPortsTest, RewardsLandAtTheTopMiddleEvenBesideAHudAndOpenNothing) {
    // The HUD is in the scene, but without the port nothing knows it.
    RecordingHud* hud = RecordingHud::create();
    scene->addChild(hud, 5, MainUI::kNodeName);
    storage.pushItemCollecting("crop-01");
    _isLevelUp = true;
    std::vector<eng::Vec2> landed;
    auto record = [&landed] {
        return eng::CallFuncN::create(
            [&landed](eng::Node* icon) { landed.push_back(icon->getPosition()); });
    };
    UIAction::getExp("+3", 0.5f, 0.0f, eng::Vec2(100, 100), record());
    UIAction::getItem("crop-01", "+1", 0.5f, 0.0f, eng::Vec2(200, 100), record());
    seconds(1.7f);

    const eng::Size visible = director()->getVisibleSize();
    const eng::Vec2 topMiddle(visible.width / 2,
                              visible.height - UIAction::kFallbackTargetBelowTop);
    ASSERT_EQ(2u, landed.size());
    EXPECT_EQ(topMiddle, landed[0]);
    EXPECT_EQ(topMiddle, landed[1]);
    EXPECT_EQ(0, hud->refreshes);
    EXPECT_TRUE(storage.getItemsCollecting().empty()) << "the landing still counts";

    UIAction::callGoToStorageMenu(ItemData::SILO);
    UIAction::callGuildExpMenu();
    UIAction::callNotEnoughResMenu(nullptr, "product-01-01", {}, nullptr);
    UIAction::closeShopMenu();
    EXPECT_EQ(1u, scene->getChildrenCount()) << "only the HUD: no popup, bar or menu opened";
    EXPECT_LE(log.count("HudPort is not wired"), 1u) << "once for the process, not once a call";
}

TEST_F(UnwiredPortsTest, FreezesVisitsExitAndTutorialMessagesDoNothingAboveTheServices) {
    Utils::freezeGame(false, false);
    EXPECT_FALSE(_isTouchable) << "touch handlers still ignore touches";
    EXPECT_EQ(nullptr, scene->getChildByName(Utils::kFreezeNodeName));
    Utils::freezeGame(true, false);
    EXPECT_TRUE(_isTouchable);

    Utils::loadOtherWorld("friend-1");
    Utils::sendMessageToTutorialListener("farmslot_harvest_tutorial", "harvested");
    EXPECT_TRUE(log.contains("ScenePort::createFreezeNode is not wired"));
    EXPECT_TRUE(log.contains("ScenePort::loadOtherWorld is not wired"));
    EXPECT_TRUE(log.contains("TutorialPort::sendMessageToListener is not wired"));
}

}  // namespace
}  // namespace farmtest
