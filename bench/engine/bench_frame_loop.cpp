// The cost of one frame of the engine loop with a farm-sized scene: 5,000
// plain nodes, every one running actions. It measures the scheduler and the
// action steps, the transform updates and the visit of the whole tree; the
// nodes have nothing to draw, so no render command is made (the drawing of
// a busy farm is bench_render_frame's). It has no limit of its own.

#include <benchmark/benchmark.h>

#include "engine/actions/actions.h"
#include "engine/scene/action_manager.h"
#include "engine/scene/director.h"
#include "engine/scene/gl_view.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kGroups = 50;
constexpr int kNodesPerGroup = 100;  // 50 x 100 = 5,000 animated nodes

eng::Scene* buildScene() {
    eng::Scene* scene = eng::Scene::create();
    for (int g = 0; g < kGroups; ++g) {
        eng::Node* group = eng::Node::create();
        group->setPosition(static_cast<float>(g * 25), 100.0f);
        scene->addChild(group, g);
        for (int i = 0; i < kNodesPerGroup; ++i) {
            eng::Node* node = eng::Node::create();
            node->setContentSize(eng::Size(64, 64));
            node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            node->setPosition(static_cast<float>(i * 12), static_cast<float>((i * 7) % 600));
            group->addChild(node, i % 7);
            auto* move = eng::MoveBy::create(1.0f + 0.01f * i, eng::Vec2(40, 20));
            node->runAction(
                eng::RepeatForever::create(eng::Sequence::create(move, move->reverse())));
            if (i % 4 == 0) {
                node->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
            }
        }
    }
    return scene;
}

void BM_FrameWith5000AnimatedNodes(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setOpenGLView(eng::GLView::create("bench"));
    director->getOpenGLView()->setDesignResolutionSize(1280, 720, eng::ResolutionPolicy::NO_BORDER);
    director->runWithScene(buildScene());
    director->mainLoop(0.0f);  // enter the scene; every action takes its first step
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
    }
    state.counters["nodes"] = kGroups * kNodesPerGroup;
    state.counters["actions"] =
        static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
    director->reset();
}
BENCHMARK(BM_FrameWith5000AnimatedNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
