/*
 * Passes a tab's visibility to its list, if it has one.
 */
#include "game/ui/social/guild_tab_wrappers.h"

#include "engine/ui/list_view.h"

void GuildListTabWrapper::setVisible(bool visible) {
    if (_list) _list->setVisible(visible);
}
