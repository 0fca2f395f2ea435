/*
 * Shared base for the event tests: it starts a scene, builds touch listeners that write to a
 * journal, and sends simple finger sequences. The director and its dispatcher are shared by the
 * tests, so TearDown has to undo what a test changed in them. Recorder callbacks capture the
 * fixture and must be unregistered before it is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace farmtest {

using Journal = std::vector<std::string>;

// A running scene and a journal that touch listeners write "name:phase" into.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override {
        // Listeners without a node outlive the scene; the next test starts clean.
        dispatcher()->removeAllEventListeners();
        // A test that stops halfway while the dispatcher is disabled would otherwise silence the
        // ones after it.
        dispatcher()->setEnabled(true);
        director()->reset();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void frame() { director()->mainLoop(1.0f / 60.0f); }

    // Claims every began (or none) and records each callback.
    eng::EventListenerTouchOneByOne* recorder(const std::string& name, bool claims = true,
                                              bool swallows = false) {
        // The listener is autoreleased: register or retain it before the next frame, or it is
        // gone.
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            journal.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](eng::Touch*, eng::Event*) {
            journal.push_back(name + ":moved");
        };
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) {
            journal.push_back(name + ":ended");
        };
        listener->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
            journal.push_back(name + ":cancelled");
        };
        return listener;
    }

    // The caller gets no reference of its own; the parent keeps the node alive.
    eng::Node* child(eng::Node* parent, int localZ = 0) {
        eng::Node* node = eng::Node::create();
        parent->addChild(node, localZ);
        return node;
    }

    // One finger down, moved and lifted at the origin.
    void tap(int pointer = 0) {
        dispatcher()->touchBegan(pointer, eng::Vec2(10, 10));
        dispatcher()->touchMoved(pointer, eng::Vec2(12, 10));
        dispatcher()->touchEnded(pointer, eng::Vec2(12, 10));
    }

    // The journal lines of one phase, e.g. "began".
    Journal phase(const std::string& which) const {
        Journal out;
        for (const auto& line : journal) {
            // The line must be strictly longer to leave room for the colon, or the length below
            // would wrap around. "early:began" has 11 characters: 11 - 5 - 1 leaves the first 5,
            // "early".
            if (line.size() > which.size() &&
                line.compare(line.size() - which.size(), which.size(), which) == 0) {
                out.push_back(line.substr(0, line.size() - which.size() - 1));
            }
        }
        return out;
    }

    // Borrowed: the pointer dangles once a test resets the director.
    eng::Scene* scene = nullptr;
    Journal journal;
};

}  // namespace farmtest
