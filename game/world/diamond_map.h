#pragma once

#include "game/world/cell_grid.h"
#include "game/world/staggered_map.h"

// One cell of the diamond-aligned view of a staggered grid, in which a
// tile's eight neighbours are its grid neighbours (the path search works on
// this view).
class DiamondCell {
public:
    DiamondCell(int row, int column) : _row(row), _column(column) {}

    int getRow() const { return _row; }
    int getColumn() const { return _column; }
    // The staggered tile this cell mirrors, or null where no tile corresponds.
    StaggeredCell* getStaggeredCell() const { return _mirrored; }
    void setStaggeredCell(StaggeredCell* cell) { _mirrored = cell; }
    // The mirrored tile's blocked flag; true where no tile corresponds.
    bool isBlocked() const { return !_mirrored || _mirrored->getIsBlocked(); }

private:
    int _row;
    int _column;
    StaggeredCell* _mirrored = nullptr;  // owned by the staggered map
};

// The cells of the diamond view, indexed [column][row].
class DiamondMap : public CellGrid<DiamondCell> {
public:
    DiamondMap(int width, int height)
        : CellGrid(width, height, [](int c, int r) { return DiamondCell(r, c); }) {}

    // Blocked, counting every cell outside the map as blocked.
    bool isBlocked(int column, int row) const {
        const DiamondCell* cell = getCell(column, row);
        return !cell || cell->isBlocked();
    }
};
