#pragma once

#include "engine/scene/action.h"

namespace eng {

// Runs an interval action on an eased clock: the inner action gets e(t)
// instead of t. The rate and back curves pass exactly through (0, 0) and
// (1, 1), so the inner action still starts and ends where it would; the back
// curves overshoot in between.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return _inner; }

    ActionEase* clone() const override = 0;

protected:
    // False, with a logged error, when the action is null.
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    ActionInterval* _inner = nullptr;  // retained
};

// t^rate: starts slowly for a rate above 1. The rate must be positive.
// There is no reverse: the mirror image of the curve is not a power of t.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    float getRate() const { return _rate; }

protected:
    float ease(float t) const override;

private:
    float _rate = 1.0f;
};

// t^(1/rate): ends slowly for a rate above 1. The rate must be positive.
// There is no reverse, as for EaseIn.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    float getRate() const { return _rate; }

protected:
    float ease(float t) const override;

private:
    float _rate = 1.0f;
};

// (2t)^rate / 2 in the first half, mirrored in the second. The rate must be
// positive.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    // The curve is its own mirror image.
    EaseInOut* reverse() const override;
    float getRate() const { return _rate; }

protected:
    float ease(float t) const override;

private:
    float _rate = 1.0f;
};

// Backs up before it goes: t²((o + 1)t − o) with o = 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackIn* clone() const override;
    // The back-out curve over the reversed action.
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Overshoots and comes back: v²((o + 1)v + o) + 1 with v = t − 1.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackOut* clone() const override;
    // The back-in curve over the reversed action.
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Backs up, then overshoots, with o = 1.70158 × 1.525 and u = 2t: while
// u < 1, u²((o + 1)u − o) / 2; after that, with v = u − 2,
// v²((o + 1)v + o) / 2 + 1.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackInOut* clone() const override;
    EaseBackInOut* reverse() const override;

protected:
    float ease(float t) const override;
};

// A cubic curve of the time with four coefficients:
// a(1−t)³ + 3b(1−t)²t + 3c(1−t)t² + d·t³. Until they are set the curve is
// the straight line (0, 1/3, 2/3, 1).
class EaseBezierAction : public ActionEase {
public:
    static EaseBezierAction* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    void setBezierParamer(float a, float b, float c, float d);
    EaseBezierAction* clone() const override;
    // The mirrored coefficients (1 − d, 1 − c, 1 − b, 1 − a) over the
    // reversed action.
    EaseBezierAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float _a = 0.0f;
    float _b = 1.0f / 3.0f;
    float _c = 2.0f / 3.0f;
    float _d = 1.0f;
};

}  // namespace eng
