/*
 * Checks a SeamCall both empty and filled. An empty one answers the default of its return type
 * (false, a null pointer, nothing for void) and logs its name on the first of its calls only. A
 * filled one passes the arguments and the result through and logs nothing.
 */
#include "game/data/seam_call.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/log_capture.h"

namespace {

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
    // The copy holds a callable of its own, so refilling measure below leaves saved as it was.
    const SeamCall<int(const std::string&, int)> saved = measure;

    // "four" has 4 characters and extra is 1, which makes 5.
    EXPECT_EQ(measure("four", 1), 5);
    EXPECT_EQ(heard, "four");
    measure = [](const std::string&, int) { return -1; };
    EXPECT_EQ(measure("x", 0), -1);
    measure = saved;
    EXPECT_EQ(measure("ab", 0), 2);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
