#pragma once

#include <string>

#include "game/app/game_scene_managers.h"

namespace benchfarm {

// What a benchmark program of the game sets up first: the floors wired as
// the game wires them, the log goes nowhere (the game logs freely and the
// figures are the code's, not the log's), and the writable folder is a
// fresh one with stored settings of its own, removed when the scratch goes.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // False when the folder could not be made.
    bool ready() const { return !_dir.empty(); }
    // The folder, ending in "/".
    const std::string& dir() const { return _dir; }

private:
    std::string _dir;
};

// Leaves the broker, the tutorials and the files alone while the game scene
// runs in a benchmark; the managers' own per-frame steps run as in the game.
class QuietGameSceneManagers : public GameSceneManagers {
public:
    QuietGameSceneManagers() { replaceInstance(this); }
    ~QuietGameSceneManagers() override { replaceInstance(nullptr); }
    void enableMQTT() override {}
    void startTutorials() override {}
    void pushAndSendActions() override {}
    void writeHelperList() override {}
    void writeTutorialProgress() override {}
    void writeGuildData() override {}
};

}  // namespace benchfarm
