/*
 * Feeds script text to parseScript and checks the commands or the error that come back, then
 * builds pairs of FarmState by hand and checks what FarmState::differences reports. Neither half
 * starts a client or a server, so a failure here points at the parser or the comparison itself.
 * Error and difference texts are compared whole, so rewording a message means changing these tests
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/script/farm_state.h"
#include "desktop/script/script_command.h"

namespace {

TEST(ScriptCommandTest, ReadsCommandsSkippingCommentsAndBlankLines) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        parseScript("# a season\n\n  tap object truck   # the truck\n"
                    "wait until ready productionbuilding-01.1 within 10\n"
                    "drag object decoration-001.1 to tile 20 30\nlook at tile 20 30\n",
                    &commands, &error))
        << error;
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].verb, "tap");
    EXPECT_EQ(commands[0].args, (std::vector<std::string>{"object", "truck"}));
    // The text loses both the leading spaces and the trailing comment.
    EXPECT_EQ(commands[0].text, "tap object truck");
    // The verb is not among the args: until, ready, the object, within and 10 make five.
    EXPECT_EQ(commands[1].args.size(), 5u);
    EXPECT_EQ(commands[2].line, 5);
}

TEST(ScriptCommandTest, ReadsTheMenuTouches) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        parseScript("tap menu NotEnoughResMenu/increase_storage_button\n"
                    "press menu ProductionMenu/pd1/item_box\nrelease\n"
                    "drag menu ProductionMenu/pd1/item_box to object field.1\n"
                    "drag menu ProductionMenu/pd1/item_box to tile 20 30\n"
                    "drag menu StorageMenu/item_1 to menu StorageMenu/sell_box\n",
                    &commands, &error))
        << error;
    ASSERT_EQ(commands.size(), 6u);
    // A menu path stays one word, slash included.
    EXPECT_EQ(commands[0].args,
              (std::vector<std::string>{"menu", "NotEnoughResMenu/increase_storage_button"}));
    EXPECT_EQ(commands[1].verb, "press");
    EXPECT_EQ(commands[2].verb, "release");
    EXPECT_TRUE(commands[2].args.empty());
    EXPECT_EQ(commands[4].args.size(), 6u);
    EXPECT_EQ(commands[5].args, (std::vector<std::string>{"menu", "StorageMenu/item_1", "to",
                                                          "menu", "StorageMenu/sell_box"}));
}

// A script with a mistake runs nothing: the whole file is refused with the
// line named.
TEST(ScriptCommandTest, RefusesUnknownVerbsAndWrongWordCountsWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The word counts leave out the verb: "drag object a to" has three, below the five needed. In
    // the first and third cases the line before the bad one is valid, and the script is still
    // refused.
    const Case cases[] = {
        {"tap object truck\njump 3\n", "line 2: unknown command \"jump\""},
        {"tap\n", "line 1: \"tap\" takes 2 to 4 words"},
        {"wait until farm\ncheck coins\n", "line 2: \"check\" takes 3 to 4 words"},
        {"drag object a to\n", "line 1: \"drag\" takes 5 to 6 words"},
        {"press menu\n", "line 1: \"press\" takes 2 to 2 words"},
        {"press menu A/b now\n", "line 1: \"press\" takes 2 to 2 words"},
        {"release A/b\n", "line 1: \"release\" takes 0 to 0 words"},
        {"fault kill-server now\n", "line 1: \"fault\" takes 1 to 1 words"},
        {"type farm name\n", "line 1: \"type\" takes 1 to 1 words"},
    };
    for (const Case& c : cases) {
        // One entry is put in beforehand so a refusal can be seen to leave the list alone:
        // emptying it would give 0, and appending the valid tap of the first case would give 2.
        std::vector<ScriptCommand> commands = {ScriptCommand{}};
        std::string error;
        EXPECT_FALSE(parseScript(c.text, &commands, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(commands.size(), 1u) << "the old list stays on a refusal";
    }
}

// The pair has a const key because that is the element type of a standard map, which lets the
// braced list be assigned to lines in one go.
FarmState farm(std::initializer_list<std::pair<const std::string, FarmState::Line>> lines) {
    FarmState state;
    state.lines = lines;
    return state;
}

TEST(FarmStateTest, TimesWithinASecondAgreeAndEveryOtherDifferenceIsNamed) {
    const FarmState client = farm({{"coins", {"120", {}}},
                                   {"jobs field.1", {"crop-01", {10000}}},
                                   {"object field.1", {"productionbuilding-farm at 23,72", {}}},
                                   {"stock crop-01", {"9", {}}}});
    // The server keeps the second only.
    FarmState server = client;
    // 999 ms from the client's 10000, still under a second.
    server.lines["jobs field.1"].timesMs = {10999};
    EXPECT_TRUE(FarmState::differences(client, server).empty());

    // 1001 ms apart, just past the tolerance.
    server.lines["jobs field.1"].timesMs = {11001};
    server.lines["coins"].text = "90";
    server.lines.erase("stock crop-01");
    server.lines["stock crop-02"] = {"3", {}};
    const std::vector<std::string> found = FarmState::differences(client, server);
    // One entry per differing key, in key order; the unchanged object line is left out. Times
    // follow the quoted text, and a side without the key reads (none), unquoted.
    EXPECT_EQ(found, (std::vector<std::string>{
                         "coins: client \"120\" / server \"90\"",
                         "jobs field.1: client \"crop-01\" 10000 / server \"crop-01\" 11001",
                         "stock crop-01: client \"9\" / server (none)",
                         "stock crop-02: client (none) / server \"3\"",
                     }));
}

TEST(FarmStateTest, AJobMoreOrLessIsADifference) {
    const FarmState client = farm({{"jobs m.1", {"bread, bread", {1000, 2000}}}});
    const FarmState server = farm({{"jobs m.1", {"bread", {1000}}}});
    // The text and the number of times both differ, yet the key is reported once.
    EXPECT_EQ(FarmState::differences(client, server).size(), 1u);
}

}  // namespace
