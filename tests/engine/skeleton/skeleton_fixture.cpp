/*
 * Writes a small picture, atlas and skeleton under the resource root before each test and loads
 * them, so that a test starts with parsed data. The steps of SetUp depend on each other: files
 * first, then the atlas, then the data that is read against the atlas. Tests take nodes from
 * addDoor, or faulty variants of the JSON from readEdited, and TearDown undoes the loading in an
 * order that keeps shared objects alive while they are in use.
 */
#include "tests/engine/skeleton/skeleton_fixture.h"

#include "engine/skeleton/skeleton_json.h"

namespace farmtest {

// A region line holds x, y, width and height, with an optional flag at the end.
const char* const kDoorAtlas = R"(# door pictures
page door.png
region body 0 0 40 20
region door 40 0 10 20
region roof 0 20 40 10 rotated
)";

// Tests edit exact pieces of this text, so spacing and order matter. For instance "triangles": [0,
// 1, 2] with a closing brace right after it is found in the panel mesh only, as a comma follows
// the list in roof.
const char* const kDoorSkeleton = R"json({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "length": 30},
    {"name": "door", "parent": "body", "x": 20, "y": 5}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "door", "bone": "door", "attachment": "door", "blend": "additive", "color": "ffffff80"},
    {"name": "roof", "bone": "root", "attachment": "roof"},
    {"name": "hit", "bone": "body", "attachment": "hit"},
    {"name": "cover", "bone": "body", "attachment": "cover"},
    {"name": "mark", "bone": "body", "attachment": "flag"}
  ],
  "skins": {
    "default": {
      "body": {
        "body": {"width": 40, "height": 20},
        "panel": {"type": "mesh", "path": "body", "vertices": [0, 0, 4, 0, 0, 2],
                  "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}
      },
      "door": {"door": {"type": "region", "x": 5, "rotation": 90, "scaleX": 2}},
      "roof": {"roof": {"type": "weightedmesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                        "vertices": [[{"bone": "body", "x": 0, "y": 10}],
                                     [{"bone": "body", "x": 0, "y": 10, "weight": 0.5},
                                      {"bone": "door", "x": 0, "y": 10, "weight": 0.5}],
                                     [{"bone": "door", "x": 0, "y": 0, "weight": 1}]]}},
      "hit": {"hit": {"type": "boundingbox", "vertices": [0, 0, 20, 0, 20, 20, 0, 20]}},
      "cover": {"cover": {"type": "boundingbox", "vertices": [-20, -10, 20, -10, 20, 10, -20, 10]}}
    },
    "lv1": {
      "door": {"door": {"path": "roof"}},
      "mark": {"flag": {"path": "door"}}
    }
  },
  "animations": {
    "push": {"duration": 0.5,
             "bones": {"door": {"translate": [{"time": 0}, {"time": 0.5, "x": 10}]}}},
    "click": {"duration": 0.25,
              "bones": {"body": {"translate": [{"time": 0, "y": 8}]}}},
    "open": {"duration": 1.0, "slots": {"door": {"attachment": [{"time": 0.25, "name": null}]}}},
    "idle": {"duration": 2.0, "bones": {"body": {"rotate": [{"time": 0, "angle": 0}]}}},
    "hide_hit": {"duration": 0.25, "slots": {"hit": {"attachment": [{"time": 0, "name": null}]}}},
    "tint": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff"},
                                          {"time": 0.75, "color": "ff0000ff", "curve": "stepped"}]}}}
  }
})json";

void SkeletonTest::SetUp() {
    RenderTest::SetUp();
    // The picture must exist before the atlas is created, because that is when page textures are
    // loaded.
    writePng("sk/door.png", 64, 32);
    root.write("sk/door.atlas", kDoorAtlas);
    root.write("sk/door.json", kDoorSkeleton);
    atlas = eng::Atlas::create("sk/door.atlas");
    ASSERT_NE(atlas, nullptr);
    atlas->retain();
    data = eng::SkeletonJson::readSkeletonDataFile("sk/door.json", atlas, 1.0f);
    ASSERT_NE(data, nullptr);
}

void SkeletonTest::TearDown() {
    // Nodes in the scene point at the data without owning it, so the base class takes its turn
    // before the data is freed.
    RenderTest::TearDown();
    data.reset();
    // A failed ASSERT ends SetUp early, so the atlas may still be null here.
    if (atlas) atlas->release();
}

eng::SkeletonAnimation* SkeletonTest::addDoor() {
    eng::SkeletonAnimation* door = eng::SkeletonAnimation::createWithData(data.get(), false);
    door->setName("door");
    scene->addChild(door);
    return door;
}

std::unique_ptr<eng::SkeletonData> SkeletonTest::readEdited(const std::string& from,
                                                            const std::string& to) {
    std::string text = kDoorSkeleton;
    size_t at = text.find(from);
    // ASSERT cannot be used in a function that returns a value, hence the separate check below:
    // replace at npos would throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    root.write("sk/edited.json", text);
    return eng::SkeletonJson::readSkeletonDataFile("sk/edited.json", atlas, 1.0f);
}

}  // namespace farmtest
