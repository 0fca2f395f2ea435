#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace eng {

class Texture2D;

// A texture page of an atlas.
struct AtlasPage {
    std::string image;             // as written: relative to the atlas file
    Texture2D* texture = nullptr;  // retained by the atlas; null when it cannot load
};

// A named rectangle of a page, in pixels from the page's top-left corner.
struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool rotated = false;  // stored turned 90 degrees clockwise in the page
};

// Regions by name on texture pages, read from the project's atlas text format
// (see docs/formats/skeleton.md). Page pictures are named relative to the
// atlas file and taken from the texture cache, so a picture loaded earlier
// (asynchronously) is reused.
class Atlas : public Ref {
public:
    // Null, with a log line, when the file is missing or malformed. A page
    // picture that cannot be loaded is logged and leaves that page without
    // a texture: the regions still serve poses and hit tests.
    static Atlas* create(const std::string& atlasFile);
    ~Atlas() override;

    // Null when absent.
    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasPage>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }
    const std::string& getFile() const { return _file; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    Atlas() = default;
    bool init(const std::string& atlasFile);
    bool parse(const std::string& text, const std::string& folder);

    std::string _file;
    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
};

}  // namespace eng
