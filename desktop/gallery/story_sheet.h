#pragma once

#include "engine/core/create.h"
#include "game/app/loading_scene.h"

// The game's loading scene on a first run (the story not yet read), in the
// offline demo mode. It touches the screen as a player would until the
// story reaches kShownStep, lets that step play kSecondsIntoStep (its
// caption has faded in by then) and holds the story still there, so any
// later frame shows the same moment.
class StorySheet : public LoadingScene {
public:
    static constexpr int kShownStep = 2;
    static constexpr float kSecondsIntoStep = 1.8f;

    static StorySheet* create() { return eng::createAutoreleased<StorySheet>(); }

    void update(float dt) override;

protected:
    StorySheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    float _intoStep = 0.0f;
    bool _held = false;
};
