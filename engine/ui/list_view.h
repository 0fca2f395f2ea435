#pragma once

#include "engine/core/ref_vector.h"
#include "engine/ui/scroll_view.h"

namespace eng::ui {

// A scroll view that stacks its items. Vertical (the default): from the top
// of the inner container down, in item order, `margin` apart (0 unless
// set); inner height = max(view height, total item height); inner width =
// view width. Horizontal: from the left edge rightwards, likewise. Each item
// is placed by its anchor using its content size (not its scale), across
// the list by the gravity; a gravity of the other direction counts as the
// start edge (left, resp. top).
//
// Changes to the items ask for a layout, which runs before the next draw,
// jump or scroll, or at once through forceDoLayout(). Widgets added with
// addChild() become items at the end.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();

    // Vertical or horizontal; other directions are refused (logged).
    void setDirection(Direction direction) override;

    void pushBackCustomItem(Widget* item);
    // The index is clamped to [0, item count].
    void insertCustomItem(Widget* item, long index);
    // Indexes out of range do nothing.
    void removeItem(long index);
    void removeAllItems();
    Widget* getItem(long index) const;
    const RefVector<Widget*>& getItems() const { return _items; }
    // -1 when the widget is not an item.
    long getIndex(Widget* item) const { return _items.getIndex(item); }

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }

    void requestDoLayout() { _layoutRequested = true; }
    void forceDoLayout();

    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ListView() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    Widget* createEmptyCopy() const override;
    void copyKindProperties(const Widget* model) override;
    void copyClonedChildren(const Widget* model) override;
    void onSizeChanged() override;
    void prepareForScroll() override;
    void onInnerChildRemoved(Node* child) override;

private:
    void layoutVertically();
    void layoutHorizontally();

    RefVector<Widget*> _items;
    Gravity _gravity = Gravity::LEFT;
    float _margin = 0.0f;
    bool _layoutRequested = false;
};

}  // namespace eng::ui
