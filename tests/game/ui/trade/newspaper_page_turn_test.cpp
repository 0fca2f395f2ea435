/*
 * Drags pages of an open newspaper and follows their fold angle, their running actions and the
 * indices of the pages on top. The angle is the dragged fraction of the page width times 90
 * degrees: released below 60 the page falls back, past 60 it turns on by itself. A forward turn
 * takes the right page to 90 degrees, hides it, and lets the next left page come down from 90 to
 * 0. Expected values depend on elapsed time, so the waits between the steps belong to the checks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/mat4.h"
#include "engine/ui/text.h"
#include "game/ui/trade/newspaper_page.h"
#include "game/ui/trade/newspaper_popup_menu.h"
#include "tests/game/ui/trade/newspaper_fixture.h"

namespace farmtest {
namespace {

// In degrees, for angles that result from a finger position.
constexpr float kTolerance = 0.5f;

class NewspaperPageTurnTest : public NewspaperTest {
protected:
    // The paper starts shut, with the cover on top at the right and no left page shown. The tests
    // use the paper without checking it again, so a failed opening has to stop them here.
    void SetUp() override {
        NewspaperTest::SetUp();
        advertsArrive(4);
        paper = openPaper();
        ASSERT_NE(paper, nullptr);
    }
    // The right pages are stored deepest first, so the cover is the last one and the right index
    // counts down as pages turn. The left pages start with page 2 and their index counts up; -1
    // means that no page is on top on that side.
    NewspaperPage* cover() const { return paper->getRightPages().back(); }
    // Needs a right index of at least 0, as does leftOnTop for the left one.
    NewspaperPage* rightOnTop() const { return paper->getRightPages()[paper->getRightIndex()]; }
    NewspaperPage* leftOnTop() const { return paper->getLeftPages()[paper->getLeftIndex()]; }
    static bool runs(const NewspaperPage* page, int tag) {
        return page->getNumberOfRunningActionsByTag(tag) > 0;
    }
    // Turns the right page on top by a long drag and lets the turn end.
    void turnForward() {
        // 0.8 of the width is 72 degrees, past the limit of 60. The remaining 18 degrees take
        // 18/90 = 0.2 s, so after 0.3 s the turn is complete and the left page has just begun to
        // settle.
        release(dragPage(rightOnTop(), 0.8f));
        seconds(0.3f);
    }

    NewspaperPopupMenu* paper = nullptr;
};

// A right page folds about its left edge, a left page about its right edge
// (the spine): the edge far from the spine narrows with the cosine and
// rises (right) or sinks (left) by a quarter of the tangent.
TEST_F(NewspaperPageTurnTest, AFoldNarrowsThePageTowardsTheSpine) {
    const float degrees = 60.0f;
    // The rounded 3.14 matters: with a more exact pi the expected edge of a page some hundred
    // points wide would be off by more than the tolerance of 0.01.
    const float a = degrees / 180.0f * 3.14f;
    struct Case {
        NewspaperPage* page;
        eng::Vec2 spine, far, farFolded;
    };
    NewspaperPage* right = cover();
    NewspaperPage* left = paper->getLeftPages().front();
    const float w = right->getPageWidth();
    // At 60 degrees the cosine is about 0.5 and k about 1.73 * 0.25 = 0.43. The far edge of a page
    // of width w thus ends about 0.5w from the spine and 0.22w off its old height.
    const float k = std::tan(a) * 0.25f;
    const float narrowed = w * std::cos(a);
    const Case cases[] = {
        {right, {0, 0}, {w, 0}, {narrowed, k * narrowed}},
        {left, {w, 0}, {0, 0}, {w - narrowed, k * narrowed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page->isLeftPage() ? "left" : "right");
        c.page->flipDegree(degrees);
        EXPECT_FLOAT_EQ(c.page->getCurrentDegree(), degrees);
        const eng::Mat4& fold = c.page->getPanel()->getNodeToParentTransform();
        const eng::Vec2 spine = fold.transformPoint(c.spine);
        EXPECT_NEAR(spine.x, c.spine.x, 1e-3);
        EXPECT_NEAR(spine.y, c.spine.y, 1e-3);
        const eng::Vec2 far = fold.transformPoint(c.far);
        EXPECT_NEAR(far.x, c.farFolded.x, 1e-2);
        EXPECT_NEAR(far.y, c.farFolded.y, 1e-2);
        // Flat again, the page must carry no leftover transform, not even a tiny one.
        c.page->flipDegree(0.0f);
        EXPECT_TRUE(c.page->getPanel()->getNodeToParentTransform().isIdentity());
    }
}

TEST_F(NewspaperPageTurnTest, HalfAPageFoldsToFortyFiveAndFallsBackInHalfASecond) {
    const eng::Vec2 at = dragPage(cover(), 0.5f);
    EXPECT_NEAR(cover()->getCurrentDegree(), 45.0f, kTolerance);
    release(at);
    frame();
    EXPECT_TRUE(runs(cover(), NewspaperPage::FLIP_BACK));
    // The fall from 45 degrees takes 0.5 s at an even pace, so half of it is left after 0.25 s.
    seconds(0.25f);
    EXPECT_NEAR(cover()->getCurrentDegree(), 22.5f, 1.0f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(cover()->getCurrentDegree(), 0.0f);
    EXPECT_FALSE(runs(cover(), NewspaperPage::FLIP_BACK));
    EXPECT_EQ(paper->getLeftIndex(), -1) << "nothing turned";
}

TEST_F(NewspaperPageTurnTest, PastSixtyThePageTurnsOnAndTheNextLeftPageSettlesInASecond) {
    NewspaperPage* turned = cover();
    // 0.7 of the width is 63 degrees. The turn starts as soon as the drag passes 60, before the
    // finger is lifted.
    const eng::Vec2 at = dragPage(turned, 0.7f);
    EXPECT_TRUE(runs(turned, NewspaperPage::FLIP_TO_90));
    release(at);
    // (90 - 63) / 90 s to the edge, then the turn completes.
    seconds(0.32f);
    EXPECT_FALSE(turned->isVisible());
    ASSERT_EQ(paper->getLeftIndex(), 0);
    EXPECT_EQ(paper->getRightIndex(), static_cast<int>(paper->getRightPages().size()) - 2);
    NewspaperPage* pageTwo = leftOnTop();
    EXPECT_TRUE(pageTwo->isVisible());
    EXPECT_TRUE(runs(pageTwo, NewspaperPage::FLIP_TO_0));
    // The left page starts at 90 degrees and needs one second to lie flat. The turn ended only
    // about 0.02 s ago, so it still stands almost upright.
    EXPECT_GT(pageTwo->getCurrentDegree(), 80.0f);
    seconds(0.5f);
    EXPECT_NEAR(pageTwo->getCurrentDegree(), 45.0f, 5.0f);
    seconds(0.55f);
    EXPECT_FLOAT_EQ(pageTwo->getCurrentDegree(), 0.0f);
    EXPECT_FALSE(runs(pageTwo, NewspaperPage::FLIP_TO_0));

    // Turning the left page back returns the spread: the cover is on top.
    release(dragPage(pageTwo, 0.8f));
    // Long enough for 0.2 s to the edge and one second for the cover to settle.
    seconds(1.5f);
    EXPECT_EQ(paper->getLeftIndex(), -1);
    EXPECT_TRUE(turned->isVisible());
    EXPECT_FLOAT_EQ(turned->getCurrentDegree(), 0.0f);
}

TEST_F(NewspaperPageTurnTest, NoDragWhileTheOppositePageTurnsOrThisSidesPageSettles) {
    turnForward();
    NewspaperPage* pageTwo = leftOnTop();
    ASSERT_TRUE(runs(pageTwo, NewspaperPage::FLIP_TO_0));
    // This side settling: the left page ignores the finger.
    const float settling = pageTwo->getCurrentDegree();
    release(dragPage(pageTwo, 0.3f));
    // The settling may go on meanwhile, so the angle may fall but not rise. Had the page taken the
    // drag, the release at 27 degrees would have started FLIP_BACK, which the next check rules
    // out.
    EXPECT_LE(pageTwo->getCurrentDegree(), settling);
    EXPECT_FALSE(runs(pageTwo, NewspaperPage::FLIP_BACK));
    seconds(1.0f);

    // The opposite page turning: page 3 goes on while page 2 is dragged.
    NewspaperPage* pageThree = rightOnTop();
    const eng::Vec2 at = dragPage(pageThree, 0.8f);
    ASSERT_TRUE(runs(pageThree, NewspaperPage::FLIP_TO_90));
    release(at);
    // The second drag comes while page 3 is still on its way to 90 degrees. Had page 2 followed
    // the finger, it would stand at 27 degrees.
    release(dragPage(pageTwo, 0.3f));
    EXPECT_FLOAT_EQ(pageTwo->getCurrentDegree(), 0.0f);
    seconds(1.5f);
    EXPECT_EQ(paper->getLeftIndex(), 1) << "page 3 turned all the same";
}

TEST_F(NewspaperPageTurnTest, TheLastForwardTurnLeavesOnlyTheLastLeftPage) {
    const int turns = static_cast<int>(paper->getRightPages().size());
    // One turn for each right page, the cover included. The extra second lets the left page lie
    // flat before the next drag begins.
    for (int i = 0; i < turns; ++i) {
        turnForward();
        seconds(1.0f);
    }
    EXPECT_EQ(paper->getRightIndex(), -1);
    EXPECT_EQ(paper->getLeftIndex(), static_cast<int>(paper->getLeftPages().size()) - 1);
    EXPECT_EQ(leftOnTop()->getPageNumberText()->getString(), "-30-");
    // With the right index already at -1, a further forward switch must leave it there instead of
    // counting down to -2.
    paper->switchPage(true);
    EXPECT_EQ(paper->getRightIndex(), -1) << "no page left to turn";
}

}  // namespace
}  // namespace farmtest
