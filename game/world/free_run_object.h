#pragma once

#include "engine/core/vec2.h"
#include "game/world/game_object.h"

// A world object that walks: ranch animals, visitors, the scarecrow, the
// truck. It moves freely by its velocity instead of snapping to tiles while
// carried.
class FreeRunObject : public GameObject {
public:
    bool init() override;
    // Position += velocity x dt; the base per-frame step does not run, so
    // subclasses call what they need of it.
    void update(float dt) override;

    // Pixels per second.
    virtual float getSpd() const { return _spd; }
    virtual void setSpd(float spd) { _spd = spd; }
    virtual const eng::Vec2& getVelocity() const { return _velocity; }
    virtual void setVelocity(const eng::Vec2& velocity) { _velocity = velocity; }
    virtual float getBoundingSphereRadius() const { return _boundingSphereRadius; }
    virtual void setBoundingSphereRadius(float radius) { _boundingSphereRadius = radius; }

    void enterMovingAction() override;
    void onMovingAction() override;
    void exitMovingAction() override;

    // Heads along direction at the object's speed; a zero direction has no
    // heading and changes nothing.
    void move(const eng::Vec2& direction);

protected:
    FreeRunObject() = default;

    // Raises the object by the pick-up offset and lets it fall back with a
    // short bounce, tagged with the drop tag.
    void runDropAnimation();

private:
    float _spd = 20.0f;
    eng::Vec2 _velocity;
    float _boundingSphereRadius = 60.0f;
};
