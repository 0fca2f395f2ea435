#pragma once

#include <functional>
#include <string>

#include "engine/core/vec2.h"
#include "engine/scene/node.h"

namespace eng {
class Label;
class Scene;
}  // namespace eng

// What the gallery's scenes share: the farm-green ground under everything
// and the dark green captions.
namespace gallery {

// A ground of the visible size, below every other drawing (outlines drawn
// beneath their skins included), titled at the top left.
void addGround(eng::Node* scene, const std::string& title);
// A caption centred at the point; null when the font cannot be loaded.
eng::Label* addCaption(eng::Node* parent, const std::string& text, const eng::Vec2& at,
                       float size = 22);
// The offline demo farm as world building makes it on the packaged map,
// without the demo mode's tile outlines: its map root, not yet in a scene;
// null (logged) when the map or the demo data cannot be loaded.
eng::Node* buildDemoFarm();
// The game scene with its HUD over the demo farm; `open` runs once, a
// moment after the scene has entered (the menus it opens look for the
// running scene), out of the demo mode: that keeps the design frames'
// editing colour, which a player never sees. Null (logged) when the farm
// cannot be built.
eng::Scene* createDemoFarmScene(const std::function<void(eng::Scene*)>& open);
// A finger's tap at the middle of the menu node at the path (the scripted
// player's paths), as the player gives it; logged when it is not shown.
void tapMenu(const std::string& path);

}  // namespace gallery
