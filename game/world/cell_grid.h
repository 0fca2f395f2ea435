#pragma once

#include <cstddef>
#include <vector>

// A rectangle of cells indexed [column][row], owning its cells. A size below
// 1 in either direction gives a grid without cells. Lookups outside the grid
// answer null instead of reading past it.
template <class Cell>
class CellGrid {
public:
    using Columns = std::vector<std::vector<Cell*>>;

    CellGrid(const CellGrid&) = delete;
    CellGrid& operator=(const CellGrid&) = delete;

    const Columns& getCells() const { return _columns; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Cell* getCell(int column, int row) const {
        if (column < 0 || row < 0 || column >= _width || row >= _height) return nullptr;
        return _columns[static_cast<size_t>(column)][static_cast<size_t>(row)];
    }

protected:
    // makeCell(column, row) builds each cell.
    template <class MakeCell>
    CellGrid(int width, int height, MakeCell makeCell)
        : _width(width > 0 && height > 0 ? width : 0),
          _height(width > 0 && height > 0 ? height : 0) {
        const size_t rows = static_cast<size_t>(_height);
        _storage.reserve(static_cast<size_t>(_width) * rows);
        for (int c = 0; c < _width; ++c) {
            for (int r = 0; r < _height; ++r) _storage.push_back(makeCell(c, r));
        }
        // The storage never grows after this, so the pointers stay valid.
        _columns.resize(static_cast<size_t>(_width));
        for (size_t c = 0; c < _columns.size(); ++c) {
            for (size_t r = 0; r < rows; ++r) _columns[c].push_back(&_storage[c * rows + r]);
        }
    }
    ~CellGrid() = default;

private:
    int _width;
    int _height;
    std::vector<Cell> _storage;  // column by column
    Columns _columns;
};
