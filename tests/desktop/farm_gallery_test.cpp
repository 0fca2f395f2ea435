#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "desktop/gallery/ui_feedback_scene.h"
#include "engine/core/color.h"
#include "engine/render/image.h"
#include "tests/support/file_text.h"
#include "tests/support/scoped_search_path.h"
#include "tests/support/temp_dir.h"

namespace farmtest {
namespace {

// A screenshot of farm_gallery, read back; x and y from the bottom-left,
// as the scene places its nodes (the window is the design size).
class GalleryShot {
public:
    explicit GalleryShot(const eng::Image* image) : _image(image) {}
    eng::Color4B at(int x, int y) const {
        const unsigned char* p =
            _image->getData() +
            (static_cast<size_t>(_image->getHeight() - 1 - y) * _image->getWidth() + x) * 4;
        return eng::Color4B(p[0], p[1], p[2], p[3]);
    }
    // Walking from (x, y) by (dx, dy): the palest of the few pixels from
    // the first one unlike the start (an edge is blended with the ground).
    eng::Color4B firstEdge(int x, int y, int dx, int dy, int steps) const {
        eng::Color4B ground = at(x, y);
        for (int i = 0; i < steps; ++i, x += dx, y += dy) {
            eng::Color4B c = at(x, y);
            if (c.r == ground.r && c.g == ground.g && c.b == ground.b) continue;
            for (int j = 1; j < 4; ++j) {
                eng::Color4B next = at(x + j * dx, y + j * dy);
                if (next.r + next.g + next.b > c.r + c.g + c.b) c = next;
            }
            return c;
        }
        return ground;
    }
    // Pixels of the coin's gold in the box.
    int goldIn(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                eng::Color4B c = at(x, y);
                if (c.r > 220 && c.g > 170 && c.b < 90) ++count;
            }
        }
        return count;
    }

private:
    const eng::Image* _image;
};

bool isWhite(const eng::Color4B& c) { return c.r > 235 && c.g > 235 && c.b > 235; }
// The popup's cream paper and its dark brown text.
bool isPaper(const eng::Color4B& c) { return c.r > 225 && c.g > 215 && c.b > 180; }
bool isBrownText(const eng::Color4B& c) {
    // Tight: the popup's brown rim and the dimmed screen come near it.
    return std::abs(c.r - 74) < 20 && std::abs(c.g - 42) < 12 && c.b < 15;
}

// Runs farm_gallery and reads its screenshot back; null (with a failure)
// when it did not run or wrote nothing.
eng::Image* galleryShot(const TempDir& dir, const std::string& arguments) {
    std::string shot = dir.path() + "shot.png";
    std::string command = std::string(FARM_GALLERY) + " " + arguments + " --screenshot " + shot +
                          " > " + dir.path() + "log.txt 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << arguments;
    // Pictures load only from the resource folders.
    ScopedSearchPath shots(dir.path());
    eng::Image* image = eng::Image::createWithImageFile("shot.png");
    EXPECT_NE(image, nullptr) << arguments;
    if (image && (image->getWidth() != 1280 || image->getHeight() != 720)) {
        ADD_FAILURE() << "the window is " << image->getWidth() << " x " << image->getHeight();
        return nullptr;
    }
    return image;
}

TEST(FarmGalleryTest, UISheetShowsAWhiteOutlineAndIconsOnTheirWay) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    eng::Image* image = galleryShot(dir, "--sheet ui --frames 80");
    ASSERT_NE(image, nullptr);
    GalleryShot pixels(image);

    // Walking in from the ground on each side of the outlined sprite, the
    // first thing met is its white rim.
    const int x = static_cast<int>(UIFeedbackScene::kSpriteX);
    const int y = static_cast<int>(UIFeedbackScene::kSpriteY) + 10;
    struct Side {
        const char* name;
        int dx, dy;
    } sides[] = {{"left", 1, 0}, {"right", -1, 0}, {"top", 0, -1}};
    for (const Side& side : sides) {
        eng::Color4B met =
            pixels.firstEdge(x - side.dx * 110, y - side.dy * 110, side.dx, side.dy, 110);
        EXPECT_TRUE(isWhite(met)) << side.name << ": " << int(met.r) << "," << int(met.g) << ","
                                  << int(met.b);
    }

    // The coin has left its start and not reached the top middle.
    const int startX = static_cast<int>(UIFeedbackScene::kCoinStartX);
    const int startY = static_cast<int>(UIFeedbackScene::kCoinStartY);
    const int targetY = 720 - 50;
    EXPECT_EQ(pixels.goldIn(startX - 40, startY - 40, startX + 40, startY + 40), 0);
    EXPECT_EQ(pixels.goldIn(600, targetY - 40, 680, 719), 0);
    EXPECT_GT(pixels.goldIn(startX, startY + 40, 640 + 60, targetY - 40), 400);
}

TEST(FarmGalleryTest, ErrorSheetShowsThePopupBoxInTheMiddleWithItsTextInside) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    eng::Image* image = galleryShot(dir, "--sheet error --frames 10");
    ASSERT_NE(image, nullptr);
    GalleryShot pixels(image);

    // The paper reaches to edges placed evenly about the middle of the
    // screen; past them the screen is dimmed.
    auto paperEnd = [&](int x, int y, int dx, int dy) {
        while (x + dx >= 0 && x + dx < 1280 && y + dy >= 0 && y + dy < 720 &&
               isPaper(pixels.at(x + dx, y + dy))) {
            x += dx;
            y += dy;
        }
        return dx != 0 ? x : y;
    };
    // A column and a row clear of the texts and the button.
    const int column = 400, row = 455;
    ASSERT_TRUE(isPaper(pixels.at(column, row)));
    const int left = paperEnd(column, row, -1, 0), right = paperEnd(column, row, 1, 0);
    const int bottom = paperEnd(column, row, 0, -1), top = paperEnd(column, row, 0, 1);
    EXPECT_NEAR(left + right, 1280, 12) << left << ".." << right;
    EXPECT_NEAR(bottom + top, 720, 12) << bottom << ".." << top;
    EXPECT_GT(right - left, 500);
    EXPECT_GT(top - bottom, 300);
    eng::Color4B corner = pixels.at(40, 40);
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << "the screen behind is not dimmed";

    // Every brown text pixel lies inside the box, and "Error 99" shows
    // in the middle.
    int outside = 0, errorText = 0;
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            if (!isBrownText(pixels.at(x, y))) continue;
            if (x < left || x > right || y < bottom || y > top) ++outside;
            if (x > 560 && x < 720 && y > 340 && y < 380) ++errorText;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(errorText, 150);
}

// The whole demo farm as built, fitted to the 1280 x 720 window: the map is
// taller than the window's shape, so it fills the height and is centred
// across with equal black margins.
TEST(FarmGalleryTest, FarmSheetShowsTheWholeMapWithItsSeaAndNoTileOutlines) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    TempDir dir;
    eng::Image* image = galleryShot(dir, "--sheet farm --frames 3");
    ASSERT_NE(image, nullptr);
    GalleryShot pixels(image);
    auto isBlack = [](const eng::Color4B& c) { return c.r < 40 && c.g < 40 && c.b < 40; };

    // The map reaches the top and the bottom row (its top edge is the row of
    // tips of the first tiles, so some of that row is black between them).
    auto drawnIn = [&](int y) {
        int count = 0;
        for (int x = 320; x < 960; ++x) count += isBlack(pixels.at(x, y)) ? 0 : 1;
        return count;
    };
    EXPECT_GT(drawnIn(719), 40);
    EXPECT_GT(drawnIn(0), 600);
    // Along the middle row: where the map begins and ends.
    int left = 0;
    while (left < 640 && isBlack(pixels.at(left, 360))) ++left;
    int right = 1279;
    while (right > 640 && isBlack(pixels.at(right, 360))) --right;
    EXPECT_GT(left, 5);
    EXPECT_NEAR(left, 1279 - right, 3);

    // The sea along the top right, and inside the map, below its jagged top
    // edge, hardly any black: the demo mode's tile outlines would draw a
    // black grid over every tile.
    int sea = 0;
    int black = 0;
    for (int y = 0; y < 708; y += 2) {
        for (int x = left + 20; x < right - 20; x += 2) {
            eng::Color4B c = pixels.at(x, y);
            if (y > 560 && x > 900 && c.b > 150 && c.b > c.r + 60) ++sea;
            if (isBlack(c)) ++black;
        }
    }
    EXPECT_GT(sea, 5000);
    EXPECT_LT(black, 500);
}

// The build shop opened from the HUD on the demo farm: its list holds rows.
// A gallery that cannot find the packaged shop list draws the panel's bare
// paper, which a walk down the list's right side would cross without
// meeting a single row frame.
TEST(FarmGalleryTest, ShopSheetShowsTheShopPanelWithItsRows) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* set : {"pad", "phone"}) {
        TempDir dir;
        eng::Image* image =
            galleryShot(dir, std::string("--sheet shop --frames 30 --layouts ") + set);
        ASSERT_NE(image, nullptr) << set;
        GalleryShot pixels(image);
        // Dark runs down the column: each row's top and bottom frame.
        int edges = 0;
        bool inEdge = false;
        for (int y = 20; y < 620; ++y) {
            const eng::Color4B c = pixels.at(405, y);
            const bool dark = c.r + c.g + c.b < 450;
            if (dark && !inEdge) ++edges;
            inEdge = dark;
        }
        EXPECT_GE(edges, 8) << set;
    }
}

// The output of a shell command.
std::string outputOf(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// Every sheet the screenshots script draws and the menu index names is one
// farm_gallery knows, so a renamed or misspelt sheet fails here rather than
// half way through the script. farm_gallery lists its sheets when given an
// unknown one, before it looks for a display.
TEST(FarmGalleryTest, EverySheetTheScriptDrawsAndTheMenuIndexNamesExists) {
    const std::string listed = outputOf(std::string(FARM_GALLERY) + " --sheet ? 2>&1");
    const std::string prefix = "--sheet must be one of ";
    const size_t start = listed.find(prefix);
    ASSERT_NE(start, std::string::npos) << listed;
    std::set<std::string> known;
    std::stringstream names(listed.substr(start + prefix.size()));
    for (std::string name; std::getline(names, name, ',');) {
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(" \n") + 1);
        known.insert(name);
    }

    std::set<std::string> used;
    const std::string script =
        farmtest::readFile(std::string(FARM_SOURCE_DIR_DEFAULT) + "/scripts/screenshots.sh");
    const std::regex scripted(R"((?:^|\n)\s*(?:menu_sheet|sheet) ([a-z_-]+))");
    for (std::sregex_iterator it(script.begin(), script.end(), scripted), end; it != end; ++it)
        used.insert((*it)[1]);
    // The index's last column: the sheet (or sheets) of each row.
    const std::string index =
        farmtest::readFile(std::string(FARM_SOURCE_DIR_DEFAULT) + "/docs/menus/README.md");
    const std::regex row(R"(\| `([a-z_-]+)`(?:, `([a-z_-]+)`)? \|\n)");
    for (std::sregex_iterator it(index.begin(), index.end(), row), end; it != end; ++it) {
        used.insert((*it)[1]);
        if ((*it)[2].matched) used.insert((*it)[2]);
    }
    EXPECT_GT(used.size(), 30u);
    for (const std::string& name : used) EXPECT_TRUE(known.count(name)) << name;
}

}  // namespace
}  // namespace farmtest
