#pragma once

#include <string>

#include "engine/core/create.h"
#include "game/objects/attached_node.h"
#include "game/ui/farm/production_menu.h"

class Obstacle;

// The menu a tap on an obstacle opens: its one item is the tool that clears
// it. Found in the running scene as "ProductionMenu".
//
// Only what the obstacle relies on is here so far: the owner, the tool's
// icon and what dragging the tool onto the obstacle does. Dragging itself
// comes with the farm menus.
class ObstacleOnClickMenu : public ProductionMenu {
public:
    static constexpr const char kClassName[] = "ObstacleOnClickMenu";
    static constexpr const char kNodeName[] = "ProductionMenu";

    // Null when init fails (no owner).
    static ObstacleOnClickMenu* create(Obstacle* owner);
    bool init(Obstacle* owner);

    // The obstacle while it stands on the map; null once it has gone.
    Obstacle* getObstacle() { return _obstacle.get(); }
    // The obstacle, where the spent diamonds of a purchase fly.
    eng::Node* getOwner() const override;

    // The obstacle's tool dragged onto it: takes one tool from storage (the
    // not-enough-resources menu and false when there is none), sends
    // "destruct" (not in the offline demo mode) and clears the obstacle.
    // False for another item, or once the obstacle is on its way out.
    bool addNewJob(const std::string& toolId, const bool& dragged) override;

protected:
    ObstacleOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

private:
    // A menu kept by the not-enough-resources menu may outlive its obstacle.
    // Mutable: asking whether the obstacle is still there changes nothing.
    mutable AttachedNode<Obstacle> _obstacle;
};
