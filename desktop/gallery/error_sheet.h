#pragma once

#include "desktop/gallery/loading_sheet.h"
#include "engine/core/create.h"

// The error popup as a failed delivery shows it, "Error " and the code,
// over the held loading screen. The demo mode ends before the popup opens,
// so it looks as it does to a player (the demo mode keeps the design
// frame's editing colour).
class ErrorSheet : public LoadingSheet {
public:
    static constexpr int kErrorCode = 99;

    static ErrorSheet* create() { return eng::createAutoreleased<ErrorSheet>(); }

    void onEnterTransitionDidFinish() override;

protected:
    ErrorSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
