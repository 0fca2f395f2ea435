#pragma once

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/scene/layer.h"
#include "game/world/gesture.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

class GameplayLayer;
class TSimpleGestureRecognizer;

// The full-screen layer over the map that sees every touch first, without
// swallowing it, feeds it to the gesture recognizer and turns pans, pinches
// and swipes into camera moves of its gameplay layer. While an object is
// carried, holding the finger near a screen edge scrolls the map.
class GameplayTouchHandler : public eng::Layer, public TGestureHandler {
public:
    static constexpr const char kNodeName[] = "GameMapTouchHandler";

    static GameplayTouchHandler* create();
    ~GameplayTouchHandler() override;

    bool init() override;
    // Edge scrolling.
    void update(float dt) override;

    void onGestureLongPress(TGestureLongPress* gesture) override;
    void onGesturePan(TGesturePan* gesture) override;
    void onGesturePinch(TGesturePinch* gesture) override;
    void onGestureRotation(TGestureRotation* gesture) override;
    void onGestureSwipe(TGestureSwipe* gesture) override;

    virtual eng::EventListenerTouchOneByOne* getTouchDelegate() const { return _touchDelegate; }
    virtual void setTouchDelegate(eng::EventListenerTouchOneByOne* delegate);
    virtual const eng::Vec2& getCurrentTouching() const { return _currentTouching; }
    virtual void setCurrentTouching(const eng::Vec2& point) { _currentTouching = point; }

    virtual bool TouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void TouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void TouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void TouchCancelled(eng::Touch* touch, eng::Event* event);

    // The layer the camera moves; null is refused and keeps the old one.
    bool setGameplayLayer(GameplayLayer* layer);
    GameplayLayer* getGameplayLayer() const { return _gameplayLayer; }

    // Makes the recognizer and the touch delegate; once per handler.
    void initGestureRecognizer();

protected:
    GameplayTouchHandler() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // What a gesture of one kind was doing: its id and whether it began on
    // the handler; a rotation also keeps the layer's rotation at its start.
    struct GestureMemory {
        int id = -1;
        bool beganInside = false;
        float startRotation = 0.0f;
    };

    bool contains(const eng::Vec2& point) const;
    // Remembers the gesture when its id is new; true for a new one.
    bool remember(GestureMemory& memory, const TGesture* gesture);
    void stopFling();

    eng::EventListenerTouchOneByOne* _touchDelegate = nullptr;  // retained
    eng::Vec2 _currentTouching;
    GameplayLayer* _gameplayLayer = nullptr;
    TSimpleGestureRecognizer* _gestureRecognizer = nullptr;  // retained
    float _lastPinchScale = 0.0f;
    GestureMemory _pinch;
    GestureMemory _pan;
    GestureMemory _rotation;
};
