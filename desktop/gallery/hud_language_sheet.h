#pragma once

#include "engine/scene/scene.h"

// The HUD after the player chose traditional Chinese in the language menu,
// as a farmer's farm is visited: the menu opened and its flag tapped over
// the demo farm, then the visited farmer's panel with a Chinese farm name
// and the follow notice its button shows, in the language's font.
namespace gallery {

// Null (logged) when the demo farm cannot be built.
eng::Scene* createHudLanguageSheet();

}  // namespace gallery
