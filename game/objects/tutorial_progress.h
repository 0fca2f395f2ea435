#pragma once

#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "game/data/seams/seam.h"

// What the objects read of the tutorials' progress: whether a tutorial runs,
// at which step, and the progress a tutorial saved (the painted parts).
// Filled by the app with the tutorial manager
// (game/app/wire_objects_floor.cpp); unfilled, no tutorial runs and nothing
// was saved.
class TutorialProgress : public SeamSlot<TutorialProgress> {
public:
    virtual ~TutorialProgress() = default;

    // True while a tutorial of that key runs.
    virtual bool isRunning(const std::string& key);
    // The running tutorial's current step; none when it does not run.
    virtual std::optional<int> runningStep(const std::string& key);
    // A copy of the saved progress of that name; null when absent.
    virtual rapidjson::Document savedProgress(const std::string& name);
};
