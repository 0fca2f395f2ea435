/*
 * Defines the eight visitor states as thin adapters: entering a state calls the matching action on
 * the visitor, and nothing happens on update or exit. The action itself must therefore arrange the
 * next change of state.
 */
#include "game/objects/request_npc_ai.h"

#include "game/objects/request_npc.h"

namespace {

// One state whose enter calls the owner's action through the member pointer.
template <void (RequestNPC::*Action)()>
class EnterCalls : public State<RequestNPC> {
public:
    // The actions are virtual, so a call through the member pointer still reaches the kind's
    // override.
    void enter(RequestNPC* owner) override { (owner->*Action)(); }
    void exit(RequestNPC*) override {}
    void update(RequestNPC*) override {}
};

using RNPCWalkIn = EnterCalls<&RequestNPC::onWalkInAction>;
using RNPCIdle = EnterCalls<&RequestNPC::onIdleAction>;
using RNPCRanMove = EnterCalls<&RequestNPC::onRanMoveAction>;
using RNPCWalkOut = EnterCalls<&RequestNPC::onWalkOutAction>;
using TUTOWalkIn = EnterCalls<&RequestNPC::onTutoWalkInAction>;
using TUTOIdle = EnterCalls<&RequestNPC::onTutoIdleAction>;
using TUTORanMove = EnterCalls<&RequestNPC::onTutoRanMoveAction>;
using TUTOWalkOut = EnterCalls<&RequestNPC::onTutoWalkOutAction>;

// One object per state serves all visitors. They hold no data of their own; whatever differs
// between visitors lives in the owner passed to enter().
RNPCWalkIn walkInState;
RNPCIdle idleState;
RNPCRanMove ranMoveState;
RNPCWalkOut walkOutState;
TUTOWalkIn tutoWalkInState;
TUTOIdle tutoIdleState;
TUTORanMove tutoRanMoveState;
TUTOWalkOut tutoWalkOutState;

}  // namespace

// Each public name refers to one fixed object, which is why the touch code can tell states apart
// by comparing addresses.
State<RequestNPC>& RequestNPCState::walkIn = walkInState;
State<RequestNPC>& RequestNPCState::idle = idleState;
State<RequestNPC>& RequestNPCState::ranMove = ranMoveState;
State<RequestNPC>& RequestNPCState::walkOut = walkOutState;
State<RequestNPC>& RequestNPCState::tutoWalkIn = tutoWalkInState;
State<RequestNPC>& RequestNPCState::tutoIdle = tutoIdleState;
State<RequestNPC>& RequestNPCState::tutoRanMove = tutoRanMoveState;
State<RequestNPC>& RequestNPCState::tutoWalkOut = tutoWalkOutState;
