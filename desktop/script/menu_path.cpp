/*
 * Resolves slash-separated node names to a node and gives the point at its centre. Both finders
 * split the path first, then followNames walks down one name at a time, and the first step that
 * fails writes the error and returns null. findOnScene adds the running scene as the start and a
 * check that the result is visible.
 */
#include "desktop/script/menu_path.h"

#include <vector>

#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace menupath {

namespace {

// An empty name is refused wherever it stands, so "", "Menu/", "/ok" and "Menu//ok" all fail.
bool splitPath(const std::string& path, std::vector<std::string>* names, std::string* error) {
    names->clear();
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // For the last name slash is npos and the length comes out far too large; substr cuts it
        // at the end of the string.
        names->push_back(path.substr(start, slash - start));
        if (names->back().empty()) {
            *error = "malformed path \"" + path + "\": every name between slashes is needed";
            return false;
        }
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct child further on. The parent itself is not tested.
eng::Node* firstNamedBelow(eng::Node* parent, const std::string& name) {
    for (eng::Node* child : parent->getChildren()) {
        if (child->getName() == name) return child;
        if (eng::Node* found = firstNamedBelow(child, name)) return found;
    }
    return nullptr;
}

// Follows names[from..] down from node, each below the one before.
eng::Node* followNames(eng::Node* node, const std::vector<std::string>& names, size_t from,
                       Reach reach, std::string* error) {
    std::string walked;
    // Starts at 0 rather than at from, so that names already resolved by the caller still appear
    // in the walked path of an error.
    for (size_t i = 0; i < names.size(); ++i) {
        if (i >= from) {
            eng::Node* next = reach == Reach::subtree ? firstNamedBelow(node, names[i])
                                                      : node->getChildByName(names[i]);
            if (!next) {
                const std::string parent =
                    walked.empty() ? std::string("the root") : "\"" + walked + "\"";
                *error = reach == Reach::subtree ? "no \"" + names[i] + "\" below " + parent
                                                 : parent + " has no child \"" + names[i] + "\"";
                return nullptr;
            }
            node = next;
        }
        walked += (walked.empty() ? "" : "/") + names[i];
    }
    return node;
}

}  // namespace

eng::Node* findBelow(eng::Node* root, const std::string& path, std::string* error, Reach reach) {
    std::vector<std::string> names;
    if (!splitPath(path, &names, error)) return nullptr;
    return followNames(root, names, 0, reach, error);
}

eng::Node* findOnScene(const std::string& path, std::string* error) {
    std::vector<std::string> names;
    if (!splitPath(path, &names, error)) return nullptr;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        *error = "no scene is running";
        return nullptr;
    }
    // The menu must be a direct child of the scene; the names after it may lie at any depth.
    eng::Node* menu = scene->getChildByName(names[0]);
    if (!menu) {
        *error = "the scene shows no \"" + names[0] + "\"";
        return nullptr;
    }
    eng::Node* found = followNames(menu, names, 1, Reach::subtree, error);
    if (!found) return nullptr;
    // Climbs from the node itself to just below the scene, so the hidden node nearest to the
    // target is the one named. The scene's own visibility is not looked at.
    for (const eng::Node* node = found; node && node != scene; node = node->getParent()) {
        if (node->isVisible()) continue;
        const std::string above = node->getName().empty() ? std::string("a node without a name")
                                                          : "\"" + node->getName() + "\"";
        *error = "\"" + path + "\" is hidden" +
                 (node == found ? std::string() : ": " + above + " above it is invisible");
        return nullptr;
    }
    return found;
}

// The middle is taken in the node's own space, (60, 20) for a 120 by 40 box, and then converted.
eng::Vec2 worldCentreOf(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

}  // namespace menupath
