#pragma once

#include <string>

#include "engine/core/vec2.h"

// What a building keeps for the menu a tap opens: the menu's layout file and
// anchor, and how far the building rises when it is picked up.
class SubMenuLayout {
public:
    virtual ~SubMenuLayout() = default;

    virtual const std::string& getSubMenuFileName() const { return _subMenuFileName; }
    virtual void setSubMenuFileName(const std::string& name) { _subMenuFileName = name; }
    virtual const eng::Vec2& getSubMenuAnchorPoint() const { return _subMenuAnchorPoint; }
    virtual void setSubMenuAnchorPoint(const eng::Vec2& anchor) { _subMenuAnchorPoint = anchor; }
    virtual float getPickUpOffset() const { return _pickUpOffset; }
    virtual void setPickUpOffset(float offset) { _pickUpOffset = offset; }

private:
    std::string _subMenuFileName;
    eng::Vec2 _subMenuAnchorPoint;
    float _pickUpOffset = 0.0f;
};
