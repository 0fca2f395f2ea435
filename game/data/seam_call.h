#pragma once

#include <functional>
#include <utility>

#include "engine/core/log.h"

// One call of a seam: a lower floor's hook that a higher floor fills at
// start-up (app/ wires them). Until it is filled, a call logs once which hook
// is missing and answers the default (nothing, false, zero, null), the answer
// every caller already handles; the game then goes on without the effect.
template <class Signature>
class SeamCall;

template <class R, class... Args>
class SeamCall<R(Args...)> {
public:
    explicit SeamCall(const char* name) : _name(name) {}

    SeamCall& operator=(std::function<R(Args...)> fill) {
        _fill = std::move(fill);
        return *this;
    }

    R operator()(Args... args) const {
        if (_fill) return _fill(std::forward<Args>(args)...);
        if (!_loggedUnfilled) {
            _loggedUnfilled = true;
            eng::log("%s is not wired; the call does nothing", _name);
        }
        return R();
    }

private:
    const char* _name;
    std::function<R(Args...)> _fill;
    mutable bool _loggedUnfilled = false;
};
