#pragma once

#include <memory>
#include <utility>

namespace farmtest {

// Empties an interface seam (a SeamSlot) for the scope, as in a program
// that never wired its floors, then puts the filler it found back, whichever
// way the test ends.
template <class Seam>
class UnfilledSlot {
public:
    UnfilledSlot() : _filler(Seam::fill(nullptr)) {}
    ~UnfilledSlot() { Seam::fill(std::move(_filler)); }
    UnfilledSlot(const UnfilledSlot&) = delete;
    UnfilledSlot& operator=(const UnfilledSlot&) = delete;

private:
    std::unique_ptr<Seam> _filler;
};

// Empties a seam made of calls (a struct of SeamCalls) for the scope, then
// puts the program's wiring back.
template <class Hooks>
class UnfilledHooks {
public:
    explicit UnfilledHooks(Hooks& hooks) : _hooks(hooks), _saved(hooks) { _hooks = Hooks(); }
    ~UnfilledHooks() { _hooks = _saved; }
    UnfilledHooks(const UnfilledHooks&) = delete;
    UnfilledHooks& operator=(const UnfilledHooks&) = delete;

private:
    Hooks& _hooks;
    Hooks _saved;
};

}  // namespace farmtest
