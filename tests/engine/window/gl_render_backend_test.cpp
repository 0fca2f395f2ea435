/*
 * Checks what really lands on the screen: each test builds nodes, often from files it has just
 * written, draws a frame and reads pixels back. Single points are compared with a tolerance, and
 * the box round everything drawn shows position, size and clipping against the black background.
 * Where batching matters, the renderer's command count is set against the backend's draw calls.
 * Files have to be written before the nodes that load them are created, and pixels and counters
 * mean something only after draw().
 */
#include <gtest/gtest.h>

#include "engine/render/gl_program.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/layout.h"
#include "engine/window/gl_render_backend.h"
#include "tests/engine/window/window_fixture.h"
#include "tests/support/log_capture.h"

namespace farmtest {
namespace {

const eng::Color4B kRed(255, 0, 0, 255);
const eng::Color4B kGreen(0, 255, 0, 255);
const eng::Color4B kWhite(255, 255, 255, 255);

using GLRenderBackendTest = WindowTest;

// Position is the layer's lower left corner, relative to `parent`, and later layers are drawn over
// earlier ones of the same parent.
eng::LayerColor* addLayer(eng::Node* parent, const eng::Color4B& color, float x, float y, float w,
                          float h) {
    eng::LayerColor* layer = eng::LayerColor::create(color, w, h);
    layer->setPosition(x, y);
    parent->addChild(layer);
    return layer;
}

TEST_F(GLRenderBackendTest, SpriteShowsItsColourExactlyWhereItStands) {
    writePng("red.png", 16, 16, [](int, int) { return kRed; });
    eng::Sprite* sprite = eng::Sprite::create("red.png");
    sprite->setPosition(100, 60);  // centred: covers 92..107 by 52..67
    scene->addChild(sprite);
    draw();

    EXPECT_TRUE(near(at(100, 60), kRed));
    // The bounds are inclusive pixel indexes: 16 pixels starting at 100 - 8 = 92 end at 107, not
    // 108, so a shift of a single pixel fails.
    PixelBox box = drawnBox();
    EXPECT_EQ(box.minX, 92);
    EXPECT_EQ(box.maxX, 107);
    EXPECT_EQ(box.minY, 52);
    EXPECT_EQ(box.maxY, 67);
}

// A frame stored turned clockwise in its sheet: its left half comes from the
// sheet's top rows (red), its right half from the bottom rows (green).
TEST_F(GLRenderBackendTest, RotatedFrameIsTurnedBackUpright) {
    // y counts from the picture's top row here, while node and screen positions count upwards.
    writePng("sheet.png", 16, 32, [](int, int y) { return y < 16 ? kRed : kGreen; });
    eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    // The rect gives the size of the upright frame, 32 x 16. With the rotated flag it takes up 16
    // x 32 of the sheet, which is the whole picture.
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(
        sheet, eng::Rect(0, 0, 32, 16), true, eng::Vec2::ZERO, eng::Size(32, 16));
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(160, 120);  // covers 144..175 by 112..127
    scene->addChild(sprite);
    draw();

    // A frame left unturned would measure 16 x 32. The two colour points, 4 pixels in from either
    // end, catch a turn in the wrong direction.
    PixelBox box = drawnBox();
    EXPECT_EQ(box.maxX - box.minX + 1, 32);
    EXPECT_EQ(box.maxY - box.minY + 1, 16);
    EXPECT_TRUE(near(at(148, 120), kRed));
    EXPECT_TRUE(near(at(171, 120), kGreen));
}

TEST_F(GLRenderBackendTest, LabelTextCoversPixelsInsideItsBoxAndNoneOutside) {
    eng::Label* label = eng::Label::createWithTTF("Harvest", "UI/GROBOLD.ttf", 32);
    label->setPosition(160, 120);
    scene->addChild(label);
    draw();

    // The size depends on the font, so the expected box is taken from the label itself. One pixel
    // of margin on each side allows for fractional edges, which the casts cut off.
    eng::Size size = label->getContentSize();
    float left = 160 - size.width / 2;
    float bottom = 120 - size.height / 2;
    PixelBox box = drawnBox();
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.minX, static_cast<int>(left) - 1);
    EXPECT_LE(box.maxX, static_cast<int>(left + size.width) + 1);
    EXPECT_GE(box.minY, static_cast<int>(bottom) - 1);
    EXPECT_LE(box.maxY, static_cast<int>(bottom + size.height) + 1);
    // Seven letters of a 32-point font cover a good share of the box.
    EXPECT_GT(drawnCount(), static_cast<int>(size.width * size.height / 10));
    // And the box is mostly used: text spans most of its width.
    EXPECT_GT(box.maxX - box.minX, static_cast<int>(size.width * 0.8f));
}

// Pure colours on the black frame tell the three passes apart: the text in
// its own colour, the outline a few pixels round it, the shadow moved by its
// offset and drawn under both.
TEST_F(GLRenderBackendTest, LabelTextIsDrawnInItsColourOverItsOutlineAndShadow) {
    eng::Label* label = eng::Label::createWithTTF("Harvest", "UI/GROBOLD.ttf", 32);
    label->setTextColor(eng::Color4B(255, 255, 0, 255));
    label->enableOutline(eng::Color4B(255, 0, 0, 255), 3);
    label->enableShadow(eng::Color4B(0, 0, 255, 255), eng::Size(8, -8));
    label->setPosition(160, 120);
    scene->addChild(label);
    draw();

    // The gaps between the limits leave out smoothed edge pixels: a half-and-half mix of text and
    // outline, about (255, 128, 0), counts as neither, so each box follows its own pass.
    auto isText = [](const eng::Color4B& c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    auto isOutline = [](const eng::Color4B& c) { return c.r > 200 && c.g < 60 && c.b < 60; };
    auto isShadow = [](const eng::Color4B& c) { return c.r < 60 && c.g < 60 && c.b > 200; };
    const PixelBox text = boxOf(isText);
    const PixelBox outline = boxOf(isOutline);
    const PixelBox shadow = boxOf(isShadow);
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(outline.empty());
    ASSERT_FALSE(shadow.empty());
    // Growth is measured on all four sides; the outline is 3 wide, give or take one pixel for
    // smoothing.
    for (int grow : {text.minX - outline.minX, outline.maxX - text.maxX, text.minY - outline.minY,
                     outline.maxY - text.maxY}) {
        EXPECT_GE(grow, 2);
        EXPECT_LE(grow, 4);
    }
    // The offset (8, -8) goes right and down, and 8 is more than the outline's 3, so blue shows
    // past the red at the right and at the bottom.
    EXPECT_GT(shadow.maxX, outline.maxX);
    EXPECT_LT(shadow.minY, outline.minY);
}

TEST_F(GLRenderBackendTest, ClippingLayoutCutsItsContentAtItsEdges) {
    auto* clip = eng::ui::Layout::create();
    clip->setContentSize(eng::Size(100, 50));
    clip->setPosition(eng::Vec2(40, 40));
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    // Inside the clip at (40, 40) this lands on (0, 0) and reaches beyond all four edges, so each
    // bound below is set by the clip: 40 + 100 - 1 = 139 and 40 + 50 - 1 = 89.
    addLayer(clip, kWhite, -40, -40, 320, 240);
    draw();

    PixelBox box = drawnBox();
    EXPECT_EQ(box.minX, 40);
    EXPECT_EQ(box.maxX, 139);
    EXPECT_EQ(box.minY, 40);
    EXPECT_EQ(box.maxY, 89);
}

// Half-transparent red over white, by blend function.
TEST_F(GLRenderBackendTest, ColourLayerBlendsAsItsBlendFunctionSays) {
    struct Case {
        const char* name;
        eng::BlendFunc blend;
        eng::Color4B over;  // what shows on white, on black
        eng::Color4B alone;
    };
    // Alpha 128 is about half. Premultiplied adds red 128 to half of the white; additive adds 128
    // to 255 and is capped at 255. Multiply expects red 255 on white, so there the layer's colour
    // must go in without its alpha: scaled by alpha first, it would give 128.
    const Case cases[] = {
        {"premultiplied",
         eng::BlendFunc::ALPHA_PREMULTIPLIED,
         {255, 128, 128, 255},
         {128, 0, 0, 255}},
        {"additive", eng::BlendFunc::ADDITIVE, {255, 255, 255, 255}, {128, 0, 0, 255}},
        {"multiply", {eng::blend::DST_COLOR, eng::blend::ZERO}, {255, 0, 0, 255}, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene, or the layers of the case before would show
        // through.
        scene->removeAllChildren();
        // White covers x 0..159 only, while the red layer is 320 wide, so one frame shows both
        // results: x 80 over white, x 240 over black.
        addLayer(scene, kWhite, 0, 0, 160, 240);
        eng::LayerColor* half = addLayer(scene, eng::Color4B(255, 0, 0, 128), 0, 0, 320, 240);
        half->setBlendFunc(c.blend);
        draw();
        EXPECT_TRUE(near(at(80, 120), c.over));
        EXPECT_TRUE(near(at(240, 120), c.alone));
    }
}

TEST_F(GLRenderBackendTest, GreySpriteShowsItsLuminance) {
    writePng("red.png", 16, 16, [](int, int) { return kRed; });
    eng::Sprite* plain = eng::Sprite::create("red.png");
    plain->setPosition(100, 120);
    scene->addChild(plain);
    eng::Sprite* grey = eng::Sprite::create("red.png");
    grey->setPosition(200, 120);
    grey->setGrey(true);
    scene->addChild(grey);
    draw();

    EXPECT_TRUE(near(at(100, 120), kRed));
    // Pure red weighs 0.299 in the usual luminance formula: 0.299 x 255 is about 76. The plain
    // sprite beside it uses the same picture and must stay red.
    EXPECT_TRUE(near(at(200, 120), eng::Color4B(76, 76, 76, 255)));
}

TEST_F(GLRenderBackendTest, TwoThousandSpritesOfOneSheetTakeAFewDrawCalls) {
    writePng("sheet.png", 64, 64, [](int x, int y) {
        return x < 32 ? (y < 32 ? kRed : kGreen) : (y < 32 ? kWhite : eng::Color4B(0, 0, 255, 255));
    });
    eng::Texture2D* sheet = eng::TextureCache::getInstance()->addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    eng::SpriteFrame* frames[4];
    for (int i = 0; i < 4; ++i) {
        // Cuts the sheet into four 32 x 32 cells, column i % 2 and row i / 2, so frame 3 starts at
        // (32, 32). They share one texture, which is what lets their sprites be batched.
        frames[i] = eng::SpriteFrame::createWithTexture(
            sheet,
            eng::Rect(static_cast<float>(i % 2) * 32, static_cast<float>(i / 2) * 32, 32, 32));
    }
    for (int i = 0; i < 2000; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames[i % 4]);
        // Fifty to a row in steps of 6: the last, i = 1999, stands at (294, 234). The sprites
        // overlap, and neighbours use different cells of the sheet.
        sprite->setPosition(static_cast<float>((i % 50) * 6), static_cast<float>((i / 50) * 6));
        scene->addChild(sprite);
    }
    draw();

    // One command for each sprite shows that none was skipped, so the low number of draw calls
    // comes from merging them. The limit leaves room for a batch to be split.
    EXPECT_EQ(director()->getRenderer()->getCommandCount(), 2000u);
    EXPECT_LT(backend()->getDrawCallCount(), 10);
}

TEST_F(GLRenderBackendTest, BatchesBreakWhereTextureOrBlendChanges) {
    writePng("red.png", 16, 16, [](int, int) { return kRed; });
    writePng("green.png", 16, 16, [](int, int) { return kGreen; });
    auto add = [&](const char* file, float x) {
        eng::Sprite* sprite = eng::Sprite::create(file);
        sprite->setPosition(x, 120);
        scene->addChild(sprite);
        return sprite;
    };
    add("red.png", 20);
    add("red.png", 40);
    add("green.png", 60);                                          // texture changes
    add("green.png", 80)->setBlendFunc(eng::BlendFunc::ADDITIVE);  // blend changes
    add("green.png", 100)->setBlendFunc(eng::BlendFunc::ADDITIVE);
    draw();

    // Three runs in drawing order: two red, one green with the default blend, two green additive.
    // Additive green on black is still pure green, so the colour check at x 100 holds.
    EXPECT_EQ(backend()->getDrawCallCount(), 3);
    EXPECT_TRUE(near(at(40, 120), kRed));
    EXPECT_TRUE(near(at(100, 120), kGreen));
}

// Written as for phones: precision qualifiers, no version line.
const char* const kVertexFile = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
// Uses only the texture's alpha and paints blue, so a red picture that turns blue proves this
// program ran. The colour is scaled by alpha, as premultiplied blending expects.
const char* const kBlueFile = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    float a = texture2D(u_texture, v_texCoord).a;
    gl_FragColor = vec4(0.0, 0.0, a, a);
}
)";

TEST_F(GLRenderBackendTest, ProgramsCompileFromTheirFilesOrFallBackToTheStandardOne) {
    writePng("red.png", 16, 16, [](int, int) { return kRed; });
    root.write("shader/plain.vsh", kVertexFile);
    root.write("shader/blue.fsh", kBlueFile);
    root.write("shader/broken.fsh", "void main() { this is not GLSL }");
    struct Case {
        const char* name;
        eng::GLProgram* program;
        eng::Color4B shown;
    };
    // Each program gives the same red picture a different colour: blue from the files, white from
    // the built-in one. Red in the last case means the standard program stepped in for the one
    // that cannot compile.
    const Case cases[] = {
        {"from files",
         eng::GLProgram::createWithFilenames("shader/plain.vsh", "shader/blue.fsh"),
         {0, 0, 255, 255}},
        {"built in", eng::GLProgram::createWithName("white"), kWhite},
        {"broken", eng::GLProgram::createWithFilenames("shader/plain.vsh", "shader/broken.fsh"),
         kRed},
    };
    // Capture starts after the programs are created, so the failure counted below is reported
    // while drawing.
    LogCapture logs;
    float x = 60;
    for (const Case& c : cases) {
        ASSERT_NE(c.program, nullptr) << c.name;
        eng::Sprite* sprite = eng::Sprite::create("red.png");
        sprite->setGLProgram(c.program);
        sprite->setPosition(x, 120);
        scene->addChild(sprite);
        x += 100;
    }
    draw();
    draw();  // compiled once: the failure is not reported again

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(near(at(60 + 100 * i, 120), cases[i].shown)) << cases[i].name;
    EXPECT_EQ(logs.count("does not compile"), 1u);
}

// Slots show their region of the page, tinted by the slot's colour; a mesh
// maps its coordinates across its own region only.
TEST_F(GLRenderBackendTest, SkeletonSlotsDrawTheirRegionsTinted) {
    writePng("sheet.png", 32, 16, [](int x, int) { return x < 16 ? kRed : kGreen; });
    root.write("parts.atlas", "page sheet.png\nregion left 0 0 16 16\nregion right 16 0 16 16\n");
    root.write("parts.json", R"json({
      "bones": [{"name": "root"}],
      "slots": [{"name": "plain", "bone": "root", "attachment": "plain"},
                {"name": "tinted", "bone": "root", "attachment": "tinted", "color": "80ffffff"},
                {"name": "mesh", "bone": "root", "attachment": "mesh"}],
      "skins": {"default": {
        "plain": {"plain": {"path": "left", "x": -40}},
        "tinted": {"tinted": {"path": "left"}},
        "mesh": {"mesh": {"type": "mesh", "path": "right",
                          "vertices": [32, -8, 48, -8, 48, 8, 32, 8],
                          "uvs": [0, 1, 1, 1, 1, 0, 0, 0], "triangles": [0, 1, 2, 0, 2, 3]}}}}
    })json");
    // The page picture, the atlas that names it and the skeleton that names the atlas regions must
    // all be on disk by now.
    eng::SkeletonAnimation* skeleton =
        eng::SkeletonAnimation::createWithJsonFile("parts.json", "parts.atlas");
    ASSERT_NE(skeleton, nullptr);
    skeleton->setPosition(160, 120);
    scene->addChild(skeleton);
    draw();

    EXPECT_TRUE(near(at(120, 120), kRed));
    // The slot colour's first byte, hex 80, is 128 and scales the red of the region down to 128.
    EXPECT_TRUE(near(at(160, 120), eng::Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(at(200, 120), kGreen));
    PixelBox box = drawnBox();
    // The plain slot, centred on 160 - 40 = 120, begins at 112; the mesh spans 160 + 32 = 192 to
    // 207. A mesh using the whole page would show red at its left, where green is expected.
    EXPECT_EQ(box.minX, 112);
    EXPECT_EQ(box.maxX, 207);
    EXPECT_EQ(box.minY, 112);
    EXPECT_EQ(box.maxY, 127);
}

}  // namespace
}  // namespace farmtest
