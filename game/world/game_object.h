#pragma once

#include "engine/scene/node.h"

// The base of everything that stands on a farm map.
//
// Only the ownership mark that the visitor requests set is here so far; tile
// position, touches, moving mode and depth sorting come with the world
// framework.
class GameObject : public eng::Node {
public:
    // Whether the object is part of the player's own farm.
    virtual bool getIsBelongToPlayer() const { return _isBelongToPlayer; }
    virtual void setIsBelongToPlayer(bool belongs) { _isBelongToPlayer = belongs; }

protected:
    GameObject() = default;

private:
    bool _isBelongToPlayer = false;
};
