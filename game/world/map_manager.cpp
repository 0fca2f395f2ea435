/*
 * Builds the staggered tiles, then a diamond grid just large enough for them, and links each tile
 * to the cell its coordinates map to. The row and column offsets must be set before getDiamondMapC
 * and getDiamondMapR are called, as these also give the diamond grid its size.
 */
#include "game/world/map_manager.h"

namespace {

bool isOddRow(int y) { return y % 2 != 0; }

}  // namespace

MapManager::MapManager()
    : _staggeredMap(std::make_unique<StaggeredMap>(0, 0)),
      _diamondMap(std::make_unique<DiamondMap>(0, 0)) {}

bool MapManager::initMapWithSizse(int width, int height) {
    _staggeredMap = std::make_unique<StaggeredMap>(width, height);
    const int w = _staggeredMap->getWidth();
    const int h = _staggeredMap->getHeight();
    _evenRowOffset = w - 1;
    _oddRowOffset = w - 1;
    _evenColumnOffset = 0;
    _oddColumnOffset = 1;
    if (w == 0) {
        _diamondMap = std::make_unique<DiamondMap>(0, 0);
        return true;
    }
    // The last row's right end has the highest column and its left end the highest row: 4 x 6
    // tiles give column 2 + 3 + 1 = 6 and row 2 + 3 - 0 = 5, so 7 columns and 6 rows.
    _diamondMap = std::make_unique<DiamondMap>(getDiamondMapC(w - 1, h - 1) + 1,
                                               getDiamondMapR(0, h - 1) + 1);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            DiamondCell* cell = _diamondMap->getCell(getDiamondMapC(x, y), getDiamondMapR(x, y));
            if (cell) cell->setStaggeredCell(_staggeredMap->getCell(x, y));
        }
    }
    return true;
}

int MapManager::getDiamondMapR(int x, int y) const {
    return y / 2 + (isOddRow(y) ? _oddRowOffset : _evenRowOffset) - x;
}

int MapManager::getDiamondMapC(int x, int y) const {
    return y / 2 + x + (isOddRow(y) ? _oddColumnOffset : _evenColumnOffset);
}
