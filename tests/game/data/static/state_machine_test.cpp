/*
 * Checks when DefaultStateMachine calls a state's enter, exit and update. The machine keeps a
 * pointer to its owner and one to the current state, and passes the owner to each call. The states
 * here write into the owner's list of calls, which the tests then compare in full, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/static/state_machine.h"

namespace {

struct Owner {
    std::vector<std::string> calls;
};

// A stateless state, as the game's are: it writes only into the owner.
class RecordingState : public State<Owner> {
public:
    // Only the pointer is kept, so the name has to outlive the state; the string literals below
    // do.
    explicit RecordingState(const char* name) : _name(name) {}
    void enter(Owner* owner) override { owner->calls.push_back(std::string("enter ") + _name); }
    void exit(Owner* owner) override { owner->calls.push_back(std::string("exit ") + _name); }
    void update(Owner* owner) override { owner->calls.push_back(std::string("update ") + _name); }

private:
    const char* _name;
};

// One pair serves all the tests. The states never change after construction, so nothing carries
// over from one test to the next.
RecordingState idle("idle");
RecordingState working("working");

TEST(DefaultStateMachineTest, StartsWithoutEnterAndChangesExitThenEnter) {
    Owner owner;
    DefaultStateMachine<Owner> machine(&owner, &idle);
    // The first state is set without its enter, so whatever an enter would prepare has not
    // happened yet.
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(machine.getCurrentState(), &idle);

    machine.update();
    machine.changeState(&working);
    machine.update();
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"update idle", "exit idle", "enter working",
                                                     "update working"}));
    EXPECT_EQ(machine.getCurrentState(), &working);
    EXPECT_EQ(machine.getOwner(), &owner);
}

TEST(DefaultStateMachineTest, ChangingToTheCurrentStateRunsExitAndEnterAgain) {
    Owner owner;
    DefaultStateMachine<Owner> machine(&owner, &working);
    // There is no shortcut for the same state: the change restarts it.
    machine.changeState(&working);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"exit working", "enter working"}));
}

TEST(DefaultStateMachineTest, OneStateServesManyOwners) {
    Owner first, second;
    DefaultStateMachine<Owner> a(&first, &idle);
    DefaultStateMachine<Owner> b(&second, &idle);
    a.changeState(&working);
    // Only a was changed, so b still updates idle, and each call reaches its own machine's owner.
    b.update();
    EXPECT_EQ(first.calls, (std::vector<std::string>{"exit idle", "enter working"}));
    EXPECT_EQ(second.calls, (std::vector<std::string>{"update idle"}));
}

}  // namespace
