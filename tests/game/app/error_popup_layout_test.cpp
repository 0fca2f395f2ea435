/*
 * Checks the error popup's layout files against the child paths the popup needs, and checks that
 * the helper doing so reports problems precisely. The second test provokes failures on purpose and
 * compares their wording.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "tests/support/layout_children.h"
#include "tests/support/scoped_search_path.h"

namespace farmtest {
namespace {

std::string packagedResources() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : FARM_SOURCE_DIR_DEFAULT) + "/res/";
}

class ErrorPopupLayoutTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::getInstance()->drain(); }

    // As a member it is in place before the test body and outlasts TearDown(), so layouts load
    // from the packaged resources throughout.
    ScopedSearchPath resources{packagedResources()};
};

// Every child ErrorPopup looks up, in both sets.
TEST_F(ErrorPopupLayoutTest, BothSetsHoldEveryChildThePopupLooksUp) {
    // A slash steps down one level, and with no set named the call covers both.
    expectLayoutChildren("error_popup.csb",
                         {"screen_size", "bg", "bg/bg_image", "bg/title_text", "bg/message_text",
                          "bg/error_text", "bg/reconnect_button"});
}

TEST_F(ErrorPopupLayoutTest, AMissingChildOrFileIsReportedWithItsSetFileAndPath) {
    // Passes only if the statement raises exactly one non-fatal failure containing this text, so
    // each call names a single set.
    EXPECT_NONFATAL_FAILURE(
        expectLayoutChildren("error_popup.csb", {"bg/reconnect_button/label"}, {"phone"}),
        "phone error_popup.csb: bg/reconnect_button/label: \"bg/reconnect_button\" has no "
        "child \"label\"");
    // Found by the menu's code only in its panel "bg", not from the root.
    EXPECT_NONFATAL_FAILURE(
        expectLayoutChildren("error_popup.csb", {"reconnect_button"}, {"pad"}),
        "pad error_popup.csb: reconnect_button: the root has no child \"reconnect_button\"");
    EXPECT_NONFATAL_FAILURE(expectLayoutChildren("no_such_popup.csb", {"bg"}, {"pad"}),
                            "pad no_such_popup.csb: the layout does not load");
}

}  // namespace
}  // namespace farmtest
