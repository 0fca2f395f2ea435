#pragma once

#include "engine/scene/node.h"

// The base of everything that stands on a farm map.
//
// Only the ownership mark that the visitor requests set and the end of the
// moving mode are here so far; tile position, touches, entering the moving
// mode and depth sorting come with the world framework.
class GameObject : public eng::Node {
public:
    // Whether the object is part of the player's own farm.
    virtual bool getIsBelongToPlayer() const { return _isBelongToPlayer; }
    virtual void setIsBelongToPlayer(bool belongs) { _isBelongToPlayer = belongs; }

    // Whether the player has picked the object up to move it.
    virtual bool getIsMoved() const { return _isMoved; }
    virtual void setIsMoved(bool moved) { _isMoved = moved; }
    // Ends a touch on the object: a moved object settles where it stands.
    // Nothing to settle until objects can be moved.
    virtual void quitMovingMode() {}

protected:
    GameObject() = default;

private:
    bool _isBelongToPlayer = false;
    bool _isMoved = false;
};
