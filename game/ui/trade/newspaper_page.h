#pragma once

#include "engine/core/create.h"
#include "engine/core/mat4.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Text;
}  // namespace eng::ui

class NewspaperPopupMenu;

// One page of the newspaper. Its panel ("bg_img", holding the adverts and
// the page number) folds like paper: narrowing with the cosine of the fold
// angle and tilting with a quarter of its tangent, a right page about its
// left edge and a left page about its right edge, the spine. A finger on
// the page's touch area ("bg") folds it; past 60 degrees it turns on by
// itself, short of that it falls back when let go.
class NewspaperPage : public eng::ui::Widget {
public:
    // Tags of the page's turning actions.
    static constexpr int FLIP_BACK = 101;
    static constexpr int FLIP_TO_90 = 102;
    static constexpr int FLIP_TO_0 = 103;
    // A fold beyond this turns the page on by itself.
    static constexpr float kAutoTurnDegrees = 60.0f;
    static constexpr float kTurnedDegrees = 90.0f;

    // A page of the popup from the page template's "panel"; left pages fold
    // about their right edge. Null for a null template.
    static NewspaperPage* create(NewspaperPopupMenu* owner, const eng::ui::Widget* pageTemplate,
                                 bool left);
    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* pageTemplate);

    // Folds the panel to the angle in degrees (0 flat, 90 edge on).
    void flipDegree(float degrees);
    float getCurrentDegree() const { return _degree; }
    // Turns on to 90 degrees at 90 degrees a second, then completes the
    // turn in the popup (tag FLIP_TO_90).
    void flipPage();
    // Falls back flat at 90 degrees a second (tag FLIP_BACK).
    void flipBack();
    // "page_number_text" := "-" + number + "-".
    void setPageNo(int number);
    // Adds the node to the folding panel.
    void addToPanel(eng::Node* node);

    void pageOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    bool isLeftPage() const { return _left; }
    float getPageWidth() const { return _pageWidth; }
    // The folding panel and the touch area; null when the template lacks them.
    eng::Node* getPanel() const { return _panel; }
    eng::ui::Widget* getTouchArea() const { return _touchArea; }
    eng::ui::Text* getPageNumberText() const { return _pageNumberText; }
    const eng::Mat4& getPanelTransform() const { return _additionalTransform; }

protected:
    NewspaperPage() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // A page that is turning, falling back or settling takes no drag, nor
    // does one while the opposite page turns or this side's page settles.
    bool isTurnBlocked() const;
    bool isRunning(int tag) const { return getNumberOfRunningActionsByTag(tag) > 0; }
    void followFinger();

    eng::Mat4 _additionalTransform;
    float _degree = 0.0f;
    float _pageWidth = 0.0f;
    eng::Node* _panel = nullptr;
    eng::ui::Widget* _touchArea = nullptr;
    NewspaperPopupMenu* _owner = nullptr;  // the popup holds the page
    bool _left = false;
    bool _touchBlocked = false;
    eng::ui::Text* _pageNumberText = nullptr;
};
