#pragma once

#include "game/app/game_scene.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/game/integration/packaged_skeletons.h"
#include "tests/support/one_finger.h"

namespace logintest {

// The game as the player runs it, from its loading scene to the farm,
// against the development server: the real scenes move the sending queue
// and the connect machine, the intro story counts as read.
class GameRunTest : public LoginTest, public farmtest::OneFinger {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stored settings of another device, its intro story read: the next
    // start makes another account.
    void useNewPlayer();
    // The farm shows: the game scene runs, the connect machine rests idle,
    // no error popup.
    static bool farmShows();
    // The loading scene a restart asks for, and the farm it leads to.
    bool loadingLeadsToTheFarm();
    // A start from a new loading scene, as a reload or a fresh login does.
    bool startGame();
    static GameScene* gameScene();

    const PackagedSkeletons skeletons;
};

}  // namespace logintest
