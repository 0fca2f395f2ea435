/*
 * Drives the shared popup and object-menu base classes through small probe classes and checks how
 * they open, close, hide, pass touches on and confirm a diamond spend. Before each test the
 * fixture writes a button picture and one layout per popup probe, and registers a counting
 * listener behind the menus, so farmTouches tells whether a touch got past them. The probes count
 * the hooks the base classes call on them, which is how a test tells a refresh from a rebuild, or
 * one close from two. Several checks first run a frame(), so that what the open or close set going
 * has settled before the copies in the scene are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/ui/button.h"
#include "engine/ui/node_reader.h"
#include "game/data/player/adv_setting_manager.h"
#include "game/services/button_component.h"
#include "game/services/double_tap_component.h"
#include "game/services/ui_action.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/layout_popup.h"
#include "game/ui/base/menu_touch_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/object_menu.h"
#include "game/ui/base/popup_opening.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

// A popup with a close button that counts what the pattern runs on it.
template <LayoutPopup::OnClose kOnClose>
class ProbePopupOf : public LayoutPopup {
public:
    // The opener ends up at "UI/phone/" + this name + ".csb", so it has to match a file that
    // SetUp() writes.
    static constexpr const char* kLayoutFile =
        kOnClose == OnClose::Hides ? "hiding_probe" : "probe_popup";
    // The same string stands in the layout as the root's class and as its name, and copiesShown()
    // compares child names with it.
    static constexpr const char* kClassName =
        kOnClose == OnClose::Hides ? "HidingProbe" : "ProbePopup";

    static ProbePopupOf* create() { return eng::createAutoreleased<ProbePopupOf>(); }

    // The button is looked up once the base has done its part. addTouchEvent() uses it without a
    // null check, so a layout for this class must contain "button_close".
    void initFromRootNode() override {
        LayoutPopup::initFromRootNode();
        closeButton = findNamedChild<eng::ui::Button>(this, "button_close", "closeBtnPtr is null");
        addMenuPressFeedback(closeButton);
    }
    // One fill per build and one more per reshow, so 2 after a hide and a reopen.
    void loadDataToNode() override { ++fills; }
    void addTouchEvent() override {
        LayoutPopup::addTouchEvent();
        // The listener has no guard of its own against a second tap: closing once is left to
        // close() in the base class, which is what the closing test relies on.
        closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            if (pressFeedback(sender, type)) close();
        });
    }
    void onExit() override {
        ++exits;
        LayoutPopup::onExit();
    }

    eng::ui::Button* closeButton = nullptr;
    int fills = 0;
    int resets = 0;
    int exits = 0;

protected:
    // Outside touches close both probes; the template argument decides whether closing removes the
    // popup or hides it.
    ProbePopupOf() : LayoutPopup(kClassName, OutsideTouch::Closes, kOnClose) {}
    void reset() override { ++resets; }
    // The constructor is protected, so the factory that create() calls needs this friendship to
    // build the object.
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

using ProbePopup = ProbePopupOf<LayoutPopup::OnClose::Removes>;
using HidingProbe = ProbePopupOf<LayoutPopup::OnClose::Hides>;
// Each concrete popup type needs a reader of its own, as the openers take the popup and its reader
// as a pair.
class ProbePopupReader : public eng::ui::ClassNodeReader<ProbePopupReader, ProbePopup> {};
class HidingProbeReader : public eng::ui::ClassNodeReader<HidingProbeReader, HidingProbe> {};

// An object menu of a class that lets touches through, like the field menu.
class ProbeObjectMenu : public ObjectMenu {
public:
    static ProbeObjectMenu* create() { return eng::createAutoreleased<ProbeObjectMenu>(); }
    bool init() override { return initObjectMenu(); }
    void addTouchEvents() override { addCatchAllListener(); }
    int closings = 0;

protected:
    // The first name is looked up in the touch rules, where "FarmSlotOnClickMenu" passes touches
    // through; the second becomes the node's name.
    ProbeObjectMenu() : ObjectMenu("FarmSlotOnClickMenu", "ProductionMenu") {}
    void onMenuClosing() override { ++closings; }
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

// The class name goes in twice, as the class to build and as the node's name. The close button
// sits away from the root's origin, clear of the outside taps at (20, 20).
std::string probeLayout(const char* className) {
    return std::string(R"({"version": 1, "root": {"kind": "Node", "class": ")") + className +
           R"(", "name": ")" + className + R"(", "children": [
        {"kind": "Panel", "name": "screen_size", "size": [1280, 720], "anchor": [0.5, 0.5]},
        {"kind": "Button", "name": "button_close", "position": [300, 200],
         "normal": "probe/close.png"}]}})";
}

class MenuPatternTest : public UiSceneTest {
protected:
    // The base set-up comes first, because the lines after it use the resource root and the
    // director.
    void SetUp() override {
        UiSceneTest::SetUp();
        writePng("probe/close.png", 60, 60);
        root.write("UI/phone/probe_popup.csb", probeLayout("ProbePopup"));
        root.write("UI/phone/hiding_probe.csb", probeLayout("HidingProbe"));
        // Below every menu: whatever reaches the farm.
        farm = eng::EventListenerTouchOneByOne::create();
        // Touches are counted as they begin, so a press and its release add one, not two.
        farm->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++farmTouches;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(farm, 100);
    }
    // The listener's callback captures this fixture, so it is taken off before the fixture goes.
    // The double-tap setting lives in a singleton and is put back to on, or the last case of a
    // test would leak into the next one.
    void TearDown() override {
        director()->getEventDispatcher()->removeEventListener(farm);
        AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE, true);
        UiSceneTest::TearDown();
    }

    template <class Popup>
    int copiesShown() const {
        // Hidden copies count too, since visibility is not looked at; each name comparison adds 0
        // or 1.
        int copies = 0;
        for (eng::Node* child : scene->getChildren())
            copies += child->getName() == Popup::kClassName;
        return copies;
    }
    // The conversion goes through the node's parents, so the point is right for a button inside a
    // moved or scaled menu.
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }

    eng::EventListenerTouchOneByOne* farm = nullptr;
    int farmTouches = 0;
};

TEST_F(MenuPatternTest, APopupOpensOnceAtTheCentreUnderItsClassName) {
    ProbePopup* popup = tryOpenPopup<ProbePopup, ProbePopupReader>();
    ASSERT_NE(popup, nullptr);
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((tryOpenPopup<ProbePopup, ProbePopupReader>()), nullptr);
    frame();
    EXPECT_EQ(copiesShown<ProbePopup>(), 1);
    EXPECT_EQ(popup->getSourceFileName(), "UI/phone/probe_popup.csb");
    EXPECT_EQ(popup->getLocalZOrder(), _onClickMenuZOrder);
    EXPECT_EQ(popup->getPosition(), eng::Vec2(640, 360));
    EXPECT_TRUE(popup->isReady());
    // Still 1 after the refused second open, so that call did not refill the popup that was
    // already there.
    EXPECT_EQ(popup->fills, 1);
    ASSERT_NE(popup->getTouchListener(), nullptr);
}

// Every way to close acts once: a second tap on close, and close plus an
// outside touch in the same frame.
TEST_F(MenuPatternTest, APopupClosesOnceWhicheverWayIsTakenFirst) {
    struct Case {
        const char* what;
        bool closeFirst;
        bool tapOutsideAfter;
        bool tapCloseAfter;
    };
    for (const Case& c : {Case{"close, then close again", true, false, true},
                          Case{"close and an outside touch in one frame", true, true, false},
                          Case{"an outside touch, then close", false, true, true}}) {
        SCOPED_TRACE(c.what);
        ProbePopup* popup = tryOpenPopup<ProbePopup, ProbePopupReader>();
        ASSERT_NE(popup, nullptr);
        // Closing takes the popup out of the scene, which could free it; the extra hold keeps
        // isClosing() and exits readable until the release below.
        popup->retain();
        // Worked out before the first tap, while the button still hangs in the scene and its world
        // position means something.
        const eng::Vec2 closeAt = centreOf(popup->closeButton);
        tap(c.closeFirst ? closeAt : eng::Vec2(20, 20));
        EXPECT_EQ(farmTouches, 0) << "a modal popup lets nothing through";
        if (c.tapOutsideAfter) tap({20, 20});
        if (c.tapCloseAfter) tap(closeAt);
        // One more close on top of the taps in each case: exits must still be 1.
        popup->close();
        frame();
        EXPECT_TRUE(popup->isClosing());
        EXPECT_EQ(popup->exits, 1);
        EXPECT_EQ(copiesShown<ProbePopup>(), 0);
        popup->release();
        // The taps after the first are free to reach the farm, so the count starts again at 0 for
        // the next case.
        farmTouches = 0;
    }
    tryClosePopup<ProbePopup>();  // nothing open: nothing happens
}

TEST_F(MenuPatternTest, AHiddenPopupIsShownAgainRefreshedNotRebuilt) {
    HidingProbe* popup = tryOpenPopup<HidingProbe, HidingProbeReader>();
    ASSERT_NE(popup, nullptr);
    frame();
    tryClosePopup<HidingProbe>();
    EXPECT_FALSE(popup->isVisible());
    // Closing this kind leaves the node in the scene, merely invisible.
    EXPECT_EQ(copiesShown<HidingProbe>(), 1);
    tap({20, 20});
    EXPECT_EQ(farmTouches, 1) << "a hidden popup takes no touches";

    // A null result here does not mean failure: the opener returns a popup when it builds one, and
    // this call shows the old one again instead. That adds one reset and takes the fills from 1 to
    // 2.
    EXPECT_EQ((tryOpenPopup<HidingProbe, HidingProbeReader>()), nullptr);
    EXPECT_EQ(findPopup<HidingProbe>(), popup);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_FALSE(popup->isClosing());
    EXPECT_EQ(popup->resets, 1);
    EXPECT_EQ(popup->fills, 2);
    tap(centreOf(popup->closeButton));
    EXPECT_FALSE(popup->isVisible()) << "the reopened popup closes again";

    // Opened to be built hidden, it stays hidden until shown.
    tryOpenPopup<HidingProbe, HidingProbeReader>({}, true);
    // The tap above hid the popup, and the opening with true as its second argument leaves it that
    // way and sets the flag on it.
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(popup->getBuildHidden());
}

TEST_F(MenuPatternTest, TheHudsOpenerReplacesAHiddenCopyWithAFreshOne) {
    const char* path = "UI/phone/hiding_probe.csb";
    HidingProbe* first = openFreshPopup<HidingProbeReader, HidingProbe>("HidingProbe", path);
    ASSERT_NE(first, nullptr);
    frame();
    // A visible copy blocks this opener as well; the close on the next line hides it, and after
    // that the same call succeeds.
    EXPECT_EQ((openFreshPopup<HidingProbeReader, HidingProbe>("HidingProbe", path)), nullptr);
    first->close();
    HidingProbe* fresh = openFreshPopup<HidingProbeReader, HidingProbe>("HidingProbe", path);
    ASSERT_NE(fresh, nullptr);
    frame();
    EXPECT_EQ(copiesShown<HidingProbe>(), 1);
    EXPECT_EQ(findPopup<HidingProbe>(), fresh);
    EXPECT_TRUE(fresh->isVisible());

    LogCapture logs;
    // No such layout was written, so loading fails: the result is null and the log names the node
    // that was asked for.
    EXPECT_EQ((openFreshPopup<HidingProbeReader, HidingProbe>("Missing", "UI/phone/none.csb")),
              nullptr);
    EXPECT_TRUE(logs.contains("Missing is null"));
}

TEST_F(MenuPatternTest, AnObjectMenuClosesAsTheFingerGoesDownAndTheTouchGoesOn) {
    ProbeObjectMenu* menu = ProbeObjectMenu::create();
    // The menu leaves its parent as soon as a finger goes down outside it, and the checks after
    // that still read it.
    menu->retain();
    scene->addChild(menu, _onClickMenuZOrder);
    EXPECT_EQ(menu->getName(), "ProductionMenu");
    EXPECT_FLOAT_EQ(menu->getScale(), _productionUIScaleFactor);

    // An item of the menu takes its own touch: the menu stays.
    auto* item = eng::ui::Button::create("probe/close.png");
    menu->addChild(item);
    press(centreOf(item));
    release(centreOf(item));
    EXPECT_FALSE(menu->isClosing());

    press({900, 600});
    EXPECT_TRUE(menu->isClosing());
    EXPECT_EQ(menu->getParent(), nullptr);
    // The total of 1 also shows that the earlier press on the item did not get through to the
    // farm.
    EXPECT_EQ(farmTouches, 1) << "the farm below gets the same touch";
    release({900, 600});
    // Closing again after the touch has closed it must not run the hook twice.
    menu->closeMenu();
    EXPECT_EQ(menu->closings, 1);
    menu->release();
}

TEST(MenuTouchRules, OnlyTheObjectMenusAndTheShopLetTouchesThrough) {
    for (const char* name : {"FarmSlotOnClickMenu", "MachineOnClickMenu", "RanchOnClickMenu",
                             "ObstacleOnClickMenu", "PaintingMenu", "DecorationLongPressMenu",
                             "GameObjectLongPressMenu", "ProductProgressBarMenu", "ShopMenu"}) {
        EXPECT_EQ(catchAllTouchOf(name), CatchAllTouch::PassesThrough) << name;
    }
    // The last name is in no list, which pins the default: a menu nobody has registered swallows
    // touches.
    for (const char* name : {"NotEnoughResMenu", "ConstructionProgressBarMenu", "StorageMenu",
                             "LevelUpMenu", "TutorialMenu", "AnUnlistedPopup"}) {
        EXPECT_EQ(catchAllTouchOf(name), CatchAllTouch::Swallows) << name;
    }
}

// The spend of a diamond button, tap after tap, by the second-tap setting
// and whether the button carries the component.
TEST_F(MenuPatternTest, TheSecondTapRuleSpendsOnTheConfirmingTapOnly) {
    // The two lists hold one entry per tap: whether it spends and whether it brings up the prompt.
    struct Case {
        bool settingOn;
        bool component;
        std::vector<bool> spends;
        std::vector<bool> prompts;
    };
    // With the setting on and the component present, tap 1 prompts, tap 2 spends and tap 3 prompts
    // again, so a spend uses up the confirmation. If either is missing, each tap spends at once.
    const Case cases[] = {
        {true, true, {false, true, false}, {true, false, true}},
        {false, true, {true, true, true}, {false, false, false}},
        {true, false, {true, true, true}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "setting " << c.settingOn << ", component " << c.component);
        AdvSettingManager::getInstance()->setEnable(AdvSettingManager::DOUBLE_TAP_ENABLE,
                                                    c.settingOn);
        auto* button = eng::ui::Button::create("probe/close.png");
        addMenuPressFeedback(button);
        if (c.component) button->addComponent(DoubleTapComponent::create(button->getScale()));
        scene->addChild(button);
        for (size_t i = 0; i < c.spends.size(); ++i) {
            SCOPED_TRACE(i);
            // The prompt of the previous tap would otherwise be taken for one from this tap.
            // Removing it does not cancel the pending confirmation, as tap 2 still spends.
            if (eng::Node* shown = scene->getChildByName(UIAction::kPopupName))
                shown->removeFromParent();
            int spent = 0;
            // The finger going down must not spend; the decision falls when the touch ends.
            diamondSpendTap(button, eng::ui::TouchEventType::BEGAN, [&] { ++spent; });
            EXPECT_EQ(spent, 0);
            diamondSpendTap(button, eng::ui::TouchEventType::ENDED, [&] { ++spent; });
            EXPECT_EQ(spent, c.spends[i] ? 1 : 0);
            EXPECT_EQ(scene->getChildByName(UIAction::kPopupName) != nullptr, c.prompts[i]);
        }
        button->removeFromParent();
    }

    LogCapture logs;
    int spent = 0;
    // Unlike the buttons above, this one never went through addMenuPressFeedback(). The tap is
    // then refused and logged, not spent.
    auto* bare = eng::ui::Button::create("probe/close.png");
    EXPECT_FALSE(diamondSpendTap(bare, eng::ui::TouchEventType::ENDED, [&] { ++spent; }));
    EXPECT_EQ(spent, 0);
    EXPECT_TRUE(logs.contains("Button component is null ptr"));
}

}  // namespace
}  // namespace farmtest
