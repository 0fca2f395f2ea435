#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Renderer;
class Scene;
class SkeletonAnimation;
class SkeletonData;
}  // namespace eng

namespace bench {

// The frame of a busy farm the render benchmarks draw: 2,000 sprites over
// four pictures in a grid a little larger than the 1280 x 720 view (so some
// are culled) at mixed global z, and 200 skeleton animations sharing one
// data. Its pictures live in a fresh resource root while it lives, and are
// loaded when it is made: a GPU backend must exist by then.
class FarmFrameScene {
public:
    FarmFrameScene();
    ~FarmFrameScene();
    FarmFrameScene(const FarmFrameScene&) = delete;
    FarmFrameScene& operator=(const FarmFrameScene&) = delete;

    // The skeletons' own per-frame step, then one visit into the renderer
    // and its render.
    void drawFrame(eng::Renderer* renderer);
    // The same frame's work written flat, with no scene graph: each sprite's
    // and bone's world transform, one command per sprite and per batch of a
    // skeleton's parts, and the stable sort by global z. What any renderer
    // of this farm must pay at least; returns the number of commands made.
    size_t drawFloorFrame();
    // A farm's ground alone: one tile map layer of 100 x 100 tiles of 64 x 32
    // from a two-tile picture, moved a little each frame as a scrolled map is.
    void drawTileLayerFrame(eng::Renderer* renderer);

private:
    class PictureDirectory;

    struct Floor;

    std::unique_ptr<PictureDirectory> _pictures;
    std::unique_ptr<Floor> _floor;
    eng::Scene* _scene = nullptr;   // retained
    eng::Scene* _ground = nullptr;  // retained
    int _groundFrames = 0;
    std::vector<eng::SkeletonAnimation*> _skeletons;
    std::unique_ptr<eng::SkeletonData> _skeletonData;  // outlives the nodes
};

}  // namespace bench
