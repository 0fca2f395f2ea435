/*
 * Takes the player through three steps: a movie at step 0, planting at step 1 and the exit at step
 * 2. The messages "watched" and "seeded" set _step and call showStep directly, so mayPlay is asked
 * only when playTutorial runs.
 */
#include "game/tutorials/fields/farm_slot_seed_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"

namespace {

constexpr const char kSeededMember[] = "numOfSeeded";

}  // namespace

std::vector<Tutorial::CountedMember> FarmSlotSeedTutorial::countedMembers() {
    return {{kSeededMember, &_numOfSeeded}};
}

void FarmSlotSeedTutorial::playTutorial() {
    if (mayPlay()) showStep();
}

void FarmSlotSeedTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        step1();
    } else if (_step == 2) {
        exit();
    }
}

void FarmSlotSeedTutorial::step0() {
    clearMenus(false);
    placeGuideOnField(Scarecrow::FARMSLOT_SEED, true);
    openMovie(TutorialMenu::MOVIE_SEED);
}

void FarmSlotSeedTutorial::step1() {
    // Step 0 already moved the camera to the guide, so this step leaves the view where it is.
    placeGuideOnField(Scarecrow::FARMSLOT_SEED, false);
    setGuideMessage("tutorial.farm.small.ben.seed");
    putArrowOnEmptyField();
}

void FarmSlotSeedTutorial::messageHandler(const std::string& message) {
    // Accepted at any step, and _step stays as it is. When the movie is watched again at step 1,
    // the "watched" branch does not match and the planting count goes on.
    if (message == "instructed") {
        clearMenus(false);
        openMovie(TutorialMenu::MOVIE_SEED);
    } else if (message == "watched" && _step == 0) {
        _step = 1;
        showStep();
    } else if (message == "ready_for_seed" && _step == 1) {
        // Sent just before the harvested crop leaves its field: the arrow
        // goes to another empty field, if there is one.
        if (!services().isClickHereArrowExist()) putArrowOnEmptyField();
    } else if (message == "seeded" && _step == 1) {
        addNumOfSeeded();
        // Plantings one to five move the arrow; the sixth makes the count 6, 6 < 6 fails, and step
        // 2 exits.
        if (_numOfSeeded < kSeedLimit) {
            removeArrow();
            putArrowOnEmptyField();
        } else {
            _step = 2;
            showStep();
        }
    }
}

void FarmSlotSeedTutorial::exit() {
    removeArrow();
    complete();
}
