#include "game/ui/farm/production_menu.h"

bool ProductionMenu::init() { return eng::Node::init(); }

bool ProductionMenu::addNewJob(const std::string&, const bool&) { return false; }

bool ProductionMenu::addNewJob(const std::string&, eng::Node*, const bool&) { return false; }
