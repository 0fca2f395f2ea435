/*
 * Writes small property-list sheets and their pictures under the temporary root, loads them into
 * the sprite frame cache and checks which frames are registered and what sprites made from their
 * names show. frameEntry and sheet build the XML as plain text, so a test can leave out or spoil a
 * single value. A sheet's texture is loaded along with it, so the picture has to be written before
 * the sheet is added. The cache is one shared object, and the frame counts rely on the fixture
 * emptying it between tests.
 */
#include "engine/render/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::SpriteFrame;
using eng::SpriteFrameCache;

// Neither argument is escaped: body goes in as raw XML, which lets the tests omit keys or give
// them values that do not parse.
std::string frameEntry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

// With an empty textureFile the metadata dictionary is left out altogether, and the cache falls
// back on the sheet's own name: "sheet.plist" then loads "sheet.png".
std::string sheet(const std::string& frames, const std::string& textureFile = "") {
    std::string metadata;
    if (!textureFile.empty()) {
        metadata = "<key>metadata</key><dict><key>textureFileName</key><string>" + textureFile +
                   "</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>";
}

class SpriteFrameCacheTest : public farmtest::RenderTest {
protected:
    // This member hides the fixture's frames(int), so a test of this class that needs several
    // frames has to qualify that call or loop over frame().
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, FramesOfASheetAreFoundByName) {
    writePng("decoration/decoration.png", 128, 64);
    // The texture is named without its folder. It is looked for beside the sheet, which is why the
    // key checked below is "decoration/decoration.png".
    root.write("decoration/decoration.plist",
               sheet(frameEntry("kegs.png",
                                "<key>frame</key><string>{{2,4},{40,30}}</string>"
                                "<key>offset</key><string>{1.5,-2}</string>"
                                "<key>rotated</key><false/>"
                                "<key>sourceSize</key><string>{44,36}</string>") +
                         frameEntry("lantern.png",
                                    "<key>frame</key><string>{{100,0},{50,20}}</string>"
                                    "<key>rotated</key><true/>"),
                     "decoration.png"));
    ASSERT_TRUE(frames->addSpriteFramesWithFile("decoration/decoration.plist"));

    SpriteFrame* kegs = frames->getSpriteFrameByName("kegs.png");
    ASSERT_NE(kegs, nullptr);
    EXPECT_EQ(kegs->getRect(), eng::Rect(2, 4, 40, 30));
    EXPECT_EQ(kegs->getOffset(), eng::Vec2(1.5f, -2.0f));
    // The source size may exceed the frame's rectangle: here 44 x 36 against 40 x 30.
    EXPECT_EQ(kegs->getOriginalSize(), eng::Size(44, 36));
    EXPECT_FALSE(kegs->isRotated());
    EXPECT_EQ(kegs->getTexture(),
              eng::TextureCache::getInstance()->getTextureForKey("decoration/decoration.png"));

    // Rotated: 50 x 20 lies as 20 x 50 from x = 100, inside the 128 x 64 texture.
    SpriteFrame* lantern = frames->getSpriteFrameByName("lantern.png");
    ASSERT_NE(lantern, nullptr);
    EXPECT_TRUE(lantern->isRotated());
    // Without a sourceSize the frame's own size is used, and rotation does not swap it to 20 x 50.
    EXPECT_EQ(lantern->getOriginalSize(), eng::Size(50, 20));
    EXPECT_EQ(frames->getSpriteFrameByName("missing.png"), nullptr);

    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName("kegs.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the source size as its content size, while the part of the texture it shows
    // stays the smaller rectangle.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(44, 36));
    EXPECT_EQ(sprite->getTextureRect(), eng::Rect(2, 4, 40, 30));
}

TEST_F(SpriteFrameCacheTest, TextureCanBeGivenByNameOrAsTexture) {
    writePng("board/order_board.png", 64, 64);
    writePng("other.png", 64, 64);
    // No "wrong.png" exists, so loading can succeed only if the texture name passed by the caller
    // wins over the metadata. That name is given from the resource root, not from the sheet's
    // folder.
    root.write("board/order_board.plist",
               sheet(frameEntry("mission-task_v02.png",
                                "<key>frame</key><string>{{0,0},{10,10}}</string>"),
                     "wrong.png"));
    ASSERT_TRUE(
        frames->addSpriteFramesWithFile("board/order_board.plist", "board/order_board.png"));
    EXPECT_EQ(frames->getSpriteFrameByName("mission-task_v02.png")->getTexture()->getPath(),
              root.path() + "board/order_board.png");

    eng::Texture2D* other = eng::TextureCache::getInstance()->addImage("other.png");
    // This overload takes a texture that is already loaded and likewise ignores the name in the
    // metadata.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("board/order_board.plist", other));
    EXPECT_EQ(frames->getSpriteFrameByName("mission-task_v02.png")->getTexture(), other)
        << "registering again replaces the frame";

    frames->removeSpriteFrames();
    EXPECT_EQ(frames->getSpriteFrameByName("mission-task_v02.png"), nullptr);
}

// Pictures packed into a sheet keep being asked for by their file names:
// a sprite made from such a name shows the sheet's frame (and so shares its
// texture), while a picture no sheet holds still comes from its own file.
TEST_F(SpriteFrameCacheTest, SpritesByFileNameShowTheSheetsFrameOfThatName) {
    // The three names cover the cases: "coin" is both in the sheet and a file, "gxp" is in the
    // sheet only, and "exp" is a file only.
    writePng("atlas/icons-1.png", 64, 32);
    writePng("product/coin.png", 10, 10);
    writePng("product/exp.png", 12, 8);
    root.write(
        "atlas/icons-1.plist",
        sheet(frameEntry("product/coin.png", "<key>frame</key><string>{{20,4},{10,10}}</string>") +
                  frameEntry("product/gxp.png", "<key>frame</key><string>{{40,4},{14,9}}</string>"),
              "icons-1.png"));
    eng::Texture2D* sheetTexture = eng::TextureCache::getInstance()->addImage("atlas/icons-1.png");
    ASSERT_TRUE(frames->addSpriteFramesWithFile("atlas/icons-1.plist"));

    eng::Sprite* coin = eng::Sprite::create("product/coin.png");
    eng::Sprite* gxp = eng::Sprite::create("product/gxp.png");
    eng::Sprite* exp = eng::Sprite::create("product/exp.png");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gxp, nullptr) << "a packed picture needs no file of its own";
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(coin->getTexture(), sheetTexture);
    EXPECT_EQ(gxp->getTexture(), sheetTexture);
    // The picture's own file would give a rectangle starting at (0, 0); (20, 4) proves that the
    // sheet is asked first.
    EXPECT_EQ(coin->getTextureRect(), eng::Rect(20, 4, 10, 10));
    EXPECT_EQ(gxp->getContentSize(), eng::Size(14, 9));
    EXPECT_EQ(exp->getTexture()->getPath(), root.path() + "product/exp.png");
    // A sprite made from a plain file has no frame, even while a sheet is registered.
    EXPECT_EQ(exp->getSpriteFrame(), nullptr);
    EXPECT_EQ(exp->getContentSize(), eng::Size(12, 8));
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkippedAndTheOthersKept) {
    writePng("sheet.png", 64, 64);
    // Each entry breaks one rule for a 64 x 64 texture. "outside" reaches x = 60 + 10 = 70.
    // "rotated_outside" would fit unrotated, ending at y = 50, but turned it is 10 wide and 30
    // high and ends at y = 70. "nan" needs a case of its own because every ordered comparison with
    // a NaN is false, so a check that only looks for values out of range would let it through.
    const struct {
        const char* name;
        const char* body;
    } bad[] = {
        {"no_frame.png", "<key>offset</key><string>{0,0}</string>"},
        {"short_frame.png", "<key>frame</key><string>{{0,0},{10}}</string>"},
        {"words.png", "<key>frame</key><string>{{0,0},{ten,10}}</string>"},
        {"nan.png", "<key>frame</key><string>{{nan,0},{10,10}}</string>"},
        {"outside.png", "<key>frame</key><string>{{60,0},{10,10}}</string>"},
        {"rotated_outside.png",
         "<key>frame</key><string>{{0,40},{30,10}}</string><key>rotated</key><true/>"},
        {"negative.png", "<key>frame</key><string>{{-1,0},{10,10}}</string>"},
        {"empty.png", "<key>frame</key><string>{{0,0},{0,10}}</string>"},
        {"bad_offset.png",
         "<key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key><string>{1}</string>"},
        {"bad_source.png",
         "<key>frame</key><string>{{0,0},{10,10}}</string>"
         "<key>sourceSize</key><string>{0,0}</string>"},
    };
    // The good frame fills the whole texture, so a rectangle ending exactly on the edge must be
    // accepted.
    std::string entries =
        frameEntry("good.png", "<key>frame</key><string>{{0,0},{64,64}}</string>") +
        "<key>not_a_dict.png</key><string>x</string>";
    for (const auto& b : bad) entries += frameEntry(b.name, b.body);
    root.write("sheet.plist", sheet(entries));

    farmtest::LogCapture logs;
    // The call still succeeds, although eleven of the twelve entries are dropped.
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_NE(frames->getSpriteFrameByName("good.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("not_a_dict.png"), nullptr);
    for (const auto& b : bad) {
        EXPECT_EQ(frames->getSpriteFrameByName(b.name), nullptr) << b.name;
        // Each bad frame is logged once. The leading "frame " keeps the search for "outside.png"
        // from also matching the line about "rotated_outside.png".
        EXPECT_EQ(logs.count(std::string("frame ") + b.name + " skipped"), 1u) << b.name;
    }
    EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, UnreadableSheetsRegisterNothing) {
    // This picture loads, so the failures of the sheets paired with it below come from the sheets
    // themselves.
    writePng("sheet.png", 8, 8);
    root.write("broken.plist", "<plist><dict><key>frames</key>");
    root.write("no_frames.plist", "<plist><dict><key>metadata</key><dict></dict></dict></plist>");
    root.write("no_texture.plist",
               sheet(frameEntry("a.png", "<key>frame</key><string>{{0,0},{1,1}}</string>")));

    farmtest::LogCapture logs;
    EXPECT_FALSE(frames->addSpriteFramesWithFile("missing.plist", "sheet.png"));
    EXPECT_TRUE(logs.contains("Plist: cannot find missing.plist"));
    EXPECT_FALSE(frames->addSpriteFramesWithFile("broken.plist", "sheet.png"));
    EXPECT_TRUE(logs.contains("Plist: broken.plist: not XML"));
    EXPECT_FALSE(frames->addSpriteFramesWithFile("no_frames.plist", "sheet.png"));
    EXPECT_TRUE(logs.contains("no_frames.plist has no \"frames\" dictionary"));
    // No metadata: the texture would be "no_texture.png", which does not exist.
    EXPECT_FALSE(frames->addSpriteFramesWithFile("no_texture.plist"));
    EXPECT_TRUE(logs.contains("cannot load its texture no_texture.png"));
    EXPECT_FALSE(
        frames->addSpriteFramesWithFile("sheet.plist", static_cast<eng::Texture2D*>(nullptr)));
    // The frame in "no_texture.plist" is well formed, yet it must not be registered, since a frame
    // is of no use without its texture.
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
}

}  // namespace
