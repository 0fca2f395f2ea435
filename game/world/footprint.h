#pragma once

// Visits the tiles an object of gridWidth x gridHeight covers when anchored
// at (anchorX, anchorY), its lowest tile: width runs up-left and height runs
// up-right on the staggered map. Each row of the walk starts one tile up-
// right of the previous one. visit(x, y) may be handed tiles off the map.
template <class Visit>
void forEachFootprintTile(int anchorX, int anchorY, int gridWidth, int gridHeight, Visit&& visit) {
    int rowX = anchorX;
    int rowY = anchorY;
    for (int h = 0; h < gridHeight; ++h) {
        int x = rowX;
        int y = rowY;
        for (int w = 0; w < gridWidth; ++w) {
            visit(x, y);
            // Up-left: on an even row the neighbour is one column to the left.
            if (y % 2 == 0) --x;
            --y;
        }
        // Up-right: on an odd row the neighbour is one column to the right.
        if (rowY % 2 != 0) ++rowX;
        --rowY;
    }
}
