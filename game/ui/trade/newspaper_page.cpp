/*
 * Folds a newspaper page after the finger and finishes the turn by itself. pageOnTouch passes
 * moves to followFinger, which turns the distance into an angle for flipDegree; past
 * kAutoTurnDegrees flipPage takes over and tells the owner to switch pages, while an earlier
 * release makes flipBack lay the page flat. _degree holds the current fold, and both animations
 * start from it.
 */
#include "game/ui/trade/newspaper_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/instant_actions.h"
#include "engine/actions/sequence.h"
#include "engine/ui/text.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"
#include "game/ui/trade/dumy_flip_by.h"
#include "game/ui/trade/newspaper_popup_menu.h"

namespace {

// The fold's own constant: the pages were tuned with it, not with pi.
constexpr float kFoldPi = 3.14f;
// A quarter of the tangent: enough tilt to read as depth, never a spike.
constexpr float kTiltShare = 0.25f;

}  // namespace

NewspaperPage* NewspaperPage::create(NewspaperPopupMenu* owner, const eng::ui::Widget* pageTemplate,
                                     bool left) {
    auto* page = new (std::nothrow) NewspaperPage();
    if (!page) return nullptr;
    page->_owner = owner;
    page->_left = left;
    // A page whose init fails is not yet autoreleased, so it is deleted by hand.
    if (!page->init(pageTemplate)) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool NewspaperPage::init(const eng::ui::Widget* pageTemplate) {
    if (!pageTemplate || !eng::ui::Widget::init()) return false;
    setContentSize(pageTemplate->getContentSize());
    setAnchorPoint(pageTemplate->getAnchorPoint());
    copyClonedChildren(pageTemplate);
    // Serves as the left page's folding edge and as the drag distance for a full turn.
    _pageWidth = pageTemplate->getContentSize().width;
    // Only the touch area takes the finger; the page is its frame.
    setTouchEnabled(false);
    _panel = findNamedChild<eng::Node>(this, "bg_img", "bgImg is null");
    if (auto* panelWidget = dynamic_cast<eng::ui::Widget*>(_panel)) {
        panelWidget->setTouchEnabled(false);
    }
    // Looked up inside the panel, so the number folds along with it.
    _pageNumberText =
        findNamedChild<eng::ui::Text>(_panel, "page_number_text", "pageNumberText is null");
    if (_pageNumberText) {
        _pageNumberText->setTouchEnabled(false);
        Utils::setFontStyle(_pageNumberText);
    }
    _touchArea = findNamedChild<eng::ui::Widget>(this, "bg", "bg is null");
    if (_touchArea) {
        _touchArea->setTouchEnabled(true);
        _touchArea->setSwallowTouches(true);
        _touchArea->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::TouchEventType type) { pageOnTouch(sender, type); });
    }
    return true;
}

void NewspaperPage::flipDegree(float degrees) {
    _degree = degrees;
    const float radians = degrees / 180.0f * kFoldPi;
    // The cosine narrows the panel: at 60 degrees it is about 0.5, half the width. With 3.14, 90
    // degrees becomes 1.57 radians and the cosine about 0.0008, still positive, so the division
    // below stays finite.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float w = _pageWidth;
    eng::Mat4 shear;
    shear.m[1] = (_left ? -1.0f : 1.0f) * s / c * kTiltShare;
    const eng::Mat4 narrow = eng::Mat4::scaling(c, 1.0f, 1.0f);
    if (_left) {
        // About the right edge: there, shifted to the origin and back.
        _additionalTransform =
            eng::Mat4::translation(w, 0.0f) * shear * narrow * eng::Mat4::translation(-w, 0.0f);
    } else {
        _additionalTransform = shear * narrow;
    }
    if (_panel) _panel->setAdditionalTransform(_additionalTransform);
}

void NewspaperPage::flipPage() {
    const float from = _degree;
    const bool forward = !_left;
    NewspaperPopupMenu* owner = _owner;
    // The duration is the share of the turn still to go: a page already a third of the way over
    // takes two thirds of a full turn's time. The owner is told only after the fold is complete,
    // and the callback holds the owner's pointer, not the page's. A right page passes true, a left
    // page false.
    auto* turn = eng::Sequence::create(
        DumyFlipBy::create((kTurnedDegrees - from) / kTurnedDegrees, from, kTurnedDegrees - from),
        eng::CallFunc::create([owner, forward] {
            if (owner) owner->switchPage(forward);
        }));
    turn->setTag(FLIP_TO_90);
    runAction(turn);
}

void NewspaperPage::flipBack() {
    // The change is the negated angle, so the fold ends at 0, and a smaller fold falls back
    // sooner.
    auto* back = DumyFlipBy::create(_degree / kTurnedDegrees, _degree, -_degree);
    back->setTag(FLIP_BACK);
    runAction(back);
}

void NewspaperPage::setPageNo(int number) {
    if (_pageNumberText) _pageNumberText->setString("-" + std::to_string(number) + "-");
}

void NewspaperPage::addToPanel(eng::Node* node) {
    // Nodes go into the panel because only the panel gets the fold's transform.
    if (_panel && node) _panel->addChild(node);
}

bool NewspaperPage::isTurnBlocked() const {
    // The page's own animations and a hidden page block first; then the owner is asked about turns
    // elsewhere. A page without an owner answers for itself alone.
    if (isRunning(FLIP_TO_0) || isRunning(FLIP_TO_90) || isRunning(FLIP_BACK)) return true;
    if (!isVisible()) return true;
    if (!_owner) return false;
    return _owner->isFlipingPage(!_left, FLIP_TO_90) || _owner->isFlipingPage(_left, FLIP_TO_0);
}

void NewspaperPage::pageOnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            // Remembered for the whole gesture: a finger put down during an animation stays
            // ignored even after the animation ends.
            _touchBlocked = isTurnBlocked();
            return;
        case eng::ui::TouchEventType::MOVED:
            // Checked again on each move, since this same gesture may have started flipPage, which
            // must not be disturbed.
            if (!_touchBlocked && !isTurnBlocked()) followFinger();
            return;
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            // A flat page needs no way back, and one past kAutoTurnDegrees is already being turned
            // by flipPage.
            if (!_touchBlocked && _degree > 0.0f && _degree <= kAutoTurnDegrees &&
                !isTurnBlocked()) {
                flipBack();
            }
            return;
    }
}

void NewspaperPage::followFinger() {
    if (!_touchArea || _pageWidth <= 0.0f) return;
    const eng::Vec2 began = _touchArea->convertToNodeSpace(_touchArea->getTouchBeganPosition());
    const eng::Vec2 now = _touchArea->convertToNodeSpace(_touchArea->getTouchMovePosition());
    // A left page opens with a drag to the right, a right page with a drag to the left.
    const float dx = _left ? now.x - began.x : began.x - now.x;
    // Half a page width gives half of kTurnedDegrees; a drag the wrong way stays at 0. The angle
    // is measured from where the touch began, so moving back unfolds the page.
    flipDegree(std::clamp(dx / _pageWidth * kTurnedDegrees, 0.0f, kTurnedDegrees));
    if (_degree > kAutoTurnDegrees) flipPage();
}
