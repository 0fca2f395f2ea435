#pragma once

#include "engine/core/create.h"
#include "engine/scene/node.h"

// Asks the player whether to leave the game; the back key opens it.
//
// Only opening it once in the running scene is here so far: the layout, its
// buttons and sending the pending actions come with the rest of this popup.
class ExitMenu : public eng::Node {
public:
    static constexpr const char kNodeName[] = "ExitMenu";
    static constexpr int kZOrder = 12000;

    // Opens the menu unless the running scene already shows one or the game
    // is frozen.
    static void tryOpen();

protected:
    ExitMenu() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
