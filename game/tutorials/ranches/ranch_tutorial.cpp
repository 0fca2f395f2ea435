/*
 * Places the guide and the arrow of the chicken ranch tutorials relative to the first chicken
 * ranch, which is looked up at each call so that no pointer to it is kept between steps.
 */
#include "game/tutorials/ranches/ranch_tutorial.h"

#include "engine/scene/node.h"
#include "game/tutorials/tutorial_targets.h"

namespace {

const eng::Vec2 kGuideOffset(150, 260);
const eng::Vec2 kCameraOffset(0, 250);
const eng::Vec2 kArrowOffset(0, 220);

eng::Node* chickenRanch() {
    return TutorialTargets::get().firstObject(TutorialTargets::Kind::CHICKEN_RANCH);
}

}  // namespace

bool RanchTutorial::placeGuideAtRanch(int content, bool moveCamera) {
    eng::Node* ranch = chickenRanch();
    // The ranch is tested before its position is read; without one the guide and camera stay as
    // they are.
    return ranch && placeGuide(ranch, ranch->getPosition() + kGuideOffset, content, kCameraOffset,
                               moveCamera);
}

bool RanchTutorial::putArrowOnRanch() { return pointAt(chickenRanch(), kArrowOffset); }

void RanchTutorial::replaceArrowOnRanch() {
    removeArrow();
    putArrowOnRanch();
}
