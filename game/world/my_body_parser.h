#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace eng {
class Node;
class PhysicsBody;
}  // namespace eng

// Reads a file of physics outlines ("rigidBodies": named bodies, each a list
// of polygons whose points are in units of the node's width, (0, 0) at the
// node's lower-left corner) and turns one outline into a physics body.
//
// The file comes from outside the program, so every polygon and every point
// is checked: a polygon that is not a list of at least three points with
// numeric "x" and "y" is skipped, with a log line, and the rest of the body
// still applies.
class MyBodyParser {
public:
    static MyBodyParser* getInstance();

    // Reads the whole file through the resource lookup and keeps it in place
    // of what was held; true when the text parsed.
    bool parseJsonFile(const std::string& path);
    // The same for text in memory.
    bool parse(const char* bytes, size_t length);
    void clearCache();

    // The body of the first outline named name, sized for the node (its
    // content size and anchor), its polygons in file order with their points
    // reversed; null when "rigidBodies" is no list or holds no object of that
    // name. Autoreleased, not attached.
    eng::PhysicsBody* bodyFormJson(eng::Node* node, const std::string& name);

private:
    MyBodyParser() = default;

    rapidjson::Document _document;
};
