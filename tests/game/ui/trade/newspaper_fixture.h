#pragma once

#include <string>
#include <vector>

#include "engine/core/vec2.h"
#include "tests/game/services/ui_scene_fixture.h"

class NewspaperPage;
class NewspaperPopupMenu;

namespace farmtest {

// A running scene with the newspaper's layouts, visits recorded instead of
// started and the advert list of the test's choosing.
class NewspaperTest : public UiSceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next poll's answer: `count` adverts "advert-<i>" of "seller-<i>"
    // for item `itemId`, `i` from 1; the paper takes it over when it fills.
    static void advertsArrive(int count, const std::string& itemId = "crop-01");
    // Opens the paper and runs a frame; null when it did not open.
    static NewspaperPopupMenu* openPaper();
    // The world point at the middle of the node's box.
    static eng::Vec2 middleOf(const eng::Node* node);
    // The page's width in world points.
    static float worldWidthOf(const NewspaperPage* page);
    // Presses the page's touch area near its outer edge and drags the finger by
    // `fraction` of the page's width towards the spine's far side (left
    // for a right page, right for a left page), without releasing.
    static eng::Vec2 dragPage(const NewspaperPage* page, float fraction);

    std::vector<std::string> visits;
};

}  // namespace farmtest
