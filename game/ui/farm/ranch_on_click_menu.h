#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget.h"
#include "game/ui/farm/production_menu.h"

class Ranch;
class RanchAnimal;

// A pen's menu, found in the running scene as "ProductionMenu": the feed
// ("feed_box") the player drags over hungry animals, one feed each, and the
// collector ("collector_box") dragged over finished ones. An icon with
// nothing to do is grey and does not move. The menu stays open through its
// drags; the next touch beside it closes it.
//
// Feeding goes through the pen's feeding door (player_actions::feedAnimal),
// collecting through the pen's harvest (Ranch::harvestAnimal). A drag that
// begins without feed offers it over the first hungry animal it reaches;
// the purchase feeds that animal. A drag that uses up the last feed feeds
// nothing more and offers nothing.
class RanchOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "RanchOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";
    static constexpr const char kFeedBoxName[] = "feed_box";
    static constexpr const char kCollectorBoxName[] = "collector_box";
    static constexpr const char kCollectorId[] = "collector";

    // Null when init fails (no owner).
    static RanchOnClickMenu* create(Ranch* owner);
    bool init(Ranch* owner);

    // Null once the pen is gone.
    Ranch* getRanch() const { return _ranch; }
    // The pen is going: the menu closes and forgets it.
    void onRanchGone();

    // The feed is active while some animal of the pen is hungry, the
    // collector while some animal is finished; the icons and the feed's
    // barn stock show it.
    void loadDataToNode();
    // Whether any animal of the pen is hungry, and whether any has its
    // product ready.
    bool isFeedable() const;
    bool isCollectable() const;
    bool getIsFeedActive() const { return _isFeedActive; }
    bool getIsCollectorActive() const { return _isCollectorActive; }

    // Feeds the target, a hungry animal that is not eating: takes one feed
    // from storage (or offers the missing feed for diamonds and answers
    // false), gives the animal its job, queues "produce" and starts it
    // eating. Repeated after a purchase, the hidden menu shows again and the
    // animal's progress bar opens.
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& repeated) override;
    // What the feed does passing the world point: feeds every hungry
    // animal of the pen there; how many were fed.
    int feedAt(const eng::Vec2& worldPoint);
    // What the collector does passing the world point: collects from every
    // animal of the pen there; how many were collected.
    int collectAt(const eng::Vec2& worldPoint);

    void addTouchEvents() override;
    void onExit() override;

protected:
    RanchOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void buildMenu() override;

private:
    std::vector<RanchAnimal*> animalsAt(const eng::Vec2& worldPoint) const;
    const std::string& feedId() const;
    void feedOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void collectorOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    // The pen's feeding and collecting tutorials point at their icon.
    void showTutorialHighlights();

    Ranch* _ranch = nullptr;
    bool _isFeedActive = false;
    bool _isCollectorActive = false;
    // The feed was out of stock when the current feed drag began.
    bool _feedEmptyAtStart = false;
    bool _inTutorial = false;
    eng::ui::Widget* _itemPanel = nullptr;
    eng::ui::Widget* _feedBox = nullptr;
    eng::ui::Widget* _collectorBox = nullptr;
};
