#include "game/ui/farm/not_enough_res_menu.h"

namespace {

void replaceHeld(eng::Node*& held, eng::Node* next) {
    if (next) next->retain();
    if (held) held->release();
    held = next;
}

}  // namespace

NotEnoughResMenu* NotEnoughResMenu::create() { return eng::createAutoreleased<NotEnoughResMenu>(); }

NotEnoughResMenu::~NotEnoughResMenu() {
    replaceHeld(_owner, nullptr);
    replaceHeld(_actionTarget, nullptr);
}

void NotEnoughResMenu::setOwner(eng::Node* owner) { replaceHeld(_owner, owner); }

void NotEnoughResMenu::setActionTarget(eng::Node* target) { replaceHeld(_actionTarget, target); }
