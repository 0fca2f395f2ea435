#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace eng {
class DrawNode;
class Label;
}  // namespace eng

// A small farm-like scene for the demo: a tractor drives across the field, a
// windmill turns, a crop grows on a timer, and the run ends itself after a
// few seconds of frame time (or, in a window, when the back key is pressed).
class DemoScene : public eng::Scene {
public:
    // With `endsItself` false the scene keeps running until the back key.
    static DemoScene* create(bool endsItself = true);
    bool init() override { return init(true); }
    bool init(bool endsItself);

    // What happened, in order, for the demo's report.
    const std::vector<std::string>& getEvents() const { return _events; }

private:
    void note(const std::string& line);
    void growCrop();
    void finish();
    void drawCrop();
    void addScenery();

    std::vector<std::string> _events;
    eng::Node* _tractor = nullptr;
    eng::Node* _windmill = nullptr;
    eng::DrawNode* _crop = nullptr;
    eng::Label* _cropLabel = nullptr;
    int _cropStage = 0;
    bool _endsItself = true;

    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
