#pragma once

#include <map>
#include <memory>
#include <string>

class GeneralHelpSlot;
class MQTTCommand;
namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

// The guild chat's help tab: the members' open help requests, the player's
// own on top, each row found again by its help request id.
class HelpListWrapper {
public:
    static constexpr const char kRowFile[] = "chat_section_help";

    // Over the tab's panel "panel_group_help" and its list "help_listview".
    static std::unique_ptr<HelpListWrapper> create(eng::ui::Widget* panel);
    ~HelpListWrapper();
    HelpListWrapper(const HelpListWrapper&) = delete;
    HelpListWrapper& operator=(const HelpListWrapper&) = delete;

    void setVisible(bool visible);
    eng::ui::ListView* getListView() const { return _list; }
    // A row for a mark-help command; any other command adds nothing.
    void addItemByCommand(const MQTTCommand* command);
    void removeHelpSlot(GeneralHelpSlot* row);
    // Nothing for a request without a row.
    void removeHelpSlotById(const std::string& helpRequestId);
    void updateHelpSlot(const MQTTCommand* command);
    GeneralHelpSlot* findHelpSlot(const std::string& helpRequestId) const;

private:
    HelpListWrapper() = default;

    eng::ui::Widget* _panel = nullptr;
    eng::ui::ListView* _list = nullptr;
    eng::ui::Widget* _rowTemplate = nullptr;  // retained
    std::map<std::string, GeneralHelpSlot*> _rows;
};
