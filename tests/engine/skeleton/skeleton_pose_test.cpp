/*
 * Checks where the door skeleton's attachments end up once its bones are applied, and which
 * bounding box a point hits, in the setup pose, turned, mirrored, with a box hidden and under
 * other skins. worldVertices reads corners from the bones' current world transforms, so a changed
 * bone or flip needs updateWorldTransform first. hits builds its own SkeletonBounds from the
 * skeleton, and updating those bounds brings the transforms up to date by itself.
 */
#include "engine/skeleton/skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_bounds.h"
#include "tests/engine/skeleton/skeleton_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::AttachmentType;
using eng::SkeletonAnimation;
using eng::Vec2;

using Points = std::vector<Vec2>;

// Compares point by point, in order, with a tolerance because rotations leave small float errors.
// The size check comes first so that the loop cannot run past the shorter list; when it fails it
// ends this function only, and the calling test goes on.
void expectPoints(const Points& actual, const Points& expected, const char* what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << what << " #" << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << what << " #" << i;
    }
}

class SkeletonPoseTest : public farmtest::SkeletonTest {
protected:
    // Looks the attachment up by name through the skins, so it need not be the one the slot shows:
    // panel is reached this way while the body slot shows body. An unknown attachment gives an
    // empty list, which expectPoints then reports, but the slot itself must exist.
    Points worldVertices(SkeletonAnimation* node, const char* slotName,
                         const char* attachmentName) {
        eng::Skeleton& skeleton = *node->getSkeleton();
        eng::Slot* slot = skeleton.findSlot(slotName);
        const eng::Attachment* attachment =
            skeleton.getAttachment(slot->getData().index, attachmentName);
        Points out;
        if (attachment) attachment->computeWorldVertices(*slot, &out);
        return out;
    }
    // The box name hit at each point, "" for none.
    std::vector<std::string> hits(SkeletonAnimation* node, const Points& points) {
        // New bounds on each call, so changes to the pose between two calls are seen.
        eng::SkeletonBounds bounds;
        bounds.update(*node->getSkeleton());
        std::vector<std::string> names;
        for (const Vec2& p : points) {
            const eng::BoundingBoxAttachment* box = bounds.containsPoint(p.x, p.y);
            names.push_back(box ? box->getName() : "");
        }
        return names;
    }
};

TEST_F(SkeletonPoseTest, WorldVerticesOfEveryAttachmentType) {
    SkeletonAnimation* door = addDoor();
    // Region: its four corners, placed by its offset, rotation and scale, then
    // by its bone (door at (30, 5)).
    expectPoints(worldVertices(door, "body", "body"), {{-10, -10}, {30, -10}, {30, 10}, {-10, 10}},
                 "body region");
    // The region is 10 x 20 with scaleX 2, so its first corner is (-10, -10). Turned by 90 degrees
    // that is (10, -10), the offset of 5 makes it (15, -10), and the bone at (30, 5) puts it at
    // (45, -5).
    expectPoints(worldVertices(door, "door", "door"), {{45, -5}, {45, 15}, {25, 15}, {25, -5}},
                 "rotated door region");
    expectPoints(worldVertices(door, "body", "panel"), {{10, 0}, {14, 0}, {10, 2}}, "mesh");
    // Each weighted vertex is the weighted sum over its bones.
    expectPoints(worldVertices(door, "roof", "roof"), {{10, 10}, {20, 12.5f}, {30, 5}},
                 "weighted mesh");
    expectPoints(worldVertices(door, "hit", "hit"), {{10, 0}, {30, 0}, {30, 20}, {10, 20}},
                 "bounding box");

    // Bones follow the animated pose.
    door->findBone("body")->setRotation(90);
    // setRotation changes only the bone's local pose; the vertices would stay where they were
    // without this call.
    door->getSkeleton()->updateWorldTransform();
    // The point (4, 0) turns to (0, 4) and (0, 2) to (-2, 0); adding the bone's (10, 0) gives (10,
    // 4) and (8, 0).
    expectPoints(worldVertices(door, "body", "panel"), {{10, 0}, {10, 4}, {8, 0}}, "turned mesh");
}

TEST_F(SkeletonPoseTest, FlipMirrorsWorldVerticesAndHits) {
    SkeletonAnimation* door = addDoor();
    // In the setup pose hit spans x 10 to 30 and y 0 to 20, and cover spans x -10 to 30 and y -10
    // to 10. The point (20, 5) lies in both and gives hit, whose slot comes first; (30, 20) is a
    // corner of hit and still counts.
    const Points probes = {{20, 5}, {0, 0},   {20, 15}, {30, 20},
                           {40, 5}, {-20, 5}, {0, -5},  {-20, 15}};
    EXPECT_EQ(hits(door, probes),
              (std::vector<std::string>{"hit", "cover", "hit", "hit", "", "", "cover", ""}));

    // Mirrored in x, hit spans -30 to -10 and cover -30 to 10, so (-20, 5) now lies in both and
    // (20, 5) in neither.
    door->getSkeleton()->setFlipX(true);
    // The bounds see the flip without waiting for the node's next step.
    EXPECT_EQ(hits(door, probes),
              (std::vector<std::string>{"", "cover", "", "", "", "hit", "cover", "hit"}));
    expectPoints(worldVertices(door, "body", "body"), {{10, -10}, {-30, -10}, {-30, 10}, {10, 10}},
                 "flipped region");
    // Unflipped, the middle vertex is half of (10, 10) from body and half of (30, 15) from door,
    // which is (20, 12.5); the flip negates its x.
    expectPoints(worldVertices(door, "roof", "roof"), {{-10, 10}, {-20, 12.5f}, {-30, 5}},
                 "flipped weighted mesh");
}

TEST_F(SkeletonPoseTest, VerticalFlipMirrorsWorldVerticesAndHitsInY) {
    SkeletonAnimation* door = addDoor();
    door->getSkeleton()->setFlipY(true);
    // Vertices are read before any bounds are updated here, so the flip has to be applied by hand.
    door->getSkeleton()->updateWorldTransform();
    expectPoints(worldVertices(door, "body", "body"), {{-10, 10}, {30, 10}, {30, -10}, {-10, -10}},
                 "flipped region");
    expectPoints(worldVertices(door, "door", "door"), {{45, 5}, {45, -15}, {25, -15}, {25, 5}},
                 "flipped rotated region");
    expectPoints(worldVertices(door, "roof", "roof"), {{10, -10}, {20, -12.5f}, {30, -5}},
                 "flipped weighted mesh");
    // The probes of the unflipped pose, mirrored: the same boxes are hit.
    const Points mirrored = {{20, -5}, {0, 0},    {20, -15}, {30, -20},
                             {40, -5}, {-20, -5}, {0, 5},    {-20, -15}};
    EXPECT_EQ(hits(door, mirrored),
              (std::vector<std::string>{"hit", "cover", "hit", "hit", "", "", "cover", ""}));
}

TEST_F(SkeletonPoseTest, HiddenBoxesAreNotHit) {
    SkeletonAnimation* door = addDoor();
    door->setAnimation(0, "hide_hit", false);
    // The key that hides the box is at time 0, so a single frame is enough.
    frame();
    EXPECT_EQ(hits(door, {{20, 5}, {20, 15}}), (std::vector<std::string>{"cover", ""}));
    eng::SkeletonBounds bounds;
    bounds.update(*door->getSkeleton());
    // A slot without an attachment adds no box, which leaves cover alone.
    EXPECT_EQ(bounds.getBoxCount(), 1u);
}

TEST_F(SkeletonPoseTest, SkinsSwapAttachmentsByName) {
    SkeletonAnimation* door = addDoor();
    eng::Slot* doorSlot = door->findSlot("door");
    eng::Slot* mark = door->findSlot("mark");
    // The cast is unchecked and null is not handled, so this may be called only for slots that
    // show a region.
    auto regionOf = [](const eng::Slot* slot) {
        auto* region = static_cast<const eng::RegionAttachment*>(slot->getAttachment());
        return region->getRegion()->name;
    };
    EXPECT_EQ(regionOf(doorSlot), "door");
    // "flag" exists only in "lv1": asked for, but nothing to show yet.
    EXPECT_EQ(mark->getAttachmentName(), "flag");
    EXPECT_EQ(mark->getAttachment(), nullptr);

    ASSERT_TRUE(door->setSkin("lv1"));
    EXPECT_EQ(regionOf(doorSlot), "roof");
    ASSERT_NE(mark->getAttachment(), nullptr);
    EXPECT_EQ(mark->getAttachment()->getType(), AttachmentType::REGION);
    // Slots the skin does not cover keep the default skin's attachments.
    EXPECT_EQ(regionOf(door->findSlot("body")), "body");

    farmtest::LogCapture log;
    EXPECT_FALSE(door->setSkin("gold"));
    EXPECT_TRUE(log.contains("skin not found: gold"));
    // A failed setSkin changes nothing: lv1 stays in use.
    EXPECT_EQ(regionOf(doorSlot), "roof");

    ASSERT_TRUE(door->setSkin(""));
    EXPECT_EQ(regionOf(doorSlot), "door");
    EXPECT_EQ(mark->getAttachment(), nullptr);

    // A slot an animation emptied stays empty through a skin change.
    door->setAnimation(0, "open", false);
    // Enough frames to carry the animation past 0.25 s, where its key empties the door slot.
    frames(30);
    EXPECT_EQ(doorSlot->getAttachment(), nullptr);
    door->setSkin("lv1");
    EXPECT_EQ(doorSlot->getAttachment(), nullptr);
}

}  // namespace
