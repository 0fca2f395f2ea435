#pragma once

#include <string>

#include "engine/scene/node.h"
#include "game/app/loading_bar.h"

// What the two loading screens of a visit share: the bar laid out as the
// start-up screen lays it out, input switched off while the screen is up,
// and a fill that shows time only, full after a fixed duration whatever the
// network does.
class VisitLoadingScreen : public eng::Node {
public:
    virtual const std::string& getSourceFileName() const { return _sourceFileName; }
    virtual void setSourceFileName(const std::string& path) { _sourceFileName = path; }

    float getBarDuration() const { return _barDuration; }
    float getElapsed() const { return _elapsed; }
    const LoadingBar& getBar() const { return _bar; }

    // Lays the bar out and switches the running scene's input off.
    virtual void initFromRootNode();
    void onExit() override;

    // Switches the input of the whole scene on or off.
    static void setInputEnabled(bool enabled);

protected:
    explicit VisitLoadingScreen(float barDuration) : _barDuration(barDuration) {}

    // Advances the clock by dt and fills the bar in proportion.
    void advanceBar(float dt);

private:
    std::string _sourceFileName;
    LoadingBar _bar;
    float _barDuration;
    float _elapsed = 0.0f;
};
