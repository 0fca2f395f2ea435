/*
 * Keeps one parsed JSON document of outlines and builds physics bodies from it on request.
 * parseJsonFile loads the text and hands it to parse, which replaces _document; bodyFormJson finds
 * an outline by name and runs each of its polygons through polygonPoints, which checks and scales
 * the points. A successful parse has to come before a lookup: after clearCache or a failed parse
 * the document is empty and lookups return null.
 */
#include "game/world/my_body_parser.h"

#include <vector>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/physics/physics_body.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/node.h"

namespace {

// The outline's points, last to first, or empty when the polygon does not
// fit: not a list, fewer than three points, or a point without numeric
// "x" and "y".
std::vector<eng::Vec2> polygonPoints(const rapidjson::Value& polygon, const eng::Vec2& offset,
                                     float width) {
    std::vector<eng::Vec2> points;
    if (!polygon.IsArray() || polygon.Size() < 3) return points;
    // The test comes before the decrement, so the unsigned index runs from Size() - 1 down to 0
    // without wrapping.
    for (rapidjson::SizeType i = polygon.Size(); i-- > 0;) {
        const rapidjson::Value& p = polygon[i];
        if (!p.IsObject() || !p.HasMember("x") || !p["x"].IsNumber() || !p.HasMember("y") ||
            !p["y"].IsNumber()) {
            // One bad point drops the whole polygon, since leaving out that point alone would
            // change the outline's shape.
            return {};
        }
        // Both coordinates are in units of the width, so the outline keeps
        // its shape whatever the node's height.
        points.emplace_back(offset.x + width * p["x"].GetFloat(),
                            offset.y + width * p["y"].GetFloat());
    }
    return points;
}

}  // namespace

MyBodyParser* MyBodyParser::getInstance() {
    static MyBodyParser* instance = new MyBodyParser();
    return instance;
}

bool MyBodyParser::parseJsonFile(const std::string& path) {
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);
    return parse(text.data(), text.size());
}

bool MyBodyParser::parse(const char* bytes, size_t length) {
    // The held outlines go before anything can fail, so a failed parse does not leave the previous
    // ones in use. A fresh document also releases the old one's memory.
    _document = rapidjson::Document();
    if (bytes == nullptr) return false;
    _document.Parse(bytes, length);
    if (_document.HasParseError()) {
        eng::log("MyBodyParser: the outlines do not parse");
        return false;
    }
    return true;
}

void MyBodyParser::clearCache() { _document = rapidjson::Document(); }

eng::PhysicsBody* MyBodyParser::bodyFormJson(eng::Node* node, const std::string& name) {
    // IsObject has to come first: HasMember and [] may only be used on an object, and an empty
    // document holds null.
    if (node == nullptr || !_document.IsObject() || !_document.HasMember("rigidBodies") ||
        !_document["rigidBodies"].IsArray()) {
        return nullptr;
    }
    const rapidjson::Value* body = nullptr;
    for (const rapidjson::Value& candidate : _document["rigidBodies"].GetArray()) {
        if (candidate.IsObject() && candidate.HasMember("name") && candidate["name"].IsString() &&
            name == candidate["name"].GetString()) {
            body = &candidate;
            break;
        }
    }
    if (body == nullptr) return nullptr;
    eng::PhysicsBody* result = eng::createAutoreleased<eng::PhysicsBody>();
    if (result == nullptr) return nullptr;
    if (!body->HasMember("polygons") || !(*body)["polygons"].IsArray()) {
        eng::log("MyBodyParser: %s has no list of polygons", name.c_str());
        // An outline without a list of polygons still gives a body, one with no shapes added, so a
        // non-null result does not prove that there are any.
        return result;
    }

    const eng::Size& size = node->getContentSize();
    const eng::Vec2& anchor = node->getAnchorPoint();
    // The file measures from the lower-left corner, the body from the anchor. A 100 x 60 node
    // anchored at (0.5, 0.5) gives (-50, -30), and the point (0.2, 0.5) lands at (-50 + 20, -30 +
    // 50) = (-30, 20).
    const eng::Vec2 offset(-anchor.x * size.width, -anchor.y * size.height);
    int index = 0;
    for (const rapidjson::Value& polygon : (*body)["polygons"].GetArray()) {
        const std::vector<eng::Vec2> points = polygonPoints(polygon, offset, size.width);
        if (points.empty()) {
            eng::log("MyBodyParser: %s: polygon %d is not a list of three or more points",
                     name.c_str(), index);
        } else {
            result->addPolygon(points);
        }
        // Skipped polygons count too, so the logged number is the polygon's place in the file,
        // from 0.
        ++index;
    }
    return result;
}
