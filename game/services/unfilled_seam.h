#pragma once

#include <functional>
#include <utility>

// A lower floor reaches the floors above it only through seams that app/
// fills at start-up. A program that runs game code without that wiring
// (a tool, a test that leaves a seam empty) finds a seam unfilled: the call
// then does nothing, and this says so in the log, once per seam for the
// process, so a missing wiring shows without flooding the log every frame.
void logUnfilledSeam(const char* seam);

// Calls the seam when it is filled; otherwise logs it and answers the
// result type's empty value (nothing, null, false).
template <class Result, class... Params, class... Args>
Result callSeam(const char* name, const std::function<Result(Params...)>& seam, Args&&... args) {
    if (seam) return seam(std::forward<Args>(args)...);
    logUnfilledSeam(name);
    return Result();
}
