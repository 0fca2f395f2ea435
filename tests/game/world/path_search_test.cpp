/*
 * Checks the priority queue and the two path finders, A* and jump point search, that run on the
 * diamond view of the map. The fixture draws small text mazes into a larger grid and translates
 * between maze and grid coordinates. Routes come back goal first: A* lists each cell, while jump
 * point search lists the ends of straight runs, so a helper walks the runs cell by cell before
 * lengths are compared. A separate Dijkstra search supplies the reference length for random
 * fields. The finders are reused within a test, which also exercises searches that follow one
 * another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "game/world/basic_a_star.h"
#include "game/world/binary_heap.h"
#include "game/world/jump_point_search.h"
#include "game/world/map_manager.h"
#include "tests/support/log_capture.h"

namespace {

using Path = GridPathFinder::Path;

TEST(BinaryHeapTest, PopsInPriorityOrderAndGrowsWhenFull) {
    const float priorities[] = {5, 3, 8, 1, 9, 2, 7, 3, 6};
    for (bool isMax : {false, true}) {
        std::vector<BNode> nodes;
        // The vector is filled completely before any address is taken, since growing it would move
        // the nodes and leave the heap with dangling pointers.
        for (float p : priorities) nodes.emplace_back(p);
        // Room for two and nine nodes to add, so the heap has to grow on the way. Priority 3
        // occurs twice and both must come out.
        BinaryHeap heap(2, isMax);
        for (BNode& node : nodes) heap.add(&node);
        ASSERT_EQ(heap.getSize(), 9);
        std::vector<float> popped;
        while (heap.getSize() > 0) popped.push_back(heap.pop()->priority);
        std::vector<float> expected(std::begin(priorities), std::end(priorities));
        if (isMax) {
            // Sorting through reverse iterators gives descending order, which is what a max-heap
            // pops.
            std::sort(expected.rbegin(), expected.rend());
        } else {
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(popped, expected) << (isMax ? "max-heap" : "min-heap");
        EXPECT_EQ(heap.pop(), nullptr);
    }
}

TEST(BinaryHeapTest, ChangesAPriorityInPlace) {
    BNode a, b, c, d;
    BinaryHeap heap(100, false);
    heap.add(&a, 4);
    heap.add(&b, 6);
    heap.add(&c, 8);
    heap.add(&d, 10);
    // After both changes the priorities are d 1, b 6, c 8 and a 9, the order expected below.
    heap.setValue(&d, 1);  // decreased: to the front
    heap.setValue(&a, 9);  // increased: behind c
    const int placeOfB = b.position;
    heap.setValue(&b, 6);  // equal: left where it is
    EXPECT_EQ(b.position, placeOfB);
    std::vector<BNode*> order;
    while (heap.getSize() > 0) order.push_back(heap.pop());
    EXPECT_EQ(order, (std::vector<BNode*>{&d, &b, &c, &a}));

    // A node that has been popped can be added again, here with a new priority that replaces its
    // old 9.
    heap.add(&a, 3);
    EXPECT_EQ(heap.pop(), &a);
    EXPECT_EQ(heap.getSize(), 0);
}

// A block of diamond cells drawn as text ('.' free, '#' blocked), placed on
// a staggered grid large enough that every cell of the block mirrors a
// tile; every other cell stays blocked.
class PathSearchTest : public ::testing::Test {
protected:
    // Offset of the block's top left cell. The largest block drawn, 10 x 10, therefore covers
    // columns and rows 15 to 24.
    static constexpr int kOrigin = 15;

    // Initialising the grid again clears what an earlier call drew. Walls need no work, as cells
    // start blocked; only '.' cells are opened.
    void draw(const std::vector<std::string>& rows) {
        grid.initMapWithSizse(20, 40);
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                DiamondCell* cell = grid.getDiamondMap()->getCell(kOrigin + static_cast<int>(c),
                                                                  kOrigin + static_cast<int>(r));
                // A failed assertion here leaves this helper but not the calling test, which would
                // then go on with a partly drawn grid.
                ASSERT_NE(cell, nullptr);
                ASSERT_NE(cell->getStaggeredCell(), nullptr);
                if (rows[r][c] == '.') cell->getStaggeredCell()->setGameObject(nullptr, false);
            }
        }
    }

    // Searches between block coordinates and answers in block coordinates.
    Path search(GridPathFinder& finder, int startC, int startR, int goalC, int goalR) {
        Path path;
        finder.findPathInDiamondMap(kOrigin + startC, kOrigin + startR, kOrigin + goalC,
                                    kOrigin + goalR, &grid, path);
        // The finder answers in grid coordinates, so the offset added to the arguments is taken
        // off again.
        for (eng::Vec2& p : path) p = p - eng::Vec2(kOrigin, kOrigin);
        return path;
    }

    // Steps along a route of straight or diagonal runs; each run must cross
    // free cells only.
    int steps(const Path& path) const {
        int total = 0;
        for (size_t i = 1; i < path.size(); ++i) {
            const int dc = static_cast<int>(path[i].x - path[i - 1].x);
            const int dr = static_cast<int>(path[i].y - path[i - 1].y);
            // A diagonal move counts as one step, so a run from (2, 2) to (0, 0) has two, not
            // four.
            const int n = std::max(std::abs(dc), std::abs(dr));
            EXPECT_TRUE(dc == 0 || dr == 0 || std::abs(dc) == std::abs(dr)) << "not a straight run";
            for (int k = 1; k <= n; ++k) {
                // Each offset is k times the sign of the difference. For the run from (2, 2) to
                // (0, 0) this tests (1, 1) and then (0, 0); the route's very first cell is not
                // tested.
                EXPECT_FALSE(grid.getDiamondMap()->isBlocked(
                    kOrigin + static_cast<int>(path[i - 1].x) + k * (dc > 0) - k * (dc < 0),
                    kOrigin + static_cast<int>(path[i - 1].y) + k * (dr > 0) - k * (dr < 0)));
            }
            total += n;
        }
        return total;
    }

    MapManager grid;
    BasicAStar aStar;
    JumpPointSearch jumpPoints;
};

TEST_F(PathSearchTest, CrossesAnOpenFieldDiagonally) {
    draw({"...", "...", "..."});
    EXPECT_EQ(search(aStar, 0, 0, 2, 2), (Path{{2, 2}, {1, 1}, {0, 0}}));
    // A single diagonal run has no turn, so the cell in the middle is not listed.
    EXPECT_EQ(search(jumpPoints, 0, 0, 2, 2), (Path{{2, 2}, {0, 0}}));
}

TEST_F(PathSearchTest, BothFindersAgreeOnTheLengthAroundWalls) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int startC, startR, goalC, goalR;
        // Number of moves, straight or diagonal alike. Behind the wall with the gap at the bottom,
        // four rows down and four back up make 8, and the six columns are covered by diagonals on
        // the way.
        int steps;
    };
    const Case cases[] = {
        {"open field, straight", {".......", ".......", "......."}, 0, 1, 6, 1, 6},
        {"wall with a gap at the bottom",
         {"...#...", "...#...", "...#...", "...#...", "......."},
         0,
         0,
         6,
         0,
         8},
        {"two walls, zigzag",
         {"..#....", "..#.#..", "..#.#..", "....#..", "....#.."},
         0,
         0,
         6,
         0,
         8},
        // The wall ends where the way straight on is blocked: the route turns
        // at the jump point found there.
        {"turn at a wall end", {"##..", "..#.", "####"}, 0, 1, 3, 0, 3},
        {"room with a door",
         {"........", ".#####..", ".#...#..", ".#......", ".#####..", "........"},
         3,
         2,
         0,
         0,
         10},
    };
    for (const Case& c : cases) {
        draw(c.rows);
        const Path viaAStar = search(aStar, c.startC, c.startR, c.goalC, c.goalR);
        const Path viaJumps = search(jumpPoints, c.startC, c.startR, c.goalC, c.goalR);
        ASSERT_FALSE(viaAStar.empty()) << c.what;
        ASSERT_FALSE(viaJumps.empty()) << c.what;
        for (const Path* path : {&viaAStar, &viaJumps}) {
            EXPECT_EQ(path->front(), eng::Vec2(c.goalC, c.goalR)) << c.what;
            EXPECT_EQ(path->back(), eng::Vec2(c.startC, c.startR)) << c.what;
        }
        // This holds for A* because it lists each cell; a jump route has fewer entries than moves,
        // so it is measured by steps() alone.
        EXPECT_EQ(static_cast<int>(viaAStar.size()) - 1, c.steps) << c.what;
        EXPECT_EQ(steps(viaAStar), c.steps) << c.what;
        EXPECT_EQ(steps(viaJumps), c.steps) << c.what;
    }
}

// The cheapest route by straight-line step lengths over the same moves, by
// Dijkstra: what jump point search must match; and whether any route exists.
double shortestRoute(const DiamondMap* cells, int startC, int startR, int goalC, int goalR) {
    const int height = cells->getHeight();
    // Cells are numbered column * height + row. With a height of 10, column 3 and row 4 become 34,
    // and dividing by the height gives back 3 with remainder 4. The huge start value stands for
    // not reached yet.
    std::vector<double> cost(static_cast<size_t>(cells->getWidth()) * height, 1e30);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[startC * height + startR] = 0;
    open.push({0, startC * height + startR});
    while (!open.empty()) {
        const Entry top = open.top();
        open.pop();
        // A cheaper way pushes a second entry without removing the first. The older one surfaces
        // later with a cost above the recorded one and is skipped.
        if (top.first > cost[top.second]) continue;
        // No step has a negative length, so the cost with which the goal first leaves the queue is
        // final.
        if (top.second == goalC * height + goalR) return top.first;
        for (const auto& step : GridPathFinder::kDirections) {
            const int c = top.second / height + step[0];
            const int r = top.second % height + step[1];
            // Cells off the map count as blocked, so this test must come before the cost table is
            // indexed.
            if (cells->isBlocked(c, r)) continue;
            const double next = top.first + std::hypot(step[0], step[1]);
            // The small margin keeps rounding differences between equally long routes from
            // queueing a cell again.
            if (next < cost[c * height + r] - 1e-9) {
                cost[c * height + r] = next;
                open.push({next, c * height + r});
            }
        }
    }
    // A real length is zero or more, so a negative value can signal that there is no route.
    return -1;
}

// Straight-line length, so the same route measures alike whether each cell or only the turns are
// listed: (2, 2), (1, 1), (0, 0) and (2, 2), (0, 0) both give about 2.83.
double length(const Path& path) {
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        total += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
    }
    return total;
}

TEST_F(PathSearchTest, FindsARouteWheneverOneExistsOnRandomFields) {
    // The fixed seed gives the same fields on each run, so a reported field number can be
    // reproduced.
    std::mt19937 random(19);
    int reachable = 0;
    for (int field = 0; field < 300; ++field) {
        std::vector<std::string> rows(10, std::string(10, '.'));
        for (std::string& row : rows) {
            for (char& cell : row) cell = random() % 100 < 30 ? '#' : '.';
        }
        const int startC = random() % 10, startR = random() % 10;
        const int goalC = random() % 10, goalR = random() % 10;
        // Start and goal may have been drawn as walls and are opened afterwards. Rows come first
        // in the text, hence the swapped indices.
        rows[startR][startC] = rows[goalR][goalC] = '.';
        // Equal cells yield an empty path, on which the calls to back() below would not be valid.
        if (startC == goalC && startR == goalR) continue;
        draw(rows);
        // The reference search takes grid coordinates, while search() adds the offset itself.
        const double best = shortestRoute(grid.getDiamondMap(), kOrigin + startC, kOrigin + startR,
                                          kOrigin + goalC, kOrigin + goalR);
        const Path viaJumps = search(jumpPoints, startC, startR, goalC, goalR);
        const Path viaAStar = search(aStar, startC, startR, goalC, goalR);
        if (best < 0) {
            EXPECT_EQ(viaJumps, (Path{{static_cast<float>(goalC), static_cast<float>(goalR)}}));
            EXPECT_EQ(viaAStar.size(), 1u);
            continue;
        }
        ++reachable;
        ASSERT_EQ(viaJumps.back(), eng::Vec2(startC, startR)) << "field " << field;
        // Only jump point search is held to the shortest length. A* is checked for reaching the
        // start and for crossing free cells.
        EXPECT_NEAR(length(viaJumps), best, 1e-3) << "field " << field;
        steps(viaJumps);  // every run crosses free cells
        EXPECT_EQ(viaAStar.back(), eng::Vec2(startC, startR)) << "field " << field;
        steps(viaAStar);
    }
    // Guards against a run in which most fields are unreachable and the length comparison hardly
    // happens.
    EXPECT_GT(reachable, 150);
}

TEST_F(PathSearchTest, SlipsDiagonallyBetweenCellsThatTouchAtACorner) {
    // Both cells beside the diagonal from (0, 0) to (1, 1) are blocked, and the move is still
    // allowed.
    draw({".#.", "#..", "..."});
    EXPECT_EQ(search(aStar, 0, 0, 1, 1), (Path{{1, 1}, {0, 0}}));
    EXPECT_EQ(search(jumpPoints, 0, 0, 1, 1), (Path{{1, 1}, {0, 0}}));
    // A diagonal jump goes on through the gap as well.
    draw({"..#", ".#.", "#..", "..."});
    EXPECT_EQ(steps(search(jumpPoints, 2, 3, 2, 1)), 2);
}

TEST_F(PathSearchTest, UnreachableGoalLeavesItAloneAndSameCellLeavesNothing) {
    // The middle cell is free but walled in. Around the ring, corner to corner takes 7 moves:
    // three down, one diagonal, three right.
    draw({".....", ".###.", ".#.#.", ".###.", "....."});
    for (GridPathFinder* finder : std::vector<GridPathFinder*>{&aStar, &jumpPoints}) {
        EXPECT_EQ(search(*finder, 0, 0, 2, 2), (Path{{2, 2}}));
        // A goal under an object cannot be reached either.
        EXPECT_EQ(search(*finder, 0, 0, 1, 1), (Path{{1, 1}}));
        EXPECT_EQ(search(*finder, 4, 4, 4, 4), Path{});
        // Recycled nodes start the next search clean.
        EXPECT_EQ(steps(search(*finder, 0, 0, 4, 4)), 7);
    }
}

TEST_F(PathSearchTest, StaggeredRoutesComeBackAsNeighbouringTiles) {
    grid.initMapWithSizse(6, 10);
    // Tiles two rows apart are diagonal neighbours in the diamond view, so a route may also slip
    // from row 3 to row 5 between two blocked tiles. The checks below hold whichever way it
    // crosses.
    StaggeredMap* tiles = grid.getStaggeredMap();
    // Every tile free but a row across the middle, open only at column 5.
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 10; ++y) {
            if (y != 4 || x == 5) tiles->getCell(x, y)->setGameObject(nullptr, false);
        }
    }
    auto diamondOf = [this](const eng::Vec2& tile) {
        const int x = static_cast<int>(tile.x);
        const int y = static_cast<int>(tile.y);
        return eng::Vec2(grid.getDiamondMapC(x, y), grid.getDiamondMapR(x, y));
    };
    for (GridPathFinder* finder : std::vector<GridPathFinder*>{&aStar, &jumpPoints}) {
        Path path;
        finder->findPathInStaggeredMap(1, 1, 1, 8, &grid, path);
        ASSERT_GE(path.size(), 2u);
        EXPECT_EQ(path.front(), eng::Vec2(1, 8));
        EXPECT_EQ(path.back(), eng::Vec2(1, 1));
        // Read back in the diamond view, the route runs over free cells only.
        Path diamond;
        for (const eng::Vec2& tile : path) {
            // steps() adds the block offset to each coordinate, so it is subtracted here first.
            diamond.push_back(diamondOf(tile) - eng::Vec2(kOrigin, kOrigin));
        }
        EXPECT_GT(steps(diamond), 0);
    }
    // A* lists every tile: each is a neighbour of the one before.
    Path path;
    aStar.findPathInStaggeredMap(1, 1, 1, 8, &grid, path);
    for (size_t i = 1; i < path.size(); ++i) {
        const eng::Vec2 step = diamondOf(path[i]) - diamondOf(path[i - 1]);
        // Measured in the diamond view, because the difference between neighbouring staggered
        // tiles depends on whether the row is odd or even.
        EXPECT_LE(std::max(std::fabs(step.x), std::fabs(step.y)), 1.0f) << "step " << i;
    }
}

TEST_F(PathSearchTest, TilesOffTheMapOrNoGridGiveAnEmptyPath) {
    farmtest::LogCapture log;
    grid.initMapWithSizse(4, 4);
    // The path starts with a leftover entry to show that a refused search empties it instead of
    // leaving old data.
    Path path{{9, 9}};
    aStar.findPathInStaggeredMap(0, 0, 4, 1, &grid, path);
    EXPECT_TRUE(path.empty());
    jumpPoints.findPathInStaggeredMap(-1, 0, 2, 2, &grid, path);
    EXPECT_TRUE(path.empty());
    aStar.findPathInStaggeredMap(0, 0, 1, 1, nullptr, path);
    EXPECT_TRUE(path.empty());
    // A missing grid is reported with the same message as a tile outside it, which makes three.
    EXPECT_EQ(log.count("leaves the map"), 3u);
}

}  // namespace
