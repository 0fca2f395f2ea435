#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/core/autorelease_pool.h"
#include "engine/core/create.h"
#include "game/world/bounded_merge_sort.h"
#include "game/world/depth_order.h"
#include "game/world/game_object.h"
#include "game/world/virtual_3d_bounding.h"

namespace {

// A box given straight by its ground corners and base height.
class TestBox : public Virtual3DBounding {
public:
    TestBox(float minX, float minY, float maxX, float maxY, float z = 0.0f,
            bool careOverlap = false) {
        setCareOverlap(careOverlap);
        place(minX, minY, maxX, maxY, z);
    }
    void place(float minX, float minY, float maxX, float maxY, float z = 0.0f) {
        _size = eng::Vec3(maxX - minX, maxY - minY, 10.0f);
        _position = eng::Vec3(maxX, maxY, z);
        updateBounding();
    }
    void updateBounding() override { updateCorners(); }
};

TEST(DepthOrderTest, ComparesBoxesByHeightThenGroundExtents) {
    struct Case {
        const char* what;
        TestBox a, b;
        bool aInFront, bInFront;
    };
    const Case cases[] = {
        {"x overlaps, a wholly beyond b on y", {0, 50, 20, 70}, {5, 0, 25, 40}, true, false},
        {"x and y overlap", {0, 0, 20, 20}, {10, 10, 30, 30}, false, false},
        {"a lifted, far behind b", {0, 0, 10, 10, 1}, {200, 200, 220, 220}, true, false},
        // Apart on both axes in opposite senses: a on the low-x side, b on
        // a's low-y side.
        {"equal whole-pixel gaps: the one in front on y",
         {0, 50, 20, 70},
         {40, 0, 60, 30},
         true,
         false},
        {"larger x gap", {0, 50, 20, 70}, {45.9f, 0, 60, 30}, false, true},
        {"larger y gap", {0, 50, 20, 70}, {40, 0, 60, 29}, true, false},
        // Care overlap: a's max corner lies inside b, so only max.x + max.y
        // counts, though b lies beyond a on y.
        {"care overlap, corner inside", {0, 0, 20, 20, 0, true}, {10, 15, 50, 60}, false, true},
        // Crossing without a corner inside: back to the extent rules.
        {"care overlap, crossing", {10, 0, 20, 100, 0, true}, {0, 40, 100, 50}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Virtual3DBounding::sortFunc(c.a, c.b), c.aInFront) << c.what;
        EXPECT_EQ(Virtual3DBounding::sortFunc(c.b, c.a), c.bInFront) << c.what;
    }
}

TEST(DepthOrderTest, ProjectsAnObjectOntoTheGroundAndBack) {
    Virtual3DBounding::initBoundingSystem(2000.0f, 4000.0f, 107.3f);
    BuildingBounding box(0);
    box.setBoundingSizeWidthGridSize(2, 1, 150);
    EXPECT_FLOAT_EQ(box.getSize().x, 214.6f);
    EXPECT_FLOAT_EQ(box.getSize().y, 107.3f);

    box.setPro2D(1500.0f, 700.0f);
    // Back to the map within the rounding of the projection's constants.
    eng::Vec2 back;
    box.getPro2D(back);
    EXPECT_NEAR(back.x, 1500.0f, 2.0f);
    EXPECT_NEAR(back.y, 700.0f, 2.0f);
    EXPECT_FLOAT_EQ(box.getMin().x, box.getMax().x - 214.6f);

    // Lower on the screen is nearer the viewer: larger ground x + y.
    BuildingBounding lower(0);
    lower.setPro2D(1500.0f, 600.0f);
    EXPECT_GT(lower.getPosition().x + lower.getPosition().y,
              box.getPosition().x + box.getPosition().y);

    // A walker projects from its offset point; the margin shrinks the box at
    // its position corner.
    FreeRunObjectBounding walker;
    walker.setBoundingSizeWidthPixel(40, 30, 80);
    walker.setOriginOffset(0.0f, -100.0f);
    walker.setPro2D(1500.0f, 700.0f);
    EXPECT_NEAR(walker.getPosition().x, lower.getPosition().x, 0.01f);
    EXPECT_NEAR(walker.getPosition().y, lower.getPosition().y, 0.01f);
    BuildingBounding inset(10);
    inset.setBoundingSizeWidthGridSize(1, 1, 0);
    inset.setPro2D(1500.0f, 700.0f);
    EXPECT_NEAR(inset.getMax().x, box.getMax().x - 10.0f, 0.01f);
    EXPECT_NEAR(inset.getMin().x, inset.getMax().x - 107.3f + 10.0f, 0.01f);

    // Corner 3 is the top of the far corner; an unknown corner leaves the
    // output alone.
    eng::Vec2 top;
    box.getPro2D(top, 3);
    EXPECT_NEAR(top.y, back.y + 150.0f, 0.01f);
    eng::Vec2 untouched(-1, -1);
    box.getPro2D(untouched, 8);
    EXPECT_EQ(untouched, eng::Vec2(-1, -1));
}

TEST(BoundedMergeSortTest, SortsStablyAndComparesOnlyInsideTheRange) {
    // Keys with ties, sorted by key alone: equal keys keep their order.
    std::vector<std::pair<int, int>> items = {{3, 0}, {1, 1}, {3, 2}, {0, 3}, {1, 4}, {2, 5}};
    std::vector<std::pair<int, int>> scratch;
    boundedMergeSort(items.begin(), items.end(), scratch,
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(items,
              (std::vector<std::pair<int, int>>{{0, 3}, {1, 1}, {1, 4}, {2, 5}, {3, 0}, {3, 2}}));

    // An ordering with no consistency at all, on the middle of an array
    // fenced by sentinels: it finishes, never looks at a sentinel and yields
    // a permutation of the range.
    for (int n : {2, 3, 7, 64, 1000}) {
        std::vector<int> values(static_cast<size_t>(n) + 2);
        std::iota(values.begin(), values.end(), 0);
        values.front() = values.back() = -1;
        std::vector<int> buffer;
        bool sawSentinel = false;
        unsigned calls = 0;
        boundedMergeSort(values.begin() + 1, values.end() - 1, buffer, [&](int a, int b) {
            if (a < 0 || b < 0) sawSentinel = true;
            return ((a * 7 + b * 3 + ++calls) % 5) < 2;
        });
        EXPECT_FALSE(sawSentinel) << n;
        EXPECT_EQ(values.front(), -1);
        EXPECT_EQ(values.back(), -1);
        std::vector<int> sorted(values.begin() + 1, values.end() - 1);
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(static_cast<size_t>(n));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(sorted, expected) << n;
    }
}

class BoxedObject : public GameObject {
public:
    static BoxedObject* create(const TestBox& box) {
        BoxedObject* object = eng::createAutoreleased<BoxedObject>();
        object->setVirtual3DBounding(std::make_unique<TestBox>(box));
        return object;
    }

protected:
    BoxedObject() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);
};

class SortByBoundingTest : public ::testing::Test {
protected:
    void TearDown() override {
        list.clear();
        eng::AutoreleasePool::getInstance()->drain();
    }
    BoxedObject* add(const TestBox& box) {
        BoxedObject* object = BoxedObject::create(box);
        list.pushBack(object);
        return object;
    }
    eng::RefVector<GameObject*> list;
};

TEST_F(SortByBoundingTest, PutsTheFrontmostFirstWithTheHighestZOrder) {
    GameObject* back = add({0, 0, 20, 20});
    GameObject* lifted = add({0, 0, 20, 20, 1});
    GameObject* front = add({0, 50, 20, 70});
    Virtual3DBounding::sortByBounding(list);
    EXPECT_EQ(list.raw(), (std::vector<GameObject*>{lifted, front, back}));
    EXPECT_EQ(lifted->getLocalZOrder(), 4);
    EXPECT_EQ(front->getLocalZOrder(), 3);
    EXPECT_EQ(back->getLocalZOrder(), 2);
}

TEST_F(SortByBoundingTest, ALoneObjectGetsTwo) {
    GameObject* only = add({0, 0, 20, 20});
    Virtual3DBounding::sortByBounding(list);
    EXPECT_EQ(only->getLocalZOrder(), 2);
}

TEST_F(SortByBoundingTest, ACyclicTripleStillEndsInSomeOrder) {
    // a in front of b, b in front of c, c in front of a.
    const TestBox a(51, 9, 71, 69), b(-1, 76, 39, 78), c(79, -33, 91, 25);
    ASSERT_TRUE(Virtual3DBounding::sortFunc(a, b));
    ASSERT_TRUE(Virtual3DBounding::sortFunc(b, c));
    ASSERT_TRUE(Virtual3DBounding::sortFunc(c, a));
    std::vector<GameObject*> objects = {add(a), add(b), add(c)};
    for (int frame = 0; frame < 3; ++frame) {
        Virtual3DBounding::sortByBounding(list);
        std::vector<GameObject*> seen = list.raw();
        std::sort(seen.begin(), seen.end());
        std::sort(objects.begin(), objects.end());
        EXPECT_EQ(seen, objects);
        std::vector<int> z;
        for (GameObject* object : list) z.push_back(object->getLocalZOrder());
        EXPECT_EQ(z, (std::vector<int>{4, 3, 2}));
    }
}

TEST_F(SortByBoundingTest, TheDepthOrderSortsOnlyWhenABoxTheListOrAZOrderChanged) {
    GameObject* back = add({0, 0, 20, 20});
    GameObject* front = add({0, 50, 20, 70});
    DepthOrder order;
    EXPECT_TRUE(order.update(list)) << "the first sort gives every object its z";
    EXPECT_EQ(list.raw(), (std::vector<GameObject*>{front, back}));
    EXPECT_FALSE(order.update(list)) << "nothing changed";

    // Moved behind the other: the order and both z-orders follow.
    static_cast<TestBox*>(front->getVirtual3DBounding())->place(0, -100, 20, -80);
    EXPECT_TRUE(order.update(list));
    EXPECT_EQ(list.raw(), (std::vector<GameObject*>{back, front}));
    EXPECT_EQ(back->getLocalZOrder(), 3);
    // Moved without passing the other: sorted again, nothing follows.
    static_cast<TestBox*>(front->getVirtual3DBounding())->place(0, -90, 20, -70);
    EXPECT_FALSE(order.update(list));
    // Put again where it stands, as some objects are every frame: no box
    // changed, so the settled order is kept without a sort.
    const unsigned long changes = Virtual3DBounding::getChangeCount();
    static_cast<TestBox*>(front->getVirtual3DBounding())->place(0, -90, 20, -70);
    EXPECT_EQ(Virtual3DBounding::getChangeCount(), changes);
    EXPECT_FALSE(order.update(list));

    front->setLocalZOrder(7);
    EXPECT_TRUE(order.update(list)) << "a z-order set from outside is put back";
    EXPECT_EQ(front->getLocalZOrder(), 2);

    GameObject* lifted = add({0, 0, 20, 20, 1});
    EXPECT_TRUE(order.update(list)) << "a new object";
    EXPECT_EQ(list.raw(), (std::vector<GameObject*>{lifted, back, front}));
    list.eraseObject(lifted);
    EXPECT_TRUE(order.update(list)) << "one object fewer";
    EXPECT_EQ(back->getLocalZOrder(), 3);
}

TEST_F(SortByBoundingTest, TheDepthOrderOfACyclicTripleSortsEveryFrameAsBefore) {
    const TestBox a(51, 9, 71, 69), b(-1, 76, 39, 78), c(79, -33, 91, 25);
    add(a);
    add(b);
    add(c);
    // The same objects sorted by every frame's sort, as before the order
    // was kept.
    eng::RefVector<GameObject*> everyFrame = list;
    DepthOrder order;
    for (int frame = 0; frame < 4; ++frame) {
        order.update(list);
        Virtual3DBounding::sortByBounding(everyFrame);
        EXPECT_EQ(list.raw(), everyFrame.raw()) << "frame " << frame;
    }
}

}  // namespace
