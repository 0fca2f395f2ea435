/*
 * Runs the harvest lesson as a sequence in _step: greeting, movie, guided harvesting, then exit.
 * Each message is accepted only in its own step, apart from "instructed", and showStep starts
 * whatever step comes next.
 */
#include "game/tutorials/fields/farm_slot_harvest_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/ui/player/npc_message_menu.h"

namespace {

constexpr const char kHarvestedMember[] = "numOfHarvested";

}  // namespace

std::vector<Tutorial::CountedMember> FarmSlotHarvestTutorial::countedMembers() {
    // Hands out the counter's address under a name, so the base class can reach the value itself.
    return {{kHarvestedMember, &_numOfHarvested}};
}

void FarmSlotHarvestTutorial::playTutorial() {
    if (mayPlay()) showStep();
}

void FarmSlotHarvestTutorial::showStep() {
    switch (_step) {
        case 0:
            step0();
            break;
        case 1:
            step1();
            break;
        case 2:
            step2();
            break;
        // Step 3, set after the last harvest, ends up here.
        default:
            exit();
    }
}

void FarmSlotHarvestTutorial::step0() {
    clearMenus(false);
    openDialogue(NPCMessageMenu::SCARECROW, "tutorial.greeting.big.ben.start",
                 NPCMessageMenu::FARMSLOT_HARVEST);
}

void FarmSlotHarvestTutorial::step1() {
    clearMenus(true);
    placeGuideOnField(Scarecrow::FARMSLOT_HARVEST, true);
    openMovie(TutorialMenu::MOVIE_HARVEST);
}

void FarmSlotHarvestTutorial::step2() {
    placeGuideOnField(Scarecrow::FARMSLOT_HARVEST, false);
    setGuideMessage("tutorial.farm.small.ben.harvest");
    putArrowOnRipeField();
}

void FarmSlotHarvestTutorial::messageHandler(const std::string& message) {
    // Accepted in any step and leaves _step alone. When the replayed movie reports "watched"
    // during step 2, that message is ignored.
    if (message == "instructed") {
        clearMenus(false);
        openMovie(TutorialMenu::MOVIE_HARVEST);
    } else if (message == "taught" && _step == 0) {
        _step = 1;
        showStep();
    } else if (message == "watched" && _step == 1) {
        _step = 2;
        showStep();
    } else if (message == "ready_for_harvest" && _step == 2) {
        if (!services().isClickHereArrowExist()) putArrowOnRipeField();
    } else if (message == "harvested" && _step == 2) {
        addNumOfHarvested();
        // The fifth harvest gives 5 < 6 and moves the arrow to a ripe field; the sixth fails the
        // test and finishes.
        if (_numOfHarvested < kHarvestLimit) {
            removeArrow();
            putArrowOnRipeField();
        } else {
            _step = 3;
            showStep();
        }
    }
}

void FarmSlotHarvestTutorial::exit() {
    // The guide stays on the field for the planting that follows.
    removeArrow();
    complete();
}
