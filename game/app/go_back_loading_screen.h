#pragma once

#include "engine/core/create.h"
#include "engine/ui/node_reader.h"
#include "game/app/visit_loading_screen.h"

// Shown for a little over 1.5 s on coming home from a visit, with input off,
// while the player's farm settles in again.
class GoBackLoadingScreen : public VisitLoadingScreen {
public:
    static constexpr const char kClassName[] = "GoBackLoadingScreen";
    static constexpr const char kLayoutFile[] = "loading_page_goback";
    static constexpr float kBarDuration = 1.5f;

    // Opens the screen over the running scene unless it shows one already.
    static void tryOpen();

    static GoBackLoadingScreen* create() { return eng::createAutoreleased<GoBackLoadingScreen>(); }

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

protected:
    GoBackLoadingScreen() : VisitLoadingScreen(kBarDuration) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class GoBackLoadingScreenReader
    : public eng::ui::ClassNodeReader<GoBackLoadingScreenReader, GoBackLoadingScreen> {};
