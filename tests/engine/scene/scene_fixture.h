/*
 * Sets up a running scene for engine tests and a node that writes down what is done to it. A test
 * adds nodes to the scene and calls frame, each call being one whole main loop of the director:
 * scheduled steps run, and autoreleased nodes that nothing else holds are freed at its end. What
 * the nodes noted meanwhile is compared with the expected journal.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

namespace farmtest {

// A running scene on a fresh director; frames of 1/60 s.
class SceneTest : public ::testing::Test {
protected:
    // The frame run here completes the scene's entry, so nodes a test adds to it get both enter
    // calls at once.
    void SetUp() override {
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        frame();
    }
    void TearDown() override { director()->reset(); }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void frame(float dt = 1.0f / 60.0f) { director()->mainLoop(dt); }
    static void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }

    eng::Scene* scene = nullptr;
};

// Records life-cycle calls and steps into a shared journal.
class JournalNode : public eng::Node {
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = eng::createAutoreleased<JournalNode>();
        node->setName(name);
        node->_journal = journal;
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        note("finish");
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    // The note comes before the hook, so a step is recorded even when the hook removes the node.
    void update(float dt) override {
        note("update");
        if (onUpdate) onUpdate(dt);
    }

    std::function<void(float)> onUpdate;

private:
    void note(const std::string& what) {
        if (_journal) _journal->push_back(getName() + ":" + what);
    }
    std::vector<std::string>* _journal = nullptr;
};

}  // namespace farmtest
