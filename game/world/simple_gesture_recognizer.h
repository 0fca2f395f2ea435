#pragma once

#include <string>

#include "engine/core/create.h"
#include "game/world/gesture_recognizer.h"

// The gesture recognizer of the farm map: one finger taps, double-taps,
// long-presses, pans and swipes; two fingers pinch and rotate; a third
// finger cancels everything in progress. The two delayed decisions (a long
// press, a single tap waiting for a possible second one) are one-shot timers
// of the director's scheduler; durations are read from the wall clock.
class TSimpleGestureRecognizer : public TGestureRecognizer {
public:
    static TSimpleGestureRecognizer* create() {
        return eng::createAutoreleased<TSimpleGestureRecognizer>();
    }
    ~TSimpleGestureRecognizer() override;

    // The default settings, with no finger and no gesture held.
    bool init() override;

    // Always false: the owner claims touches itself.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;

protected:
    TSimpleGestureRecognizer() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    struct Finger {
        eng::Touch* touch = nullptr;  // retained
        eng::Vec2 start;
        eng::Vec2 previous;
        eng::Vec2 current;
        bool moved = false;
    };

    // The wall clock in seconds, to the microsecond.
    static double getCurrentTime();

    void fingerDown(Finger& finger, eng::Touch* touch);
    void releaseFinger(Finger& finger);
    // Both fingers, the pending tap and the pan, pinch and rotation.
    void releaseAll();
    void firstFingerMoved(const eng::Vec2& location);
    void twoFingersMoved();
    void firstFingerLifted(const eng::Vec2& location);
    void tapEnded();
    void onLongPressCheck();
    void onTapCheck();
    void scheduleOnce(const std::string& key, float delay,
                      void (TSimpleGestureRecognizer::*check)());

    Finger _first;
    Finger _second;
    double _firstStartTime = 0.0;
    double _firstEndTime = 0.0;
    bool _tapPossible = false;
    bool _longPressPending = false;
    bool _tapFirePending = false;
    TGestureTap* _pendingTap = nullptr;  // retained
    double _pendingTapEndTime = 0.0;
    TGesturePan* _pan = nullptr;            // retained
    TGesturePinch* _pinch = nullptr;        // retained
    TGestureRotation* _rotation = nullptr;  // retained
};
