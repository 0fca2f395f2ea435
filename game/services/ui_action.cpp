#include "game/services/ui_action.h"

void UIAction::getExp(const std::string&, float, float, const eng::Vec2&, eng::FiniteTimeAction*) {}

void UIAction::getPremiumCoin(const std::string&, float, float, const eng::Vec2&,
                              eng::FiniteTimeAction*) {}

void UIAction::getItemLightingEffect(eng::Node*, const eng::Vec2&) {}
