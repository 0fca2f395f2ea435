/*
 * Checks which log lines reach standard error, and what sets the threshold: a call, or an
 * environment variable at first use. Threshold and sink are shared by the whole process, so the
 * tests put back what they change.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// What reaches standard error while body runs.
std::string printedBy(const std::function<void()>& body) {
    testing::internal::CaptureStderr();
    body();
    return testing::internal::GetCapturedStderr();
}

// One line on each side of the Info threshold, so a single run shows both what passes and what is
// held back.
void logOneOfEach() {
    eng::log("shown %d", 1);
    eng::trace("traced %d", 2);
}

class LogLevelTest : public ::testing::Test {
protected:
    void TearDown() override { eng::setLogThreshold(_saved); }

private:
    // Read when the fixture is built, before the test body can change it.
    eng::LogLevel _saved = eng::logThreshold();
};

TEST_F(LogLevelTest, TheThresholdDecidesWhatStandardErrorShows) {
    eng::setLogThreshold(eng::LogLevel::Info);
    EXPECT_EQ(printedBy(logOneOfEach), "shown 1\n");
    eng::setLogThreshold(eng::LogLevel::Trace);
    EXPECT_EQ(printedBy(logOneOfEach), "shown 1\ntraced 2\n");
}

TEST_F(LogLevelTest, ASinkSeesEveryLevelWhateverTheThreshold) {
    for (eng::LogLevel threshold : {eng::LogLevel::Info, eng::LogLevel::Trace}) {
        eng::setLogThreshold(threshold);
        std::vector<std::string> lines;
        const eng::LogSink previous =
            eng::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
        const std::string printed = printedBy(logOneOfEach);
        // Put back before the vector goes out of scope, since the sink writes into it by
        // reference.
        eng::setLogSink(previous);
        EXPECT_EQ(lines, (std::vector<std::string>{"shown 1", "traced 2"}));
        // With a sink set, nothing is printed, even for levels the threshold would let through.
        EXPECT_EQ(printed, "");
    }
}

// The environment is read once, at the first line logged, so each case runs
// in a fresh process (the death-test child) that exits with what it found.
TEST(LogThresholdFromEnvironment, AnyValueButEmptyOrZeroTurnsTracesOn) {
    // The threadsafe style starts the test program anew for the child. A plain fork would inherit
    // a threshold the parent may already have read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* value;  // null: unset
        eng::LogLevel expected;
    } cases[] = {
        {nullptr, eng::LogLevel::Info}, {"", eng::LogLevel::Info},     {"0", eng::LogLevel::Info},
        {"1", eng::LogLevel::Trace},    {"yes", eng::LogLevel::Trace},
    };
    for (const auto& c : cases) {
        if (c.value) {
            setenv("FARM_VERBOSE", c.value, 1);
        } else {
            unsetenv("FARM_VERBOSE");
        }
        // The exit code carries the level back to the parent, which cannot see the child's
        // variables.
        EXPECT_EXIT(std::exit(static_cast<int>(eng::logThreshold())),
                    testing::ExitedWithCode(static_cast<int>(c.expected)), "")
            << (c.value ? c.value : "(unset)");
    }
    unsetenv("FARM_VERBOSE");
}

}  // namespace
