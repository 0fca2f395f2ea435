#pragma once

#include <string>

#include "engine/core/vec2.h"
#include "game/objects/visitor_npc.h"
#include "game/tutorials/level2to5/tutorial_farm.h"
#include "game/tutorials/tutorial.h"

// Where a tutorial's guide stands: its place from the target's position,
// the content it stands for and the camera's offset from the target.
struct GuideSpot {
    eng::Vec2 offset;
    int content;
    eng::Vec2 cameraOffset;
};

// The shape the machine, visitor, truck and visit tutorials share: the gate
// and the manager's correction in playTutorial, then the step's entry
// actions. A message that changes the step runs the new step's entry at once
// through runStep(), without the correction (which belongs to a replay) and
// without the gate (a tutorial behind its gate still takes its messages).
class FarmTutorial : public Tutorial {
public:
    using Tutorial::Tutorial;

    void playTutorial() override;

protected:
    // The step a replay resumes at, from the saved step and the farm.
    virtual int correctedStep(int savedStep) { return savedStep; }
    // The entry actions of the current step; a step past the last exits.
    virtual void runStep() = 0;
    void goToStep(int step) {
        _step = step;
        runStep();
    }

    TutorialFarm& farm() const { return TutorialFarm::get(); }
    // The player's map root's child of that name; null.
    eng::Node* mapChild(const char* name) const;
    // The guide by the target at the spot; false without a target.
    bool placeGuideBy(eng::Node* target, const GuideSpot& spot, bool moveCamera);
    // The arrow over the first visitor of that kind; false without one.
    bool putArrowOnNPC(VisitorNPC::NPC npc);
    // The arrow gone, withGuide the guide too, then the completion.
    void finish(bool withGuide);
};
