/*
 * Runs the scene-facing helpers of Utils on a live test scene: menu closing, fonts, list contents,
 * draw order, custom events, the back key, slot bounds and camera moves. Tests build nodes, call a
 * helper and read the result from the tree, from a listener or from a recording layer. Many nodes
 * come from autoreleasing factories, so running a frame also settles who still owns them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/event_custom.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_keyboard.h"
#include "engine/events/event_listener_keyboard.h"
#include "engine/platform/device_info.h"
#include "engine/render/label.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/app/exit_menu.h"
#include "game/app/other_world_layer.h"
#include "game/services/language_manager.h"
#include "game/services/utils.h"
#include "game/world/gameplay_layer.h"
#include "tests/game/services/ui_scene_fixture.h"

namespace farmtest {
namespace {

using UtilsUiTest = UiSceneTest;

// The argument names a menu to leave alone. GoToStorageMenu, GuildExpMenu and MainUI stay visible
// without being named, GuildChatMenu and TruckOrderMenu stay in the tree but hidden, and
// ProductionMenu and LongPressMenu leave it. The pointer assertions come first because the
// visibility checks dereference the same lookups.
TEST_F(UtilsUiTest, ClosingTheMenusKeepsHidesAndRemovesByName) {
    for (const char* name : {"LevelUpMenu", "GoToStorageMenu", "GuildExpMenu", "GuildChatMenu",
                             "TruckOrderMenu", "ProductionMenu", "LongPressMenu", "MainUI"}) {
        scene->addChild(eng::Node::create(), 0, name);
    }
    Utils::removeAllMenu("LevelUpMenu");
    for (const char* kept : {"LevelUpMenu", "GoToStorageMenu", "GuildExpMenu", "MainUI"}) {
        ASSERT_NE(scene->getChildByName(kept), nullptr) << kept;
        EXPECT_TRUE(scene->getChildByName(kept)->isVisible()) << kept;
    }
    for (const char* hidden : {"GuildChatMenu", "TruckOrderMenu"}) {
        ASSERT_NE(scene->getChildByName(hidden), nullptr) << hidden;
        EXPECT_FALSE(scene->getChildByName(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(scene->getChildByName("ProductionMenu"), nullptr);
    EXPECT_EQ(scene->getChildByName("LongPressMenu"), nullptr);
}

TEST_F(UtilsUiTest, TheLanguageFontRuleAppliesOutsideEnglishAndIndonesian) {
    const struct {
        int language;
        bool switches;
    } cases[] = {
        {eng::DeviceInfo::LANGUAGE_ENGLISH, false},
        {eng::DeviceInfo::LANGUAGE_INDONESIAN, false},
        {eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL, true},
    };
    // The odd sizes tell cutting from rounding: a switched 30.7 must become 30 and 24.9 must
    // become 24. Where the rule does not apply, name and size have to stay exactly as created.
    // Text and label are made anew on each pass, since the forced style at the end of a pass
    // changes them whatever the language.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageManager::getInstance()->changeLanguage(c.language);
        ASSERT_EQ(LanguageManager::getInstance()->getCurLanguageType(), c.language);
        eng::ui::Text* text = eng::ui::Text::create("a", "UI/GROBOLD.ttf", 30.7f);
        eng::Label* label = eng::Label::createWithSystemFont("a", "Arial", 24.9f);
        Utils::setFontStyle(text);
        Utils::setFontStyle(label);
        EXPECT_EQ(text->getFontName(), c.switches ? "Noto" : "UI/GROBOLD.ttf");
        EXPECT_EQ(text->getFontSize(), c.switches ? 30.0f : 30.7f);
        EXPECT_EQ(label->getSystemFontName(), c.switches ? "Noto" : "Arial");
        EXPECT_EQ(label->getSystemFontSize(), c.switches ? 24.0f : 24.9f);

        // The forced variant ignores the language. After a switch it runs on texts that already
        // have the font, so it also shows that applying the style twice changes nothing more.
        Utils::forceSetFontStyle(text);
        Utils::forceSetFontStyle(label);
        EXPECT_EQ(text->getFontName(), "Noto");
        EXPECT_EQ(text->getFontSize(), 30.0f);
        EXPECT_EQ(label->getSystemFontName(), "Noto");
        EXPECT_EQ(label->getSystemFontSize(), 24.0f);
    }
    // LanguageManager is shared by the whole program, so the last case's language would otherwise
    // carry over into later tests.
    LanguageManager::getInstance()->changeLanguage(eng::DeviceInfo::LANGUAGE_ENGLISH);
}

TEST_F(UtilsUiTest, ReplacingTheItemsMayReorderTheListsOwnWidgets) {
    eng::ui::ListView* list = eng::ui::ListView::create();
    scene->addChild(list);
    eng::ui::Widget* first = eng::ui::Widget::create();
    eng::ui::Widget* second = eng::ui::Widget::create();
    list->pushBackCustomItem(first);
    list->pushBackCustomItem(second);
    // Running a frame drains the references held by the autorelease pool. Without it the widgets
    // would survive a careless replacement and the test would prove nothing.
    frames(1);  // the list is now their only owner

    eng::ui::Widget* added = eng::ui::Widget::create();
    // Both old widgets return in reverse order around a new one. The helper must keep them alive
    // between taking them out of the list and putting them back, because the list held their last
    // reference.
    Utils::replaceItemList(list, {second, added, first});
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(0), second);
    EXPECT_EQ(list->getItem(1), added);
    EXPECT_EQ(list->getItem(2), first);
    // Another frame lets go of temporary references, so reading the parents afterwards shows that
    // the list itself holds its items again.
    frames(1);
    EXPECT_EQ(list->getItem(2)->getParent(), list->getItem(0)->getParent());
}

// Siblings count up from the base, and each level starts again from that base instead of
// continuing its parent's count. With base 100, a and b get 100 and 101, and the children of b get
// 100 and 101 too, not 102 and 103.
TEST_F(UtilsUiTest, GlobalZOrdersFollowChildOrderFromTheSameBaseAtEveryDepth) {
    eng::Node* root = eng::Node::create();
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* b0 = eng::Node::create();
    eng::Node* b1 = eng::Node::create();
    root->addChild(a);
    root->addChild(b);
    b->addChild(b0);
    b->addChild(b1);

    Utils::updateAllChildernGlobalZOrder(root, 100.0f, false);
    EXPECT_EQ(a->getGlobalZOrder(), 100.0f);
    EXPECT_EQ(b->getGlobalZOrder(), 101.0f);
    EXPECT_EQ(b1->getGlobalZOrder(), 0.0f) << "not recursive";

    Utils::updateAllChildernGlobalZOrder(root, 100.0f, true);
    EXPECT_EQ(b0->getGlobalZOrder(), 100.0f);
    EXPECT_EQ(b1->getGlobalZOrder(), 101.0f);
}

TEST_F(UtilsUiTest, ACustomEventCarriesACopyOfTheTextOrNothing) {
    std::vector<std::string> received;
    // The listener turns the data into its own string while the event is being handled, and writes
    // a marker when the pointer is null, which is how empty text must arrive.
    director()->getEventDispatcher()->addCustomEventListener("farm.test", [&](eng::EventCustom* e) {
        received.push_back(e->getUserData() ? static_cast<const char*>(e->getUserData())
                                            : "<none>");
    });
    Utils::sendMessageToEventListener("farm.test", "hello");
    Utils::sendMessageToEventListener("farm.test", "");
    // No listener is registered under this name, so the message must not show up among the
    // received ones.
    Utils::sendMessageToEventListener("farm.other", "lost");
    EXPECT_EQ(received, (std::vector<std::string>{"hello", "<none>"}));
    // The listener captures the local vector by reference, so it must be gone before this test
    // returns.
    director()->getEventDispatcher()->removeCustomEventListeners("farm.test");
}

TEST_F(UtilsUiTest, TheBackKeyOpensTheExitMenuOnReleaseOnlyAndNotWhileFrozen) {
    eng::EventDispatcher* dispatcher = director()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(Utils::createBackButtonListener(), scene);

    // Neither half is enough: the right key is only pressed, and the key that is released is the
    // wrong one.
    dispatcher->keyPressed(eng::EventKeyboard::KeyCode::KEY_BACK);
    dispatcher->keyReleased(eng::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_EQ(scene->getChildByName(ExitMenu::kNodeName), nullptr);

    // A child with the freeze name is what marks the scene as frozen. Once it is removed, the same
    // key release opens the menu.
    scene->addChild(eng::Node::create(), Utils::kFreezeZOrder, Utils::kFreezeNodeName);
    dispatcher->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(scene->getChildByName(ExitMenu::kNodeName), nullptr) << "frozen";
    scene->removeChildByName(Utils::kFreezeNodeName);

    dispatcher->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    // The second release finds the menu already open and must not stack another. The children are
    // counted because a lookup by name would return one match and hide a duplicate.
    dispatcher->keyReleased(eng::EventKeyboard::KeyCode::KEY_BACK);
    size_t menus = 0;
    for (eng::Node* child : scene->getChildren()) {
        menus += child->getName() == ExitMenu::kNodeName ? 1 : 0;
    }
    EXPECT_EQ(menus, 1u);
    EXPECT_EQ(scene->getChildByName(ExitMenu::kNodeName)->getLocalZOrder(), ExitMenu::kZOrder);
}

// The door of the skeleton fixture stands at (200, 100) on a map zoomed out
// to 0.5 and placed at (100, 0); in the door's own space its "hit" box spans
// (10, 0)-(30, 20) and its "body" picture (-10, -10)-(30, 10).
class SlotBoundsTest : public UiSceneTest {
protected:
    // A point (x, y) in the door's space lands at (100 + 0.5 * (200 + x), 0.5 * (100 + y)) in the
    // world. The corner (10, 0) of "hit" thus becomes (205, 50), and its side of 20 becomes 10.
    eng::SkeletonAnimation* doorOnMap(eng::SkeletonData* skeleton) {
        eng::Node* map = eng::Node::create();
        map->setScale(0.5f);
        map->setPosition(100, 0);
        scene->addChild(map);
        eng::SkeletonAnimation* door = eng::SkeletonAnimation::createWithData(skeleton, false);
        door->setPosition(200, 100);
        map->addChild(door);
        frames(1);
        return door;
    }
};

TEST_F(SlotBoundsTest, BoxesAreInWorldSpaceAtTheMapsZoom) {
    // The "body" picture starts left of and below the door's origin, so its corner (-10, -10)
    // checks negative offsets: it lands at (195, 45), with 40 by 20 shrunk to 20 by 10.
    const struct {
        const char* slot;
        eng::Rect box;
    } cases[] = {
        {"hit", eng::Rect(205, 50, 10, 10)},
        {"body", eng::Rect(195, 45, 20, 10)},
        {"mark", eng::Rect::ZERO},     // no attachment in the default skin
        {"missing", eng::Rect::ZERO},  // no such slot
    };
    eng::SkeletonAnimation* door = doorOnMap(data.get());
    for (const auto& c : cases) {
        const eng::Rect box = Utils::getSlotBB(door, c.slot);
        EXPECT_FLOAT_EQ(box.origin.x, c.box.origin.x) << c.slot;
        EXPECT_FLOAT_EQ(box.origin.y, c.box.origin.y) << c.slot;
        EXPECT_FLOAT_EQ(box.size.width, c.box.size.width) << c.slot;
        EXPECT_FLOAT_EQ(box.size.height, c.box.size.height) << c.slot;
    }
    EXPECT_EQ(Utils::getSlotBB(nullptr, "hit"), eng::Rect::ZERO);

    // The "hit" box ends at 205 + 10 = 215 and 50 + 10 = 60, so this point is exactly its far
    // corner. Half a unit further right is outside.
    EXPECT_TRUE(Utils::isSlotTouched(eng::Vec2(215, 60), door, "hit")) << "edges count";
    EXPECT_FALSE(Utils::isSlotTouched(eng::Vec2(215.5f, 60), door, "hit"));
    EXPECT_FALSE(Utils::isSlotTouched(door->convertToWorldSpace(eng::Vec2::ZERO), door, "mark"))
        << "no attachment, even at the door's origin";
}

// The box lies wholly at negative x in the door's space. A search for the largest x that starts
// from zero would never come down to these vertices and would stretch the box to the right.
TEST_F(SlotBoundsTest, ABoxLeftOfTheOriginEndsAtItsLargestNegativeX) {
    std::unique_ptr<eng::SkeletonData> edited =
        readEdited("[0, 0, 20, 0, 20, 20, 0, 20]", "[-40, 0, -30, 0, -30, 20, -40, 20]");
    eng::SkeletonAnimation* door = doorOnMap(edited.get());
    // (-30, 0)-(-20, 20) in the door's space.
    const eng::Rect box = Utils::getSlotBB(door, "hit");
    // The edges are 100 + 0.5 * (200 - 30) = 185 and 100 + 0.5 * (200 - 20) = 190.
    EXPECT_FLOAT_EQ(box.getMinX(), 185.0f);
    EXPECT_FLOAT_EQ(box.getMaxX(), 190.0f);
}

// Stands in for a layer and notes each camera request in call order instead of moving. The
// overrides do not call the base class, so nothing scrolls during the test.
class RecordingCamera : public OtherWorldLayer {
public:
    static RecordingCamera* create() { return eng::createAutoreleased<RecordingCamera>(); }
    void forceMoveTo(const eng::Vec2& point, bool freeze) override {
        moves.push_back({"forceMoveTo", point, freeze});
    }
    void focusOn(const eng::Vec2& point, bool freeze) override {
        moves.push_back({"focusOn", point, freeze});
    }
    struct Move {
        std::string how;
        eng::Vec2 point;
        bool freeze;
    };
    std::vector<Move> moves;
};

TEST_F(UtilsUiTest, CameraMovesGoToTheNamedLayerAtTheNodesPlacePlusTheOffset) {
    eng::Node* truck = eng::Node::create();
    truck->setPosition(300, 400);
    const eng::Vec2 offset(10, -20);
    // With neither layer in the scene the helper must return quietly. The cameras created below
    // start with empty lists, and the counts further down cover only later calls.
    Utils::gameplayLayerForceMoveTo(truck, offset);  // no layers yet: nothing happens

    RecordingCamera* player = RecordingCamera::create();
    RecordingCamera* visited = RecordingCamera::create();
    // Both cameras are of the same class, so the node name each is added under decides which
    // helpers reach it.
    scene->addChild(player, 1, GameplayLayer::kNodeName);
    scene->addChild(visited, 3, OtherWorldLayer::kNodeName);
    Utils::gameplayLayerForceMoveTo(truck, offset);
    Utils::gameplayLayerFocusOn(truck, offset);
    Utils::otherWorldLayerForceMoveTo(truck, offset);
    Utils::otherWorldLayerFocusOn(truck, offset);

    // The sizes are asserted first because the loop reads entries 0 and 1 of both lists. Two moves
    // each also shows that no call went to the wrong layer.
    ASSERT_EQ(player->moves.size(), 2u);
    ASSERT_EQ(visited->moves.size(), 2u);
    for (const auto* moves : {&player->moves, &visited->moves}) {
        EXPECT_EQ(moves->at(0).how, "forceMoveTo");
        EXPECT_EQ(moves->at(1).how, "focusOn");
        for (const auto& move : *moves) {
            // The truck's place (300, 400) plus the offset (10, -20). The helpers take no freeze
            // argument, yet must ask for it on each move.
            EXPECT_EQ(move.point, eng::Vec2(310, 380));
            EXPECT_TRUE(move.freeze);
        }
    }
}

}  // namespace
}  // namespace farmtest
