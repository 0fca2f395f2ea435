#include "game/tutorials/fields/farm_slot_seed2nd_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_progress_file.h"

namespace {

constexpr const char kSeededMember[] = "numOfSeeded";

}  // namespace

void FarmSlotSeed2ndTutorial::readData(const rapidjson::Value& value) {
    Tutorial::readData(value);
    _numOfSeeded = tutorial_progress_file::readInt(value, kSeededMember);
}

void FarmSlotSeed2ndTutorial::createData(rapidjson::Document& document) {
    _step = 0;
    _numOfSeeded = 0;
    addOwnMember(document).AddMember(kSeededMember, 0, document.GetAllocator());
}

void FarmSlotSeed2ndTutorial::writeData(rapidjson::Document& document) {
    Tutorial::writeData(document);
    if (rapidjson::Value* member = ownMember(document))
        tutorial_progress_file::overwriteInt(*member, kSeededMember, _numOfSeeded);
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
    if (_numOfSeeded < kSeedLimit) {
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
