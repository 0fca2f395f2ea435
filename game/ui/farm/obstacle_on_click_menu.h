#pragma once

#include <string>

#include "engine/core/create.h"
#include "engine/ui/widget.h"
#include "game/objects/attached_node.h"
#include "game/ui/farm/farm_object_sweep.h"
#include "game/ui/farm/production_menu.h"

class Obstacle;

// The menu a tap on an obstacle opens, found in the running scene as
// "ProductionMenu": its one item ("item_box") is the tool that clears the
// obstacle, with the tool's barn stock. Dragged onto the obstacle, the tool
// clears it at the first frame the finger is on the obstacle's cells and
// the menu closes; let go beside it, the tool goes back to its place.
// Without a tool the not-enough-resources menu offers one, and buying it
// clears the obstacle.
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
    bool addNewJob(const std::string& toolId, const bool& repeated) override;

    void addTouchEvents() override;
    void onExit() override;

protected:
    ObstacleOnClickMenu() : ProductionMenu(kClassName) {}
    template <class T, class... Args>
    friend T* eng::createAutoreleased(Args&&... args);

    void buildMenu() override;

private:
    void toolOnTouch(eng::Ref* sender, eng::ui::TouchEventType type);

    // A menu kept by the not-enough-resources menu may outlive its obstacle.
    // Mutable: asking whether the obstacle is still there changes nothing.
    mutable AttachedNode<Obstacle> _obstacle;
    std::string _toolId;
    FarmObjectSweep _sweep{nullptr};
    eng::ui::Widget* _itemPanel = nullptr;
    eng::ui::Widget* _toolBox = nullptr;
};
