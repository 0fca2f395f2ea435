/*
 * Builds one fixed farm and draws it either through the scene graph or as flat array work, so that
 * the two costs can be compared. The constructor writes pictures and data files to a temporary
 * directory, loads nodes from them, and copies the nodes' places into the flat form. From then on
 * the two sides share nothing but the director's view: the nodes and the flat arrays each advance
 * their own animation times by 1/60 second a frame. They stay in step only while both are called
 * equally often. The tile ground is a separate scene with its own scroll counter.
 */
#include "bench/engine/farm_frame_scene.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/autorelease_pool.h"
#include "engine/core/mat4.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_json.h"
#include "engine/tilemap/tile_map.h"

namespace bench {

namespace {

// Laid out 50 to a row, this makes 40 rows, with centres from (-20, -20) to (1352, 760).
constexpr int SPRITES = 2000;
constexpr int SKELETONS = 200;
// The order matters only to the sprites, which cycle through it. The skeleton atlas and the tile
// set also name crop.png, so that entry must stay.
const char* const TEXTURES[] = {"crop.png", "tree.png", "stone.png", "fence.png"};

// A few small pictures in a fresh directory, which becomes the resource root.
}  // namespace

// Owns the temporary directory. It is the scene's first member, so it is made before anything
// loads from it and destroyed after the other members.
class FarmFrameScene::PictureDirectory {
public:
    PictureDirectory() {
        // mkdtemp overwrites the six X's in place, which is why the path is kept in a mutable
        // string.
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        _path = pattern + "/";
        // Opaque white RGBA, 64 x 64 with 256 bytes a row. The atlas regions and the two 64 x 32
        // tile cells are cut to fit this size.
        std::vector<unsigned char> pixels(64 * 64 * 4, 0xff);
        for (const char* name : TEXTURES) {
            stbi_write_png((_path + name).c_str(), 64, 64, 4, pixels.data(), 64 * 4);
        }
        eng::FileUtils::getInstance()->setResourceRoot(_path);
    }
    ~PictureDirectory() {
        // Empties the whole shared cache, including textures that other code loaded, so two of
        // these scenes should not be alive at once.
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->setResourceRoot("");
        // With an error code, a directory that can't be deleted is left behind instead of throwing
        // out of a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

private:
    std::string _path;
};

namespace {

void addSprites(eng::Node* world) {
    for (int i = 0; i < SPRITES; ++i) {
        eng::Sprite* sprite = eng::Sprite::create(TEXTURES[i % 4]);
        sprite->setName("Skin");
        // A grid a little larger than the 1280 x 720 view, so some are culled.
        sprite->setPosition(static_cast<float>((i % 50) * 28 - 20),
                            static_cast<float>((i / 50) * 20 - 20));
        // Runs from 2000 down to 1, the exact reverse of the order of adding, so the children are
        // not already in local z order.
        sprite->setLocalZOrder(SPRITES - i);
        // Mixed global z, so every frame pays for the sort.
        sprite->setGlobalZOrder(static_cast<float>(i % 3));
        world->addChild(sprite);
    }
}

// A building-like skeleton: five parts on a small bone chain, one of them
// additive (a second batch), a hit box, and a looping animation keying
// bones and a colour.
const char* const SKELETON_ATLAS =
    "page crop.png\n"
    "region base 0 0 64 32\nregion roof 0 32 64 32\nregion door 0 0 16 24\n"
    "region glow 16 0 16 16\nregion flag 32 0 16 16\n";
// Floor repeats this data by hand: the bone order and offsets, the batches the slots form, and the
// idle keys' peaks of 20 degrees, 4 units and 1.05. A change here must be made there too, or the
// two frames no longer do the same work.
const char* const SKELETON_JSON = R"json({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 16},
            {"name": "roof", "parent": "body", "y": 24}, {"name": "door", "parent": "body", "x": 8},
            {"name": "flag", "parent": "roof", "x": 20, "y": 10}],
  "slots": [{"name": "base", "bone": "body", "attachment": "base"},
            {"name": "door", "bone": "door", "attachment": "door"},
            {"name": "roof", "bone": "roof", "attachment": "roof"},
            {"name": "glow", "bone": "roof", "attachment": "glow", "blend": "additive"},
            {"name": "flag", "bone": "flag", "attachment": "flag"},
            {"name": "hit", "bone": "body", "attachment": "hit"}],
  "skins": {"default": {
    "base": {"base": {}}, "door": {"door": {}}, "roof": {"roof": {}}, "glow": {"glow": {}},
    "flag": {"flag": {}},
    "hit": {"hit": {"type": "boundingbox", "vertices": [-32, -16, 32, -16, 32, 40, -32, 40]}}}},
  "animations": {"idle": {"duration": 2,
    "bones": {"flag": {"rotate": [{"time": 0}, {"time": 1, "angle": 20}, {"time": 2}]},
              "door": {"translate": [{"time": 0}, {"time": 1, "x": 4}, {"time": 2}]},
              "roof": {"scale": [{"time": 0}, {"time": 1, "x": 1.05, "y": 1.05}, {"time": 2}]}},
    "slots": {"glow": {"color": [{"time": 0, "color": "ffffff00"}, {"time": 1},
                                 {"time": 2, "color": "ffffff00"}]}}}}
})json";

// 200 skeleton animations sharing one data, each at its own point of a
// looping animation. The data must outlive the nodes.
std::unique_ptr<eng::SkeletonData> addSkeletons(eng::Node* world,
                                                std::vector<eng::SkeletonAnimation*>* added) {
    const std::string& root = eng::FileUtils::getInstance()->getResourceRoot();
    // Written by full path, then loaded by bare name through the resource root. The atlas's page,
    // crop.png, is already there.
    eng::FileUtils::getInstance()->writeStringToFile(SKELETON_ATLAS, root + "building.atlas");
    eng::FileUtils::getInstance()->writeStringToFile(SKELETON_JSON, root + "building.json");
    eng::Atlas* atlas = eng::Atlas::create("building.atlas");
    std::unique_ptr<eng::SkeletonData> data =
        atlas ? eng::SkeletonJson::readSkeletonDataFile("building.json", atlas) : nullptr;
    // Covers a failed atlas as well as failed skeleton data, since a null atlas leaves the data
    // null.
    if (!data) std::abort();
    for (int i = 0; i < SKELETONS; ++i) {
        eng::SkeletonAnimation* skeleton = eng::SkeletonAnimation::createWithData(data.get());
        skeleton->setName("Skeleton");
        // Twenty to a row and ten rows: the last skeleton stands at (1216, 648), so their origins
        // all lie inside the 1280 x 720 design area.
        skeleton->setPosition(static_cast<float>((i % 20) * 64), static_cast<float>((i / 20) * 72));
        skeleton->setAnimation(0, "idle", true);
        // Start times run from 0 to 1.99 seconds, which spreads the poses over the two-second
        // loop. The animation must be set first, or there is nothing to advance.
        skeleton->update(static_cast<float>(i) * 0.01f);
        world->addChild(skeleton);
        // Plain pointers that own nothing; they are good only while the scene holding the nodes
        // lives.
        added->push_back(skeleton);
    }
    return data;
}

// Tiles alternate between the picture's two cells, with some left empty.
eng::Scene* makeGround() {
    // The map text below spells out 100 for its width and height, so the three must change
    // together.
    constexpr int SIDE = 100;
    std::string gids;
    for (int i = 0; i < SIDE * SIDE; ++i) {
        if (i) gids += ",";
        // Every seventh index is empty, otherwise odd gives 1 and even gives 2: the row starts 0,
        // 1, 2, 1, 2, 1, 2, 0, 2.
        gids += i % 7 == 0 ? "0" : i % 2 ? "1" : "2";
    }
    std::string map = R"({"orientation": "staggered", "width": 100, "height": 100,
        "tileWidth": 64, "tileHeight": 32, "tilesets": [{"firstGid": 1, "image": "crop.png"}],
        "layers": [{"name": "ground", "width": 100, "height": 100, "gids": [)" +
                      gids + "]}]}";
    const std::string& root = eng::FileUtils::getInstance()->getResourceRoot();
    eng::FileUtils::getInstance()->writeStringToFile(map, root + "ground.json");
    eng::TileMap* tiles = eng::TileMap::create("ground.json");
    if (!tiles) std::abort();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(tiles);
    return scene;
}

}  // namespace

// The flat form of the frame: the sprites' and skeletons' places read once
// from the scene, then every frame's transforms, commands and sort done on
// plain arrays.
struct FarmFrameScene::Floor {
    struct Drawable {
        eng::Vec2 position;
        eng::Size size;
        float globalZ = 0;
    };
    // The skeleton's bone chain, as the JSON above lays it out.
    struct Bone {
        // An index into the same array, or -1 for the root. A parent must come before its
        // children, because the frame places the bones in one forward pass.
        int parent;
        float x, y;
    };
    static constexpr Bone kBones[5] = {{-1, 0, 0}, {0, 0, 16}, {1, 0, 24}, {1, 8, 0}, {2, 20, 10}};
    // The drawn parts run base, door, roof (one texture and blend), glow
    // (additive), flag: three commands a skeleton, as the renderer batches
    // them.
    static constexpr int kCommandBones[3] = {1, 2, 4};

    struct Command {
        float globalZ;
        uint32_t order;
        eng::Mat4 transform;
    };

    std::vector<Drawable> sprites;
    std::vector<eng::Vec2> skeletons;
    // Seconds, one for each entry of skeletons. They grow without wrapping; the pose function
    // folds them into the loop.
    std::vector<float> skeletonTimes;
    std::vector<Command> commands;

    void addCommand(const eng::Mat4& world, float z) {
        commands.push_back({z, static_cast<uint32_t>(commands.size()), world});
    }

    // The looping "idle" pose at time t: the flag turns, the door slides, the
    // roof swells, each there and back over two seconds.
    static float there(float t, float peak) {
        // With a peak of 20, t = 0.5 gives 10, t = 1 gives 20, and t = 3.5 folds to 1.5 and gives
        // 10 again. Time must not be negative, as fmod keeps the sign.
        const float phase = std::fmod(t, 2.0f);
        return peak * (phase < 1.0f ? phase : 2.0f - phase);
    }

    // A sprite is drawn when its box, placed in the world, meets the view.
    static bool inView(const eng::Mat4& world, const eng::Size& size, const eng::Rect& view) {
        // All four corners are placed, so the upright box around them is right even for a turned
        // or scaled transform.
        const eng::Vec2 corners[4] = {world.transformPoint(eng::Vec2(0, 0)),
                                      world.transformPoint(eng::Vec2(size.width, 0)),
                                      world.transformPoint(eng::Vec2(0, size.height)),
                                      world.transformPoint(eng::Vec2(size.width, size.height))};
        float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
        for (const eng::Vec2& corner : corners) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
        return eng::Rect(left, bottom, right - left, top - bottom).intersectsRect(view);
    }

    size_t frame() {
        // Clearing keeps the vector's capacity, so later frames of the same size allocate nothing
        // for commands.
        commands.clear();
        eng::Director* director = eng::Director::getInstance();
        const eng::Rect view(director->getVisibleOrigin(), director->getVisibleSize());
        for (const Drawable& sprite : sprites) {
            // Takes the position as the sprite's centre. A 64 x 64 sprite at (-20, -20) covers -52
            // to 12 on both axes and so reaches into a view starting at 0, while one at x = 1352
            // starts at 1320, past a right edge of 1280.
            const eng::Mat4 world =
                eng::Mat4::translation(sprite.position.x - sprite.size.width / 2,
                                       sprite.position.y - sprite.size.height / 2);
            if (inView(world, sprite.size, view)) addCommand(world, sprite.globalZ);
        }
        eng::Mat4 bones[5];
        for (size_t i = 0; i < skeletons.size(); ++i) {
            // Advances first and poses with the new time, as drawFrame steps its skeletons before
            // the visit.
            const float t = skeletonTimes[i] += 1.0f / 60.0f;
            for (int b = 0; b < 5; ++b) {
                eng::Mat4 local =
                    eng::Mat4::translation(kBones[b].x + (b == 3 ? there(t, 4) : 0), kBones[b].y);
                // Multiplied after the translation, so the flag turns about its own joint and not
                // about the roof's origin. The roof's scale below works the same way, and the
                // flag, as the roof's child, takes it on.
                if (b == 4) local *= eng::Mat4::rotationZ(there(t, 20) * 3.14159265f / 180.0f);
                if (b == 2) local *= eng::Mat4::scaling(1 + there(t, 0.05f), 1 + there(t, 0.05f));
                bones[b] = kBones[b].parent < 0
                               ? eng::Mat4::translation(skeletons[i].x, skeletons[i].y) * local
                               : bones[kBones[b].parent] * local;
            }
            // Skeletons get no view test, so 200 of them add 600 commands in every frame.
            for (int bone : kCommandBones) addCommand(bones[bone], 0);
        }
        // Must be stable: commands of equal global z, such as all the skeletons' at 0, keep the
        // order they were made in.
        std::stable_sort(commands.begin(), commands.end(),
                         [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
        return commands.size();
    }
};

FarmFrameScene::FarmFrameScene()
    : _pictures(std::make_unique<PictureDirectory>()), _floor(std::make_unique<Floor>()) {
    _scene = eng::Scene::create();
    // The pool drained at the end of this constructor would otherwise release the last hold on the
    // new scene. The ground is retained for the same reason.
    _scene->retain();
    _scene->setName("Scene");
    eng::Node* world = eng::Node::create();
    world->setName("GameplayLayer");
    _scene->addChild(world);
    addSprites(world);
    _skeletonData = addSkeletons(world, &_skeletons);
    _ground = makeGround();
    _ground->retain();
    for (eng::Node* child : world->getChildren()) {
        // Skeletons share the parent with the sprites but are posed bone by bone, so they go into
        // their own arrays below.
        if (dynamic_cast<eng::SkeletonAnimation*>(child)) continue;
        _floor->sprites.push_back(
            {child->getPosition(), child->getContentSize(), child->getGlobalZOrder()});
    }
    for (size_t i = 0; i < _skeletons.size(); ++i) {
        _floor->skeletons.push_back(_skeletons[i]->getPosition());
        // The same offsets addSkeletons stepped the nodes by, so both sides start from the same
        // poses.
        _floor->skeletonTimes.push_back(static_cast<float>(i) * 0.01f);
    }
    // Lets go of the creation-time references now, so that cleanup does not fall into a timed
    // frame.
    eng::AutoreleasePool::getInstance()->drain();
}

// The body runs before the members are destroyed, so the nodes are released while the skeleton
// data they point to still exists. The picture directory goes last.
FarmFrameScene::~FarmFrameScene() {
    _ground->release();
    _scene->release();
}

void FarmFrameScene::drawTileLayerFrame(eng::Renderer* renderer) {
    eng::Node* tiles = _ground->getChildren().front();
    // Scrolls left one unit a frame and jumps back after a tile's width: frame 63 is at -63, frame
    // 64 at 0 again. The map is the ground scene's only child, which makes front() valid.
    tiles->setPosition(static_cast<float>(-(_groundFrames++ % 64)), -200.0f);
    renderer->beginFrame();
    _ground->visit(renderer, eng::Mat4::IDENTITY, 0);
    renderer->render();
}

size_t FarmFrameScene::drawFloorFrame() { return _floor->frame(); }

void FarmFrameScene::drawFrame(eng::Renderer* renderer) {
    // Stepped by hand because no director loop runs here. It comes before the visit so that the
    // poses drawn are this frame's.
    for (eng::SkeletonAnimation* skeleton : _skeletons) skeleton->update(1.0f / 60.0f);
    renderer->beginFrame();
    _scene->visit(renderer, eng::Mat4::IDENTITY, 0);
    renderer->render();
}

}  // namespace bench
