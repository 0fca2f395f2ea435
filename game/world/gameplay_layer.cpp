#include "game/world/gameplay_layer.h"

GameplayLayer* GameplayLayer::create() { return eng::createAutoreleased<GameplayLayer>(); }

void GameplayLayer::forceMoveTo(const eng::Vec2&, bool) {}

void GameplayLayer::focusOn(const eng::Vec2&, bool) {}
