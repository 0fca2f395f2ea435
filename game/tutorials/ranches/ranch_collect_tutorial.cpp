/*
 * Opens the collecting movie, then points at the chicken ranch until three "collected" messages
 * have been counted. The count is saved beside the step through countedMembers, and playTutorial
 * goes straight to the end if it already stands at the limit. In step 1 a message short of the
 * limit places the arrow again, and the one that reaches it sets step 2 and so calls exit.
 */
#include "game/tutorials/ranches/ranch_collect_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/tutorials/tutorial_targets.h"

namespace {

constexpr const char kCollectMember[] = "numOfCollect";

}  // namespace

std::vector<Tutorial::CountedMember> RanchCollectTutorial::countedMembers() {
    return {{kCollectMember, &_numOfCollect}};
}

void RanchCollectTutorial::playTutorial() {
    if (!mayPlay()) return;
    if (_numOfCollect >= kCollectLimit) _step = 2;
    showStep();
}

void RanchCollectTutorial::showStep() {
    if (_step == 0) {
        step0();
    } else if (_step == 1) {
        step1();
    } else if (_step == 2) {
        exit();
    }
}

void RanchCollectTutorial::step0() {
    clearMenus(false);
    placeGuideAtRanch(Scarecrow::RANCH_COLLECT, true);
    openMovie(TutorialMenu::MOVIE_COLLECT);
    // Goes through callLater, so nothing is removed if the tutorial stops running before the delay
    // is over.
    callLater(kProgressBarRemovalSeconds, [] { TutorialTargets::get().removeProgressBar(); });
}

void RanchCollectTutorial::step1() {
    placeGuideAtRanch(Scarecrow::RANCH_COLLECT, false);
    setGuideMessage("tutorial.ranch.small.ben.collect");
    putArrowOnRanch();
}

void RanchCollectTutorial::messageHandler(const std::string& message) {
    if (message == "instructed") {
        // The movie is reopened over whatever shows.
        openMovie(TutorialMenu::MOVIE_COLLECT);
    } else if (message == "watched") {
        _step = 1;
        showStep();
    } else if (message == "collected") {
        addNumOfCollect();
        // Collecting outside step 1 raises the count without moving the step.
        if (_step != 1) return;
        if (_numOfCollect < kCollectLimit) {
            replaceArrowOnRanch();
        } else {
            _step = 2;
            showStep();
        }
    }
}

void RanchCollectTutorial::exit() {
    // No level-1 tutorial follows: the guide goes too.
    removeArrow();
    // Must precede complete(), which clears the mark that the guide is this tutorial's own.
    removeGuide();
    complete();
}
