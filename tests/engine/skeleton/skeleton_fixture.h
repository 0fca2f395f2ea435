#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/engine/render/render_fixture.h"

namespace farmtest {

// A small door skeleton written under the temporary resource root:
//   bones  root (0, 0) -> body (10, 0) -> door (20, 5), so door is at (30, 5);
//   slots  in draw order: body (region "body" 40 x 20, normal), door (region
//          "door", additive), roof (weighted mesh over body and door),
//          hit (bounding box 20 x 20 on body), cover (bounding box over all
//          of body), mark (setup attachment "flag", only in skin "lv1");
//   skins  default, and "lv1" whose "door" uses the roof region;
//   animations (seconds):
//          push 0.5 once-style (moves door by (10, 0)), click 0.25 (moves
//          body by (0, 8)), open 1.0 (hides door at 0.25), idle 2.0 (keys
//          nothing but a rotation of 0), hide_hit (hides hit), tint (body
//          slot red) with no duration: its last key at 0.75.
extern const char* const kDoorAtlas;
extern const char* const kDoorSkeleton;

class SkeletonTest : public RenderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A running door node, not owning the shared data.
    eng::SkeletonAnimation* addDoor();
    // Reads the door JSON with another text in place of `from`.
    std::unique_ptr<eng::SkeletonData> readEdited(const std::string& from, const std::string& to);

    eng::Atlas* atlas = nullptr;  // retained
    std::unique_ptr<eng::SkeletonData> data;
};

}  // namespace farmtest
