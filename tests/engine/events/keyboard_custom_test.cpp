/*
 * Checks the two kinds of event that nobody claims: keys go to each active keyboard listener,
 * custom events to the listeners registered under their name. Key listeners are ordered like touch
 * listeners, front nodes first and positive fixed priorities after the nodes. User data travels as
 * an untyped pointer, so sender and receiver must agree on its type.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/event_custom.h"
#include "engine/events/event_listener_custom.h"
#include "engine/events/event_listener_keyboard.h"
#include "tests/engine/events/events_fixture.h"

namespace {

using farmtest::Journal;
using KeyCode = eng::EventKeyboard::KeyCode;
using KeyboardAndCustomTest = farmtest::EventsTest;

// The expected journal spells this code as 6, so the value is fixed at compile time.
static_assert(static_cast<int>(KeyCode::KEY_BACK) == 6);
// Both names share one value, so a switch cannot list them as separate cases.
static_assert(KeyCode::KEY_ESCAPE == KeyCode::KEY_BACK);

TEST_F(KeyboardAndCustomTest, EveryKeyboardListenerReceivesEveryKeyNoneClaimsIt) {
    auto make = [&](const std::string& name) {
        auto* listener = eng::EventListenerKeyboard::create();
        // name is copied because the callback outlives the call to make.
        listener->onKeyReleased = [&, name](KeyCode code, eng::Event* event) {
            auto* key = static_cast<eng::EventKeyboard*>(event);
            journal.push_back(name + ":released:" + std::to_string(static_cast<int>(code)) +
                              (key->isPressed() ? ":pressed" : ""));
        };
        return listener;
    };
    auto* withPress = make("layer");
    // The other listeners leave onKeyPressed empty and are passed over on the press.
    withPress->onKeyPressed = [&](KeyCode, eng::Event*) { journal.push_back("layer:pressed"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(make("scene"), scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(withPress, child(scene));
    dispatcher()->addEventListenerWithFixedPriority(make("fixed"), 1);
    // Paused node: its listener waits like a touch listener would.
    eng::Node* paused = child(scene);
    paused->pause();
    dispatcher()->addEventListenerWithSceneGraphPriority(make("paused"), paused);

    dispatcher()->keyPressed(KeyCode::KEY_BACK);
    dispatcher()->keyReleased(KeyCode::KEY_BACK);
    EXPECT_EQ(journal, (Journal{"layer:pressed", "layer:released:6", "scene:released:6",
                                "fixed:released:6"}));
}

TEST_F(KeyboardAndCustomTest, CustomEventsReachTheirNameOnlyWithTheUserData) {
    std::string message = "hello";
    Journal got;
    dispatcher()->addCustomEventListener("chat", [&](eng::EventCustom* event) {
        got.push_back(
            event->getEventName() + ":" +
            (event->getUserData() ? static_cast<const char*>(event->getUserData()) : "-"));
    });
    auto* second = eng::EventListenerCustom::create(
        "chat", [&](eng::EventCustom*) { got.push_back("second"); });
    // second runs ahead of the first chat callback although it was added later.
    dispatcher()->addEventListenerWithFixedPriority(second, 0);
    dispatcher()->addCustomEventListener("other",
                                         [&](eng::EventCustom*) { got.push_back("other"); });

    // Only the address is passed, so message must stay alive while the callbacks run. The dispatch
    // after this one gives no data, and the callback writes "-" instead.
    dispatcher()->dispatchCustomEvent("chat", message.data());
    dispatcher()->dispatchCustomEvent("chat");
    dispatcher()->dispatchCustomEvent("nobody listens");
    EXPECT_EQ(got, (Journal{"second", "chat:hello", "second", "chat:-"}));

    got.clear();
    // Takes both chat listeners, the one built with create as well as the one added by name.
    dispatcher()->removeCustomEventListeners("chat");
    dispatcher()->dispatchCustomEvent("chat");
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(got, (Journal{"other"}));
}

}  // namespace
