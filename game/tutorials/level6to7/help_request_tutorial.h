#pragma once

#include <string>

#include "game/tutorials/tutorial.h"
#include "game/tutorials/tutorial_machine.h"

// What the two guild-help tutorials share. Each leads the player through
// one job of a machine (step 0: buy the Dairy / queue a job in the
// Feedmill), a how-to movie (step 1, until "watched"), asking the guild
// for help on it (step 2, until "markedhelp"; the menu that places the
// request has the built-in character answer it at once) and a closing
// dialogue (step 3, until "taught"). A tap on the guide from step 1 on
// shows the movie again.
//
// A replay does not trust the saved step alone: the farm may have moved on
// while the game was closed, so each tutorial derives the step from its
// machines, and a player no longer in a guild skips the tutorial.
class HelpRequestTutorial : public Tutorial {
public:
    void playTutorial() override;
    void messageHandler(const std::string& message) override;
    void exit() override;

protected:
    // What tells the two apart besides their steps 0 to 2.
    struct Lesson {
        // What ends step 0.
        const char* firstStepDone;
        int movie;
        const char* endTextKey;
        int endDialogue;
    };
    static constexpr int kMovieStep = 1;
    static constexpr int kDoneStep = 4;

    HelpRequestTutorial(std::string key, const Lesson& lesson)
        : Tutorial(std::move(key)), _lesson(lesson) {}

    // The step the player stands at by the farm, from the saved one.
    virtual int derivedStep(int saved) = 0;
    virtual void step0() = 0;
    virtual void step1() = 0;
    virtual void step2() = 0;
    // Step 0's message has come, before step 1 shows.
    virtual void leaveStep0() {}

    // The first machine of that kind on the farm; null without one.
    eng::Node* firstMachine(TutorialMachine::Kind kind);

private:
    // Shows the current step; past the last one the tutorial ends.
    void playStep();
    void step3();

    Lesson _lesson;
};
