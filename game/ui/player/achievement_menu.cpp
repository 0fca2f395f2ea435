/*
 * Fills a popup with one row per achievement and brings the first claimable row into view. The
 * layout pass finds the list that the rows go into, so it has to run before the data is loaded.
 * The first load clones the rows from a single template and later loads only refresh them. Each
 * row decides for itself whether it can be claimed, and the scrolling relies on that answer.
 * Leaving the scene drops every stored pointer.
 */
#include "game/ui/player/achievement_menu.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "game/data/player/achievement_manager.h"
#include "game/services/button_component.h"
#include "game/services/language_manager.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"
#include "game/ui/base/popup_opening.h"
#include "game/ui/player/achievement_slot.h"

void AchievementMenu::tryOpen() { tryOpenPopup<AchievementMenu, AchievementMenuReader>(); }

void AchievementMenu::tryClose() { tryClosePopup<AchievementMenu>(); }

void AchievementMenu::initFromRootNode() {
    LayoutPopup::initFromRootNode();
    _background = findNamedChild<eng::Node>(this, "popup_bg", "popupBg is null");
    _closeButton =
        findNamedChild<eng::ui::Button>(_background, "button_close", "closeBtnPtr is null");
    addMenuPressFeedback(_closeButton);
    eng::Node* title = _background ? _background->getChildByName("title") : nullptr;
    _titleText = findNamedChild<eng::ui::Text>(title, "title_text", "titleText is null");
    makeLabel(_titleText);
    if (_titleText) {
        _titleText->setString(
            LanguageManager::getInstance()->getStringForKey("normalPhase.achievement"));
    }
    eng::Node* inside =
        _background ? findNamedChild<eng::Node>(_background, "popup_inside", "popupInside is null")
                    : nullptr;
    // An editing aid of the layout; the list takes its place.
    if (inside) inside->removeChildByName("achievements_ScrollView");
    _slotList = findNamedChild<eng::ui::ListView>(inside, "slot_list", "slotList is null");
}

void AchievementMenu::loadDataToNode() {
    // An empty map means that no rows were built yet or that the template was missing, so a failed
    // build is tried again at the next load.
    if (_slots.empty()) buildSlots();
    for (auto& [id, slot] : _slots) slot->updateUI();
    // Has to follow the refresh: canClaim() reads the claim button's visibility, which updateUI()
    // sets.
    toCanClaimSlot();
}

void AchievementMenu::buildSlots() {
    if (!_slotList) return;
    eng::Node* file = eng::ui::LayoutLoader::createNode(kSlotFile);
    auto* slotTemplate = file ? file->getChildByName<eng::ui::Widget*>(kSlotName) : nullptr;
    if (!slotTemplate) {
        eng::log("%s: %s is null", kSlotFile, kSlotName);
        return;
    }
    for (const std::string& id :
         AchievementManager::getInstance()->getAchievementData()->getAchievementList()) {
        AchievementSlot* slot = AchievementSlot::create(id, slotTemplate);
        // Skipping a null row keeps nulls out of the map, whose users call its rows without a
        // check.
        if (!slot) continue;
        slot->setName(id);
        _slots[id] = slot;
        _slotList->pushBackCustomItem(slot);
    }
    // The rows are laid out at once because loadDataToNode() goes on to read their positions and
    // the inner height for scrolling.
    _slotList->forceDoLayout();
}

void AchievementMenu::toCanClaimSlot() {
    if (!_slotList) return;
    // The map sorts its ids as strings, so "a10" comes before "a2", and the row found need not be
    // the topmost claimable one in the list.
    auto first = std::find_if(_slots.begin(), _slots.end(),
                              [](const auto& row) { return row.second->canClaim(); });
    if (first == _slots.end()) return;
    const float listHeight = _slotList->getContentSize().height;
    const float innerHeight = _slotList->getInnerContainerSize().height;
    // Rows that fit the list leave nothing to scroll (and nothing to divide
    // by).
    const float overflow = innerHeight - listHeight;
    if (overflow <= 0.0f) return;
    // With a list 400 high and an inner height of 1000 the overflow is 600, and a row at y 500
    // gives (-(500 - 200) + 600) * 100 / 600 = 50.
    const float rowY = first->second->getPositionY();
    // The row's middle at the list's middle, as a share of the scroll range
    // (0 the top, 100 the bottom).
    const float percent = (-(rowY - listHeight / 2) + overflow) * 100.0f / overflow;
    // Rows near an end cannot reach the middle: in the same list y 950 gives -25 and y 50 gives
    // 125, which become 0 and 100.
    _slotList->scrollToPercentVertical(std::clamp(percent, 0.0f, 100.0f), kScrollSeconds, true);
}

void AchievementMenu::addTouchEvent() {
    LayoutPopup::addTouchEvent();
    if (_closeButton) {
        _closeButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            closeBtnOnTouch(sender, type);
        });
    }
}

void AchievementMenu::closeBtnOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    // Closing only hides the menu, so the button and its component can still be used below.
    close();
    // A tier's goal held up by another finger goes with the menu.
    if (auto* button =
            dynamic_cast<ButtonComponent*>(_closeButton->getComponent(ButtonComponent::kName))) {
        button->removeDetailBoxMenu();
    }
}

void AchievementMenu::onExit() {
    // The map does not own the rows, so its pointers must not outlive the list's content.
    _slots.clear();
    _background = nullptr;
    _closeButton = nullptr;
    _titleText = nullptr;
    _slotList = nullptr;
    LayoutPopup::onExit();
}
