#include "engine/skeleton/atlas.h"

#include <sstream>

#include "engine/core/create.h"
#include "engine/core/log.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"

namespace eng {

namespace {

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The page picture named from the atlas's folder, each leading "../"
// stepping up one folder, so that atlases in many folders can share one
// sheet; the texture cache then finds the sheet under a single name. Empty
// when the steps climb past the top folder. Whether the result lies in the
// resource folders is the file lookup's to judge.
std::string pagePath(std::string folder, std::string image) {
    while (image.compare(0, 3, "../") == 0) {
        if (folder.size() < 2) return std::string();
        size_t slash = folder.find_last_of('/', folder.size() - 2);
        if (slash == std::string::npos) return std::string();
        folder.resize(slash + 1);
        image.erase(0, 3);
    }
    return folder + image;
}

// Whole non-negative numbers only: a region outside its page is an
// authoring mistake worth refusing.
bool readCount(std::istringstream& in, int* out) {
    return static_cast<bool>(in >> *out) && *out >= 0;
}

}  // namespace

Atlas* Atlas::create(const std::string& atlasFile) { return createAutoreleased<Atlas>(atlasFile); }

Atlas::~Atlas() {
    for (AtlasPage& page : _pages) {
        if (page.texture) page.texture->release();
    }
}

bool Atlas::init(const std::string& atlasFile) {
    _file = atlasFile;
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(atlasFile);
    if (fullPath.empty()) {
        log("Atlas: %s: file not found", atlasFile.c_str());
        return false;
    }
    return parse(files->getStringFromFile(fullPath), folderOf(fullPath));
}

bool Atlas::parse(const std::string& text, const std::string& folder) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const char* what) {
        log("Atlas: %s: line %d: %s", _file.c_str(), lineNumber, what);
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string keyword;
        if (!(in >> keyword) || keyword[0] == '#') continue;
        if (keyword == "page") {
            std::string image;
            if (!(in >> image)) return fail("a page needs a picture");
            const std::string path = pagePath(folder, image);
            if (path.empty()) return fail("a page picture above every folder");
            // The cache logs a picture it cannot load.
            AtlasPage page;
            page.image = image;
            page.texture = TextureCache::getInstance()->addImage(path);
            if (page.texture) page.texture->retain();
            _pages.push_back(page);
        } else if (keyword == "region") {
            if (_pages.empty()) return fail("a region before any page");
            AtlasRegion region;
            region.page = static_cast<int>(_pages.size()) - 1;
            if (!(in >> region.name) || !readCount(in, &region.x) || !readCount(in, &region.y) ||
                !readCount(in, &region.width) || !readCount(in, &region.height)) {
                return fail("a region needs a name, x, y, width and height");
            }
            std::string flag;
            if (in >> flag) {
                if (flag != "rotated") return fail("unknown region flag");
                region.rotated = true;
            }
            if (findRegion(region.name)) return fail("a region name is repeated");
            _regions.push_back(region);
        } else {
            return fail("unknown line");
        }
    }
    if (_pages.empty()) {
        log("Atlas: %s: no page", _file.c_str());
        return false;
    }
    return true;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    for (const AtlasRegion& region : _regions) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

}  // namespace eng
