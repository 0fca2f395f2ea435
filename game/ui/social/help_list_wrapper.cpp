/*
 * Keeps the help list and an id-to-row map in step. Adding puts a row into both, removing takes it
 * out of both, and updating finds the row through the map. The map holds plain pointers, so a row
 * must leave it whenever it leaves the list.
 */
#include "game/ui/social/help_list_wrapper.h"

#include "engine/ui/list_view.h"
#include "game/net/mqtt_command.h"
#include "game/services/menu_loader.h"
#include "game/ui/base/named_child.h"
#include "game/ui/social/general_help_slot.h"

std::unique_ptr<HelpListWrapper> HelpListWrapper::create(eng::ui::Widget* panel) {
    std::unique_ptr<HelpListWrapper> wrapper(new HelpListWrapper());
    wrapper->_panel = panel;
    wrapper->_list = findNamedChild<eng::ui::ListView>(panel, "help_listview", "helpList is null");
    wrapper->_rowTemplate = loadTemplateWidget(menuLayoutPath(kRowFile), "super_bg");
    // The template has no parent here, so the retain keeps it alive for later rows until the
    // destructor releases it.
    if (wrapper->_rowTemplate) {
        wrapper->_rowTemplate->retain();
    } else {
        eng::log("%s: super_bg is null", menuLayoutPath(kRowFile).c_str());
    }
    return wrapper;
}

HelpListWrapper::~HelpListWrapper() {
    if (_rowTemplate) _rowTemplate->release();
}

void HelpListWrapper::setVisible(bool visible) {
    if (_panel) _panel->setVisible(visible);
}

// setData must come before the rest: it is what gives the row its owner and request id, which
// decide its place and its map key.
void HelpListWrapper::addItemByCommand(const MQTTCommand* command) {
    if (!command || command->getType() != MQTTCommand::guildMarkHelpType || !_list) return;
    GeneralHelpSlot* row = GeneralHelpSlot::create(_rowTemplate, this);
    if (!row) return;
    row->setData(command);
    if (row->isOwnHelp()) {
        _list->insertCustomItem(row, 0);
    } else {
        _list->pushBackCustomItem(row);
    }
    _rows[row->getRequestId()] = row;
}

void HelpListWrapper::removeHelpSlot(GeneralHelpSlot* row) {
    if (!row || !_list) return;
    // Searches by pointer and not by id, and runs before the list lets go of the row, so the map
    // is not left pointing to a removed one.
    for (auto it = _rows.begin(); it != _rows.end();) {
        it = it->second == row ? _rows.erase(it) : std::next(it);
    }
    const long index = _list->getIndex(row);
    // A negative index means the list does not hold this row.
    if (index >= 0) _list->removeItem(index);
}

// An unknown id gives a null row, which removeHelpSlot ignores.
void HelpListWrapper::removeHelpSlotById(const std::string& helpRequestId) {
    removeHelpSlot(findHelpSlot(helpRequestId));
}

void HelpListWrapper::updateHelpSlot(const MQTTCommand* command) {
    const auto* request = command ? command->getPayloadAs<MHCommandPayload>() : nullptr;
    if (!request) return;
    if (GeneralHelpSlot* row = findHelpSlot(request->help_request_id)) row->setData(command);
}

GeneralHelpSlot* HelpListWrapper::findHelpSlot(const std::string& helpRequestId) const {
    auto it = _rows.find(helpRequestId);
    return it == _rows.end() ? nullptr : it->second;
}
