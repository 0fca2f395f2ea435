/*
 * Runs the scene that prints a map's obstacles as property lines and reads its output back out of
 * a captured log. One helper turns the logged lines between two tags into "x,y=K" strings, the
 * other builds the same strings from the map's and the background layer's own properties, so
 * sorted lists can be compared whatever order either side uses. The log capture has to exist
 * before onEnter runs, since printing happens between onEnter and onExit.
 */
#include "game/world/read_map_info_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using Lines = std::vector<std::string>;

// The lines logged between the opening and the closing tag, each rewritten
// as the property it stands for, "x,y=K", sorted.
Lines propertiesBetween(const Lines& log, const std::string& tag) {
    // The flag opens on the tag's own line and shuts on the closing one, so properties printed
    // under another tag are left out.
    Lines out;
    bool inside = false;
    for (const std::string& line : log) {
        if (line.find("<" + tag + ">") != std::string::npos) inside = true;
        if (line.find("</" + tag + ">") != std::string::npos) inside = false;
        int x = 0, y = 0, kind = 0;
        const size_t at = line.find("<property");
        // sscanf must convert all three numbers. A line holding name="5, 10" value="1" becomes
        // "5,10=1", and a line with text in place of a number is skipped.
        if (inside && at != std::string::npos &&
            std::sscanf(line.c_str() + at, "<property name=\"%d, %d\" value=\"%d\"/>", &x, &y,
                        &kind) == 3) {
            out.push_back(std::to_string(x) + "," + std::to_string(y) + "=" + std::to_string(kind));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Names and values are joined as they stand, so they match the logged form only when a name is
// spelled "x,y" without blanks.
Lines propertiesOf(const std::vector<std::string>& names, const eng::ValueMap& values) {
    Lines out;
    for (const std::string& name : names) out.push_back(name + "=" + values.at(name).asString());
    std::sort(out.begin(), out.end());
    return out;
}

class ReadMapInfoSceneTest : public farmtest::AssetTest {};

TEST_F(ReadMapInfoSceneTest, PrintsThePropertiesOfTheObstaclesDrawnOnTheFarmMap) {
    farmtest::LogCapture log;
    eng::Scene* scene = ReadMapInfoScene::createScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* tool = dynamic_cast<ReadMapInfoScene*>(scene->getChildren().at(0));
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->getMapLayer(), nullptr);
    EXPECT_TRUE(log.contains("RootNode "));
    EXPECT_TRUE(log.contains("map is found "));
    EXPECT_EQ(tool->getMapRoot()->getChildByName("Bounding"), nullptr);
    EXPECT_EQ(tool->getMapRoot()->getName(), "MapObject");
    // 48 columns of 192 plus half a tile for the shifted rows, 9312 in all.
    EXPECT_EQ(tool->getMapRoot()->getContentSize().width, 48 * 192 + 96);

    scene->onEnter();
    scene->onExit();
    eng::TileMap* map = tool->getMap();
    const Lines clearable = propertiesOf(map->getPropertyNames(), map->getProperties());
    eng::TileMapLayer* background = map->getLayer("Tile Layer 2");
    ASSERT_NE(background, nullptr);
    const Lines backdrop =
        propertiesOf(background->getPropertyNames(), background->getProperties());
    // Two empty lists would compare equal, so both sources must hold something before the
    // comparison counts.
    ASSERT_FALSE(clearable.empty());
    ASSERT_FALSE(backdrop.empty());
    EXPECT_EQ(propertiesBetween(log.lines(), "cut_tree"), clearable);
    EXPECT_EQ(propertiesBetween(log.lines(), "bg_tree"), backdrop);
}

TEST_F(ReadMapInfoSceneTest, ANameWithTwoKindWordsPrintsOncePerPass) {
    ReadMapInfoScene* tool = ReadMapInfoScene::create();
    ASSERT_NE(tool, nullptr);
    eng::Node* trees = tool->getMapRoot()->getChildByName("bg_tree");
    ASSERT_NE(trees, nullptr);
    // With the drawn children gone, each line under this tag comes from the one node added below.
    trees->removeAllChildren();
    eng::Node* both = eng::Node::create();
    both->setName("old_tree_b_big_by_stone_a");
    trees->addChild(both);

    farmtest::LogCapture log;
    tool->onEnter();
    tool->onExit();
    const Lines printed = propertiesBetween(log.lines(), "bg_tree");
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].back(), '4');
    EXPECT_EQ(printed[1].back(), '5');
    // Both lines come from one node, so they share "x,y=" and differ only in the last digit;
    // sorting puts 4 before 5.
    EXPECT_EQ(printed[0].substr(0, printed[0].size() - 1),
              printed[1].substr(0, printed[1].size() - 1));
}

}  // namespace
