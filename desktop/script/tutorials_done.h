#pragma once

#include "game/app/game_scene_managers.h"

// For scripts that play something else than the tutorials: every tutorial
// is marked done at the moment the game scene would start them, so no
// dialogue takes the new account's touches. Not earlier: the Home, Silo,
// Barn and chicken coop read the same flags for their looks as the farm is
// built, and such a script plays the new account's old barn and closed coop
// as a player sees them in the session where a level-up closes the
// tutorials. Only the scripted player makes one; it stands behind
// GameSceneManagers::getInstance() for its lifetime.
class TutorialsDoneManagers : public GameSceneManagers {
public:
    TutorialsDoneManagers() { replaceInstance(this); }
    ~TutorialsDoneManagers() override { replaceInstance(nullptr); }

    void startTutorials() override;
};
