/*
 * Takes the player from a movie to feeding chickens and then to finishing their production at
 * once, with one saved counter for each of the two tasks. "watched" starts step 1, where "fed"
 * messages lead to step 2, and there "intfin" messages lead to step 3, which exits. Each message
 * raises its counter first and only then checks the step, so actions done early shorten the later
 * step.
 */
#include "game/tutorials/ranches/ranch_feed_tutorial.h"

#include "game/objects/scarecrow.h"
#include "game/tutorials/tutorial_menu.h"
#include "game/tutorials/tutorial_targets.h"

namespace {

constexpr const char kFedMember[] = "numOfFed";
constexpr const char kIntFinMember[] = "numOfIntFin";
// The bubble for each count of productions finished at once so far.
constexpr const char* kIntFinBubbles[] = {
    "tutorial.ranch.small.ben.instantFinish1",
    "tutorial.ranch.small.ben.instantFinish2",
    "tutorial.ranch.small.ben.instantFinish3",
};

}  // namespace

std::vector<Tutorial::CountedMember> RanchFeedTutorial::countedMembers() {
    return {{kFedMember, &_numOfFed}, {kIntFinMember, &_numOfIntFin}};
}

void RanchFeedTutorial::playTutorial() {
    if (!mayPlay()) return;
    if (_numOfFed >= kFedLimit) _step = 2;
    // Comes second so that it overrides the line before: 3 fed and 1 finished gives step 2, but 3
    // fed and 3 finished gives step 3.
    if (_numOfIntFin >= kIntFinLimit) _step = 3;
    showStep();
}

void RanchFeedTutorial::showStep() {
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
        case 3:
            exit();
            break;
        default:
            break;
    }
}

void RanchFeedTutorial::showIntFinCountInBubble() {
    // A count of 0 shows instantFinish1 and 2 shows instantFinish3; outside that range the bubble
    // is emptied, as the array has no entry.
    const bool known = _numOfIntFin >= 0 && _numOfIntFin < kIntFinLimit;
    setGuideMessage(known ? kIntFinBubbles[_numOfIntFin] : "");
}

void RanchFeedTutorial::step0() {
    clearMenus(false);
    placeGuideAtRanch(Scarecrow::RANCH_FEED, true);
    openMovie(TutorialMenu::MOVIE_FEED);
}

void RanchFeedTutorial::step1() {
    placeGuideAtRanch(Scarecrow::RANCH_FEED, false);
    setGuideMessage("tutorial.ranch.small.ben.feed");
    putArrowOnRanch();
}

void RanchFeedTutorial::step2() {
    placeGuideAtRanch(Scarecrow::RANCH_FEED, false);
    showIntFinCountInBubble();
}

void RanchFeedTutorial::messageHandler(const std::string& message) {
    if (message == "instructed") {
        clearMenus(false);
        openMovie(TutorialMenu::MOVIE_FEED);
    } else if (message == "watched") {
        _step = 1;
        showStep();
    } else if (message == "fed") {
        addNumOfFed();
        // With one chicken fed before step 1, two more "fed" messages in step 1 reach the limit of
        // three.
        if (_step != 1) return;
        if (_numOfFed < kFedLimit) {
            replaceArrowOnRanch();
            return;
        }
        _step = 2;
        showStep();
        // The arrow stays on the ranch until the first instant finish.
        TutorialTargets::get().showChickenSpeedUp();
    } else if (message == "intfin") {
        addNumOfIntFin();
        // A finish during the feeding step is kept in the count, so step 2 can open with the
        // bubble for the second or third one.
        if (_step != 2) return;
        if (_numOfIntFin < kIntFinLimit) {
            removeArrow();
            showIntFinCountInBubble();
        } else {
            _step = 3;
            showStep();
        }
    }
}

void RanchFeedTutorial::exit() {
    removeArrow();
    complete();
}
