/*
 * Moves the arrow from one empty field to the next as "seeded" messages arrive at step 0, then
 * exits once the count reaches kSeedLimit. Only playTutorial asks mayPlay; messageHandler counts
 * without it, so the count can be complete before the tutorial gets its turn.
 */
#include "game/tutorials/fields/farm_slot_seed2nd_tutorial.h"

#include "game/objects/scarecrow.h"

namespace {

constexpr const char kSeededMember[] = "numOfSeeded";

}  // namespace

std::vector<Tutorial::CountedMember> FarmSlotSeed2ndTutorial::countedMembers() {
    return {{kSeededMember, &_numOfSeeded}};
}

void FarmSlotSeed2ndTutorial::playTutorial() {
    if (mayPlay()) showStep();
}

void FarmSlotSeed2ndTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        exit();
    }
}

void FarmSlotSeed2ndTutorial::step0() {
    clearMenus(false);
    // The planting guide's content: a tap on it tells the first planting
    // tutorial, long done, so it does nothing here.
    placeGuideOnField(Scarecrow::FARMSLOT_SEED, true);
    setGuideMessage("tutorial.farmplot.small.ben.plant");
    putArrowOnEmptyField();
}

void FarmSlotSeed2ndTutorial::messageHandler(const std::string& message) {
    if (message != "seeded" || _step != 0) return;
    addNumOfSeeded();
    // The first two plantings give 1 and 2 and only move the arrow; the third gives 3, 3 < 3
    // fails, and step 1 exits at once.
    if (_numOfSeeded < kSeedLimit) {
        // The old arrow goes even when no empty field is left, because putArrowOnEmptyField then
        // returns false and points at nothing.
        removeArrow();
        putArrowOnEmptyField();
    } else {
        _step = 1;
        showStep();
    }
}

void FarmSlotSeed2ndTutorial::exit() {
    removeArrow();
    complete();
}
