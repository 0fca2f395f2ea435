#pragma once

#include <string>

#include "engine/core/size.h"
#include "game/world/game_object.h"

// A tree, a stone or the pond that covers part of the farm until the player
// clears it with its tool. World building places them from the map; they
// have no record.
//
// Only what world building needs is here so far: the model id, the tool, the
// footprint and the box; the menu, the removal animation and the reward come
// with the farm objects.
class Obstacle : public GameObject {
public:
    bool init() override;

    // The item that clears it.
    const std::string& getToolID() const { return _toolId; }

protected:
    Obstacle(const char* modelId, const char* toolId, const eng::Size& grid);

private:
    std::string _toolId;
    eng::Size _grid;
};

class ObstacleTreeASmall final : public Obstacle {
public:
    ObstacleTreeASmall() : Obstacle("obstacle-01-a", "supply-01-a", eng::Size(1, 1)) {}
};
class ObstacleTreeABig final : public Obstacle {
public:
    ObstacleTreeABig() : Obstacle("obstacle-02-a", "supply-02-a", eng::Size(1, 1)) {}
};
class ObstacleTreeBSmall final : public Obstacle {
public:
    ObstacleTreeBSmall() : Obstacle("obstacle-01-a", "supply-01-a", eng::Size(1, 1)) {}
};
class ObstacleTreeBBig final : public Obstacle {
public:
    ObstacleTreeBBig() : Obstacle("obstacle-02-a", "supply-02-a", eng::Size(1, 1)) {}
};
class ObstacleStoneA final : public Obstacle {
public:
    ObstacleStoneA() : Obstacle("obstacle-01-b", "supply-01-b", eng::Size(1, 1)) {}
};
class ObstacleStoneB final : public Obstacle {
public:
    ObstacleStoneB() : Obstacle("obstacle-01-b", "supply-01-b", eng::Size(1, 1)) {}
};
class ObstacleStoneC final : public Obstacle {
public:
    ObstacleStoneC() : Obstacle("obstacle-02-b", "supply-02-b", eng::Size(2, 2)) {}
};
class ObstaclePond final : public Obstacle {
public:
    ObstaclePond() : Obstacle("obstacle-02-c", "supply-02-c", eng::Size(3, 3)) {}
};
