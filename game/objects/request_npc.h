#pragma once

#include <memory>
#include <string>

#include "engine/core/create.h"
#include "game/data/state_machine.h"
#include "game/world/free_run_object.h"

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

// The visitor states that the visitor requests switch to. Each enter calls
// the owner's matching action.
class RequestNPCState {
public:
    static State<RequestNPC>& walkIn;
    static State<RequestNPC>& idle;
    static State<RequestNPC>& walkOut;
};

// A character who walks onto the farm to buy one item.
//
// Only what the visitor requests use is here so far: the state holder, the
// buying mark, the wanted item and the home position. Skins, routes, the
// item bubble and touches come with the farm objects; the state actions do
// nothing yet.
class RequestNPC : public FreeRunObject {
public:
    bool init() override;

    RequestNPCAI* getAI() const { return _ai.get(); }

    bool getIsToBuyItem() const { return _isToBuyItem; }
    void setIsToBuyItem(bool buying) { _isToBuyItem = buying; }
    // The item shown in the visitor's bubble.
    const std::string& getRequestItemImage() const { return _requestItemId; }
    void setRequestItemImage(const std::string& itemId) { _requestItemId = itemId; }

    // Places the visitor at its home point.
    virtual void putNPCToHome();

    virtual void onWalkInAction() {}
    virtual void onIdleAction() {}
    virtual void onWalkOutAction() {}

protected:
    RequestNPC() = default;

private:
    std::unique_ptr<RequestNPCAI> _ai;
    bool _isToBuyItem = false;
    std::string _requestItemId;
};

// The three visitors, one per request slot.
class Dorothy : public RequestNPC {
public:
    static Dorothy* create() { return eng::createAutoreleased<Dorothy>(); }

protected:
    Dorothy() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class Penny : public RequestNPC {
public:
    static Penny* create() { return eng::createAutoreleased<Penny>(); }

protected:
    Penny() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class Randy : public RequestNPC {
public:
    static Randy* create() { return eng::createAutoreleased<Randy>(); }

protected:
    Randy() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};
