/*
 * Shows one achievement as a list row and handles its touches. The row keeps only the
 * achievement's id; each refresh reads the player's tier, count and claimed flag, finds the static
 * record of that tier and writes both into the widgets. The claim button's visibility is also the
 * row's answer to whether a reward waits, so it is right only after a refresh. A press on a tier
 * icon shows that tier's goal, while a press on the claim button hands the claim to the
 * achievement manager and refreshes the row.
 */
#include "game/ui/player/achievement_slot.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/data/player/achievement_manager.h"
#include "game/data/static/static_data_manager.h"
#include "game/services/button_component.h"
#include "game/services/language_manager.h"
#include "game/services/ui_action.h"
#include "game/services/utils.h"
#include "game/ui/base/button_rules.h"
#include "game/ui/base/named_child.h"

namespace {

std::string text(const std::string& key) {
    return LanguageManager::getInstance()->getStringForKey(key);
}

void showIf(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// The icons are named "award_icon_small_on_0" … "_off_2": the tier index is
// the last character.
int tierIndexOf(const eng::Node* icon) {
    const std::string& name = icon->getName();
    if (name.empty()) return -1;
    const int digit = name.back() - '0';
    return digit >= 0 && digit < AchievementSlot::kTiers ? digit : -1;
}

}  // namespace

AchievementSlot* AchievementSlot::create(const std::string& achievementId,
                                         const eng::ui::Widget* slotTemplate) {
    AchievementSlot* slot = eng::createAutoreleased<AchievementSlot>(slotTemplate);
    // The id is stored after init() has run, so init() cannot use it, and updateUI() may be called
    // only on a row that create() returned.
    if (slot) slot->_achievementId = achievementId;
    return slot;
}

bool AchievementSlot::init(const eng::ui::Widget* slotTemplate) {
    if (!slotTemplate || !eng::ui::Widget::init()) return false;
    // The row takes over the template's size and anchor as well as its children, so that the
    // children keep their places and the list can space the rows.
    setContentSize(slotTemplate->getContentSize());
    setAnchorPoint(slotTemplate->getAnchorPoint());
    // Clones are added, which leaves the template whole for the next row.
    copyClonedChildren(slotTemplate);
    // The row keeps touches from the list under it; its icons and button
    // take their own.
    setTouchEnabled(false);
    setSwallowTouches(true);

    _rewardPanel = findNamedChild<eng::Node>(this, "reward_data", "rewardData is null");
    _titleText = findNamedChild<eng::ui::Text>(this, "title_text", "titleText is null");
    _descriptionText = findNamedChild<eng::ui::Text>(this, "des_text", "desText is null");
    _expText = findNamedChild<eng::ui::Text>(_rewardPanel, "exp_text", "expText is null");
    _diamondText =
        findNamedChild<eng::ui::Text>(_rewardPanel, "diamond_text", "diamondText is null");
    for (eng::ui::Text* label : {_titleText, _descriptionText, _expText, _diamondText}) {
        if (!label) continue;
        label->setTouchEnabled(false);
        Utils::setFontStyle(label);
    }

    for (int index = 0; index < kTiers; ++index) {
        // Icons are numbered from 0 and tiers from 1, so icon 0 belongs to tier 1. The same digit
        // in the name later tells awardOnTouch() which icon was pressed.
        const std::string suffix = std::to_string(index);
        _reachedIcons[index] = findNamedChild<eng::ui::ImageView>(
            this, ("award_icon_small_on_" + suffix).c_str(), "awardIconOn is null");
        _openIcons[index] = findNamedChild<eng::ui::ImageView>(
            this, ("award_icon_small_off_" + suffix).c_str(), "awardIconOff is null");
        for (eng::ui::ImageView* icon : {_reachedIcons[index], _openIcons[index]}) {
            if (!icon) continue;
            addMenuPressFeedback(icon);
            icon->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
                awardOnTouch(sender, type);
            });
        }
    }

    _progressBar = findNamedChild<eng::Node>(this, "xp_bar", "xpBar is null");
    _progressFill =
        findNamedChild<eng::ui::ImageView>(_progressBar, "xp_progress", "xpProgress is null");
    // The width is taken while the fill still has its layout size. setCount() scales from this
    // value; scaling from the current width would shrink the bar further at each refresh.
    if (_progressFill) _fillFullWidth = _progressFill->getContentSize().width;
    _progressText = findNamedChild<eng::ui::Text>(_progressBar, "xp_text", "xpText is null");
    if (_progressText) _progressText->setTouchEnabled(false);

    _claimButton = findNamedChild<eng::ui::Button>(this, "claim_button", "claimButton is null");
    if (_claimButton) {
        // Hidden until updateUI() finds a reward, so canClaim() is false for a row that was never
        // refreshed.
        _claimButton->setVisible(false);
        addMenuPressFeedback(_claimButton);
        _claimButton->addTouchEventListener([this](eng::Ref* sender, eng::ui::TouchEventType type) {
            calimBtOnTouch(sender, type);
        });
    }
    return true;
}

// Takes the tier counted from 1 and clamps it, so 0 gives the first record and anything above
// kTiers the last. Null means that the id is unknown or that its number of tiers is not exactly
// kTiers.
const AchievementEntryStaticData* AchievementSlot::tierRecord(int tier) const {
    const auto& achievements = StaticDataManager::getInstance()->getAchievementStaticDatas();
    auto found = achievements.find(_achievementId);
    if (found == achievements.end() || found->second.tiers.size() != kTiers) return nullptr;
    return &found->second.tiers[std::clamp(tier, 1, kTiers) - 1];
}

// Joins the two translated halves around the number: a head "Harvest", a goal of 50 and a tail
// "crops" give "Harvest 50 crops".
std::string AchievementSlot::goalText(int goal) const {
    return text(_achievementId + ".description.head") + " " + std::to_string(goal) + " " +
           text(_achievementId + ".description.tail");
}

void AchievementSlot::updateUI() {
    const AchievementEntry* entry =
        AchievementManager::getInstance()->getAchievementData()->getAchievementEntry(
            _achievementId);
    const AchievementEntryStaticData* record = tierRecord(entry->tier);
    setTitle(text(_achievementId + ".title"));
    if (!record) {
        // Without its tiers the row cannot say a goal; it shows the title
        // only and offers nothing to claim.
        eng::log("Achievement \"%s\" has no static tiers", _achievementId.c_str());
        setDescription("");
        showIf(_rewardPanel, false);
        showIf(_progressBar, false);
        showIf(_claimButton, false);
        return;
    }
    setDescription(goalText(record->amount));
    // Meeting the goal exactly is enough: a count of 50 reaches an amount of 50.
    const bool reached = entry->count >= record->amount;
    setTier(entry->tier, reached);
    setCount(entry->count, record->amount);
    setDiamondReward(record->reward_premium_coin);
    setXPReward(record->exp);

    if (!_claimButton) return;
    if (entry->is_claimed != 0 || !reached) {
        _claimButton->setVisible(false);
        return;
    }
    _claimButton->setVisible(true);
    UIAction::itemHighlightAnimation(_claimButton);
    // The button takes the place of the progress bar. This must come after setTier(), which sets
    // the bar's visibility anew at each refresh and so also brings it back after a claim.
    showIf(_progressBar, false);
}

// Exactly one icon of each pair shows. With tier 2 not yet reached, icon 0 is on and the later
// ones are off; once it is reached, icon 1 turns on too.
void AchievementSlot::setTier(int tier, bool reached) {
    const int current = std::clamp(tier, 1, kTiers) - 1;
    for (int index = 0; index < kTiers; ++index) {
        const bool below = index < current;
        const bool shownReached = below || (index == current && reached);
        showIf(_reachedIcons[index], shownReached);
        showIf(_openIcons[index], !shownReached);
    }
    showIf(_rewardPanel, tier < kTiers);
    showIf(_progressBar, tier < kTiers);
}

void AchievementSlot::setCount(int count, int goal) {
    // The cast makes the division fractional; in whole numbers 30 / 40 would be 0. Here it gives
    // 0.75, so a full width of 200 becomes 150. A goal of 0 or less counts as met and fills the
    // bar, which also avoids dividing by it.
    const float share = goal > 0 ? std::clamp(static_cast<float>(count) / goal, 0.0f, 1.0f) : 1.0f;
    if (_progressFill) {
        _progressFill->setContentSize(
            eng::Size(share * _fillFullWidth, _progressFill->getContentSize().height));
    }
    // The text shows the count unclamped, so it can read "45/40" beside a full bar.
    if (_progressText) _progressText->setString(std::to_string(count) + "/" + std::to_string(goal));
}

void AchievementSlot::setTitle(const std::string& title) {
    if (_titleText) _titleText->setString(title);
}

void AchievementSlot::setDescription(const std::string& description) {
    if (_descriptionText) _descriptionText->setString(description);
}

void AchievementSlot::setXPReward(int exp) {
    if (_expText) _expText->setString(std::to_string(exp));
}

void AchievementSlot::setDiamondReward(int diamonds) {
    if (_diamondText) _diamondText->setString(std::to_string(diamonds));
}

bool AchievementSlot::canClaim() const { return _claimButton && _claimButton->isVisible(); }

// Null for an index out of range, and also when the template lacks that icon.
eng::ui::ImageView* AchievementSlot::getTierIcon(int index, bool reached) const {
    if (index < 0 || index >= kTiers) return nullptr;
    return reached ? _reachedIcons[index] : _openIcons[index];
}

void AchievementSlot::awardOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    // The result is ignored because the box has to follow the press itself: it opens at the start
    // and goes at the end.
    pressFeedback(sender, type);
    auto* icon = dynamic_cast<eng::ui::Widget*>(sender);
    auto* button =
        icon ? dynamic_cast<ButtonComponent*>(icon->getComponent(ButtonComponent::kName)) : nullptr;
    if (!button) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN: {
            // Each icon tells the goal of its own tier, whichever is in force.
            const int index = tierIndexOf(icon);
            // The check for -1 matters because tierRecord() clamps: an unreadable name would
            // otherwise become tier 0 and show the first tier's goal.
            const AchievementEntryStaticData* record = index >= 0 ? tierRecord(index + 1) : nullptr;
            if (record) button->callDetailBoxMenu(goalText(record->amount));
            break;
        }
        case eng::ui::TouchEventType::MOVED:
            break;
        case eng::ui::TouchEventType::ENDED:
        // A press that ends off the icon arrives as a cancel, so both endings must remove the box.
        case eng::ui::TouchEventType::CANCELED:
            button->removeDetailBoxMenu();
            break;
    }
}

void AchievementSlot::calimBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type) {
    if (!pressFeedback(sender, type) || !_claimButton) return;
    // The world position of the button's anchor point, taken while the button still shows the
    // reward being claimed.
    const eng::Vec2 at = _claimButton->convertToWorldSpaceAR(eng::Vec2::ZERO);
    // A refused claim (below the first level, the goal unmet) changes
    // nothing; the row is refreshed either way.
    AchievementManager::getInstance()->claimAchievementReward(_achievementId, at);
    // The highlight is stopped and the scale restored before the refresh. If the next tier's goal
    // is already met, updateUI() starts the animation again, and stopping it afterwards would end
    // that new one.
    _claimButton->stopAllActions();
    _claimButton->setScale(1.0f);
    updateUI();
}
