/*
 * Stores polygons in a node component and tests points against them. Attaching and finding a body
 * both go through the component name, which init() sets, so a node is meant to hold one body at a
 * time.
 */
#include "engine/physics/physics_body.h"

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/physics/polygon.h"
#include "engine/scene/node.h"

namespace eng {

bool PhysicsShapePolygon::containsPoint(const Vec2& point) const {
    return polygonContainsPoint(_points, point);
}

bool PhysicsBody::init() {
    // Without this name, setPhysicsBody() and getPhysicsBody() could not find the body on its
    // node.
    setName(COMPONENT_NAME);
    return true;
}

PhysicsBody* PhysicsBody::createPolygon(const std::vector<Vec2>& points) {
    return createPolygon(points.data(), static_cast<int>(points.size()));
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count) {
    PhysicsBody* body = createAutoreleased<PhysicsBody>();
    return body && body->addPolygon(points, count) ? body : nullptr;
}

bool PhysicsBody::addPolygon(const std::vector<Vec2>& points) {
    return addPolygon(points.data(), static_cast<int>(points.size()));
}

bool PhysicsBody::addPolygon(const Vec2* points, int count) {
    if (!points || count < 3) {
        log("PhysicsBody: a polygon needs at least three points, got %d", points ? count : 0);
        return false;
    }
    // Copies the points, so the caller's array may go away afterwards.
    _shapes.emplace_back(std::vector<Vec2>(points, points + count));
    return true;
}

const PhysicsShapePolygon* PhysicsBody::getShapeAt(const Vec2& point) const {
    // Shapes are tried in the order they were added. The returned pointer leads into _shapes, so a
    // later addPolygon() may invalidate it.
    for (const PhysicsShapePolygon& shape : _shapes) {
        if (shape.containsPoint(point)) return &shape;
    }
    return nullptr;
}

void setPhysicsBody(Node* node, PhysicsBody* body) {
    // Setting the same body again must stop here, or the removal below would detach the very body
    // being set.
    if (!node || (body && body->getNode() == node)) return;
    // Checked before the removal, so a refused body leaves the node's present one in place.
    if (body && body->getNode()) {
        log("PhysicsBody: a body belongs to one node only");
        return;
    }
    node->removeComponent(PhysicsBody::COMPONENT_NAME);
    if (body) node->addComponent(body);
}

PhysicsBody* getPhysicsBody(const Node* node) {
    // The cast also gives null when a component of another type carries this name.
    return node ? dynamic_cast<PhysicsBody*>(node->getComponent(PhysicsBody::COMPONENT_NAME))
                : nullptr;
}

}  // namespace eng
