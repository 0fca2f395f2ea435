/*
 * Checks the feedback that UIAction puts on screen: popups, loading icon, tagged effects, flying
 * icons, bars, menus and arrows. A test places nodes in the fixture's running scene, calls a
 * static UIAction function, steps time with seconds() or frames(), then finds the results by node
 * name. An item or guild experience icon in flight is also an entry in a collecting list of the
 * storage or user data; the test pushes it first, and the landing takes it off. The recording HUD
 * and bars report fixed positions and count refreshes, so landing points and refresh counts can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/instant_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/data/static/item_data.h"
#include "game/services/sound_manager.h"
#include "game/services/ui_action.h"
#include "game/ui/farm/not_enough_res_menu.h"
#include "game/ui/hud/level_up_menu.h"
#include "game/world/world_object_manager.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

using UIActionTest = UiSceneTest;

// An extra action that records where the icon is when its flight ends.
eng::FiniteTimeAction* recordLanding(eng::Vec2* at) {
    // The callback keeps the bare pointer, so the Vec2 must outlive the flight. The tests here
    // pass a local and step past the landing before they return.
    return eng::CallFuncN::create([at](eng::Node* icon) { *at = icon->getPosition(); });
}

// Flying icons share one name, so a lookup by name could not tell one from several. Only direct
// children of the scene are counted.
size_t iconsInScene(eng::Node* scene) {
    size_t count = 0;
    for (eng::Node* child : scene->getChildren()) {
        if (child->getName() == UIAction::kProdIconName) ++count;
    }
    return count;
}

// For both helpers a second call while the first node is showing adds nothing. The popup text
// tells which call won: the later message is dropped, neither queued nor swapped in.
TEST_F(UIActionTest, OnlyOneFloatingTextAndOneLoadingIconShowAtATime) {
    UIAction::popupMessage("first", eng::Vec2(100, 100));
    UIAction::popupMessage("second", eng::Vec2(100, 100));
    auto* popup = scene->getChildByName<eng::ui::Text*>(UIAction::kPopupName);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("first", popup->getString());
    EXPECT_EQ(1u, scene->getChildrenCount());
    // 0.75 s is 45 frames and the next step 51 more, so the popup must be gone 1.6 s after the
    // call. From then on it is looked up by name only, as the old pointer may no longer be valid.
    seconds(0.75f);
    EXPECT_GT(popup->getOpacity(), 200) << "still readable half-way up";
    seconds(0.85f);
    EXPECT_EQ(nullptr, scene->getChildByName(UIAction::kPopupName)) << "it removes itself";

    UIAction::removeLoadingIcon();  // none: nothing happens
    // Creates are not counted: two of them need a single remove.
    UIAction::createLoadingIcon();
    UIAction::createLoadingIcon();
    EXPECT_EQ(1u, scene->getChildrenCount());
    UIAction::removeLoadingIcon();
    EXPECT_EQ(nullptr, scene->getChildByName(UIAction::kLoadingName));
}

// The tag is what keeps the effect single. Once the tagged action is stopped the same call starts
// it again, so a node is not barred for good after its first highlight.
TEST_F(UIActionTest, OnceEffectsDoNotStackAndStopWithTheirTag) {
    eng::Node* item = eng::Node::create();
    scene->addChild(item);
    UIAction::itemHighlightAnimation(item);
    UIAction::itemHighlightAnimation(item);
    EXPECT_EQ(1u, item->getNumberOfRunningActionsByTag(UIAction::kItemHighlightTag));
    seconds(0.5f);
    EXPECT_NEAR(0.85f, item->getScale(), 0.02f);
    item->stopActionByTag(UIAction::kItemHighlightTag);
    // Counts actions of every tag, which shows that stopping the one tag leaves no untagged part
    // of the effect running.
    EXPECT_EQ(0u, item->getNumberOfRunningActions());
    UIAction::itemHighlightAnimation(item);
    EXPECT_EQ(1u, item->getNumberOfRunningActionsByTag(UIAction::kItemHighlightTag));
}

TEST_F(UIActionTest, RewardsFlyToTheirHudCounterOrToTheTopMiddleWithoutAHud) {
    eng::Vec2 landed;
    // The fourth argument is the delay before the flight, here none. With no HUD in the scene the
    // icon heads for the middle of the window, 50 below its top: (640, 670) at 1280 x 720.
    UIAction::getCoin("+5", 0.8f, 0.0f, eng::Vec2(100, 100), recordLanding(&landed));
    seconds(0.75f);
    ASSERT_EQ(1u, iconsInScene(scene)) << "still in flight";
    seconds(1.0f);
    EXPECT_EQ(0u, iconsInScene(scene)) << "it removes itself on landing";
    const eng::Size visible = director()->getVisibleSize();
    EXPECT_FLOAT_EQ(visible.width / 2, landed.x);
    EXPECT_FLOAT_EQ(visible.height - 50, landed.y);

    // With a HUD under its node name the target becomes the counter for that currency, here the
    // premium coin's at (1100, 680).
    RecordingHud* hud = RecordingHud::create();
    scene->addChild(hud, 5, MainUI::kNodeName);
    UIAction::getPremiumCoin("+1", 0.5f, 0.5f, eng::Vec2(100, 100), recordLanding(&landed));
    // Undelayed flights in these tests land between 1.4 s and 1.6 s. The 0.5 s delay moves that to
    // between 1.9 s and 2.1 s, the two moments checked here.
    seconds(1.9f);
    EXPECT_EQ(0, hud->refreshes) << "the delay comes first";
    seconds(0.2f);
    EXPECT_EQ(eng::Vec2(1100, 680), landed);
    EXPECT_EQ(1, hud->refreshes);
}

// The bar is refreshed when the collecting list runs empty, not on each landing. Two entries and
// two flights 0.5 s apart show it: the first landing leaves 1 entry and 0 refreshes, the second
// leaves 0 entries and 1 refresh.
TEST_F(UIActionTest, ItemLandingsPopTheirListAndRefreshTheBarWhenTheLastLands) {
    RecordingStorageBar* bar = RecordingStorageBar::create(ItemData::SILO);
    scene->addChild(bar, _itemIconZOrder, GoToStorageMenu::kNodeName);
    // getItem does not add to this list itself; its caller pushes one entry for each flight it
    // starts.
    storage.pushItemCollecting("crop-01");
    storage.pushItemCollecting("crop-01");
    eng::Vec2 landed;
    UIAction::getItem("crop-01", "+1", 0.5f, 0.0f, eng::Vec2(300, 200), recordLanding(&landed));
    UIAction::getItem("crop-01", "+1", 0.5f, 0.5f, eng::Vec2(300, 200));

    seconds(1.6f);
    EXPECT_EQ(eng::Vec2(640, 600), landed);
    EXPECT_EQ(1u, storage.getItemsCollecting().size());
    EXPECT_EQ(0, bar->refreshes);
    seconds(0.5f);
    EXPECT_TRUE(storage.getItemsCollecting().empty());
    EXPECT_EQ(1, bar->refreshes);

    // A landing with nothing left in flight takes nothing off.
    UIAction::getItem("crop-01", "+1", 0.5f, 0.0f, eng::Vec2(300, 200));
    // This flight had no push before it, so its landing meets an empty list and must leave it
    // empty.
    seconds(1.6f);
    EXPECT_TRUE(storage.getItemsCollecting().empty());
}

// Five flights start together and each must play one effect on landing. The recording backend
// keeps the calls, so nothing has to be heard.
TEST_F(UIActionTest, EachLandingPlaysTheSoundOfWhatLanded) {
    auto backend = std::make_unique<eng::RecordingAudioBackend>();
    // Taken before the move below, because the engine owns the backend afterwards. The pointer is
    // good only while that backend stays installed.
    eng::RecordingAudioBackend* audio = backend.get();
    eng::AudioEngine::getInstance()->setBackend(std::move(backend));
    // Switched on here so that the result does not hang on the stored sound setting.
    SoundManager::getInstance()->turnOnOffSoundEffect(true);
    // Reads the calls afresh each time, so it can be used before and after the landings. Calls
    // other than playEffect are left out.
    const auto effectsPlayed = [audio] {
        std::vector<std::string> files;
        for (const auto& call : audio->getCalls()) {
            if (call.name == "playEffect") files.push_back(call.file);
        }
        return files;
    };
    const std::string flyToStorage = "sound/effect/General_sfx/general_fly_to_storage.mp3";
    const std::string coin = "sound/effect/General_sfx/general_coin_increase.mp3";
    const std::string xp = "sound/effect/General_sfx/general_xp_increase.mp3";

    // Every item landing plays, not only the last one in flight.
    storage.pushItemCollecting("crop-01");
    storage.pushItemCollecting("crop-01");
    UIAction::getItem("crop-01", "+1", 0.5f, 0.0f, eng::Vec2(300, 200));
    UIAction::getItem("crop-01", "+1", 0.5f, 0.0f, eng::Vec2(300, 200));
    UIAction::getCoin("+5", 0.5f, 0.0f, eng::Vec2(100, 100));
    UIAction::getPremiumCoin("+1", 0.5f, 0.0f, eng::Vec2(100, 100));
    UIAction::getExp("+2", 0.5f, 0.0f, eng::Vec2(100, 100));
    seconds(0.5f);
    EXPECT_TRUE(effectsPlayed().empty()) << "nothing plays before the icons land";
    seconds(1.5f);
    std::vector<std::string> played = effectsPlayed();
    // The flights have equal delays, so the order of their landings is not part of the check.
    // Sorting both lists compares the files and how often each was played.
    std::sort(played.begin(), played.end());
    // Coins and premium coins share one sound, which is why it is expected twice.
    std::vector<std::string> expected{flyToStorage, flyToStorage, coin, coin, xp};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, played);
    // Later tests get an empty recorder instead of the calls made here; audio must not be used
    // past this point.
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<eng::RecordingAudioBackend>());
}

// No frame is stepped in this test: when the icon cannot fly, the landing happens inside the call.
// If it were skipped, the entry would stay in the collecting list and the list would never run
// empty.
TEST_F(UIActionTest, WithoutARunningSceneOrPictureTheIconLandsAtOnce) {
    storage.pushItemCollecting("missing-item");
    // The fixture writes no picture for this id, so there is nothing to fly although a scene is
    // running.
    UIAction::getItem("missing-item", "+1", 0.5f, 0.0f, eng::Vec2(300, 200));
    EXPECT_TRUE(storage.getItemsCollecting().empty());

    users.pushGxpCollecting();
    // Takes the running scene away; the other case is the missing picture above.
    director()->reset();
    UIAction::getGxp("+10", 0.5f, 0.0f, eng::Vec2(300, 200));
    EXPECT_TRUE(users.getGxpCollecting().empty());
}

// A level-up waits in _isLevelUp until experience lands. The landing then opens the popup, clears
// the flag, refreshes the HUD once and clears the screen: the production menu is removed, the
// storage bar and HUD stay, and the guild chat is hidden but kept.
TEST_F(UIActionTest, TheExperienceLandingOpensAWaitingLevelUpAndClosesOtherMenus) {
    RecordingHud* hud = RecordingHud::create();
    scene->addChild(hud, 5, MainUI::kNodeName);
    scene->addChild(RecordingStorageBar::create(ItemData::BARN), _itemIconZOrder,
                    GoToStorageMenu::kNodeName);
    scene->addChild(eng::Node::create(), _onClickMenuZOrder, "ProductionMenu");
    eng::Node* chat = eng::Node::create();
    scene->addChild(chat, _onClickMenuZOrder, "GuildChatMenu");
    _isLevelUp = true;

    UIAction::getExp("+20", 0.5f, 0.0f, eng::Vec2(100, 100));
    // The flight lands between 1.4 s and 1.6 s, so the popup must be missing at the first moment
    // and present at the second.
    seconds(1.4f);
    EXPECT_EQ(nullptr, scene->getChildByName(LevelUpMenu::kNodeName));
    seconds(0.2f);
    auto* popup = scene->getChildByName<LevelUpMenu*>(LevelUpMenu::kNodeName);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("UI/phone/levelup_popup.csb", popup->getSourceFileName());
    EXPECT_EQ(1, hud->refreshes);
    EXPECT_FALSE(_isLevelUp);
    EXPECT_EQ(nullptr, scene->getChildByName("ProductionMenu"));
    EXPECT_NE(nullptr, scene->getChildByName(GoToStorageMenu::kNodeName));
    // Comparing with the kept pointer proves it is the same chat node, not a new one under the
    // same name, and guards the visibility check that follows.
    ASSERT_EQ(chat, scene->getChildByName("GuildChatMenu"));
    EXPECT_FALSE(chat->isVisible());
    EXPECT_NE(nullptr, scene->getChildByName(MainUI::kNodeName));
}

// A bar is kept only if it shows the store asked for and is not already closing. In the third case
// both stores are BARN, yet the fading bar is replaced, since it would soon vanish with the new
// request.
TEST_F(UIActionTest, TheStorageBarOfTheSameStoreStaysAndAnyOtherIsReplaced) {
    struct Case {
        const char* what;
        int shown;
        bool closing;
        int asked;
        bool kept;
    };
    const Case cases[] = {
        {"same store", ItemData::BARN, false, ItemData::BARN, true},
        {"other store", ItemData::SILO, false, ItemData::BARN, false},
        {"same store, fading", ItemData::BARN, true, ItemData::BARN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingStorageBar* shown = RecordingStorageBar::create(c.shown, c.closing);
        scene->addChild(shown, _itemIconZOrder, GoToStorageMenu::kNodeName);
        UIAction::callGoToStorageMenu(c.asked);
        auto* now = scene->getChildByName<GoToStorageMenu*>(GoToStorageMenu::kNodeName);
        ASSERT_NE(nullptr, now);
        EXPECT_EQ(c.kept, now == shown);
        EXPECT_EQ(c.asked, now->getType());
        EXPECT_EQ(1u, scene->getChildrenCount());
        // The recording bar loads no layout, so the layout name and position are checked only for
        // a bar that UIAction built.
        if (!c.kept) {
            EXPECT_EQ("UI/phone/go_to_storage.csb", now->getSourceFileName());
            EXPECT_EQ(eng::Vec2(640, 720 - 150), now->getPosition());
        }
        // Empties the scene, so that the count of one child holds for the next case too.
        now->removeFromParent();
    }
}

// Unlike the storage bar, these two are replaced on every call, even by one of the same kind.
TEST_F(UIActionTest, TheGuildBarAndTheShortfallMenuReplaceTheOneShowing) {
    eng::Node* oldBar = RecordingGuildBar::create();
    scene->addChild(oldBar, _itemIconZOrder, GuildExpMenu::kNodeName);
    UIAction::callGuildExpMenu();
    auto* bar = scene->getChildByName<GuildExpMenu*>(GuildExpMenu::kNodeName);
    ASSERT_NE(nullptr, bar);
    EXPECT_NE(oldBar, bar);
    EXPECT_EQ("UI/phone/guild_level_bar.csb", bar->getSourceFileName());
    EXPECT_EQ(eng::Vec2(640, 520), bar->getPosition());

    eng::Node* target = eng::Node::create();
    // The first menu has no action target and another product, so the checks below can tell which
    // call filled the menu that remains.
    UIAction::callNotEnoughResMenu(nullptr, "product-01-01", {{"crop-01", 2}}, nullptr);
    eng::Node* first = scene->getChildByName(NotEnoughResMenu::kNodeName);
    UIAction::callNotEnoughResMenu(nullptr, "product-01-02", {{"crop-02", 3}}, target);
    auto* menu = scene->getChildByName<NotEnoughResMenu*>(NotEnoughResMenu::kNodeName);
    ASSERT_NE(nullptr, menu);
    EXPECT_NE(first, menu);
    EXPECT_EQ(2u, scene->getChildrenCount()) << "the guild bar and one menu";
    EXPECT_EQ("UI/phone/not_enough_resource.csb", menu->getSourceFileName());
    EXPECT_EQ("product-01-02", menu->getProductID());
    // An assertion rather than an expectation, because the next line reads element 0.
    ASSERT_EQ(1u, menu->getMissingItemList().size());
    EXPECT_EQ("crop-02", menu->getMissingItemList()[0].itemId);
    EXPECT_EQ(target, menu->getActionTarget());
    EXPECT_EQ(eng::Vec2(640, 360), menu->getPosition());
}

// Checks the order of the fades by sampling the opacities at two moments.
TEST_F(UIActionTest, TheMoveArrowsLightUpOneAfterTheOther) {
    eng::Node* arrows = UIAction::createObjectOnMoveAnimation();
    scene->addChild(arrows);
    ASSERT_EQ(4u, arrows->getChildrenCount());
    EXPECT_EQ(eng::Size(80, 80), arrows->getContentSize());
    // Values come in child order, which is also the order in which the arrows light up.
    auto opacities = [arrows] {
        std::vector<int> values;
        for (eng::Node* arrow : arrows->getChildren()) values.push_back(arrow->getOpacity());
        return values;
    };
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), opacities());
    // Each fades in over 0.25 s, starting 0.1 s, 0.35 s, 0.6 s and 0.85 s in.
    seconds(0.4f);
    // At 0.4 s the first arrow finished at 0.35 s and the third has not begun. The second is in
    // mid-fade and is left unchecked. By 1.2 s the last one, done at 1.1 s, is full too.
    EXPECT_EQ(255, opacities()[0]);
    EXPECT_EQ(0, opacities()[2]);
    seconds(0.8f);
    EXPECT_EQ((std::vector<int>{255, 255, 255, 255}), opacities());
}

// The quantity is passed as a plain 3 and shown with a minus sign. The icon starts 220 above the
// visitor, from 300 to 520, and is gone within 0.9 s.
TEST_F(UIActionTest, DroppedItemsAreLabelledWithTheQuantityTheyTakeAway) {
    eng::Node* visitor = eng::Node::create();
    visitor->setPosition(400, 300);
    scene->addChild(visitor);
    UIAction::dropItem("crop-01", 3, 0.5f, 0.0f, visitor);
    eng::Node* icon = scene->getChildByName(UIAction::kProdIconName);
    ASSERT_NE(nullptr, icon);
    EXPECT_EQ(eng::Vec2(400, 520), icon->getPosition());
    ASSERT_EQ(1u, icon->getChildrenCount());
    EXPECT_EQ("-3", static_cast<eng::Label*>(icon->getChildren().at(0))->getString());
    seconds(0.9f);
    EXPECT_EQ(nullptr, scene->getChildByName(UIAction::kProdIconName));
}

// The arrow is a child of the map root, not of its owner, so it has to copy the owner's position
// frame by frame and must cope with the owner going away.
TEST_F(UIActionTest, TheClickHereArrowFollowsItsOwnerOnTheMapRoot) {
    eng::Node* root = eng::Node::create();
    scene->addChild(root);
    WorldObjectManager::getInstance()->setMapRoot(root);
    eng::Node* field = eng::Node::create();
    field->setPosition(300, 300);
    root->addChild(field);

    UIAction::markClickHereArrow(1.0f, field, eng::Vec2(0, 50));
    UIAction::markClickHereArrow(1.0f, field, eng::Vec2(0, 50));
    EXPECT_TRUE(UIAction::isClickHereArrowExist());
    EXPECT_EQ(2u, root->getChildrenCount()) << "one arrow replaces the other";
    eng::Node* arrow = root->getChildByName(UIAction::kClickHereArrowName);
    // The start is the owner's height 300 plus the offset 50 plus 70 more. Once frames run, the
    // arrow sits on the owner's own position, so the offset counts only for the start.
    EXPECT_EQ(eng::Vec2(300, 420), arrow->getPosition());
    frames(2);
    EXPECT_EQ(eng::Vec2(300, 300), arrow->getPosition());
    field->setPosition(500, 100);
    frames(1);
    EXPECT_EQ(eng::Vec2(500, 100), arrow->getPosition());

    // The owner leaving the map does not leave the arrow with a freed node.
    field->removeFromParent();
    frames(2);
    UIAction::removeClickHereArrow();
    EXPECT_FALSE(UIAction::isClickHereArrowExist());
}

}  // namespace
}  // namespace farmtest
