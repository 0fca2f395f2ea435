#pragma once

#include <string>
#include <vector>

#include "engine/core/create.h"
#include "engine/core/vec2.h"
#include "game/ui/farm/production_menu.h"

class Ranch;
class RanchAnimal;

// A pen's menu: the feed the player drags onto hungry animals and the
// collector dragged over finished ones. Found in the running scene as
// "ProductionMenu".
//
// Only what the pen and its animals rely on is here so far: the owner, the
// feeding job, the collecting pass and which of the two icons is active.
// The layout and the icons' drag handling come with the farm menus.
class RanchOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "RanchOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";

    // Null when init fails (no owner).
    static RanchOnClickMenu* create(Ranch* owner);
    bool init(Ranch* owner);

    // Null once the pen is gone.
    Ranch* getRanch() const { return _ranch; }
    // The pen is going: the menu closes and forgets it.
    void onRanchGone();

    // The feed is active while some animal of the pen is hungry, the
    // collector while some animal is finished.
    void loadDataToNode();
    bool getIsFeedActive() const { return _isFeedActive; }
    bool getIsCollectorActive() const { return _isCollectorActive; }

    // Feeds the target, a hungry animal that is not eating: takes one feed
    // from storage (or offers the missing feed for diamonds and answers
    // false), gives the animal its job, queues "produce" and starts it
    // eating. Dragged, the menu refreshes and the animal's progress bar
    // shows.
    bool addNewJob(const std::string& itemId, eng::Node* target, const bool& dragged) override;
    // The feed dropped at the world point: feeds the pen's animal there.
    bool feedAt(const eng::Vec2& worldPoint);
    // The collector passing the world point: collects from every animal of
    // the pen there; how many were collected.
    int collectAt(const eng::Vec2& worldPoint);

protected:
    RanchOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    std::vector<RanchAnimal*> animalsAt(const eng::Vec2& worldPoint) const;

    Ranch* _ranch = nullptr;
    bool _isFeedActive = false;
    bool _isCollectorActive = false;
};
