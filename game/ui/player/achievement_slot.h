#pragma once

#include <array>
#include <string>

#include "engine/core/create.h"
#include "engine/ui/widget.h"

namespace eng::ui {
class Button;
class ImageView;
class Text;
}  // namespace eng::ui

struct AchievementEntryStaticData;

// One achievement of the achievement menu: its title and goal, the three
// tier icons (holding one shows that tier's goal), the progress towards the
// goal of the tier in force with its rewards, and the claim button once
// that goal is reached and not yet claimed.
class AchievementSlot : public eng::ui::Widget {
public:
    static constexpr int kTiers = 3;

    // A row cloned from the template (its size, anchor and a copy of its
    // children); null for a null template.
    static AchievementSlot* create(const std::string& achievementId,
                                   const eng::ui::Widget* slotTemplate);

    using eng::ui::Widget::init;
    virtual bool init(const eng::ui::Widget* slotTemplate);

    const std::string& getAchievementId() const { return _achievementId; }

    // Shows the player's progress on the achievement against its tier in
    // force.
    void updateUI();
    // Tiers below `tier` show reached, the current one as `reached` says;
    // the rewards and the progress bar only while a tier above is left.
    void setTier(int tier, bool reached);
    // The fill's share of the bar is count / goal, at most full; a goal of
    // 0 counts as reached.
    void setCount(int count, int goal);
    void setTitle(const std::string& text);
    void setDescription(const std::string& text);
    void setXPReward(int exp);
    void setDiamondReward(int diamonds);
    // The claim button shows.
    bool canClaim() const;

    eng::ui::Button* getClaimButton() const { return _claimButton; }
    eng::ui::ImageView* getTierIcon(int index, bool reached) const;

    void awardOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void calimBtOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

protected:
    AchievementSlot() = default;
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // The static record of the tier (1-based, read as 1..3); null when the
    // achievement has no three tiers.
    const AchievementEntryStaticData* tierRecord(int tier) const;
    // Head, goal and tail of the achievement's description.
    std::string goalText(int goal) const;

    std::string _achievementId;
    eng::Node* _rewardPanel = nullptr;
    eng::ui::Text* _titleText = nullptr;
    eng::ui::Text* _expText = nullptr;
    eng::ui::Text* _diamondText = nullptr;
    eng::ui::Text* _descriptionText = nullptr;
    std::array<eng::ui::ImageView*, kTiers> _reachedIcons{};
    std::array<eng::ui::ImageView*, kTiers> _openIcons{};
    eng::Node* _progressBar = nullptr;
    eng::ui::ImageView* _progressFill = nullptr;
    float _fillFullWidth = 0.0f;
    eng::ui::Text* _progressText = nullptr;
    eng::ui::Button* _claimButton = nullptr;
};
