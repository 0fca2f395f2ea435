#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace eng {
class Sprite;
}  // namespace eng

// Covers a rectangle with tiles of the grass picture and, while its per-frame
// update is scheduled, shows only the tiles the screen can see.
class GrassBGNode : public eng::Node {
public:
    static constexpr const char kGrassTexture[] = "mapInfo/big_map/environment-grass.png";

    // Null when the grass picture cannot be loaded.
    static GrassBGNode* createWithSize(int width, int height);
    bool initWithSize(int width, int height);

    // Hides every tile, then shows those under the screen, found in the
    // space of the farm's map root; nothing shows while there is no map root.
    void update(float dt) override;

    // Bottom row first, each row left to right.
    const std::vector<std::vector<eng::Sprite*>>& getRows() const { return _rows; }
    int getColumnCount() const { return _columns; }
    int getRowCount() const { return _rowCount; }

protected:
    GrassBGNode() = default;

private:
    std::vector<std::vector<eng::Sprite*>> _rows;  // children of this node
    int _columns = 0;
    int _rowCount = 0;
    float _tileWidth = 0;
    float _tileHeight = 0;
};
