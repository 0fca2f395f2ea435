#pragma once

#include <memory>

class GuildData;
namespace eng {
class Node;
}
namespace eng::ui {
class ListView;
class Text;
class Widget;
}  // namespace eng::ui

// The home tab of the guild main menu: the guild's name, level, member
// count, language and experience against its bar, and one row per member.
class HomeUIWrapper {
public:
    static constexpr const char kRowFile[] = "UI/guild_home_user_bar.csb";
    // The experience the bar measures against.
    static constexpr int kExpBarFull = 1500;

    static std::unique_ptr<HomeUIWrapper> create(eng::Node* homePanel);
    ~HomeUIWrapper();
    HomeUIWrapper(const HomeUIWrapper&) = delete;
    HomeUIWrapper& operator=(const HomeUIWrapper&) = delete;

    void setVisible(bool visible);
    // Shows the guild; nothing without one.
    void setData(const GuildData* guild);

    eng::ui::ListView* getMemberList() const { return _memberList; }
    eng::ui::Widget* getScoreBar() const { return _scoreBar; }
    float getScoreBarFullWidth() const { return _scoreBarFullWidth; }
    eng::ui::Text* getExpText() const { return _expText; }
    eng::ui::Text* getMembersCountText() const { return _membersCountText; }

private:
    HomeUIWrapper() = default;

    eng::Node* _homePanel = nullptr;
    eng::ui::ListView* _memberList = nullptr;
    // Kept for the wrapper's life: every row is a copy of it.
    eng::ui::Widget* _rowTemplate = nullptr;
    eng::ui::Text* _levelText = nullptr;
    eng::ui::Text* _guildNameText = nullptr;
    eng::ui::Text* _membersTitleText = nullptr;
    eng::ui::Text* _languageTitleText = nullptr;
    eng::ui::Text* _membersCountText = nullptr;
    eng::ui::Text* _languageText = nullptr;
    eng::ui::Text* _expText = nullptr;
    eng::Node* _switchButton = nullptr;
    eng::ui::Widget* _scoreBar = nullptr;
    float _scoreBarFullWidth = 0.0f;
};
