#pragma once

#include "engine/core/vec2.h"
#include "engine/scene/scene.h"

class ButtonComponent;

// The game's visual feedback side by side over a farm-green ground: a
// button at rest and one held half way down, an outlined building skin and
// an outlined sprite, and a coin and a crop icon flying to the top of the
// screen. The press and the flights stop half way, so any frame after
// the first second shows the same picture. The asset pack must be loaded first.
class UIFeedbackScene : public eng::Scene {
public:
    // How far the press and the flights run before they stop.
    static constexpr float kPressSeconds = 0.07f;
    static constexpr float kFlightSeconds = 1.1f;
    // World points: where the icons start and where the outlined sprite stands.
    static constexpr float kCoinStartX = 140.0f;
    static constexpr float kCoinStartY = 150.0f;
    static constexpr float kSpriteX = 1110.0f;
    static constexpr float kSpriteY = 480.0f;

    // Null (logged) when a picture or the skeleton is missing.
    static UIFeedbackScene* create();

    void update(float dt) override;

protected:
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
    bool init() override;

private:
    eng::Node* _pressedButton = nullptr;  // a child; not retained
    float _elapsed = 0.0f;
    bool _started = false;
    bool _pressStopped = false;
    bool _flightsStopped = false;
};
