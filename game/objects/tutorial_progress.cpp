// The tutorial progress' unfilled behaviour: no tutorial runs.
#include "game/objects/tutorial_progress.h"

bool TutorialProgress::isRunning(const std::string&) {
    logUnfilledSeam("TutorialProgress::isRunning");
    return false;
}

std::optional<int> TutorialProgress::runningStep(const std::string&) {
    // The answer stays the same on every call; only the log line is limited to the first.
    logUnfilledSeam("TutorialProgress::runningStep");
    return std::nullopt;
}

// A default-constructed Document holds JSON null, so callers must check its type before reading
// members.
rapidjson::Document TutorialProgress::savedProgress(const std::string&) {
    logUnfilledSeam("TutorialProgress::savedProgress");
    return rapidjson::Document();
}
