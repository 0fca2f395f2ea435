/*
 * Turns a copy of the row layout into one tappable guild member. initRow finds the texts and wires
 * the touch, setData fills them and stores the user id, and slotOnTouch uses that id to choose
 * between visiting a farm and doing nothing. Until setData has run the id is empty and a tap leads
 * nowhere.
 */
#include "game/ui/social/guild_member_slot.h"

#include "engine/ui/text.h"
#include "game/data/social/guild_member_data.h"
#include "game/data/static/game_globals.h"
#include "game/services/button_component.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/guild_main_menu.h"

namespace {
// A row gives less under the finger than a button: it is a wide target.
constexpr float kPressedShare = 0.9f;
}  // namespace

GuildMemberSlot* GuildMemberSlot::create(const eng::ui::Widget* rowTemplate) {
    return createTemplateRow<GuildMemberSlot>(rowTemplate);
}

bool GuildMemberSlot::initRow(const eng::ui::Widget* rowTemplate) {
    if (!initFromTemplate(rowTemplate)) return false;
    setTouchEnabled(true);
    // A drag over the rows still scrolls the list.
    setSwallowTouches(false);
    // The press scale is taken from the row's own scale, so a row laid out at 0.8 shrinks to 0.72
    // and comes back to 0.8, not to 1.
    const float scale = getScale();
    addComponent(ButtonComponent::create(0.15f, scale * kPressedShare, 0.2f, scale));
    addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::TouchEventType type) { slotOnTouch(sender, type); });
    _levelText = findNamedChild<eng::ui::Text>(this, "level_text", "levelText is null");
    _farmNameText = findNamedChild<eng::ui::Text>(this, "farm_name_text", "farmNameText is null");
    _gxpText = findNamedChild<eng::ui::Text>(this, "gxp_text", "gxpText is null");
    _memberText = findNamedChild<eng::ui::Text>(this, "member_text", "memberText is null");
    // The texts give up touches so that the row handles them. The member text is only styled here;
    // setData leaves its wording alone.
    for (eng::ui::Text* text : {_levelText, _farmNameText, _gxpText, _memberText}) {
        if (!text) continue;
        text->setTouchEnabled(false);
        Utils::setFontStyle(text);
    }
    return true;
}

// A null member leaves the row unchanged, and a text the layout lacks is skipped while the others
// are still filled.
void GuildMemberSlot::setData(const GuildMemberData* member) {
    if (!member) return;
    _userId = member->user_id;
    if (_farmNameText) {
        _farmNameText->setString(member->info.name.empty() ? kUnnamedFarm : member->info.name);
    }
    if (_levelText) _levelText->setString(std::to_string(member->info.user_level));
    if (_gxpText) _gxpText->setString(std::to_string(member->score));
}

void GuildMemberSlot::slotOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The feedback call stands first in the condition, so the player's own row and a row without
    // an id still react to the finger before the method returns.
    if (!pressFeedback(sender, type) || _userId.empty() || _userId == account_user_id) return;
    Utils::loadOtherWorld(_userId);
    GuildMainMenu::tryClose();
}
