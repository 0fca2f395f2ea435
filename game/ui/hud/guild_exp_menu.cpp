#include "game/ui/hud/guild_exp_menu.h"

GuildExpMenu* GuildExpMenu::create() { return eng::createAutoreleased<GuildExpMenu>(); }
