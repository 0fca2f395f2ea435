#pragma once

#include <functional>
#include <memory>
#include <utility>

// Seams: how a lower floor of the game reaches the floors above it without
// including them. The lower floor declares the seam where its caller makes
// the call; app/ fills it at start-up with the higher floor's code
// (game/app/wire_*_floor.cpp). A program that runs game code without that
// wiring (a tool, a fuzz target, a test that empties a seam) finds it
// unfilled: the call then does nothing and answers the empty value its
// caller already handles as "failed", and the log says so once per seam.

// Logs that the named seam is not filled, the first time only.
void logUnfilledSeam(const char* name);

// A seam that is an interface: its own virtuals are the unfilled behaviour
// (each logging through logUnfilledSeam and answering the safe value), and a
// filler derived from it is put in place. Derive the interface as
// `class Seam : public SeamSlot<Seam>`.
template <class Interface>
class SeamSlot {
public:
    // The filler, or the interface's unfilled defaults.
    static Interface& get() { return filler() ? *filler() : unfilled(); }
    // Puts next in place and hands back the filler it replaces, so a test
    // can watch the calls and put the old one back; null empties the seam.
    static std::unique_ptr<Interface> fill(std::unique_ptr<Interface> next) {
        filler().swap(next);
        return next;
    }

private:
    static std::unique_ptr<Interface>& filler() {
        static std::unique_ptr<Interface> current;
        return current;
    }
    static Interface& unfilled() {
        static Interface defaults;
        return defaults;
    }
};

// A seam that is one call: a hook filled by assigning a function to it.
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
    bool isFilled() const { return static_cast<bool>(_fill); }

    R operator()(Args... args) const {
        if (_fill) return _fill(std::forward<Args>(args)...);
        logUnfilledSeam(_name);
        return R();
    }

private:
    const char* _name;
    std::function<R(Args...)> _fill;
};
