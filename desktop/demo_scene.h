#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

// A small farm-like scene for the headless demo: a tractor drives across the
// field, a windmill turns, a crop grows on a timer, and the run ends itself
// after a few seconds of frame time.
class DemoScene : public eng::Scene {
public:
    static DemoScene* create();
    bool init() override;

    // What happened, in order, for the demo's report.
    const std::vector<std::string>& getEvents() const { return _events; }

private:
    void note(const std::string& line);
    void growCrop();
    void finish();

    std::vector<std::string> _events;
    eng::Node* _tractor = nullptr;
    eng::Node* _windmill = nullptr;
    int _cropStage = 0;

    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
