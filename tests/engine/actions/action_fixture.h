#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/node.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {

using Journal = std::vector<std::string>;

// A running scene and helpers to build nodes and calls that note their
// names into a journal.
class ActionTest : public SceneTest {
protected:
    eng::Node* addNode(const eng::Vec2& position = {}) {
        eng::Node* node = eng::Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
    eng::CallFunc* note(const std::string& name) {
        return eng::CallFunc::create([this, name] { journal.push_back(name); });
    }
    size_t running() const { return director()->getActionManager()->getNumberOfRunningActions(); }

    Journal journal;
};

// A custom interval action as the game writes them: it overrides update(t)
// only, and keeps every t it was given.
class RecordingAction : public eng::ActionInterval {
public:
    static RecordingAction* create(float duration, std::vector<float>* seen) {
        auto* action = eng::createAutoreleased<RecordingAction>(duration);
        action->_seen = seen;
        return action;
    }
    bool init(float duration) { return initWithDuration(duration); }
    RecordingAction* clone() const override { return create(getDuration(), _seen); }
    void update(float t) override { _seen->push_back(t); }

private:
    std::vector<float>* _seen = nullptr;
};

}  // namespace farmtest
