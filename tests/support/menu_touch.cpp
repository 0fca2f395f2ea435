/*
 * Turns menu paths into touches: a path is resolved to a node, the node to its centre, and the
 * centre to a press. Taps and drags build on that press and stop before any touch when the lookup
 * fails.
 */
#include "tests/support/menu_touch.h"

#include <gtest/gtest.h>

#include "desktop/script/menu_path.h"
#include "engine/core/vec2.h"
#include "tests/support/one_finger.h"

namespace farmtest {

eng::Node* findMenuChild(const std::string& path) {
    std::string error;
    eng::Node* node = menupath::findOnScene(path, &error);
    if (!node) ADD_FAILURE() << "menu " << path << ": " << error;
    return node;
}

bool OneFinger::tapMenuChild(const std::string& path) {
    eng::Vec2 at;
    if (!pressMenuChild(path, &at)) return false;
    // Releases at the pressed point, without a second lookup, so a menu that changed on the press
    // does not matter.
    release(at);
    return true;
}

bool OneFinger::pressMenuChild(const std::string& path, eng::Vec2* at) {
    eng::Node* node = findMenuChild(path);
    if (!node) return false;
    const eng::Vec2 centre = menupath::worldCentreOf(node);
    press(centre);
    if (at) *at = centre;
    return true;
}

bool OneFinger::dragMenuChild(const std::string& path, const eng::Vec2& to, int steps) {
    eng::Vec2 from;
    if (!pressMenuChild(path, &from)) return false;
    // The cast keeps the fraction from integer division: with 10 steps the moves land at 0.1, 0.2
    // and so on, the last exactly on the target.
    for (int i = 1; i <= steps; ++i) drag(from + (to - from) * (static_cast<float>(i) / steps));
    release(to);
    return true;
}

}  // namespace farmtest
