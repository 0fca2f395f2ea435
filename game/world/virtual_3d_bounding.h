#pragma once

#include "engine/core/ref_vector.h"
#include "engine/core/vec2.h"
#include "engine/core/vec3.h"

class GameObject;

// A line y = slope * x + intercept on the map.
struct Virtual2DLine {
    int flag = 0;
    float slope = 0.0f;
    float intercept = 0.0f;

    // The point where lines g and h cross; g and h must not be parallel.
    static void findIntersectPoint(eng::Vec2& out, const Virtual2DLine& g, const Virtual2DLine& h);
};

// A world object's box in the ground system used for drawing order: the two
// horizontal axes run along the map's diagonals from an origin O, the third
// is height. Larger ground x + y lies lower on the screen, nearer the viewer.
class Virtual3DBounding {
public:
    virtual ~Virtual3DBounding() = default;

    // Sets the shared ground system once per world build, before any box is
    // projected: O = (ox, oy), one tile edge `edge` ground units long.
    static void initBoundingSystem(float ox, float oy, float edge);
    static const eng::Vec2& getOrigin() { return pOrigin; }
    static float getGridEdgeLength() { return gridEdgeLength; }

    // Places the box for an object drawn at (x, y) in map space.
    virtual void setPro2D(float x, float y);
    virtual void updateBounding() = 0;

    // The base height; a carried object is lifted to 1 so that it sorts in
    // front of everything on the ground.
    void set3DHeight(float height);

    const eng::Vec3& getSize() const { return _size; }
    const eng::Vec3& getPosition() const { return _position; }
    const eng::Vec3& getMin() const { return _min; }
    const eng::Vec3& getMax() const { return _max; }
    void setCareOverlap(bool care) {
        _careOverlap = care;
        noteChange();
    }
    bool isCareOverlap() const { return _careOverlap; }
    float getMargin() const { return _margin; }

    // The box's position projected back to map space.
    void getPro2D(eng::Vec2& out) const;
    // One of the eight corners 0-7 projected to map space; any other number
    // leaves out as it is.
    void getPro2D(eng::Vec2& out, int corner) const;

    // Point p inside b on the ground, edges included; height is not tested.
    static bool isPointInsideB(const eng::Vec3& p, const Virtual3DBounding& b);
    // Whether one of a's four ground corners lies inside b.
    static bool isAInsideB(const Virtual3DBounding& a, const Virtual3DBounding& b);
    static bool isOverlap(const Virtual3DBounding& a, const Virtual3DBounding& b);

    // True when a is drawn in front of b. Not transitive for every three
    // boxes: never hand it to a library sort.
    static bool sortFunc(const Virtual3DBounding& a, const Virtual3DBounding& b);
    // The same for two objects; an object without a box is never in front of
    // another and nothing is in front of it.
    static bool sortFunc(const GameObject* a, const GameObject* b);
    // Puts the list in drawing order, frontmost first, and gives the n
    // objects the local z-orders n + 1 (the first) down to 2 (the last).
    static void sortByBounding(eng::RefVector<GameObject*>& list);

    // Counts every change to any box that the drawing order reads (its
    // corners, its overlap care, an object's box replaced): an unchanged
    // count means every comparison answers as before.
    static unsigned long getChangeCount() { return changeCount; }
    static void noteChange() { ++changeCount; }

protected:
    explicit Virtual3DBounding(float margin = 0.0f) : _margin(margin) {}
    // The two ground-axis updates both kinds share.
    void updateCorners();

    eng::Vec3 _size;
    eng::Vec3 _position;
    eng::Vec3 _min;
    eng::Vec3 _max;
    bool _careOverlap = false;
    float _margin = 0.0f;

private:
    static eng::Vec2 pOrigin;
    static float gridEdgeLength;
    static Virtual2DLine leftSideLine;
    static Virtual2DLine rightSideLine;
    static unsigned long changeCount;
};

// The box of an object that stands on whole tiles.
class BuildingBounding : public Virtual3DBounding {
public:
    explicit BuildingBounding(int margin) : Virtual3DBounding(static_cast<float>(margin)) {}
    void setBoundingSizeWidthGridSize(float gridWidth, float gridHeight, float height);
    void updateBounding() override { updateCorners(); }
};

// The box of a walking object, sized in pixels and projected from a point
// offset from the object's position.
class FreeRunObjectBounding : public Virtual3DBounding {
public:
    FreeRunObjectBounding() = default;
    void setBoundingSizeWidthPixel(float width, float depth, float height);
    void setOriginOffset(float dx, float dy) { _originOffset = eng::Vec2(dx, dy); }
    void setPro2D(float x, float y) override;
    void updateBounding() override { updateCorners(); }

private:
    eng::Vec2 _originOffset;
};
