// The farm-name rule of "rename", the game's name field's own: one line of
// 1 to 30 characters (not bytes), none of them a control character.
#include "tests/server/game_client.h"
#include "tests/server/player_fixture.h"
#include "tests/server/wire_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace servertest {
namespace {

// Gives these tests their own suite name; the fixture brings a newly registered player to each
// test.
class RenameRule : public PlayerFixture {};

// Repeats a piece of several bytes, which std::string(n, c) can't do with its single char.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST_F(RenameRule, TakesWhatTheNameFieldTakesAndRefusesTheRestLeavingTheName) {
    struct Case {
        const char* what;
        std::string name;
        bool accepted;
    };
    // The cases sit on both sides of the limits: 30 and 31 characters, and U+00A0 against U+009F,
    // which share the lead byte 0xC2 and differ in the second. A hex escape swallows any hex
    // digits after it, so the letter behind one must not be a to f.
    const Case cases[] = {
        {"blanks only", "   ", true},
        {"thirty letters", std::string(30, 'a'), true},
        {"thirty Chinese characters (90 bytes)", repeated("\xe8\xbe\xb2", 30), true},
        {"a no-break space, just past the controls", "Farm\xc2\xa0One", true},
        {"empty", "", false},
        {"thirty-one letters", std::string(31, 'a'), false},
        {"a tab", "Farm\tOne", false},
        {"a line break", "Farm\nOne", false},
        {"DEL", "Farm\x7fOne", false},
        {"U+0085 next line", "Farm\xc2\x85One", false},
        {"U+009F, the last C1 control", "Farm\xc2\x9fOne", false},
    };
    // The last accepted name; a refused rename must leave it unchanged on the server.
    std::string stored = "Before";
    ASSERT_EQ(Player::codes(p->batch({Action("rename").text("name", stored)})),
              std::vector<int>{0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply r = p->batch({Action("rename").text("name", c.name)});
        EXPECT_EQ(Player::codes(r), std::vector<int>{c.accepted ? 0 : 400}) << r.body;
        if (c.accepted) stored = c.name;
        EXPECT_EQ(text(p->userData().data()["user"]["name"]), stored);
    }
}

}  // namespace
}  // namespace servertest
