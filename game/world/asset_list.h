#pragma once

#include <string>
#include <vector>

// What the asset loader brings in before the farm is shown, in load order.
// Paths are resource names under the search path "res".
namespace asset_list {

struct Texture {
    std::string path;
    bool mipmap;
};

struct SpriteSheet {
    std::string plist;
    std::string image;
    // The world's sheets are drawn at every zoom; the interface's near their
    // own size, where mipmaps would only blur their small texts.
    bool mipmap = true;
};

struct Skeleton {
    std::string name;  // the skeleton cache's key
    std::string texture;
    std::string atlas;
    std::string json;
    bool mipmap;
};

// 5: 2 mipmapped, 3 plain, in queue order.
const std::vector<Texture>& textures();
// 6, all mipmapped.
const std::vector<SpriteSheet>& spriteSheets();
extern const char* const kBackgroundMusic;
// 31, preloaded in this order and counted as one asset.
const std::vector<std::string>& soundEffects();
// 46: 42 mipmapped, 4 plain, in queue order.
const std::vector<Skeleton>& skeletons();

}  // namespace asset_list
