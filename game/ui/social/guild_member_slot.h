#pragma once

#include <string>

#include "game/ui/social/template_row.h"

class GuildMemberData;
namespace eng::ui {
class Text;
}

// One member of the guild main menu's list: farm name ("Newbie" for a
// member who has not named the farm), level and guild experience. Tapping
// another member's row visits that farm; the player's own row only gives
// the press feedback.
class GuildMemberSlot : public TemplateRow {
public:
    static constexpr const char kUnnamedFarm[] = "Newbie";

    // A row from the template "bar" of the member row layout; null without
    // a template.
    static GuildMemberSlot* create(const eng::ui::Widget* rowTemplate);

    void setData(const GuildMemberData* member);
    const std::string& getUserId() const { return _userId; }
    eng::ui::Text* getFarmNameText() const { return _farmNameText; }
    eng::ui::Text* getLevelText() const { return _levelText; }
    eng::ui::Text* getGxpText() const { return _gxpText; }

private:
    GuildMemberSlot() = default;
    template <class Row, class... Args>
    friend Row* createTemplateRow(Args&&... args);
    bool initRow(const eng::ui::Widget* rowTemplate);
    void slotOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    std::string _userId;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Text* _farmNameText = nullptr;
    eng::ui::Text* _gxpText = nullptr;
    eng::ui::Text* _memberText = nullptr;
};
