#pragma once

#include "engine/scene/scene.h"

class Decoration;
class Obstacle;

// Obstacles and decorations as the player meets them: every obstacle kind
// in a row, one tree tapped (its click half played, its tool's menu open
// above it) and one stone being cleared in its dust, and the twelve
// decorations below, every other one turned, the hay bale long-pressed (its
// turn and put-back menu above it). The click is held after
// kClickHoldSeconds and the clearing after kClearHoldSeconds, so any later
// frame shows the same picture. The asset pack must be loaded first.
class ClearingScene : public eng::Scene {
public:
    static constexpr float kClickHoldSeconds = 0.2f;
    static constexpr float kClearHoldSeconds = 0.6f;

    // Null (logged) when the skeletons are missing.
    static ClearingScene* create();

    void update(float dt) override;

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    // Children of the farm; not retained.
    Obstacle* _tapped = nullptr;
    Obstacle* _cleared = nullptr;
    Decoration* _pressed = nullptr;
    float _elapsed = 0.0f;
};
