#pragma once

// The state pattern of the game's state machines (server connection, broker
// connection, ranch animals, visitors).
//
// States hold no data: each concrete state is one global object shared by
// every owner of its kind, and all per-owner data lives in the owner.
template <class Owner>
class State {
public:
    virtual ~State() = default;
    virtual void enter(Owner* owner) = 0;
    virtual void exit(Owner* owner) = 0;
    virtual void update(Owner* owner) = 0;
};

// The current state of one owner. Changing state runs the old state's exit,
// switches, then runs the new state's enter, with no same-state check:
// changing to the current state runs exit and enter again, which the
// connection states use to retry. No history, no global state.
template <class Owner>
class DefaultStateMachine {
public:
    // Starts in the given state without running its enter.
    DefaultStateMachine(Owner* owner, State<Owner>* initial) : _owner(owner), _current(initial) {}

    void changeState(State<Owner>* state) {
        if (_current) _current->exit(_owner);
        _current = state;
        if (_current) _current->enter(_owner);
    }

    // Runs the current state's update; the owner calls it once per frame.
    void update() {
        if (_current) _current->update(_owner);
    }

    State<Owner>* getCurrentState() const { return _current; }
    Owner* getOwner() const { return _owner; }

private:
    Owner* _owner;
    State<Owner>* _current;
};
