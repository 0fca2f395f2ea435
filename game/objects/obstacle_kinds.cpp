/*
 * Supplies the fixed data behind each concrete obstacle class. The constants are filled by
 * position, in the field order of ObstacleKindInfo, and each constructor does nothing but pass its
 * constant to the Obstacle base, which keeps a reference rather than a copy. The constants
 * therefore have to outlive every obstacle, which their namespace scope gives them.
 */
#include "game/objects/obstacle.h"

namespace {

using Dust = ObstacleKindInfo::Dust;

const ObstacleKindInfo kPond{"obstacle-02-c", "supply-02-c", "pond", {300, 192}, {3, 3}, 70,
                             {0, 100},        Dust::NONE};
// Shares model and tool with kStoneB; the two differ in skeleton, content size and the place where
// the dust is raised.
const ObstacleKindInfo kStoneA{"obstacle-01-b", "supply-01-b",  "stone_a", {130, 100}, {1, 1}, 20,
                               {0, 0},          Dust::IN_PARENT};
const ObstacleKindInfo kStoneB{"obstacle-01-b", "supply-01-b", "stone_b", {150, 90}, {1, 1}, 20,
                               {0, 0},          Dust::ON_SKIN};
const ObstacleKindInfo kStoneC{"obstacle-02-b", "supply-02-b", "stone_c", {230, 180}, {2, 2}, 20,
                               {0, 100},        Dust::ON_SKIN};
const ObstacleKindInfo kTreeABig{
    "obstacle-02-a", "supply-02-a", "tree_a_big", {390, 490}, {1, 1}, 20, {0, 100}, Dust::NONE};
const ObstacleKindInfo kTreeASmall{
    "obstacle-01-a", "supply-01-a", "tree_a_small", {220, 300}, {1, 1}, 20, {0, 100}, Dust::NONE};
const ObstacleKindInfo kTreeBBig{
    "obstacle-02-a", "supply-02-a", "tree_b_big", {320, 470}, {1, 1}, 20, {0, 100}, Dust::NONE};
const ObstacleKindInfo kTreeBSmall{
    "obstacle-01-a", "supply-01-a", "tree_b_small", {180, 300}, {1, 1}, 20, {0, 100}, Dust::NONE};

}  // namespace

ObstaclePond::ObstaclePond() : Obstacle(kPond) {}
ObstacleStoneA::ObstacleStoneA() : Obstacle(kStoneA) {}
ObstacleStoneB::ObstacleStoneB() : Obstacle(kStoneB) {}
ObstacleStoneC::ObstacleStoneC() : Obstacle(kStoneC) {}
ObstacleTreeABig::ObstacleTreeABig() : Obstacle(kTreeABig) {}
ObstacleTreeASmall::ObstacleTreeASmall() : Obstacle(kTreeASmall) {}
ObstacleTreeBBig::ObstacleTreeBBig() : Obstacle(kTreeBBig) {}
ObstacleTreeBSmall::ObstacleTreeBSmall() : Obstacle(kTreeBSmall) {}
