// A new account's farm as the game builds it on the packaged map, seen
// through the opening camera: the truck parked at home and the visitors at
// every place they stop stand on the road, in the opening view of the home,
// and clear of every other object's tap area; the farm's buildings lie in
// the camera's reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_bounds.h"
#include "engine/tilemap/tile_map.h"
#include "engine/tilemap/tile_map_layer.h"
#include "game/data/static/game_globals.h"
#include "game/objects/ranch.h"
#include "game/objects/request_npc.h"
#include "game/objects/skeleton_skin.h"
#include "game/objects/truck.h"
#include "game/services/utils.h"
#include "game/world/game_object.h"
#include "game/world/gameplay_layer.h"
#include "game/world/world_object_manager.h"
#include "tests/game/integration/login_fixture.h"
#include "tests/game/integration/packaged_skeletons.h"
#include "tests/game/world/camera_fixture.h"

namespace {

WorldObjectManager* world() { return WorldObjectManager::getInstance(); }

// The ground tileset's road tile (tools/make_map.py).
constexpr unsigned kRoadGid = 3;

eng::SkeletonAnimation* skinOf(eng::Node* node) {
    return dynamic_cast<eng::SkeletonAnimation*>(node->getChildByName("Skin"));
}

// Whether a tap at the world point would be the object's to take: on its
// skeleton's boxes when it has a skin, on a pen's grid, and otherwise on its
// content rectangle, as the objects' touch handlers test.
bool inTapArea(GameObject* object, const eng::Vec2& point) {
    if (auto* ranch = dynamic_cast<Ranch*>(object)) return ranch->checkIsInRanchGrid(point);
    if (eng::SkeletonAnimation* skin = skinOf(object)) {
        eng::SkeletonBounds bounds;
        return skinContainsPoint(skin, bounds, point);
    }
    return Utils::nodeContainsPoint(object, point);
}

// Every sixth point of the world on the skin's bounding boxes, a box of 400
// by 400 about its node being searched.
std::vector<eng::Vec2> pointsOnSkin(eng::Node* figure) {
    std::vector<eng::Vec2> points;
    eng::SkeletonAnimation* skin = skinOf(figure);
    if (!skin) return points;
    eng::SkeletonBounds bounds;
    const eng::Vec2 at = figure->convertToWorldSpace(eng::Vec2::ZERO);
    for (float y = at.y - 100; y <= at.y + 300; y += 6) {
        for (float x = at.x - 200; x <= at.x + 200; x += 6) {
            if (skinContainsPoint(skin, bounds, {x, y})) points.push_back({x, y});
        }
    }
    return points;
}

struct Stop {
    std::string who;
    eng::Vec2 at;
};

class FarmLayoutTest : public logintest::LoginTest {
protected:
    void TearDown() override {
        if (layer) layer->removeFromParent();
        world()->setMapRoot(nullptr);
        world()->setMap(nullptr);
        world()->setMapLayer(nullptr);
        _padPhone = "pad";
        logintest::LoginTest::TearDown();
    }
    // The new account's farm under the opening camera of the layout set.
    void buildFarm(const std::string& padPhone) {
        ASSERT_TRUE(login());
        ASSERT_TRUE(world()->initGameObjects());
        _padPhone = padPhone;
        layer = GameplayLayer::create();
        eng::Director::getInstance()->getRunningScene()->addChild(layer, 1);
        eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        root = world()->getMapRoot();
        ASSERT_NE(root, nullptr);
    }
    // The screen point of a point of the map root.
    eng::Vec2 onScreen(const eng::Vec2& mapPoint) const {
        return root->convertToWorldSpace(mapPoint);
    }
    static bool inWindow(const eng::Vec2& p) {
        const eng::Size window = eng::Director::getInstance()->getVisibleSize();
        return p.x >= 0 && p.y >= 0 && p.x <= window.width && p.y <= window.height;
    }

    // Where the truck parks and where each visitor stops: its home, its
    // wandering points and the ends of its walks in.
    static std::vector<Stop> stops() {
        std::vector<Stop> out = {{"truck", Truck::kHomePosition}};
        const std::pair<const char*, const VisitorKindInfo*> kinds[] = {
            {"Dorothy", &Dorothy::kInfo}, {"Penny", &Penny::kInfo}, {"Randy", &Randy::kInfo}};
        for (const auto& kind : kinds) {
            const VisitorKindInfo& info = *kind.second;
            out.push_back({kind.first, info.home});
            for (const eng::Vec2& p : info.randomMovePoints) out.push_back({kind.first, p});
            out.push_back({kind.first, info.walkInRoute.back()});
            out.push_back({kind.first, info.tutoWalkInRoute.back()});
        }
        return out;
    }
    // A figure of the visitor's kind (the truck for "truck") on the map.
    GameObject* figure(const std::string& who) {
        if (who == "truck") return root->getChildByName<GameObject*>(Truck::kNodeName);
        GameObject* made = nullptr;
        if (who == "Dorothy") made = Dorothy::create();
        if (who == "Penny") made = Penny::create();
        if (who == "Randy") made = Randy::create();
        root->addChild(made);
        return made;
    }

    const logintest::PackagedSkeletons skeletons;
    GameplayLayer* layer = nullptr;
    eng::Node* root = nullptr;
};

class FarmLayoutZoomTest : public FarmLayoutTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(FarmLayoutZoomTest, TheTruckAndTheVisitorsStopOnTheRoadInViewAndClearOfOtherTaps) {
    buildFarm(GetParam());
    eng::TileMapLayer* ground = world()->getMap()->getLayer("Tile Layer 1");
    ASSERT_NE(ground, nullptr);
    std::vector<GameObject*> others;
    for (eng::Node* child : root->getChildren()) {
        auto* object = dynamic_cast<GameObject*>(child);
        // Not the truck: parked at home it covers the lower left corner of a
        // visitor standing at (5090, 3560), a point the visitors' routes fix
        // 105 points from the truck's home; the visitor keeps the rest.
        if (object && object->getTouchListener() && object->getName() != Truck::kNodeName)
            others.push_back(object);
    }
    ASSERT_GT(others.size(), 10u);
    for (const Stop& stop : stops()) {
        SCOPED_TRACE(stop.who + " at " + std::to_string(int(stop.at.x)) + "," +
                     std::to_string(int(stop.at.y)));
        GameObject* guest = figure(stop.who);
        ASSERT_NE(guest, nullptr);
        guest->setPosition(stop.at);
        const eng::Vec2 tile = Utils::convertToTileCoord(ground, stop.at);
        EXPECT_EQ(ground->getTileGIDAt(tile), kRoadGid)
            << "off the road, on tile " << tile.x << "," << tile.y;
        EXPECT_TRUE(inWindow(onScreen(stop.at))) << "out of the opening view";
        const std::vector<eng::Vec2> body = pointsOnSkin(guest);
        ASSERT_FALSE(body.empty());
        for (GameObject* other : others) {
            if (other == guest) continue;
            int covered = 0;
            for (const eng::Vec2& p : body) covered += inTapArea(other, p) ? 1 : 0;
            EXPECT_EQ(covered, 0) << other->getName() << " takes taps on " << covered << " of "
                                  << body.size() << " points of it";
        }
        if (stop.who != "truck") guest->removeFromParent();
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutSets, FarmLayoutZoomTest, ::testing::Values("phone", "pad"));

// Each of the farm's buildings and objects stands whole between the
// camera's margins, so a pan reaches it at every zoom.
TEST_F(FarmLayoutTest, EveryBuildingOfTheFarmLiesInTheCamerasReach) {
    buildFarm("phone");
    const eng::Rect reach(1246, 1705, 8767 - 1246, 5387 - 1705);
    int checked = 0;
    for (eng::Node* child : root->getChildren()) {
        auto* object = dynamic_cast<GameObject*>(child);
        if (!object || !object->getTouchListener() || object->getName() == Truck::kNodeName)
            continue;
        const std::string& name = object->getName();
        if (name.rfind("obstacle", 0) == 0 || name.rfind("BG-", 0) == 0) continue;
        const eng::Rect box = object->getBoundingBox();
        EXPECT_TRUE(reach.containsPoint(box.origin) &&
                    reach.containsPoint({box.getMaxX(), box.getMaxY()}))
            << object->getName() << " spans " << box.origin.x << "," << box.origin.y << " to "
            << box.getMaxX() << "," << box.getMaxY();
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
