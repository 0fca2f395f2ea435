// The first frame a new account sees: farm_game logs in against the
// development server in a window, and its screenshot of the farm is read
// back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/color.h"
#include "engine/render/image.h"
#include "tests/game/integration/client_run.h"
#include "tests/server/server_harness.h"
#include "tests/support/file_text.h"
#include "tests/support/scoped_search_path.h"
#include "tests/support/temp_dir.h"

namespace farmtest {
namespace {

// Pixels of one flat colour of the packaged art (tools/asset_pack): the
// home's roof and a field's bare soil, seen through the half-dark screen of
// the first tutorial's greeting, which a new account's farm opens under.
eng::Color4B throughTheGreeting(int r, int g, int b) {
    return eng::Color4B(static_cast<uint8_t>(r / 2), static_cast<uint8_t>(g / 2),
                        static_cast<uint8_t>(b / 2), 255);
}
const eng::Color4B kRoof = throughTheGreeting(200, 70, 60);
const eng::Color4B kSoil = throughTheGreeting(130, 85, 50);

struct Found {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;  // rows from the top
};

// The pixels of the colour in the rows from fromRow down.
Found find(const eng::Image& image, const eng::Color4B& colour, int fromRow = 0) {
    Found found;
    for (int y = fromRow; y < image.getHeight(); ++y) {
        const unsigned char* p = image.getData() + static_cast<size_t>(y) * image.getWidth() * 4;
        for (int x = 0; x < image.getWidth(); ++x, p += 4) {
            if (std::abs(p[0] - colour.r) > 3 || std::abs(p[1] - colour.g) > 3 ||
                std::abs(p[2] - colour.b) > 3)
                continue;
            ++found.count;
            found.minX = std::min(found.minX, x);
            found.maxX = std::max(found.maxX, x);
            found.minY = std::min(found.minY, y);
            found.maxY = std::max(found.maxY, y);
        }
    }
    return found;
}

TEST(OpeningFrameTest, ANewAccountsFirstFrameShowsTheWholeHomeAndItsFields) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    servertest::ServerHarness& server = servertest::sharedHarness();
    ASSERT_GT(server.httpPort(), 0) << server.error();
    TempDir data;
    const ClientRun run = runClient(
        FARM_GAME_BIN, "http://127.0.0.1:" + std::to_string(server.httpPort()), server.brokerPort(),
        data.path(), {"--frames", "30", "--screenshot", data.path() + "shot.png"});
    ASSERT_EQ(run.status, 0) << readFile(data.path() + "farm_game.log");
    ScopedSearchPath shots(data.path());
    eng::Image* image = eng::Image::createWithImageFile("shot.png");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getWidth(), 1280);
    ASSERT_EQ(image->getHeight(), 720);

    // The roof whole, clear of the frame's edges, in the upper middle.
    const Found roof = find(*image, kRoof);
    EXPECT_GT(roof.count, 8000);
    EXPECT_GT(roof.minY, 0);
    EXPECT_GT(roof.minX, 0);
    EXPECT_LT(roof.maxX, 1279);
    EXPECT_LT(roof.maxY, 360);
    // The six starting fields below it, their soil nearly all showing (the
    // home's door has the soil's colour too).
    const Found soil = find(*image, kSoil, roof.maxY + 1);
    EXPECT_GT(soil.count, 6 * 3000);
    EXPECT_LT(soil.maxY, 719);
}

}  // namespace
}  // namespace farmtest
