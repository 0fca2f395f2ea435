/*
 * Makes the node for one layout entry and fills it from the entry's properties. The kind string
 * picks the class, and after that the node's actual class decides which property groups apply, so
 * readers of custom classes share the same path. Relative positions and sizes are only stored in a
 * component here; they take effect when the layout pass runs.
 */
#include "engine/ui/node_reader.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/tilemap/tile_map.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/relative_placement.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_properties.h"

namespace eng::ui {

namespace {

// Null without a "file", which makes the loader leave out the entry and its children.
Node* createTileMap(const LayoutEntry& entry) {
    std::string file;
    if (!entry.readString("file", &file)) {
        log("LayoutLoader: %s: tile map \"%s\" names no \"file\"", entry.getFile().c_str(),
            entry.getName().c_str());
        return nullptr;
    }
    return TileMap::create(file);
}

// Kinds are matched exactly, including case: "panel" is unknown and gives a plain node, while
// "Panel" gives a Layout.
Node* createNodeOfKind(const LayoutEntry& entry) {
    std::string kind = entry.getKind();
    if (kind == "Node") return Node::create();
    if (kind == "Sprite") return Sprite::create();
    if (kind == "ImageView") return ImageView::create();
    if (kind == "Text") return Text::create();
    if (kind == "Button") return Button::create();
    if (kind == "Panel") return Layout::create();
    if (kind == "ScrollView") return ScrollView::create();
    if (kind == "ListView") return ListView::create();
    if (kind == "Widget") return Widget::create();
    if (kind == "TileMap") return createTileMap(entry);
    log("LayoutLoader: %s: unknown kind \"%s\" of \"%s\"; built as a plain node",
        entry.getFile().c_str(), kind.c_str(), entry.getName().c_str());
    return Node::create();
}

// Properties absent from the entry keep what the node's class set up, apart from the two cascade
// flags, which are written every time.
void applyNodeProperties(Node* node, const LayoutEntry& entry) {
    std::string name;
    if (entry.readString("name", &name)) node->setName(name);
    int number = 0;
    if (entry.readInt("tag", &number)) node->setTag(number);
    if (entry.readInt("z", &number)) node->setLocalZOrder(number);
    Vec2 point;
    if (entry.readVec2("anchor", &point)) node->setAnchorPoint(point);
    if (entry.readVec2("position", &point)) node->setPosition(point);
    if (entry.readScale("scale", &point)) node->setScale(point.x, point.y);
    float value = 0.0f;
    if (entry.readFloat("rotation", &value)) node->setRotation(value);
    bool flag = true;
    if (entry.readBool("visible", &flag)) node->setVisible(flag);
    // Loaded nodes cascade unless the file says otherwise, so a fade of a
    // panel fades what it holds.
    flag = true;
    // The result is ignored on purpose: an absent key is expected to leave the flag at the true
    // set just before. Without that reset, "visible": false would carry over into the cascade.
    entry.readBool("cascadeColor", &flag);
    node->setCascadeColorEnabled(flag);
    flag = true;
    entry.readBool("cascadeOpacity", &flag);
    node->setCascadeOpacityEnabled(flag);
    Color3B color;
    if (entry.readColor3("color", &color)) node->setColor(color);
    if (entry.readInt("opacity", &number)) {
        // Clamped before narrowing: 300 becomes 255, where a bare cast to uint8_t would wrap it to
        // 44.
        node->setOpacity(static_cast<uint8_t>(std::clamp(number, 0, 255)));
    }
}

void applyRelativePlacement(Node* node, const LayoutEntry& entry) {
    Vec2 position;
    Size size;
    bool hasPosition = entry.readVec2("relativePosition", &position);
    bool hasSize = entry.readSize("relativeSize", &size);
    if (!hasPosition && !hasSize) return;
    // Drops a placement the node may already carry, for instance when properties are applied a
    // second time.
    node->removeComponent(RelativePlacement::NAME);
    RelativePlacement* placement = RelativePlacement::create();
    if (!placement) return;
    // Only the parts the file gives are set, so a node with just a relative size keeps its own
    // position during layout.
    if (hasPosition) placement->setPosition(position);
    if (hasSize) placement->setSize(size);
    node->addComponent(placement);
}

// Pictures, texts and tile maps size themselves; widgets and plain nodes
// take the file's size. An adapting widget given a size keeps that size.
void applySize(Node* node, const LayoutEntry& entry) {
    Size size;
    if (!entry.readSize("size", &size)) return;
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        // Turned off before the size is set, since an adapting widget would go by its content
        // instead.
        if (widget->isIgnoreContentAdaptWithSize()) widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(size);
    } else if (typeid(*node) == typeid(Node)) {
        node->setContentSize(size);
    }
}

}  // namespace

Node* NodeReader::createNodeWithFlatBuffers(const LayoutEntry& entry) {
    Node* node = createNodeOfKind(entry);
    if (node) applyProperties(node, entry);
    return node;
}

// The order counts: pictures and texts go in before the size, so that the file's size has the last
// word, and scroll properties follow once the view has that size. The casts are not exclusive: a
// ListView gets the list properties and the scroll properties too.
void NodeReader::applyProperties(Node* node, const LayoutEntry& entry) {
    if (!node) return;
    applyNodeProperties(node, entry);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) applySpriteProperties(sprite, entry);
    if (auto* widget = dynamic_cast<Widget*>(node)) {
        applyWidgetProperties(widget, entry);
        if (auto* image = dynamic_cast<ImageView*>(widget)) applyImageProperties(image, entry);
        if (auto* text = dynamic_cast<Text*>(widget)) applyTextProperties(text, entry);
        if (auto* button = dynamic_cast<Button*>(widget)) applyButtonProperties(button, entry);
        if (auto* panel = dynamic_cast<Layout*>(widget)) applyPanelProperties(panel, entry);
        if (auto* list = dynamic_cast<ListView*>(widget)) applyListProperties(list, entry);
    }
    applySize(node, entry);
    if (auto* view = dynamic_cast<ScrollView*>(node)) applyScrollProperties(view, entry);
    applyRelativePlacement(node, entry);
}

}  // namespace eng::ui
