/*
 * Wraps an interval action and bends its clock: each update passes ease(t) to the inner action in
 * place of t, and the subclasses supply the curve. Setting up retains the inner action and takes
 * over its duration, the base destructor releases it, and start and stop are handed on to it. A
 * clone copies the inner action along with the curve settings. A reverse, where a curve has one,
 * runs the mirrored curve over the reversed inner action and is null when that action has no
 * reverse.
 */
#include "engine/actions/ease_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/create.h"
#include "engine/core/log.h"

namespace eng {

namespace {

constexpr double kBackOvershoot = 1.70158;
constexpr double kBackInOutOvershoot = 1.70158 * 1.525;

bool validRate(const char* name, float rate) {
    // Asked as greater than zero, so a NaN rate is refused along with zero and negative ones.
    if (rate > 0.0f) return true;
    log("%s: rate %f is not positive", name, rate);
    return false;
}

// A container eased backwards may hand a negative time down; a power of it
// would be NaN.
float power(float t, double exponent) {
    return static_cast<float>(std::pow(std::max(0.0, static_cast<double>(t)), exponent));
}

}  // namespace

ActionEase::~ActionEase() {
    // Still null when init failed before it took the action.
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ActionEase: the action to ease is null");
        return false;
    }
    action->retain();
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

// Ends the inner action first, the opposite order to startWithTarget.
void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { _inner->update(ease(t)); }

// ---- rate curves ----

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    _rate = rate;
    // The rate is checked first, so a bad one fails init before the action is retained.
    return validRate("EaseIn", rate) && initWithAction(action);
}

EaseIn* EaseIn::clone() const { return EaseIn::create(_inner->clone(), _rate); }

// At rate 2, t = 0.5 gives 0.25; a negative t gives 0.
float EaseIn::ease(float t) const { return power(t, _rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    _rate = rate;
    return validRate("EaseOut", rate) && initWithAction(action);
}

EaseOut* EaseOut::clone() const { return EaseOut::create(_inner->clone(), _rate); }

// Undoes the EaseIn curve of the same rate: at rate 2, t = 0.25 gives 0.5.
float EaseOut::ease(float t) const { return power(t, 1.0 / _rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}

bool EaseInOut::init(ActionInterval* action, float rate) {
    _rate = rate;
    return validRate("EaseInOut", rate) && initWithAction(action);
}

EaseInOut* EaseInOut::clone() const { return EaseInOut::create(_inner->clone(), _rate); }

EaseInOut* EaseInOut::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? EaseInOut::create(back, _rate) : nullptr;
}

// At rate 2, t = 0.25 gives 0.5 · 0.5² = 0.125 and t = 0.75 gives 1 − 0.125 = 0.875. Past t = 1
// the base 2 − u is negative, power clamps it to 0 and the result stays at 1.
float EaseInOut::ease(float t) const {
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * power(u, _rate);
    return 1.0f - 0.5f * power(2.0f - u, _rate);
}

// ---- back curves ----
// Written as x³ + o·x²(x − 1), the same as x²((o + 1)x − o): in floating
// point (o + 1) − o is not exactly 1, and an eased move would miss its
// target by a rounding step. This form is exact at both ends.

namespace {

double backIn(double x, double o) { return x * x * x + o * x * x * (x - 1.0); }

// v²((o + 1)v + o) for v = t − 1: the back-out curve less 1, the mirror
// image of backIn.
double backOutLessOne(double v, double o) { return v * v * v + o * v * v * (v + 1.0); }

}  // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return createAutoreleased<EaseBackIn>(action);
}

EaseBackIn* EaseBackIn::clone() const { return EaseBackIn::create(_inner->clone()); }

// Playing an eased action backwards needs 1 − e(1 − t), which for back-in is the back-out curve.
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? EaseBackOut::create(back) : nullptr;
}

// At t = 0.5 this is 0.125 − 0.2127, about −0.088, so the inner action gets progress below 0.
float EaseBackIn::ease(float t) const { return static_cast<float>(backIn(t, kBackOvershoot)); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}

EaseBackOut* EaseBackOut::clone() const { return EaseBackOut::create(_inner->clone()); }

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? EaseBackIn::create(back) : nullptr;
}

float EaseBackOut::ease(float t) const {
    // At t = 1, v is 0 and the sum is exactly 1; at t = 0, v is −1 and the sum is exactly 0.
    return static_cast<float>(backOutLessOne(static_cast<double>(t) - 1.0, kBackOvershoot) + 1.0);
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackInOut>(action);
}

EaseBackInOut* EaseBackInOut::clone() const { return EaseBackInOut::create(_inner->clone()); }

EaseBackInOut* EaseBackInOut::reverse() const {
    ActionInterval* back = _inner->reverse();
    return back ? EaseBackInOut::create(back) : nullptr;
}

// The halves mirror each other about (0.5, 0.5): t = 0.25 gives about −0.0997 and t = 0.75 about
// 1.0997.
float EaseBackInOut::ease(float t) const {
    const double o = kBackInOutOvershoot;
    const double u = 2.0 * t;
    if (u < 1.0) return static_cast<float>(u * u * ((o + 1.0) * u - o) / 2.0);
    const double v = u - 2.0;
    return static_cast<float>(v * v * ((o + 1.0) * v + o) / 2.0 + 1.0);
}

// ---- bezier curve ----

EaseBezierAction* EaseBezierAction::create(ActionInterval* action) {
    return createAutoreleased<EaseBezierAction>(action);
}

void EaseBezierAction::setBezierParamer(float a, float b, float c, float d) {
    _a = a;
    _b = b;
    _c = c;
    _d = d;
}

EaseBezierAction* EaseBezierAction::clone() const {
    EaseBezierAction* copy = EaseBezierAction::create(_inner->clone());
    // A new action starts with the straight line, so the coefficients have to be copied
    // separately.
    copy->setBezierParamer(_a, _b, _c, _d);
    return copy;
}

EaseBezierAction* EaseBezierAction::reverse() const {
    ActionInterval* back = _inner->reverse();
    if (!back) return nullptr;
    EaseBezierAction* mirrored = EaseBezierAction::create(back);
    // Taking 1 − e(1 − t) flips the order and the values: (0, 0.1, 0.7, 1) becomes (0, 0.3, 0.9,
    // 1).
    mirrored->setBezierParamer(1.0f - _d, 1.0f - _c, 1.0f - _b, 1.0f - _a);
    return mirrored;
}

float EaseBezierAction::ease(float t) const {
    const float u = 1.0f - t;
    // The result is a at t = 0 and d at t = 1, so the inner action begins and ends in its usual
    // places only while a is 0 and d is 1.
    return _a * u * u * u + 3.0f * _b * u * u * t + 3.0f * _c * u * t * t + _d * t * t * t;
}

}  // namespace eng
