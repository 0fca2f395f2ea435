#pragma once

#include <string>

#include "engine/scene/node.h"

namespace eng::ui {

class TimelineAction;

// Builds node trees from layout files (docs/formats/layout.md). The files
// keep the names the game uses ("UI/pad/shop_menu.csb"); their content is
// the project's JSON format.
//
// - An entry naming a class X is made by the reader registered as
//   X + "Reader" (ReaderRegistry); when none is registered the entry's kind
//   is built instead, and logged.
// - Names, order and nesting stay exactly as in the file; lookups are per
//   parent (Node::getChildByName).
// - Every node made gets its per-frame step scheduled, in creation order
//   (parents before children, children in file order); the steps wait,
//   paused, until the nodes enter.
// - Nothing is preloaded or laid out: the caller runs doLayout().
class LayoutLoader {
public:
    // The tree, autoreleased; null (logged) when the file is missing, is not
    // a layout, or its root cannot be made. A child entry that cannot be
    // made is logged and left out; an unknown kind becomes a plain node.
    static Node* createNode(const std::string& file);
    // The file's timeline as an action to run on the node loaded from the
    // same file; null (logged) when the file cannot be read or has none.
    static TimelineAction* createTimeline(const std::string& file);

    // The layout step: top-down, each node with a relative position or size
    // is placed and sized against its parent's content size; the others keep
    // their values.
    static void doLayout(Node* root);
    // The same after setting the root's content size to the visible size.
    static void doLayoutForScreen(Node* root);
};

}  // namespace eng::ui
