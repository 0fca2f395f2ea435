/*
 * Checks how polygon outlines stored as JSON become physics bodies for a node. A test first hands
 * a document to the parser singleton, then asks for a body by name, passing a node whose width and
 * anchor set the scale and origin of the points. The parsed document stays in the singleton
 * between these calls, so the fixture clears it after each test. Malformed polygons are dropped
 * one by one with a log message, while a document of the wrong shape or an unknown name gives no
 * body.
 */
#include "game/world/my_body_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_body.h"
#include "engine/scene/node.h"
#include "tests/game/world/asset_fixture.h"
#include "tests/support/log_capture.h"

namespace {

class MyBodyParserTest : public farmtest::AssetTest {
protected:
    void TearDown() override {
        MyBodyParser::getInstance()->clearCache();
        AssetTest::TearDown();
    }
    bool parse(const std::string& text) {
        return MyBodyParser::getInstance()->parse(text.data(), text.size());
    }
    // A node 200 wide, 100 high, anchored at its bottom centre.
    eng::Node* pen() {
        // With this node a point (x, y) becomes ((x - 0.5) * 200, y * 200). Both axes use the
        // width, so y = 1 lands at 200, above the node's own height of 100.
        eng::Node* node = eng::Node::create();
        node->setContentSize(eng::Size(200, 100));
        node->setAnchorPoint(eng::Vec2(0.5f, 0));
        return node;
    }
};

TEST_F(MyBodyParserTest, PointsScaleByTheWidthFromTheAnchorAndRunLastToFirst) {
    ASSERT_TRUE(parse(R"({"rigidBodies": [
        {"name": "CowRanch", "origin": {"x": 0, "y": 0}, "polygons": [[{"x": 0, "y": 0}]]},
        {"name": "ChickenRanch", "origin": {"x": 0, "y": 0}, "polygons": [
            [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}],
            [{"x": 0.5, "y": 0.25}, {"x": 0.75, "y": 0.25}, {"x": 0.5, "y": 0.5}, {"x": 0.25, "y": 0.5}]]},
        {"name": "ChickenRanch", "origin": {"x": 0, "y": 0}, "polygons": []}]})"));
    // Two entries carry this name, and the two shapes show that the first is taken; the later one
    // has no polygons.
    eng::PhysicsBody* body = MyBodyParser::getInstance()->bodyFormJson(pen(), "ChickenRanch");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getShapes().size(), 2u);
    // Shapes keep the order of the list, but the points within each are reversed: the last one,
    // (1, 1), comes out first as (100, 200).
    EXPECT_EQ(body->getShapes()[0].getPoints(),
              (std::vector<eng::Vec2>{{100, 200}, {100, 0}, {-100, 0}}));
    EXPECT_EQ(body->getShapes()[1].getPoints(),
              (std::vector<eng::Vec2>{{-50, 100}, {0, 100}, {50, 50}, {0, 50}}));
}

TEST_F(MyBodyParserTest, PolygonsAndPointsThatDoNotFitAreSkipped) {
    ASSERT_TRUE(parse(R"({"rigidBodies": [{"name": "PigRanch", "origin": {"x": 0, "y": 0},
        "polygons": [
            {"x": 0, "y": 0},
            [{"x": 0, "y": 0}, {"x": 1, "y": 0}],
            [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1}],
            [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": "1"}],
            [{"x": 0, "y": 0}, 7, {"x": 1, "y": 1}],
            [{"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 1, "y": 1}]]}]})"));
    // Capturing starts after the parse, so the five messages counted below come from building the
    // body.
    farmtest::LogCapture log;
    eng::PhysicsBody* body = MyBodyParser::getInstance()->bodyFormJson(pen(), "PigRanch");
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->getShapes().size(), 1u);
    EXPECT_EQ(body->getShapes()[0].getPoints().front(), eng::Vec2(100, 200));
    // One message for each bad polygon: not a list, two points, a point without y, a y given as
    // text, and a number in place of a point. A single bad point costs the whole polygon.
    EXPECT_EQ(log.count("is not a list of three or more points"), 5u);
}

TEST_F(MyBodyParserTest, NoBodyWithoutAListOfBodiesOrAnObjectOfThatName) {
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"no list", R"({"bodies": []})"},
        {"list is an object", R"({"rigidBodies": {"name": "CowRanch"}})"},
        {"no such name", R"({"rigidBodies": [{"name": "PigRanch", "polygons": []}]})"},
        {"name is no text", R"({"rigidBodies": [{"name": 3, "polygons": []}]})"},
        {"body is no object", R"({"rigidBodies": ["CowRanch"]})"},
        {"document is a list", R"([{"name": "CowRanch", "polygons": []}])"},
    };
    for (const Case& c : cases) {
        // Parsing succeeds for any well-formed JSON; whether the document has the expected shape
        // shows only when a body is requested.
        ASSERT_TRUE(parse(c.text)) << c.what;
        EXPECT_EQ(MyBodyParser::getInstance()->bodyFormJson(pen(), "CowRanch"), nullptr) << c.what;
    }
    // Truncated text fails in the parse itself, and the lookup afterwards still has to answer
    // null.
    EXPECT_FALSE(parse("{\"rigidBodies\": ["));
    EXPECT_EQ(MyBodyParser::getInstance()->bodyFormJson(pen(), "CowRanch"), nullptr);
    EXPECT_FALSE(MyBodyParser::getInstance()->parseJsonFile("building/no_such_bodies.json"));
}

TEST_F(MyBodyParserTest, ThePackagedRanchOutlinesGiveABodyForEachRanch) {
    ASSERT_TRUE(MyBodyParser::getInstance()->parseJsonFile("building/ranch_bodies.json"));
    for (const char* name : {"ChickenRanch", "CowRanch", "PigRanch"}) {
        // A new capture for each name ties a logged complaint to the ranch that caused it.
        farmtest::LogCapture log;
        eng::PhysicsBody* body = MyBodyParser::getInstance()->bodyFormJson(pen(), name);
        ASSERT_NE(body, nullptr) << name;
        EXPECT_FALSE(body->getShapes().empty()) << name;
        EXPECT_FALSE(log.contains("MyBodyParser")) << name;
    }
}

}  // namespace
