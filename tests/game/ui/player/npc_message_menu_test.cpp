#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/render/layer_color.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/timeline_action.h"
#include "game/data/static/game_globals.h"
#include "game/ui/player/npc_message_menu.h"
#include "tests/game/data/orders_fixture.h"
#include "tests/game/services/ui_scene_fixture.h"
#include "tests/support/layout_children.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

// Tutorials that may answer a message by opening their next dialogue, as
// the tutorials do from their "taught" handlers.
class AnsweringTutorials : public RecordingTutorials {
public:
    void sendMessageToListener(const std::string& key, const std::string& message) override {
        RecordingTutorials::sendMessageToListener(key, message);
        if (answer) answer();
    }
    std::function<void()> answer;
};

// A text that needs several times the layout's text area.
std::string longText(int sentences) {
    std::string text;
    for (int i = 0; i < sentences; ++i) text += "Tap the field to harvest the wheat. ";
    return text;
}

class NPCMessageMenuTest : public UiSceneTest {
protected:
    NPCMessageMenu* shown() const {
        return scene->getChildByName<NPCMessageMenu*>(NPCMessageMenu::kClassName);
    }
    int overlaysShown() const {
        int n = 0;
        for (eng::Node* child : scene->getChildren()) n += child->getName() == "NPCMessageMenu";
        return n;
    }
    NPCMessageMenu* open(NPCMessageMenu::NPC npc, const std::string& text,
                         NPCMessageMenu::TutorialContent content) {
        NPCMessageMenu::tryOpen(npc, text, content);
        frame();
        return shown();
    }
    // Anywhere on the overlay: it covers the screen.
    static void tapOverlay() { tap(eng::Vec2(1100, 80)); }

    // The text size the bubble takes for the text over a base text size,
    // by the area rule: grown by needed / base area in both directions,
    // widened instead past the height cap.
    static eng::Size grownText(const eng::Size& base, const eng::Size& rendered, float cap) {
        const float needed = rendered.width * (rendered.height + 8.0f) * 1.3f;
        const float f = needed / (base.width * base.height);
        if (f <= 1.0f) return base;
        eng::Size text(base.width * f, base.height * f);
        if (text.height >= cap) text = eng::Size(text.width * text.height / cap, cap);
        return text;
    }

    AnsweringTutorials tutorials;
};

TEST_F(NPCMessageMenuTest, BothLayoutSetsHoldEveryChildTheOverlayLooksUp) {
    // The entrance each set plays once.
    for (const char* layoutSet : {"pad", "phone"}) {
        eng::ui::TimelineAction* timeline = eng::ui::LayoutLoader::createTimeline(
            std::string("UI/") + layoutSet + "/visitors_talk.csb");
        ASSERT_NE(timeline, nullptr) << layoutSet;
        EXPECT_TRUE(timeline->hasAnimation("spine_animation")) << layoutSet;
    }
    expectLayoutChildren("visitors_talk.csb",
                         {"screen_size", "npc_spine", "panel", "panel/speech_bubble",
                          "panel/speech_bubble/message_text"});
}

TEST_F(NPCMessageMenuTest, ATapAnywhereTellsTheContentsTutorialTaughtOnceAndCloses) {
    const std::pair<NPCMessageMenu::TutorialContent, const char*> named[] = {
        {NPCMessageMenu::FARMSLOT_HARVEST, "farmslot_harvest_tutorial"},
        {NPCMessageMenu::FARM_NAME, "farm_name_tutorial"},
        {NPCMessageMenu::VISITOR_ORDER, "visitor_order_tutorial"},
        {NPCMessageMenu::TRUCK_ORDER, "truck_order_tutorial"},
        {NPCMessageMenu::GUILD_CHAT, "guild_chat_tutorial"},
    };
    for (const auto& [content, key] : named) {
        SCOPED_TRACE(key);
        tutorials.messages.clear();
        ASSERT_NE(open(NPCMessageMenu::PENNY, "Hello", content), nullptr);
        // Two taps before the frame ends: the second reaches a closing overlay.
        tapOverlay();
        tapOverlay();
        frame();
        ASSERT_EQ(tutorials.messages.size(), 1u);
        EXPECT_EQ(tutorials.messages[0].first, key);
        EXPECT_EQ(tutorials.messages[0].second, "taught");
        EXPECT_EQ(shown(), nullptr);
    }
    // Every content but the first reports to a tutorial of its own.
    std::set<std::string> keys;
    for (int content = NPCMessageMenu::FARMSLOT_HARVEST; content <= NPCMessageMenu::GUILD_CHAT;
         ++content) {
        tutorials.messages.clear();
        open(NPCMessageMenu::SCARECROW, "Hi",
             static_cast<NPCMessageMenu::TutorialContent>(content));
        tapOverlay();
        frame();
        ASSERT_EQ(tutorials.messages.size(), 1u) << content;
        keys.insert(tutorials.messages[0].first);
    }
    EXPECT_EQ(keys.size(), 17u);

    tutorials.messages.clear();
    open(NPCMessageMenu::DOROTHY, "Hi", NPCMessageMenu::NO_TUTORIAL);
    tapOverlay();
    frame();
    EXPECT_TRUE(tutorials.messages.empty());
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(NPCMessageMenuTest, EachSpeakerTalksInTheHolderAndOnlyTheScarecrowFacesAsDrawn) {
    struct Case {
        NPCMessageMenu::NPC npc;
        float scaleX;
        eng::Vec2 position;
    };
    const Case cases[] = {{NPCMessageMenu::DOROTHY, -1.0f, {0, 0}},
                          {NPCMessageMenu::PENNY, -1.0f, {0, 0}},
                          {NPCMessageMenu::RANDY, -1.0f, {0, 0}},
                          {NPCMessageMenu::SCARECROW, 1.0f, {-200, -80}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.npc);
        NPCMessageMenu* menu = open(c.npc, "Hello", NPCMessageMenu::FARMSLOT_HARVEST);
        ASSERT_NE(menu, nullptr);
        eng::SkeletonAnimation* speaker = menu->getSpeaker();
        ASSERT_NE(speaker, nullptr);
        EXPECT_EQ(speaker->getParent()->getName(), "npc_spine");
        EXPECT_EQ(speaker->getScaleX(), c.scaleX);
        EXPECT_EQ(speaker->getPosition(), c.position);
        ASSERT_NE(speaker->getCurrent(0), nullptr);
        EXPECT_TRUE(speaker->getCurrent(0)->getLoop());
        NPCMessageMenu::tryClose();
        frame();
    }
}

// A second dialogue while one shows: the shown one speaks it, told to no
// tutorial, with one speaker and one backdrop.
TEST_F(NPCMessageMenuTest, ASecondOpenTurnsTheShownOverlayIntoTheNewDialogueWithoutATutorial) {
    LogCapture log;
    NPCMessageMenu* first = open(NPCMessageMenu::DOROTHY, "One", NPCMessageMenu::FARM_NAME);
    ASSERT_NE(first, nullptr);
    NPCMessageMenu* second = open(NPCMessageMenu::SCARECROW, "Two", NPCMessageMenu::TRUCK_ORDER);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(log.contains("Tutmenu exist"));
    EXPECT_EQ(overlaysShown(), 1);
    EXPECT_EQ(second->getNPC(), NPCMessageMenu::SCARECROW);
    EXPECT_EQ(second->getCurTutorial(), NPCMessageMenu::NO_TUTORIAL);
    EXPECT_EQ(second->getMessageText()->getString(), "Two");
    eng::Node* holder = second->getChildByName("npc_spine");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(second->getSpeaker()->getScaleX(), 1.0f);
    int backdrops = 0;
    for (eng::Node* child : second->getChildren())
        backdrops += dynamic_cast<eng::LayerColor*>(child) != nullptr;
    EXPECT_EQ(backdrops, 1);
    tapOverlay();
    frame();
    EXPECT_TRUE(tutorials.messages.empty());
    EXPECT_EQ(shown(), nullptr);
}

// The tutorial's answer reaches the overlay still shown; the tap that sent
// "taught" then closes it, and the answer's dialogue with it.
TEST_F(NPCMessageMenuTest, ADialogueOpenedFromTheTaughtHandlerIsClosedByTheSameTap) {
    LogCapture log;
    tutorials.answer = [] {
        NPCMessageMenu::tryOpen(NPCMessageMenu::SCARECROW, "Next", NPCMessageMenu::TRUCK_ORDER);
    };
    open(NPCMessageMenu::SCARECROW, "First", NPCMessageMenu::TRUCK_ORDER);
    tapOverlay();
    tutorials.answer = nullptr;
    frame();
    EXPECT_EQ(tutorials.messages.size(), 1u);
    EXPECT_TRUE(log.contains("Tutmenu exist"));
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(NPCMessageMenuTest, TheBubbleGrowsByTheTextsAreaUpToTheCapOfTheOverlaysPass) {
    struct Case {
        const char* layoutSet;
        float reusedCap;
    };
    for (const Case& c : {Case{"phone", 270.0f}, Case{"pad", 600.0f}}) {
        SCOPED_TRACE(c.layoutSet);
        _padPhone = c.layoutSet;
        NPCMessageMenu* menu = open(NPCMessageMenu::PENNY, "Hello", NPCMessageMenu::NO_TUTORIAL);
        ASSERT_NE(menu, nullptr);
        eng::ui::Text* text = menu->getMessageText();
        ASSERT_NE(text, nullptr);
        const eng::Size layoutText = text->getContentSize();
        const eng::Size layoutBubble = menu->getSpeechBubble()->getContentSize();
        EXPECT_EQ(menu->getTextHeightCap(), static_cast<int>(c.reusedCap));

        // On the built overlay a long text grows it; its first pass capped
        // at 300, the layout set's cap holds now.
        menu->setMessage(longText(12));
        eng::Size expected = grownText(layoutText, text->getAutoRenderSize(), c.reusedCap);
        ASSERT_GT(expected.height, layoutText.height);
        EXPECT_NEAR(text->getContentSize().width, expected.width, 0.5f);
        EXPECT_NEAR(text->getContentSize().height, expected.height, 0.5f);
        EXPECT_NEAR(menu->getSpeechBubble()->getContentSize().width,
                    layoutBubble.width - layoutText.width + expected.width, 0.5f);
        EXPECT_NEAR(menu->getSpeechBubble()->getContentSize().height,
                    layoutBubble.height - layoutText.height + expected.height, 0.5f);
        NPCMessageMenu::tryClose();
        frame();

        // A new overlay's first text stops at 300, whatever the set.
        menu = open(NPCMessageMenu::PENNY, longText(30), NPCMessageMenu::NO_TUTORIAL);
        text = menu->getMessageText();
        expected = grownText(layoutText, text->getAutoRenderSize(), 300.0f);
        EXPECT_NEAR(text->getContentSize().height, 300.0f, 0.5f);
        EXPECT_NEAR(text->getContentSize().width, expected.width, 0.5f);
        NPCMessageMenu::tryClose();
        frame();
    }
}

TEST_F(NPCMessageMenuTest, AShortTextKeepsTheLayoutsBubble) {
    NPCMessageMenu* menu = open(NPCMessageMenu::DOROTHY, "Hi!", NPCMessageMenu::FARM_NAME);
    ASSERT_NE(menu, nullptr);
    // The phone set's bubble and text area as the layout gives them.
    EXPECT_EQ(menu->getMessageText()->getContentSize(), eng::Size(400, 190));
    EXPECT_EQ(menu->getSpeechBubble()->getContentSize(), eng::Size(480, 250));
}

}  // namespace
}  // namespace farmtest
