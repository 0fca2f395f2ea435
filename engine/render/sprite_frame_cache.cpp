/*
 * Turns sprite-sheet property lists into named frames over one texture and keeps them in a single
 * shared map. The overloads differ only in where the texture comes from; each ends in addFrames,
 * which builds one frame per entry through frameFrom and registers it with addSpriteFrame. A bad
 * entry costs only itself, while an unreadable sheet or texture fails the call before the map is
 * touched. The map owns one reference per name, taken on registration and given up on replacement
 * or in removeSpriteFrames.
 */
#include "engine/render/sprite_frame_cache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/plist_reader.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"

namespace eng {

namespace {

// The numbers of "{{x,y},{w,h}}" or "{x,y}"; false unless exactly `count`
// numbers and nothing but braces, commas and spaces around them.
bool parseNumbers(const std::string& text, size_t count, float* out) {
    // Separators are skipped wherever they stand, so the nesting of braces is not checked:
    // "{{2,4},{30,10}}" and "2 4 30 10" both give 2, 4, 30, 10. On failure `out` may be partly
    // filled.
    size_t found = 0;
    const char* p = text.c_str();
    while (*p) {
        char c = *p;
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            ++p;
            continue;
        }
        char* end = nullptr;
        float number = std::strtof(p, &end);
        // A character strtof cannot read leaves end at p, which would otherwise loop forever.
        // Testing found before the write keeps a surplus number from running past `out`, and
        // isfinite refuses the "inf" and "nan" that strtof accepts.
        if (end == p || found == count || !std::isfinite(number)) return false;
        out[found++] = number;
        p = end;
    }
    return found == count;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/hero.plist" gives "ui/",
// and "hero.plist" gives "".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    size_t dot = plist.rfind('.');
    size_t slash = plist.rfind('/');
    // A dot counts only after the last slash, so "v1.2/hero" becomes "v1.2/hero.png" instead of
    // being cut inside the folder name.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// The result points into the map, so it is good only while the map lives and keeps that entry.
const Value* find(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Null, with the reason in `error`, when the entry is malformed or does not
// fit the texture.
SpriteFrame* frameFrom(const ValueMap& entry, Texture2D* texture, std::string* error) {
    const Value* frameText = find(entry, "frame");
    float rect[4];
    if (!frameText || frameText->getType() != Value::Type::STRING ||
        !parseNumbers(frameText->asString(), 4, rect)) {
        *error = "no \"frame\" of the form {{x,y},{w,h}}";
        return nullptr;
    }
    bool rotated = false;
    if (const Value* value = find(entry, "rotated")) rotated = value->asBool();
    float offset[2] = {0.0f, 0.0f};
    if (const Value* value = find(entry, "offset")) {
        if (!parseNumbers(value->asString(), 2, offset)) {
            *error = "bad \"offset\"";
            return nullptr;
        }
    }
    // Without "sourceSize" the frame counts as untrimmed: its original size is its own upright
    // size.
    float source[2] = {rect[2], rect[3]};
    if (const Value* value = find(entry, "sourceSize")) {
        if (!parseNumbers(value->asString(), 2, source)) {
            *error = "bad \"sourceSize\"";
            return nullptr;
        }
    }
    // A rotated frame covers its height along the texture's x.
    float coveredW = rotated ? rect[3] : rect[2];
    float coveredH = rotated ? rect[2] : rect[3];
    // On a texture 128 wide, {{90,0},{30,50}} ends at x = 120 and fits upright; rotated it ends at
    // 90 + 50 = 140 and is refused.
    if (rect[0] < 0 || rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0 ||
        rect[0] + coveredW > texture->getPixelsWide() ||
        rect[1] + coveredH > texture->getPixelsHigh()) {
        *error = "the frame lies outside the texture";
        return nullptr;
    }
    if (source[0] <= 0 || source[1] <= 0) {
        *error = "bad \"sourceSize\"";
        return nullptr;
    }
    // Width and height are passed unswapped even for a rotated frame; the flag alone tells that
    // the two change places in the texture.
    return SpriteFrame::createWithTexture(texture, Rect(rect[0], rect[1], rect[2], rect[3]),
                                          rotated, Vec2(offset[0], offset[1]),
                                          Size(source[0], source[1]));
}

}  // namespace

// Built on first use and never deleted, so the frames it holds stay retained until they are
// removed or replaced.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap sheet;
    if (!readPlistFile(plist, &sheet)) return false;
    // The fallback, kept when the metadata is absent or names no texture or an empty one.
    std::string textureFile = withPngExtension(plist);
    const Value* metadata = find(sheet, "metadata");
    if (metadata) {
        const Value* name = find(metadata->asValueMap(), "textureFileName");
        if (name && !name->asString().empty()) textureFile = folderOf(plist) + name->asString();
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: %s: cannot load its texture %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addFrames(plist, sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    // The name goes to the texture cache as given, not joined to the sheet's folder. The texture
    // is loaded before the sheet is read, so it stays cached even if the sheet then fails.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: %s: cannot load its texture %s", plist.c_str(), textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (!texture) {
        log("SpriteFrameCache: %s: no texture", plist.c_str());
        return false;
    }
    ValueMap sheet;
    if (!readPlistFile(plist, &sheet)) return false;
    return addFrames(plist, sheet, texture);
}

bool SpriteFrameCache::addFrames(const std::string& plist, const ValueMap& sheet,
                                 Texture2D* texture) {
    const Value* frames = find(sheet, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        log("SpriteFrameCache: %s has no \"frames\" dictionary", plist.c_str());
        return false;
    }
    for (const auto& [name, entry] : frames->asValueMap()) {
        // Preset for an entry that is not a map, because frameFrom is not called for it; frameFrom
        // overwrites the text with its own reason.
        std::string error = "not a dictionary";
        SpriteFrame* frame = entry.getType() == Value::Type::MAP
                                 ? frameFrom(entry.asValueMap(), texture, &error)
                                 : nullptr;
        if (!frame) {
            log("SpriteFrameCache: %s: frame %s skipped: %s", plist.c_str(), name.c_str(),
                error.c_str());
            continue;
        }
        addSpriteFrame(frame, name);
    }
    // True means the sheet had a "frames" dictionary, even if each entry in it was skipped.
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before any old frame is released: registering the same frame again under its name
    // must not drop its last reference in between.
    frame->retain();
    frame->setName(name);
    auto [it, inserted] = _frames.emplace(name, frame);
    // emplace leaves an existing entry alone, so the old frame is released and replaced by hand.
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

// The caller gets no reference of its own and must retain the frame to keep it past a replacement
// or removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    // The map is emptied before the first release, so whatever a frame's destruction sets off
    // finds no dying frames here.
    auto frames = std::move(_frames);
    _frames.clear();
    for (auto& entry : frames) entry.second->release();
}

}  // namespace eng
