#pragma once

#include "engine/core/create.h"
#include "engine/scene/scene.h"

// The settings popups and the farm-name popup one after another over a
// farm-green ground, each for kStepFrames frames: the settings, the
// advanced settings, the language menu and the farm-name popup in English,
// then the same four in traditional Chinese. A screenshot at frame
// kStepFrames * k + kStepFrames / 2 shows step k (from 0) at rest.
class SettingsSheet : public eng::Scene {
public:
    static constexpr int kStepFrames = 30;
    static constexpr int kSteps = 8;

    static SettingsSheet* create() { return eng::createAutoreleased<SettingsSheet>(); }

    bool init() override;
    void update(float dt) override;

protected:
    SettingsSheet() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    void showStep(int step);

    int _frame = 0;
};
