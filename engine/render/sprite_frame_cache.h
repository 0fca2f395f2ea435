#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/value.h"

namespace eng {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, registered from sprite-sheet property lists (layout
// in docs/formats/sprite-sheet.md). A name registered again takes the new
// frame, so a sheet may be registered more than once.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // The texture named by the sheet's metadata, relative to the sheet's
    // folder; without one, the sheet's name with ".png".
    bool addSpriteFramesWithFile(const std::string& plist);
    // The texture by resource name, through the texture cache.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // All three return false (logged) when the sheet or its texture cannot be
    // read; frames that do not fit the texture are skipped with a log line.

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    bool addFrames(const std::string& plist, const ValueMap& sheet, Texture2D* texture);

    std::unordered_map<std::string, SpriteFrame*> _frames;  // retained
};

}  // namespace eng
