/*
 * Gives the derived tutorials their replay path, which is the mayPlay gate, the step correction
 * and then the step's entry actions, along with helpers for guide and arrow. The placing helpers
 * return false when their target is not found.
 */
#include "game/tutorials/level2to5/farm_tutorial.h"

#include "engine/scene/node.h"

namespace {

// The arrow stands this far above a visitor's head.
constexpr float kArrowAboveVisitor = 100.0f;

}  // namespace

void FarmTutorial::playTutorial() {
    if (!mayPlay()) return;
    // The correction can yield the done step, and runStep then finishes the tutorial right away.
    _step = correctedStep(_step);
    runStep();
}

eng::Node* FarmTutorial::mapChild(const char* name) const {
    eng::Node* root = services().mapRoot();
    return root ? root->getChildByName(name) : nullptr;
}

bool FarmTutorial::placeGuideBy(eng::Node* target, const GuideSpot& spot, bool moveCamera) {
    if (!target) return false;
    // A target at (500, 400) with the offset (-300, 120) puts the guide at (200, 520).
    return placeGuide(target, target->getPosition() + spot.offset, spot.content, spot.cameraOffset,
                      moveCamera);
}

bool FarmTutorial::putArrowOnNPC(VisitorNPC::NPC npc) {
    eng::Node* visitor = farm().findVisitor(npc);
    if (!visitor) return false;
    // A visitor 150 high gets the offset (0, 250).
    return pointAt(visitor, eng::Vec2(0, visitor->getContentSize().height + kArrowAboveVisitor));
}

void FarmTutorial::finish(bool withGuide) {
    removeArrow();
    if (withGuide) removeGuide();
    complete();
}
