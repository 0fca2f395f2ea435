/*
 * Checks how skeleton and atlas files are read: a good pair must give the expected bones, slots,
 * skins, animations and textures, while a faulty one must give null and a log line that tells what
 * is wrong. Good values come from the data the fixture has loaded. Faults are made one at a time,
 * by swapping a piece of the door JSON through readEdited or by writing a short atlas text, with a
 * LogCapture set up before the read.
 */
#include "engine/skeleton/skeleton_json.h"

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/animation.h"
#include "tests/engine/skeleton/skeleton_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::Atlas;
using eng::SkeletonJson;

using SkeletonJsonTest = farmtest::SkeletonTest;

TEST_F(SkeletonJsonTest, ReadsBonesSlotsSkinsAndAnimations) {
    ASSERT_EQ(data->getBones().size(), 3u);
    const eng::BoneData* door = data->findBone("door");
    ASSERT_NE(door, nullptr);
    // A parent is kept as an index into the bone list, not as a name.
    EXPECT_EQ(door->parent, data->findBoneIndex("body"));
    EXPECT_EQ(door->x, 20.0f);
    EXPECT_EQ(door->y, 5.0f);

    ASSERT_EQ(data->getSlots().size(), 6u);
    const eng::SlotData* doorSlot = data->findSlot("door");
    EXPECT_EQ(doorSlot->blendMode, eng::BlendMode::ADDITIVE);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(doorSlot->color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(doorSlot->attachmentName, "door");

    ASSERT_NE(data->getDefaultSkin(), nullptr);
    EXPECT_NE(data->findSkin("lv1"), nullptr);
    EXPECT_EQ(data->findSkin("gold"), nullptr);
    // Skins are asked by slot index and attachment name; in the order of the JSON, 0 is body, 2 is
    // roof and 3 is hit.
    const eng::Attachment* roof = data->getDefaultSkin()->getAttachment(2, "roof");
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->getType(), eng::AttachmentType::WEIGHTED_MESH);
    EXPECT_EQ(data->getDefaultSkin()->getAttachment(0, "panel")->getType(),
              eng::AttachmentType::MESH);
    EXPECT_EQ(data->getDefaultSkin()->getAttachment(3, "hit")->getType(),
              eng::AttachmentType::BOUNDING_BOX);

    EXPECT_EQ(data->findAnimation("push")->getDuration(), 0.5f);
    // Without a duration an animation lasts until its last key.
    EXPECT_EQ(data->findAnimation("tint")->getDuration(), 0.75f);
    EXPECT_EQ(data->findAnimation("walk"), nullptr);

    // The atlas page came from the texture cache, named next to the atlas.
    ASSERT_EQ(atlas->getPages().size(), 1u);
    ASSERT_NE(atlas->getPages()[0].texture, nullptr);
    EXPECT_EQ(atlas->getPages()[0].texture->getPixelsWide(), 64);
    const eng::AtlasRegion* region = atlas->findRegion("roof");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->y, 20);
    EXPECT_TRUE(region->rotated);
}

TEST_F(SkeletonJsonTest, ScaleMultipliesLengthsButNotAngles) {
    auto scaled = SkeletonJson::readSkeletonDataFile("sk/door.json", atlas, 2.0f);
    ASSERT_NE(scaled, nullptr);
    // Positions and sizes double: x 10 to 20, length 30 to 60 and the region's width 40 to 80. The
    // rotation of 90 and the scaleX of 2 are no lengths and stay as written.
    EXPECT_EQ(scaled->findBone("body")->x, 20.0f);
    EXPECT_EQ(scaled->findBone("body")->length, 60.0f);
    // The cast is unchecked. It holds because body, which names no type in the JSON, is read as a
    // region.
    auto* body = static_cast<const eng::RegionAttachment*>(
        scaled->getDefaultSkin()->getAttachment(0, "body"));
    EXPECT_EQ(body->getPlacement().width, 80.0f);
    auto* door = static_cast<const eng::RegionAttachment*>(
        scaled->getDefaultSkin()->getAttachment(1, "door"));
    EXPECT_EQ(door->getPlacement().rotation, 90.0f);
    EXPECT_EQ(door->getPlacement().scaleX, 2.0f);

    // Translation keys scale too: the pushed door ends at 2 x (20 + 10).
    eng::Skeleton skeleton(*scaled);
    // Applied straight to a bare skeleton, with no node or frame involved. At 0.5 s the last key
    // is reached, so its full offset of 10 x 2 is added to the setup x of 40.
    scaled->findAnimation("push")->apply(skeleton, 0.5f, false, 1.0f, true);
    // This x is relative to the parent bone; the scaled x of body, 20, is not part of it.
    EXPECT_EQ(skeleton.findBone("door")->getX(), 60.0f);
}

TEST_F(SkeletonJsonTest, FaultyFilesGiveNullDataAndALogLine) {
    // One edit of the door JSON and a piece of the message it must cause. Each edit breaks one
    // rule: without the root line, body names a parent that has not been read; index 3 is the
    // first one past the three panel vertices; four uv numbers cover only two of those vertices;
    // and a key at -0.5 would come before the one at 0.
    struct Case {
        const char* from;
        const char* to;
        const char* logged;
    } cases[] = {
        {"{\n  \"bones\"", "[", "not valid JSON"},
        {"{\"name\": \"root\"},", "", "parent \"root\" must come first"},
        {"\"name\": \"door\", \"parent\": \"body\"", "\"name\": \"body\", \"parent\": \"body\"",
         "bone \"body\" is repeated"},
        {"\"bone\": \"door\", \"attachment\": \"door\"", "\"bone\": \"hinge\"", "unknown bone"},
        {"\"blend\": \"additive\"", "\"blend\": \"glow\"", "unknown blend mode"},
        {"\"color\": \"ffffff80\"", "\"color\": \"white\"", "colour"},
        {"\"x\": 10, \"length\"", "\"x\": \"ten\", \"length\"", "must be a number"},
        {"\"path\": \"roof\"", "\"path\": \"chimney\"", "region \"chimney\" is not in the atlas"},
        {"\"triangles\": [0, 1, 2]}", "\"triangles\": [0, 1, 3]}", "vertex that does not exist"},
        {"\"uvs\": [0, 0, 1, 0, 0, 1]", "\"uvs\": [0, 0, 1, 0]", "uvs"},
        {"[0, 0, 20, 0, 20, 20, 0, 20]", "[0, 0, 20, 0]", "at least three points"},
        {"{\"bone\": \"door\", \"x\": 0, \"y\": 0, \"weight\": 1}", "{\"bone\": \"lid\"}",
         "unknown bone \"lid\""},
        {"\"type\": \"region\"", "\"type\": \"clipping\"", "unknown type"},
        {"\"mark\": {\"flag\"", "\"sign\": {\"flag\"", "unknown slot \"sign\""},
        {"{\"time\": 0.5, \"x\": 10}", "{\"time\": -0.5, \"x\": 10}", "must not go back"},
        {"\"duration\": 1.0", "\"duration\": -1.0", "must not be negative"},
        {"\"translate\"", "\"shear\"", "unknown timeline"},
        {"\"curve\": \"stepped\"", "\"curve\": \"bezier\"", "curve"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so that a message from an earlier one cannot satisfy this
        // check.
        farmtest::LogCapture log;
        EXPECT_EQ(readEdited(c.from, c.to), nullptr) << c.logged;
        // The file name must be logged along with the fault. On failure the last line logged is
        // printed, and the empty() test guards back(), which is undefined on an empty list.
        EXPECT_TRUE(log.contains("sk/edited.json") && log.contains(c.logged))
            << c.logged << "\n"
            << (log.lines().empty() ? "" : log.lines().back());
    }

    // Here the text is good or absent and the call itself is at fault: no such file, no atlas, and
    // a scale of 0, the largest value that is still refused.
    farmtest::LogCapture log;
    EXPECT_EQ(SkeletonJson::readSkeletonDataFile("sk/missing.json", atlas, 1.0f), nullptr);
    EXPECT_EQ(SkeletonJson::readSkeletonDataFile("sk/door.json", nullptr, 1.0f), nullptr);
    EXPECT_EQ(SkeletonJson::readSkeletonDataFile("sk/door.json", atlas, 0.0f), nullptr);
    EXPECT_TRUE(log.contains("sk/missing.json: file not found"));
    EXPECT_TRUE(log.contains("no atlas"));
    EXPECT_TRUE(log.contains("scale must be positive"));
}

TEST_F(SkeletonJsonTest, FaultyAtlasesGiveNullAndMissingPagePicturesOnlyLog) {
    struct Case {
        const char* text;
        const char* logged;
    } cases[] = {
        {"region body 0 0 4 4\n", "line 1: a region before any page"},
        {"page door.png\nregion body 0 0 four 4\n", "line 2: a region needs"},
        {"page door.png\nregion body 0 0 -4 4\n", "line 2: a region needs"},
        {"page door.png\nregion body 0 0 4 4 flipped\n", "unknown region flag"},
        {"page door.png\nregion a 0 0 1 1\nregion a 1 1 1 1\n",
         "line 3: a region name is repeated"},
        {"page door.png\nframe a 0 0 1 1\n", "unknown line"},
        {"# nothing\n", "no page"},
    };
    for (const Case& c : cases) {
        // The cases share one file name, so each create has to read the file again to log its own
        // fault.
        root.write("sk/bad.atlas", c.text);
        farmtest::LogCapture log;
        EXPECT_EQ(Atlas::create("sk/bad.atlas"), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    {
        farmtest::LogCapture log;
        EXPECT_EQ(Atlas::create("sk/none.atlas"), nullptr);
        EXPECT_TRUE(log.contains("sk/none.atlas: file not found"));
    }
    root.write("sk/nopicture.atlas", "page gone.png\nregion body 0 0 4 4\n");
    farmtest::LogCapture log;
    // A lost picture is milder than a bad line: the atlas is still created and its regions can be
    // found, but the page has a null texture that users must expect.
    Atlas* withoutPicture = Atlas::create("sk/nopicture.atlas");
    ASSERT_NE(withoutPicture, nullptr);
    EXPECT_EQ(withoutPicture->getPages()[0].texture, nullptr);
    EXPECT_NE(withoutPicture->findRegion("body"), nullptr);
    EXPECT_TRUE(log.contains("gone.png"));
}

// Atlases in different folders name one shared sheet by stepping up; they
// must get the very texture the cache holds under the sheet's own name, or
// their skeletons could not be drawn in one batch.
TEST_F(SkeletonJsonTest, PagesSteppingUpFoldersShareTheSheetsTexture) {
    // From sk/a one step up leads to sk/door.png, and from sk/b/c two steps lead to the same file.
    root.write("sk/a/one.atlas", "page ../door.png\nregion body 0 0 4 4\n");
    root.write("sk/b/c/two.atlas", "page ../../door.png\nregion body 4 0 4 4\n");
    Atlas* one = Atlas::create("sk/a/one.atlas");
    Atlas* two = Atlas::create("sk/b/c/two.atlas");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage("sk/door.png");
    ASSERT_NE(sheet, nullptr);
    // Pointers are compared, so a second texture with the same pixels would not pass.
    EXPECT_EQ(one->getPages()[0].texture, sheet);
    EXPECT_EQ(two->getPages()[0].texture, sheet);

    // Out of the resource folder the picture is refused like any other
    // outside name; past the file system's top the atlas is faulty.
    std::string outside = "page ";
    // One step up for each slash in the root path. With a root such as /tmp/x/ that makes three,
    // and the atlas folder /tmp/x/sk is three deep, so the name ends exactly at the top folder.
    // The four further steps in past.atlas then go beyond it.
    for (size_t i = 0; i < root.path().size(); ++i) {
        if (root.path()[i] == '/') outside += "../";
    }
    root.write("sk/outside.atlas", outside + "door.png\nregion body 0 0 4 4\n");
    root.write("sk/past.atlas", outside + "../../../../door.png\nregion body 0 0 4 4\n");
    farmtest::LogCapture log;
    Atlas* refused = Atlas::create("sk/outside.atlas");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->getPages()[0].texture, nullptr);
    // A name that cannot be resolved at all makes the whole atlas null, unlike the refused picture
    // above, which costs only the texture.
    EXPECT_EQ(Atlas::create("sk/past.atlas"), nullptr);
    EXPECT_TRUE(log.contains("line 1: a page picture above every folder"));
}

TEST_F(SkeletonJsonTest, NodeCreationFromFilesAndFromMissingData) {
    auto* node = eng::SkeletonAnimation::createWithJsonFile("sk/door.json", "sk/door.atlas", 2.0f);
    ASSERT_NE(node, nullptr);
    // The scale given at creation has reached the bone data: 10 x 2.
    EXPECT_EQ(node->findBone("body")->getData().x, 20.0f);

    farmtest::LogCapture log;
    // Either missing file is enough to get no node, and so is a null data pointer.
    EXPECT_EQ(eng::SkeletonAnimation::createWithJsonFile("sk/door.json", "sk/none.atlas"), nullptr);
    EXPECT_EQ(eng::SkeletonAnimation::createWithJsonFile("sk/none.json", "sk/door.atlas"), nullptr);
    EXPECT_EQ(eng::SkeletonAnimation::createWithData(nullptr), nullptr);
    EXPECT_TRUE(log.contains("no skeleton data"));
}

}  // namespace
