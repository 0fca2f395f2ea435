#pragma once

#include <vector>

#include "engine/core/vec2.h"
#include "engine/scene/component.h"

namespace eng {

class Node;

// A polygon of a body, in the body's node space (default material, no
// offset).
class PhysicsShapePolygon {
public:
    explicit PhysicsShapePolygon(std::vector<Vec2> points) : _points(std::move(points)) {}
    const std::vector<Vec2>& getPoints() const { return _points; }
    // Edges included.
    bool containsPoint(const Vec2& point) const;

private:
    std::vector<Vec2> _points;
};

// Collision shapes of a node. Nothing simulates: bodies only answer point
// queries. A body is attached to its node as the component named
// PhysicsBody::COMPONENT_NAME (see setPhysicsBody).
class PhysicsBody : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "PhysicsBody";

    // Null, with a log line, for fewer than three points.
    static PhysicsBody* createPolygon(const std::vector<Vec2>& points);
    static PhysicsBody* createPolygon(const Vec2* points, int count);
    // False, with a log line, for fewer than three points.
    bool addPolygon(const std::vector<Vec2>& points);
    bool addPolygon(const Vec2* points, int count);

    const std::vector<PhysicsShapePolygon>& getShapes() const { return _shapes; }
    // In the node's space; the first shape containing the point, or null.
    const PhysicsShapePolygon* getShapeAt(const Vec2& point) const;
    bool containsPoint(const Vec2& point) const { return getShapeAt(point) != nullptr; }

    void setDynamic(bool dynamic) { _dynamic = dynamic; }
    bool isDynamic() const { return _dynamic; }
    void setCollisionBitmask(int mask) { _collisionBitmask = mask; }
    int getCollisionBitmask() const { return _collisionBitmask; }
    Node* getNode() const { return getOwner(); }

protected:
    PhysicsBody() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    bool init() override;

private:
    std::vector<PhysicsShapePolygon> _shapes;
    bool _dynamic = true;
    int _collisionBitmask = -1;  // every category
};

// Attaches the body to the node in place of any body it had; null only
// removes. The node owns the body.
void setPhysicsBody(Node* node, PhysicsBody* body);
// Null when the node has none.
PhysicsBody* getPhysicsBody(const Node* node);

}  // namespace eng
