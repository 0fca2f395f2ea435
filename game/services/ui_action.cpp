#include "game/services/ui_action.h"

#include "game/data/storage_data_manager.h"

void UIAction::getExp(const std::string&, float, float, const eng::Vec2&, eng::FiniteTimeAction*) {}

void UIAction::getCoin(const std::string&, float, float, const eng::Vec2&, eng::FiniteTimeAction*) {
}

void UIAction::getPremiumCoin(const std::string&, float, float, const eng::Vec2&,
                              eng::FiniteTimeAction*) {}

void UIAction::getItemLightingEffect(eng::Node*, const eng::Vec2&) {}

void UIAction::getItem(const std::string&, const std::string&, float, float, const eng::Vec2&,
                       eng::FiniteTimeAction*) {
    StorageDataManager::getInstance()->popItemCollecting();
}

void UIAction::callGoToStorageMenu(int) {}

void UIAction::dropItem(const std::string&, int, float, float, eng::Node*, eng::FiniteTimeAction*) {
}

void UIAction::popupMessage(const std::string&, const eng::Vec2&, eng::Node*) {}
