/*
 * Keeps an ordered list of items beside the scroll view's inner container, and derives the inner
 * size and the item positions from it. Changes only raise a flag, so many edits in a row cost one
 * layout before the next draw or scroll. Removal runs through the inner container, whose report
 * back updates the list, so the two stay in step.
 */
#include "engine/ui/list_view.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/node_cloning.h"

namespace eng::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

void ListView::setDirection(Direction direction) {
    if (direction != Direction::VERTICAL && direction != Direction::HORIZONTAL) {
        log("ListView: %s: a list scrolls vertically or horizontally", getName().c_str());
        return;
    }
    ScrollView::setDirection(direction);
    requestDoLayout();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, static_cast<long>(_items.size()));
}

// The item must not have a parent yet. In a list of 4, index -3 becomes 0 and index 99 becomes 4,
// which appends.
void ListView::insertCustomItem(Widget* item, long index) {
    if (!item) return;
    if (item->getParent()) {
        log("ListView: %s: item %s already has a parent", getName().c_str(),
            item->getName().c_str());
        return;
    }
    long clamped = std::clamp(index, 0L, static_cast<long>(_items.size()));
    _items.insert(static_cast<size_t>(clamped), item);
    addToInnerContainer(item, item->getLocalZOrder());
    requestDoLayout();
}

void ListView::removeItem(long index) {
    if (index < 0 || index >= static_cast<long>(_items.size())) return;
    // The inner container reports the removal, which drops the item.
    getInnerContainer()->removeChild(_items.at(static_cast<size_t>(index)), true);
}

void ListView::removeAllItems() {
    // A copy, because each removal erases from _items through onInnerChildRemoved() and would
    // disturb a loop over _items itself.
    RefVector<Widget*> items = _items;
    for (Widget* item : items) getInnerContainer()->removeChild(item, true);
}

Widget* ListView::getItem(long index) const {
    if (index < 0 || index >= static_cast<long>(_items.size())) return nullptr;
    return _items.at(static_cast<size_t>(index));
}

// A removed child that was not an item leaves the stacking as it is, so no layout is requested for
// it.
void ListView::onInnerChildRemoved(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    if (widget && _items.eraseObject(widget)) requestDoLayout();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    requestDoLayout();
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    requestDoLayout();
}

void ListView::addChild(Node* child, int localZOrder) {
    if (auto* widget = dynamic_cast<Widget*>(child)) {
        // Stored on the widget first, since insertCustomItem() takes the z order from there.
        // Children that are not widgets scroll with the content but are never stacked.
        child->setLocalZOrder(localZOrder);
        pushBackCustomItem(widget);
        return;
    }
    addToInnerContainer(child, localZOrder);
}

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    requestDoLayout();
}

// Scrolling needs the current inner size, so a pending layout cannot wait for the next draw.
void ListView::prepareForScroll() {
    if (_layoutRequested) forceDoLayout();
}

void ListView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // Runs before the base class draws, so that changed items appear in their new places in this
    // same frame.
    if (_layoutRequested) forceDoLayout();
    ScrollView::visit(renderer, parentTransform, parentFlags);
}

void ListView::forceDoLayout() {
    // Cleared before the pass, so a request made while it runs survives for the next one.
    _layoutRequested = false;
    if (getDirection() == Direction::HORIZONTAL) {
        layoutHorizontally();
    } else {
        layoutVertically();
    }
}

// Works from the top edge down, as y grows upwards. With a view height of 100, item heights 40, 30
// and 50 and a margin of 10, the inner height is 140 and the items' bottoms are 100, 60 and 0. A
// short list stays at the top and leaves the gap below.
void ListView::layoutVertically() {
    float total = 0.0f;
    for (Widget* item : _items) total += item->getContentSize().height;
    // Margins lie only between neighbours. The empty check matters because size() is unsigned and
    // size() - 1 would wrap to a huge number.
    if (!_items.empty()) total += _margin * static_cast<float>(_items.size() - 1);
    const Size& view = getContentSize();
    setInnerContainerSize(Size(view.width, std::max(view.height, total)));
    const Size& inner = getInnerContainerSize();
    float top = inner.height;
    for (Widget* item : _items) {
        const Size& size = item->getContentSize();
        const Vec2& anchor = item->getAnchorPoint();
        float left = 0.0f;
        if (_gravity == Gravity::RIGHT) left = inner.width - size.width;
        if (_gravity == Gravity::CENTER_HORIZONTAL) left = (inner.width - size.width) * 0.5f;
        float bottom = top - size.height;
        // The position is that of the anchor, not of the corner: a 40 high item with its bottom at
        // 100 and anchor y 0.5 gets y 120.
        item->setPosition(left + anchor.x * size.width, bottom + anchor.y * size.height);
        top = bottom - _margin;
    }
}

// With a view width of 60, item widths 50 and 30 and a margin of 10, the inner width is 90 and the
// left edges are 0 and 60.
void ListView::layoutHorizontally() {
    float total = 0.0f;
    for (Widget* item : _items) total += item->getContentSize().width;
    if (!_items.empty()) total += _margin * static_cast<float>(_items.size() - 1);
    const Size& view = getContentSize();
    setInnerContainerSize(Size(std::max(view.width, total), view.height));
    const Size& inner = getInnerContainerSize();
    float left = 0.0f;
    for (Widget* item : _items) {
        const Size& size = item->getContentSize();
        const Vec2& anchor = item->getAnchorPoint();
        float bottom = inner.height - size.height;
        if (_gravity == Gravity::BOTTOM) bottom = 0.0f;
        if (_gravity == Gravity::CENTER_VERTICAL) bottom = (inner.height - size.height) * 0.5f;
        item->setPosition(left + anchor.x * size.width, bottom + anchor.y * size.height);
        left += size.width + _margin;
    }
}

Widget* ListView::createEmptyCopy() const { return ListView::create(); }

void ListView::copyKindProperties(const Widget* model) {
    ScrollView::copyKindProperties(model);
    // The cast is unchecked: the model must be a ListView.
    auto* list = static_cast<const ListView*>(model);
    _gravity = list->_gravity;
    _margin = list->_margin;
}

void ListView::copyClonedChildren(const Widget* model) {
    auto* list = static_cast<const ListView*>(model);
    for (Widget* item : list->_items) {
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
    }
    for (Node* child : list->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Items were copied by the loop above, in item order; this one takes the remaining
        // children.
        if (widget && list->_items.contains(widget)) continue;
        if (Node* copy = cloneNode(child)) addToInnerContainer(copy, copy->getLocalZOrder());
    }
    // Gives the copy its inner size before the model's scroll position is restored.
    forceDoLayout();
    setInnerContainerPosition(list->getInnerContainerPosition());
}

}  // namespace eng::ui
