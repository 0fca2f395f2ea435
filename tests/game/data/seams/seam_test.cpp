/*
 * Exercises the two forms of seam: an interface whose filler sits in a slot reached through static
 * calls, and a single callable held in an object. The slot outlives each test, so a test that
 * fills it has to empty it again; a SeamCall here is local and needs no such care.
 */
#include "game/data/seams/seam.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/support/unfilled_seam.h"
#include "tests/support/log_capture.h"

namespace {

// An interface seam and its filler, as a floor declares and app/ fills them.
class Greeter : public SeamSlot<Greeter> {
public:
    virtual ~Greeter() = default;
    // This base body is the unfilled answer: with no filler installed, get() still gives an object
    // to call, and the call lands here.
    virtual std::string greet(const std::string&) {
        logUnfilledSeam("Greeter");
        return "";
    }
};

class LoudGreeter : public Greeter {
public:
    std::string greet(const std::string& name) override { return "HELLO " + name; }
};

TEST(SeamSlotTest, TheFillerAnswersUntilTheSeamIsEmptiedAndTheDefaultsLogOnce) {
    farmtest::LogCapture log;
    std::unique_ptr<Greeter> before = Greeter::fill(std::make_unique<LoudGreeter>());
    // fill() hands back the filler it replaces; null shows that the slot started empty.
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(Greeter::get().greet("ann"), "HELLO ann");
    {
        // Empties the slot for this block only. Its destructor puts the LoudGreeter back, which
        // the check after the block relies on.
        farmtest::UnfilledSlot<Greeter> empty;
        EXPECT_EQ(Greeter::get().greet("ann"), "");
        EXPECT_EQ(Greeter::get().greet("bob"), "");
    }
    EXPECT_EQ(Greeter::get().greet("bob"), "HELLO bob") << "the filler is put back";
    EXPECT_EQ(log.count("Greeter is not wired"), 1u);
    // Without this the LoudGreeter would stay installed for later tests in the same process.
    Greeter::fill(nullptr);
}

TEST(SeamCallTest, AnUnfilledCallAnswersTheDefaultAndLogsItsNameOnce) {
    farmtest::LogCapture log;
    SeamCall<bool(int)> isReady{"Test::isReady"};
    SeamCall<int*()> find{"Test::find"};
    SeamCall<void(const std::string&)> tell{"Test::tell"};

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(isReady(i));
        EXPECT_EQ(find(), nullptr);
        tell("hello");
    }
    EXPECT_EQ(log.count("Test::isReady is not wired"), 1u);
    EXPECT_EQ(log.count("Test::find is not wired"), 1u);
    EXPECT_EQ(log.count("Test::tell is not wired"), 1u);
}

// Tests save a seam, fill it with a recorder and put the saved one back.
TEST(SeamCallTest, AFilledCallForwardsAndACopyKeepsTheFill) {
    farmtest::LogCapture log;
    std::string heard;
    SeamCall<int(const std::string&, int)> measure{"Test::measure"};
    measure = [&heard](const std::string& text, int extra) {
        heard = text;
        return static_cast<int>(text.size()) + extra;
    };
    const SeamCall<int(const std::string&, int)> saved = measure;

    EXPECT_EQ(measure("four", 1), 5);
    EXPECT_EQ(heard, "four");
    measure = [](const std::string&, int) { return -1; };
    EXPECT_EQ(measure("x", 0), -1);
    measure = saved;
    EXPECT_EQ(measure("ab", 0), 2);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
