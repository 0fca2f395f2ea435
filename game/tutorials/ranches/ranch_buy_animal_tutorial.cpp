/*
 * Opens a movie, then shows a bubble that follows the number of chickens until there are three.
 * The number comes from the ranch when progress is read or created, and rises by one with each
 * "bought" afterwards. "watched" leads to step 1 and asks the ranch for the shop; in that step the
 * purchase that reaches the limit sets step 2, closes the shop and completes.
 */
#include "game/tutorials/ranches/ranch_buy_animal_tutorial.h"

#include "engine/core/log.h"
#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/tutorials/tutorial_targets.h"

namespace {

constexpr const char kAnimalMember[] = "numOfAnimal";
// The bubble for each count of chickens bought so far.
constexpr const char* kBuyBubbles[] = {
    "tutorial.ranch.small.ben.buyChicken1",
    "tutorial.ranch.small.ben.buyChicken2",
    "tutorial.ranch.small.ben.buyChicken3",
};

}  // namespace

void RanchBuyAnimalTutorial::countAnimalsOfRanch() {
    const int count = TutorialTargets::get().chickenCount();
    // A negative count leaves the number as it was: the saved one after readData, 0 after
    // createData.
    if (count < 0) return;
    _numOfAnimal = count;
    eng::log("Num of chicken %d", count);
}

std::vector<Tutorial::CountedMember> RanchBuyAnimalTutorial::countedMembers() {
    return {{kAnimalMember, &_numOfAnimal}};
}

void RanchBuyAnimalTutorial::readData(const rapidjson::Value& value) {
    Tutorial::readData(value);
    // Runs after the base has read the saved count, so that the ranch's number replaces it and not
    // the reverse.
    countAnimalsOfRanch();
}

void RanchBuyAnimalTutorial::createData(rapidjson::Document& document) {
    Tutorial::createData(document);
    countAnimalsOfRanch();
    // The base put the count into the object as 0, so the object is written once more with the
    // ranch's number.
    writeData(document);
}

void RanchBuyAnimalTutorial::playTutorial() {
    if (!mayPlay()) return;
    if (_numOfAnimal >= kAnimalLimit) _step = 2;
    showStep();
}

void RanchBuyAnimalTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        step1();
    } else if (_step == 2) {
        exit();
    }
}

void RanchBuyAnimalTutorial::showCountInBubble() {
    // The count is itself the index: 0 picks buyChicken1 and 2 picks buyChicken3, while 3 would
    // lie past the array's end.
    const bool known = _numOfAnimal >= 0 && _numOfAnimal < kAnimalLimit;
    // Another count empties the bubble rather than leaving a wrong number.
    setGuideMessage(known ? kBuyBubbles[_numOfAnimal] : "");
}

void RanchBuyAnimalTutorial::step0() {
    clearMenus(false);
    placeGuideAtRanch(Scarecrow::RANCH_BUY_ANIMAL, true);
    openMovie(TutorialMenu::MOVIE_BUY_CHICKEN);
}

void RanchBuyAnimalTutorial::step1() {
    placeGuideAtRanch(Scarecrow::RANCH_BUY_ANIMAL, false);
    showCountInBubble();
}

void RanchBuyAnimalTutorial::messageHandler(const std::string& message) {
    if (message == "instructed") {
        clearMenus(false);
        openMovie(TutorialMenu::MOVIE_BUY_CHICKEN);
    } else if (message == "watched") {
        _step = 1;
        showStep();
        TutorialTargets::get().askRanchToCallShopMenu();
    } else if (message == "bought") {
        addNumOfAnimal();
        // A purchase in another step is still counted but changes neither the step nor the
        // display.
        if (_step != 1) return;
        if (_numOfAnimal < kAnimalLimit) {
            replaceArrowOnRanch();
            showCountInBubble();
        } else {
            _step = 2;
            services().closeShopMenu();
            showStep();
        }
    }
}

void RanchBuyAnimalTutorial::exit() {
    removeArrow();
    complete();
}
