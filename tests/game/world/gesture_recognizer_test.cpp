/*
 * Checks how raw finger events become taps, long presses, pans, pinches, rotations and swipes. The
 * fixture sends touches through the engine's dispatcher to a listener that passes them to the
 * recognizer, and a recording handler writes every reported gesture into a journal of short
 * strings. Time stands still unless wait is called, so a test decides exactly which delays have
 * run out. Comparing the whole journal also proves that no unwanted gesture was reported. The last
 * test needs none of this and checks the swipe direction alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/world/simple_gesture_recognizer.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Vec2;
using Journal = std::vector<std::string>;

// Formats with up to three numbers. A format that uses fewer is fine, since snprintf ignores
// surplus arguments, and a longer line would be cut to fit the buffer.
std::string text(const char* format, double a, double b = 0, double c = 0) {
    char line[96];
    std::snprintf(line, sizeof line, format, a, b, c);
    return line;
}

// Writes each gesture as a line, with its id.
class RecordingHandler : public TGestureHandler {
public:
    // Single and double taps arrive through this one callback; the click count tells them apart.
    void onGestureTap(TGestureTap* g) override {
        journal.push_back(text(g->getNumClicks() == 2 ? "double %.0f,%.0f" : "tap %.0f,%.0f",
                               g->getLocation().x, g->getLocation().y) +
                          " #" + std::to_string(g->getID()));
    }
    void onGestureLongPress(TGestureLongPress* g) override {
        journal.push_back(text("long %.0f,%.0f %.1fs", g->getLocation().x, g->getLocation().y,
                               g->getThreshold()));
    }
    void onGesturePan(TGesturePan* g) override {
        journal.push_back(text("pan %.0f,%.0f", g->getTranslation().x, g->getTranslation().y) +
                          " #" + std::to_string(g->getID()));
    }
    void onGesturePinch(TGesturePinch* g) override {
        journal.push_back(text("pinch %.2f", g->getScale()));
    }
    void onGestureRotation(TGestureRotation* g) override {
        journal.push_back(text("rotation %.0f", g->getRotation()));
    }
    // Writes the direction as its enum number, so a swipe to the right reads "swipe 7".
    void onGestureSwipe(TGestureSwipe* g) override {
        journal.push_back("swipe " + std::to_string(g->getDirection()));
    }

    Journal journal;
};

// A running scene whose one touch listener feeds the recognizer, a manual
// wall clock, and frames that move both the clock and the scheduler.
class GestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->runWithScene(eng::Scene::create());
        // A frame of zero length lets the director take up the scene without using any time.
        director()->mainLoop(0.0f);
        recognizer = TSimpleGestureRecognizer::create();
        // Keeps the recognizer alive across frames; TearDown gives this reference back.
        recognizer->retain();
        recognizer->setGestureHandler(&handler);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
            recognizer->onTouchBegan(t, e);
            // Claims the touch. Without that, its moves and its end would not be delivered to this
            // listener.
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) {
            recognizer->onTouchMoved(t, e);
        };
        listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) {
            recognizer->onTouchEnded(t, e);
        };
        listener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) {
            recognizer->onTouchCancelled(t, e);
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }
    void TearDown() override {
        // The listener's callbacks use the fixture and the recognizer, so they have to go before
        // the recognizer is released.
        dispatcher()->removeAllEventListeners();
        recognizer->release();
        director()->reset();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Runs frames of 10 ms, the clock keeping pace.
    void wait(double seconds) {
        // Rounding matters here: 0.29 * 100 can come out just under 29, and cutting it off would
        // lose a frame.
        for (long n = std::lround(seconds * 100); n > 0; --n) {
            // The clock goes first, so that a timer run by this frame already sees the new time.
            clock.advanceMicros(10000);
            director()->mainLoop(0.01f);
        }
    }
    void down(int finger, Vec2 at) { dispatcher()->touchBegan(finger, at); }
    void move(int finger, Vec2 to) { dispatcher()->touchMoved(finger, to); }
    void up(int finger, Vec2 at) { dispatcher()->touchEnded(finger, at); }
    // A 50 ms press. It returns right at the release, so a test can look at the journal before any
    // delay has passed.
    void tapAt(Vec2 at) {
        down(0, at);
        wait(0.05);
        up(0, at);
    }

    eng::ManualClock clock{1000000000000};
    // Declared after the clock it points to, so it is set up after the clock and taken down before
    // it.
    eng::ScopedClock installed{&clock};
    TSimpleGestureRecognizer* recognizer = nullptr;
    RecordingHandler handler;
};

// A single tap is held back because a second one could still turn it into a double tap. It is
// silent 0.29 s after the release and has fired by 0.31 s.
TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapInterval) {
    tapAt(Vec2(100, 100));
    EXPECT_TRUE(handler.journal.empty());
    wait(0.29);
    EXPECT_TRUE(handler.journal.empty());
    wait(0.02);
    EXPECT_EQ(handler.journal, (Journal{"tap 100,100 #0"}));
    // The next gesture of the kind takes the next id.
    tapAt(Vec2(300, 100));
    wait(0.4);
    EXPECT_EQ(handler.journal.back(), "tap 300,100 #1");
}

// The second tap comes 0.2 s after the first and 10 points away, near enough in time and place to
// join it. The held-back single tap is dropped, so one entry remains and it has the first ID.
TEST_F(GestureTest, TwoCloseQuickTapsMakeOneDoubleTap) {
    tapAt(Vec2(100, 100));
    wait(0.2);
    tapAt(Vec2(110, 100));
    wait(1.0);
    // The double tap stands where the second tap went down.
    EXPECT_EQ(handler.journal, (Journal{"double 110,100 #0"}));
}

TEST_F(GestureTest, TapSettingsDecideWhatFires) {
    struct Case {
        const char* what;
        bool doubleTap;
        bool requiresDoubleToFail;
        Journal atOnce;  // right after the second tap
    };
    const Case cases[] = {
        {"double tap off: each tap at once", false, true, {"tap 100,100 #0", "tap 110,100 #1"}},
        {"single taps not held back",
         true,
         false,
         {"tap 100,100 #0", "tap 110,100 #1", "double 110,100 #2"}},
    };
    for (const Case& c : cases) {
        // Starts the recognizer over, which also sets the IDs back to 0. The handler and the
        // settings are then given again for this case.
        recognizer->init();
        recognizer->setGestureHandler(&handler);
        handler.journal.clear();
        recognizer->setDoubleTapEnabled(c.doubleTap);
        recognizer->setTapRequiresDoubleTapRecognitionToFail(c.requiresDoubleToFail);
        tapAt(Vec2(100, 100));
        wait(0.2);
        tapAt(Vec2(110, 100));
        // Compared before any further frame, so a tap that was merely waiting would be missing
        // here. In the second case the double tap takes #2, which shows that it shares its
        // numbering with single taps.
        EXPECT_EQ(handler.journal, c.atOnce) << c.what;
        // Lets any timer left from this case run out before the next one.
        wait(0.5);
    }
}

// The press is reported while the finger is still down, at 1.0 s and not at 0.99 s. Lifting it
// later adds nothing to the journal.
TEST_F(GestureTest, LongPressFiresAtTheThresholdAndTheTouchIsNoTap) {
    down(0, Vec2(50, 60));
    wait(0.99);
    EXPECT_TRUE(handler.journal.empty());
    wait(0.01);
    EXPECT_EQ(handler.journal, (Journal{"long 50,60 1.0s"}));
    wait(0.2);
    up(0, Vec2(50, 60));
    wait(0.5);
    EXPECT_EQ(handler.journal.size(), 1u);
}

TEST_F(GestureTest, ATapMustBeShorterThanOneSecond) {
    // With long presses on, the one-second touch would be reported as one. With double taps off,
    // the tap is reported without delay.
    recognizer->setLongPressEnabled(false);
    recognizer->setDoubleTapEnabled(false);
    for (double held : {0.99, 1.0}) {
        down(0, Vec2(10, 10));
        wait(held);
        up(0, Vec2(10, 10));
    }
    // The 0.99 s touch is the one entry; exactly 1.0 s is already too long.
    EXPECT_EQ(handler.journal, (Journal{"tap 10,10 #0"}));
}

// A single point of movement is enough. The finger is down for 1.5 s in all, yet just the pan is
// reported.
TEST_F(GestureTest, AnyMoveStopsTheLongPress) {
    down(0, Vec2(50, 60));
    wait(0.5);
    move(0, Vec2(51, 60));
    wait(1.0);
    EXPECT_EQ(handler.journal, (Journal{"pan 1,0 #0"}));
    up(0, Vec2(51, 60));
}

// The finger covers 12 points in one move, which makes the lift a swipe. The next test goes
// further, 20 points, but in steps of 5, and ends in a tap.
TEST_F(GestureTest, OneLargeStepMakesASwipeInsteadOfATap) {
    down(0, Vec2(100, 100));
    wait(0.1);
    move(0, Vec2(112, 100));
    up(0, Vec2(112, 100));
    wait(0.5);
    EXPECT_EQ(handler.journal, (Journal{"pan 12,0 #0", "swipe 7"}));
}

TEST_F(GestureTest, ASlowDragPansAndStillCountsAsATap) {
    recognizer->setDoubleTapEnabled(false);
    down(0, Vec2(100, 100));
    for (int i = 1; i <= 4; ++i) {
        wait(0.1);
        move(0, Vec2(100 + 5 * i, 100));
    }
    up(0, Vec2(120, 100));
    // One pan gesture throughout; the tap keeps the start location.
    EXPECT_EQ(handler.journal,
              (Journal{"pan 5,0 #0", "pan 5,0 #0", "pan 5,0 #0", "pan 5,0 #0", "tap 100,100 #0"}));
    // A new touch begins a new pan, so its ID goes up to 1.
    down(0, Vec2(0, 0));
    move(0, Vec2(3, 0));
    EXPECT_EQ(handler.journal.back(), "pan 3,0 #1");
    up(0, Vec2(3, 0));
}

// The first move is large enough for a swipe, but the finger comes back and the total movement is
// zero, which has no direction. Taps are off so that the journal shows the pans alone.
TEST_F(GestureTest, ATouchThatEndsWhereItStartedIsNoSwipe) {
    recognizer->setTapEnabled(false);
    recognizer->setDoubleTapEnabled(false);
    down(0, Vec2(100, 100));
    move(0, Vec2(130, 100));
    move(0, Vec2(100, 100));
    up(0, Vec2(100, 100));
    down(0, Vec2(100, 100));
    up(0, Vec2(100, 100));
    EXPECT_EQ(handler.journal, (Journal{"pan 30,0 #0", "pan -30,0 #0"}));
}

TEST_F(GestureTest, TwoFingersPinchOnlyPastTheTolerance) {
    struct Case {
        float endDistance;
        Journal gestures;
    };
    // The fingers start 100 points apart. Ending at 120 gives a ratio of 1.20, which is reported;
    // 105 gives 1.05, which is within the tolerance.
    const Case cases[] = {{120, {"pinch 1.20"}}, {105, {}}};
    for (const Case& c : cases) {
        handler.journal.clear();
        down(0, Vec2(100, 100));
        down(1, Vec2(200, 100));
        const float grow = (c.endDistance - 100) / 2;
        move(1, Vec2(200 + grow, 100));  // only one finger has moved: nothing yet
        // With both fingers moved, the distance can be judged: 10 points outward each makes 90 to
        // 210, which is 120.
        move(0, Vec2(100 - grow, 100));
        up(1, Vec2(200 + grow, 100));
        up(0, Vec2(100 - grow, 100));
        Journal twoFingerGestures;
        for (const std::string& line : handler.journal) {
            // Pans are left out, since a moving finger can report them as well and they do not
            // matter here.
            if (line.rfind("pan", 0) != 0) twoFingerGestures.push_back(line);
        }
        EXPECT_EQ(twoFingerGestures, c.gestures) << c.endDistance;
        // Lets anything still waiting fire now, so that the clear at the top of the loop removes
        // it.
        wait(0.5);
    }
}

// A pinch compares the present distance with the one at the start, and here first both and then
// the starting one are zero. The last move would be 50 / 0. No pinch may begin, and the last pinch
// ID stays at -1.
TEST_F(GestureTest, FingersOnOnePointAreSkippedInsteadOfDividedBy) {
    down(0, Vec2(100, 100));
    down(1, Vec2(100, 100));
    move(0, Vec2(100, 100));
    move(1, Vec2(100, 100));
    move(1, Vec2(100, 150));  // apart now, but they started on one point
    EXPECT_EQ(recognizer->getLastPinchID(), -1);
    up(1, Vec2(100, 150));
    up(0, Vec2(100, 100));
}

TEST_F(GestureTest, TwoFingersTurningTogetherRotate) {
    recognizer->setRotationEnabled(true);
    // Pinch is off so that the last journal entry can only be the rotation.
    recognizer->setPinchEnabled(false);
    // Both fingers turn 30 degrees counter-clockwise around (100, 100).
    const float angle = 30.0f * 3.14159265f / 180.0f;
    down(0, Vec2(150, 100));
    down(1, Vec2(50, 100));
    // Finger 0 goes to about (143.3, 125) and finger 1 to (56.7, 75). Their distance stays 100
    // while the line between them turns.
    move(0, Vec2(100 + 50 * std::cos(angle), 100 + 50 * std::sin(angle)));
    move(1, Vec2(100 - 50 * std::cos(angle), 100 - 50 * std::sin(angle)));
    // Counter-clockwise turns are reported as negative degrees.
    EXPECT_EQ(handler.journal.back(), "rotation -30");
    up(1, Vec2());
    up(0, Vec2());
}

// Covers a held-back tap and two fingers already down; the third finger cancels all of it, and the
// moves that follow are ignored.
TEST_F(GestureTest, AThirdFingerCancelsEverythingInProgress) {
    farmtest::LogCapture log;
    tapAt(Vec2(100, 100));  // held back, waiting for a double tap
    down(0, Vec2(10, 10));
    down(1, Vec2(100, 10));
    down(2, Vec2(200, 10));
    EXPECT_TRUE(log.contains("TouchBegan: More than 2 fingers are used - Ignored"));
    move(0, Vec2(0, 10));
    move(1, Vec2(150, 10));
    // Longer than both the double-tap interval and the long-press threshold, so a timer that had
    // survived would show up.
    wait(2.0);
    EXPECT_TRUE(handler.journal.empty());
    up(0, Vec2(0, 10));
    up(1, Vec2(150, 10));
    up(2, Vec2(200, 10));
    // Afterwards the next finger starts afresh.
    tapAt(Vec2(40, 40));
    wait(0.4);
    // The cancelled tap was never reported and used up no ID, so this one still gets #0.
    EXPECT_EQ(handler.journal, (Journal{"tap 40,40 #0"}));
}

TEST(SwipeDirectionTest, NamesTheEighthOfTheCompass) {
    struct Case {
        Vec2 end;
        TGestureSwipe::Direction direction;
    };
    const Case cases[] = {
        {Vec2(0, 10), TGestureSwipe::UP},       {Vec2(10, 10), TGestureSwipe::UP_RIGHT},
        {Vec2(10, 0), TGestureSwipe::RIGHT},    {Vec2(10, -10), TGestureSwipe::DOWN_RIGHT},
        {Vec2(0, -10), TGestureSwipe::DOWN},    {Vec2(-10, -10), TGestureSwipe::DOWN_LEFT},
        {Vec2(-10, 0), TGestureSwipe::LEFT},    {Vec2(-10, 10), TGestureSwipe::UP_LEFT},
        {Vec2(-1, -10), TGestureSwipe::DOWN},   {Vec2(4, 10), TGestureSwipe::UP},
        {Vec2(5, 10), TGestureSwipe::UP_RIGHT}, {Vec2(0, 0), TGestureSwipe::NONE},
    };
    TGestureSwipe* swipe = TGestureSwipe::create();
    swipe->setLocation(Vec2(0, 0));
    for (const Case& c : cases) {
        // One object serves all the cases: the direction follows from the start and the newest end
        // point, so nothing has to be reset.
        swipe->setEndLocation(c.end);
        EXPECT_EQ(swipe->getDirection(), c.direction) << c.end.x << ", " << c.end.y;
    }
}

}  // namespace
