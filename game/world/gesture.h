#pragma once

#include "engine/core/create.h"
#include "engine/core/ref.h"
#include "engine/core/vec2.h"

// Gesture records handed from the gesture recognizer to its handler. Each
// kind numbers its own gestures; a record lives while the recognizer or the
// handler holds it.
class TGesture : public eng::Ref {
public:
    virtual int getID() const { return _id; }
    virtual void setID(int id) { _id = id; }
    virtual const eng::Vec2& getLocation() const { return _location; }
    virtual void setLocation(const eng::Vec2& location) { _location = location; }

    bool init() { return true; }

protected:
    TGesture() = default;

private:
    int _id = 0;
    eng::Vec2 _location;
};

class TGestureTap : public TGesture {
public:
    static TGestureTap* create() { return eng::createAutoreleased<TGestureTap>(); }
    // 1 for a single tap, 2 for a double tap.
    virtual int getNumClicks() const { return _numClicks; }
    virtual void setNumClicks(int clicks) { _numClicks = clicks; }

protected:
    TGestureTap() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    int _numClicks = 1;
};

class TGestureLongPress : public TGesture {
public:
    static TGestureLongPress* create() { return eng::createAutoreleased<TGestureLongPress>(); }
    // How long the finger was held, seconds.
    virtual float getThreshold() const { return _threshold; }
    virtual void setThreshold(float seconds) { _threshold = seconds; }

protected:
    TGestureLongPress() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    float _threshold = 0.0f;
};

class TGesturePan : public TGesture {
public:
    static TGesturePan* create() { return eng::createAutoreleased<TGesturePan>(); }
    // The movement since the previous move event.
    virtual const eng::Vec2& getTranslation() const { return _translation; }
    virtual void setTranslation(const eng::Vec2& translation) { _translation = translation; }

protected:
    TGesturePan() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::Vec2 _translation;
};

class TGesturePinch : public TGesture {
public:
    static TGesturePinch* create() { return eng::createAutoreleased<TGesturePinch>(); }
    // The current finger distance over the starting one.
    virtual float getScale() const { return _scale; }
    virtual void setScale(float scale) { _scale = scale; }

protected:
    TGesturePinch() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    float _scale = 1.0f;
};

class TGestureRotation : public TGesture {
public:
    static TGestureRotation* create() { return eng::createAutoreleased<TGestureRotation>(); }
    // Degrees.
    virtual float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees) { _rotation = degrees; }

protected:
    TGestureRotation() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    float _rotation = 0.0f;
};

class TGestureSwipe : public TGesture {
public:
    // Direction codes of getDirection.
    enum Direction {
        NONE = 0,
        UP = 1,
        UP_LEFT = 2,
        UP_RIGHT = 3,
        DOWN = 4,
        DOWN_LEFT = 5,
        DOWN_RIGHT = 6,
        RIGHT = 7,
        LEFT = 8,
    };

    static TGestureSwipe* create() { return eng::createAutoreleased<TGestureSwipe>(); }
    virtual const eng::Vec2& getEndLocation() const { return _endLocation; }
    virtual void setEndLocation(const eng::Vec2& location) { _endLocation = location; }
    // Seconds from touch down to lift.
    virtual float getDuration() const { return _duration; }
    virtual void setDuration(float seconds) { _duration = seconds; }

    // The eighth of the compass the swipe points into, measured from "up";
    // NONE when the finger ended where it started.
    Direction getDirection() const;

protected:
    TGestureSwipe() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    eng::Vec2 _endLocation;
    float _duration = 0.0f;
};

// Receives the recognized gestures; every operation does nothing unless
// overridden.
class TGestureHandler {
public:
    virtual ~TGestureHandler() = default;
    virtual void onGestureTap(TGestureTap* /*gesture*/) {}
    virtual void onGestureLongPress(TGestureLongPress* /*gesture*/) {}
    virtual void onGesturePan(TGesturePan* /*gesture*/) {}
    virtual void onGesturePinch(TGesturePinch* /*gesture*/) {}
    virtual void onGestureRotation(TGestureRotation* /*gesture*/) {}
    virtual void onGestureSwipe(TGestureSwipe* /*gesture*/) {}
};
