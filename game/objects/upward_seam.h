#pragma once

#include <memory>

// How the objects reach the floors above them (menus, bubbles, tutorial
// progress) without including them: each topic is an interface declared
// here whose own virtuals are the unfilled behaviour, a safe answer logged
// once, and the app fills it at start-up (game/app/wire_objects_floor.cpp).
template <class Interface>
class UpwardSeam {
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

// Logs that nobody filled the operation, the first time it is asked only:
// an unwired program (a tool, a bench) keeps running without the menus.
void logUnfilledSeam(const char* operation);
