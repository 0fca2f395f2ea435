/*
 * Checks how the pointer numbers given to the dispatcher become small finger ids and touch
 * objects. FingerLog registers one claiming listener that journals each callback with its id and x
 * position, and remembers the object seen at began to match later callbacks against it. The tests
 * send interleaved fingers, a repeated began and a single drag, then compare ids, order and
 * positions.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/engine/events/events_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using farmtest::Journal;
using TouchIdsTest = farmtest::EventsTest;

// Records "phase:id@x" for every callback, and keeps each finger's object.
class FingerLog : public farmtest::EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // Each callback takes its own copy of note, which therefore outlives SetUp. It holds only
        // the fixture pointer, valid until TearDown has removed the listener.
        auto note = [this](const char* what, eng::Touch* touch) {
            journal.push_back(std::string(what) + ":" + std::to_string(touch->getID()) + "@" +
                              std::to_string(static_cast<int>(touch->getLocation().x)));
            if (std::string(what) == "began") {
                // A reused id overwrites its entry, so a new finger is compared with its own
                // object and not with its predecessor's.
                fingers[touch->getID()] = touch;
            } else {
                // Once false it stays false, so a single check at the end covers the whole series.
                sameObject = sameObject && fingers[touch->getID()] == touch;
            }
        };
        listener->onTouchBegan = [note](eng::Touch* t, eng::Event*) {
            note("began", t);
            return true;
        };
        listener->onTouchMoved = [note](eng::Touch* t, eng::Event*) { note("moved", t); };
        listener->onTouchEnded = [note](eng::Touch* t, eng::Event*) { note("ended", t); };
        listener->onTouchCancelled = [note](eng::Touch* t, eng::Event*) { note("cancelled", t); };
        dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    std::map<int, eng::Touch*> fingers;  // by id, as of its began
    bool sameObject = true;
};

TEST_F(FingerLog, EachFingerGetsTheLowestFreeIdAndItsOwnSeries) {
    // Pointer 70 gets id 0 and pointer 30 gets id 1; the journal shows ids, not pointer numbers.
    dispatcher()->touchBegan(70, eng::Vec2(1, 0));
    dispatcher()->touchBegan(30, eng::Vec2(2, 0));
    dispatcher()->touchMoved(70, eng::Vec2(3, 0));
    dispatcher()->touchMoved(30, eng::Vec2(4, 0));
    dispatcher()->touchEnded(70, eng::Vec2(5, 0));
    dispatcher()->touchBegan(90, eng::Vec2(6, 0));  // takes the freed 0, not 2
    dispatcher()->touchCancelled(30, eng::Vec2(7, 0));
    dispatcher()->touchEnded(90, eng::Vec2(8, 0));
    dispatcher()->touchMoved(70, eng::Vec2(9, 0));  // no longer down: ignored
    EXPECT_EQ(journal, (Journal{"began:0@1", "began:1@2", "moved:0@3", "moved:1@4", "ended:0@5",
                                "began:0@6", "cancelled:1@7", "ended:0@8"}));
    EXPECT_TRUE(sameObject);
}

TEST_F(FingerLog, ABeganForAPointerAlreadyDownCancelsTheLostTouchFirst) {
    farmtest::LogCapture log;
    dispatcher()->touchBegan(4, eng::Vec2(1, 0));
    // The first touch is cancelled at its last known x, 1, which frees id 0 for the new one.
    dispatcher()->touchBegan(4, eng::Vec2(2, 0));
    dispatcher()->touchEnded(4, eng::Vec2(3, 0));
    EXPECT_EQ(journal, (Journal{"began:0@1", "cancelled:0@1", "began:0@2", "ended:0@3"}));
    EXPECT_TRUE(log.contains("already down"));
}

TEST_F(TouchIdsTest, TouchKnowsWhereItStartedAndLastMoved) {
    eng::Touch* kept = nullptr;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* touch, eng::Event*) {
        kept = touch;
        // The checks below read the touch after it has ended, so the test needs a reference of its
        // own.
        touch->retain();
        return true;
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    dispatcher()->touchBegan(0, eng::Vec2(10, 20));
    dispatcher()->touchMoved(0, eng::Vec2(15, 18));
    dispatcher()->touchEnded(0, eng::Vec2(16, 30));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getStartLocation(), eng::Vec2(10, 20));
    // Lifting the finger also shifts the positions: the moved point becomes the previous one,
    // while the start stays put.
    EXPECT_EQ(kept->getPreviousLocation(), eng::Vec2(15, 18));
    EXPECT_EQ(kept->getLocation(), eng::Vec2(16, 30));
    // Current minus previous: (16 - 15, 30 - 18) gives (1, 12).
    EXPECT_EQ(kept->getDelta(), eng::Vec2(1, 12));
    kept->release();
}

}  // namespace
