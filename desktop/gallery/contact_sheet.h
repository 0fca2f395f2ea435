#pragma once

#include <string>
#include <vector>

namespace eng {
class Scene;
}

// The pages of the asset pack's contact sheet: every texture of the asset
// list, then every picture packed into its sheets, then every skeleton of the loader's cache at the
// first frame of its first animation (its setup pose when it has none), each scaled to fit a cell
// of a grid with its name beneath. The pack must be loaded first.
class ContactSheet {
public:
    struct Entry {
        std::string name;      // shown under the picture
        std::string texture;   // a texture path, or "" for a skeleton
        std::string skeleton;  // the skeleton cache's key, or ""
    };

    static constexpr int kColumns = 8;
    static constexpr int kRows = 4;
    static constexpr int kPerPage = kColumns * kRows;

    // The textures in list order, the packed pictures and the skeletons by
    // name.
    static std::vector<Entry> entries();
    static int pageCount(size_t entryCount) {
        return static_cast<int>((entryCount + kPerPage - 1) / kPerPage);
    }
    // A scene of the design size showing page `page` (from 1) of `pages`.
    static eng::Scene* createPage(const std::vector<Entry>& entries, int page);
};
