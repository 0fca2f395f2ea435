#include "game/objects/request_npc.h"

namespace {

// Each state only starts the owner's matching action.
class RNPCWalkIn : public State<RequestNPC> {
public:
    void enter(RequestNPC* owner) override { owner->onWalkInAction(); }
    void exit(RequestNPC*) override {}
    void update(RequestNPC*) override {}
};

class RNPCIdle : public State<RequestNPC> {
public:
    void enter(RequestNPC* owner) override { owner->onIdleAction(); }
    void exit(RequestNPC*) override {}
    void update(RequestNPC*) override {}
};

class RNPCWalkOut : public State<RequestNPC> {
public:
    void enter(RequestNPC* owner) override { owner->onWalkOutAction(); }
    void exit(RequestNPC*) override {}
    void update(RequestNPC*) override {}
};

RNPCWalkIn walkInState;
RNPCIdle idleState;
RNPCWalkOut walkOutState;

// The visitors' common home point until each kind has its own.
const eng::Vec2 kHomePosition(5340, 3550);

}  // namespace

State<RequestNPC>& RequestNPCState::walkIn = walkInState;
State<RequestNPC>& RequestNPCState::idle = idleState;
State<RequestNPC>& RequestNPCState::walkOut = walkOutState;

bool RequestNPC::init() {
    if (!FreeRunObject::init()) return false;
    _ai = std::make_unique<RequestNPCAI>(this, &RequestNPCState::idle);
    return true;
}

void RequestNPC::putNPCToHome() { setPosition(kHomePosition); }
