#pragma once

#include "engine/core/create.h"
#include "engine/scene/component.h"

namespace eng {
class Node;
}

// The second-tap confirmation of diamond spending, added to a button under
// the name "DoubleTap". While the stored switch "double_tap_enable" is on,
// the first tap only arms the button (a warning text and a waiting pulse)
// and the second one acts; with the switch off every tap acts.
class DoubleTapComponent : public eng::Component {
public:
    static constexpr const char kName[] = "DoubleTap";
    static constexpr int kPulseTag = 21;

    // Armed from the start when the switch is off.
    static DoubleTapComponent* create(float initScale);
    bool init(float initScale);

    // Whether a tap on the widget may act now: with the switch off always,
    // else when its component is armed. Callers ask at each touch event.
    static bool isActionAllowed(const eng::Node* widget);

    // The widget's normal scale.
    virtual float getInitScale() const { return _initScale; }
    virtual void setInitScale(float scale) { _initScale = scale; }
    // 1.0 when armed (the next tap acts), 0.0 when not.
    virtual float getIsDoAction() const { return _isDoAction; }
    virtual void setIsDoAction(float armed) { _isDoAction = armed; }

    void onTouchBegan() {}
    // Called after the ended event's own action while the switch is on: the
    // confirming tap stops the pulse and disarms; the first tap warns, pulses
    // and arms.
    void onTouchEnded();
    // The endless pulse of an armed button (tag 21): it grows by `up`,
    // shrinks by `down` and flickers grey.
    void waitingDoubleTapAnimation(float duration, float down, float up);

protected:
    DoubleTapComponent() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    float _initScale = 1.0f;
    float _isDoAction = 0.0f;
};
