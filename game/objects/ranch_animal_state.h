#pragma once

#include "game/data/static/state_machine.h"

class RanchAnimal;

// The state holder of one ranch animal.
class RanchAnimalAI {
public:
    // Stores the initial state without entering it.
    RanchAnimalAI(RanchAnimal* owner, State<RanchAnimal>& initial) : _machine(owner, &initial) {}

    void update() { _machine.update(); }
    // Exit, switch, enter; changing to the current state runs both again.
    void changeState(State<RanchAnimal>& state) { _machine.changeState(&state); }
    State<RanchAnimal>& getCurrentState() const { return *_machine.getCurrentState(); }

private:
    DefaultStateMachine<RanchAnimal> _machine;
};

// The seven animal states. Menus and the ranch compare an animal's current
// state with these.
//
// Starve waits for feed; Eat, Idle and Harvest end with their one-shot
// animation; Walk wanders the pen in periods and idles now and then; Finish
// holds a product until it is collected; Activate leads back to Starve.
class RanchAnimalState {
public:
    static State<RanchAnimal>& Idle;
    static State<RanchAnimal>& Walk;
    static State<RanchAnimal>& Starve;
    static State<RanchAnimal>& Eat;
    static State<RanchAnimal>& Finish;
    static State<RanchAnimal>& Harvest;
    static State<RanchAnimal>& Activate;

    // Out of every hundred walk periods, this many end in Idle.
    static constexpr int kIdleChancePercent = 20;
    // A new walk direction has each component in -kWanderRange..kWanderRange.
    static constexpr int kWanderRange = 12;
};
