/*
 * Fills the home tab of the guild board. create looks up the nodes, loads the member row template
 * and notes the score bar's full width; setData then writes the guild's figures, sizes the bar and
 * appends one row per member. Nodes the layout lacks are skipped one by one, so the rest still
 * shows. setData is meant for a single fill, as it does not clear the list first.
 */
#include "game/ui/social/home_ui_wrapper.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/social/guild_data.h"
#include "game/services/language_manager.h"
#include "game/services/menu_loader.h"
#include "game/services/utils.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/guild_member_slot.h"

// Gives a wrapper even when the panel or some of its nodes are missing; each is checked again
// where it is used.
std::unique_ptr<HomeUIWrapper> HomeUIWrapper::create(eng::Node* homePanel) {
    std::unique_ptr<HomeUIWrapper> home(new HomeUIWrapper());
    home->_homePanel = homePanel;
    home->_memberList =
        findNamedChild<eng::ui::ListView>(homePanel, "member_listview", "memberList is null");
    // The template is copied for the rows but not added to a parent here, so it is retained now
    // and released in the destructor.
    home->_rowTemplate = loadTemplateWidget(kRowFile, "bar");
    if (home->_rowTemplate) {
        home->_rowTemplate->retain();
    } else {
        eng::log("%s: bar is null", kRowFile);
    }
    eng::Node* levelBase =
        findNamedChild<eng::Node>(homePanel, "guild_level_base", "guildLevelBase is null");
    home->_levelText = findNamedChild<eng::ui::Text>(levelBase, "level_text", "levelText is null");
    auto text = [homePanel](const char* name, const char* missing) {
        return findNamedChild<eng::ui::Text>(homePanel, name, missing);
    };
    home->_guildNameText = text("guild_name_text", "guildNameText is null");
    home->_membersTitleText = text("members_title_text", "membersTitleText is null");
    home->_languageTitleText = text("language_title_text", "languageTitleText is null");
    home->_membersCountText = text("members_count_text", "membersCountText is null");
    home->_languageText = text("language_text", "languageText is null");
    home->_expText = text("exp_text", "expText is null");
    home->_switchButton =
        findNamedChild<eng::Node>(homePanel, "switch_button", "switchButton is null");
    if (home->_switchButton) home->_switchButton->setVisible(false);
    home->_scoreBar = findNamedChild<eng::ui::Widget>(homePanel, "score_bar", "scoreBar is null");
    // Measured before setData first resizes the bar. Taking the width later would apply the share
    // to an already shortened bar.
    if (home->_scoreBar) home->_scoreBarFullWidth = home->_scoreBar->getContentSize().width;
    return home;
}

HomeUIWrapper::~HomeUIWrapper() {
    if (_rowTemplate) _rowTemplate->release();
}

void HomeUIWrapper::setVisible(bool visible) {
    if (_homePanel) _homePanel->setVisible(visible);
}

// A null guild leaves the layout's own texts and bar in place and adds no rows.
void HomeUIWrapper::setData(const GuildData* guild) {
    if (!guild) return;
    for (eng::ui::Text* text : {_levelText, _guildNameText, _membersTitleText, _languageTitleText,
                                _membersCountText, _languageText, _expText}) {
        if (!text) continue;
        text->setTouchEnabled(false);
        Utils::setFontStyle(text);
    }
    LanguageManager* texts = LanguageManager::getInstance();
    if (_guildNameText) _guildNameText->setString(guild->name);
    if (_levelText) _levelText->setString(std::to_string(guild->level));
    if (_membersTitleText)
        _membersTitleText->setString(texts->getStringForKey("normalPhase.member"));
    if (_membersCountText) {
        // Reads as members over places: 12 members with a limit of 30 show "12/30".
        _membersCountText->setString(std::to_string(guild->getMemebers().size()) + "/" +
                                     std::to_string(guild->size_limit));
    }
    // Shows the real experience even beyond kExpBarFull; the limit further down applies to the bar
    // alone.
    if (_expText)
        _expText->setString(std::to_string(guild->exp) + "/" + std::to_string(kExpBarFull));
    if (_languageTitleText) {
        _languageTitleText->setString(texts->getStringForKey("normalPhase.preferredLanguage"));
    }
    // The guild's language code as its members read it on the board.
    if (_languageText) {
        // Works on a copy, so the guild keeps its code as it came: "pt" is shown as "PT".
        std::string code = guild->language;
        std::transform(code.begin(), code.end(), code.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        _languageText->setString(code);
    }
    if (_scoreBar) {
        // Both sides are cast to float so that the division keeps its fraction. Experience at half
        // of kExpBarFull gives 0.5 and half the full width; values above it stop at 1, so the bar
        // does not outgrow its frame.
        const float share = std::clamp(
            static_cast<float>(guild->exp) / static_cast<float>(kExpBarFull), 0.0f, 1.0f);
        _scoreBar->setContentSize(
            eng::Size(share * _scoreBarFullWidth, _scoreBar->getContentSize().height));
    }
    // The list comes last because its absence ends the method; the texts and the bar are done by
    // then.
    if (!_memberList) return;
    for (const auto& member : guild->getMemebers()) {
        GuildMemberSlot* row = GuildMemberSlot::create(_rowTemplate);
        // A member whose row cannot be made is left out and the others still follow. Without a
        // template that is the case for each member, and the list stays empty.
        if (!row) continue;
        row->setData(member.get());
        _memberList->pushBackCustomItem(row);
    }
}
