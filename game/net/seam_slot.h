#pragma once

#include "engine/core/log.h"

// The slot of a seam: an interface a lower floor declares for a call that
// reaches a higher floor, which app/ fills at start-up with that floor's
// code. Until it is filled, get() answers the interface's own defaults,
// which do nothing and give the answer the caller already handles as
// "failed", so a program that runs the lower floor alone (a fuzz target, a
// test) never crashes on it. Derive the interface as
// `class Seam : public SeamSlot<Seam>`.
template <typename Seam>
class SeamSlot {
public:
    // The filler, or the unfilled defaults.
    static Seam* get() {
        static Seam unfilled;
        Seam* filler = slot();
        return filler ? filler : &unfilled;
    }
    // The filler stays owned by the caller; null puts the defaults back.
    // Tests that watch the calls set a recording filler, then the one they
    // found.
    static void set(Seam* filler) { slot() = filler; }

protected:
    // For the defaults: one line the first time any of them runs, so a
    // program that forgot to wire its floors says so without flooding.
    static void logUnfilled(const char* seamName) {
        static bool logged = false;
        if (logged) return;
        logged = true;
        eng::log("%s is not filled; its calls do nothing", seamName);
    }

private:
    static Seam*& slot() {
        static Seam* filler = nullptr;
        return filler;
    }
};
