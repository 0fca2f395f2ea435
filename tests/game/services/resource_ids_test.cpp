/*
 * Checks that an id becomes a picture path only when it has the shape of an id, and that an
 * accepted path leads the real file lookup to the expected file. Each fixture builds a small
 * resource tree in a temporary folder, and teardown resets the shared FileUtils. A refused id must
 * yield an empty path and a log line with the id escaped.
 */
#include "game/services/resource_ids.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// A file waits beside the resource root, so an id that could climb out of
// "product/" would find it.
class ResourceIdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        base.write("secret.png", "secret");
        base.write("game/res/product/coin.png", "coin");
        base.write("game/res/product/premium-coin.png", "premium coin");
        base.write("game/res/product/crop_01.png", "crop");
        // Lookups start in game/res, so "product/../../../secret.png" would climb to the planted
        // secret.png in the base folder.
        files->setResourceRoot(base.path() + "game");
        files->setSearchPaths({"res"});
    }
    void TearDown() override {
        files->setResourceRoot("");
        files->setSearchPaths({});
    }

    farmtest::TempDir base;
    eng::FileUtils* files = eng::FileUtils::getInstance();
};

// Ids as records, the server and other players send them, through the
// picture path and the real lookup.
TEST_F(ResourceIdsTest, OnlyIdShapedIdsBecomePicturesInsideTheirFolder) {
    const std::string product = base.path() + "game/res/product/";

    // The id with a zero byte is built with its length, 10, because a plain literal would end at
    // "coin", which is a valid id.
    const struct {
        std::string id;
        std::string found;  // "" when the id is refused
    } cases[] = {
        {"coin", product + "coin.png"},
        {"premium-coin", product + "premium-coin.png"},
        {"crop_01", product + "crop_01.png"},
        {"", ""},
        {"../../../secret", ""},
        {"a/../../../../secret", ""},
        {"crop/01", ""},
        {base.path() + "secret", ""},
        {"..", ""},
        {"%2e%2e%2f%2e%2e%2fsecret", ""},
        {"coin.png", ""},
        {"coin ", ""},
        {"co\\in", ""},
        {std::string("coin\0/../x", 10), ""},
        {"\xEF\xBC\x8E\xEF\xBC\x8E", ""},  // full-width dots
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(eng::printable(c.id));
        // A new capture for each id keeps an earlier refusal from satisfying this check.
        farmtest::LogCapture log;
        const std::string path = picturePathForId("product/", c.id);
        EXPECT_EQ(isIdShaped(c.id), !c.found.empty());
        EXPECT_EQ(path.empty(), c.found.empty());
        EXPECT_EQ(log.contains("No product/ picture for the id"), c.found.empty());
        if (!path.empty()) {
            EXPECT_EQ(files->fullPathForFilename(path), c.found);
        }
    }
}

TEST(ResourceIds, TheLogLineShowsABadIdEscapedOnOneLine) {
    farmtest::LogCapture log;
    EXPECT_EQ(picturePathForId("shop_item/", "x\n/../y"), "");
    // Only the newline is escaped, as \x0a; the dots and slashes stay readable.
    EXPECT_TRUE(log.contains("No shop_item/ picture for the id \"x\\x0a/../y\": not an id"));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
