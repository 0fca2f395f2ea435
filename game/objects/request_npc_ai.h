#pragma once

#include "game/data/static/state_machine.h"

class RequestNPC;

// The state holder of one visitor.
class RequestNPCAI {
public:
    // Stores the initial state without entering it.
    RequestNPCAI(RequestNPC* owner, State<RequestNPC>* initial) : _machine(owner, initial) {}

    void update() { _machine.update(); }
    // Exit, switch, enter; changing to the current state runs both again.
    void changeState(State<RequestNPC>& state) { _machine.changeState(&state); }
    State<RequestNPC>* getCurrentState() const { return _machine.getCurrentState(); }

private:
    DefaultStateMachine<RequestNPC> _machine;
};

// The visitor states. Each enter only starts the owner's matching action;
// updates and exits do nothing, so the routes and the idle cycle, run as
// engine actions, are what moves a visitor from one state to the next.
class RequestNPCState {
public:
    static State<RequestNPC>& walkIn;
    static State<RequestNPC>& idle;
    static State<RequestNPC>& ranMove;
    static State<RequestNPC>& walkOut;
    // The same four for the tutorials that bring a visitor in.
    static State<RequestNPC>& tutoWalkIn;
    static State<RequestNPC>& tutoIdle;
    static State<RequestNPC>& tutoRanMove;
    static State<RequestNPC>& tutoWalkOut;
};
