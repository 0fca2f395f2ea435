/*
 * Lists what the asset pack holds and lays it out in numbered pages of labelled cells. entries
 * gathers loose textures, pictures packed in sheets and cached skeletons into one flat list, and
 * createPage draws the slice of it that belongs to a page. Which of an entry's two keys is filled
 * decides whether it is drawn as a sprite or as a paused skeleton. An entry that cannot be drawn
 * is logged and keeps its cell, with its name marked, so the other cells do not move.
 */
#include "desktop/gallery/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "desktop/gallery/skeleton_extent.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/layer_color.h"
#include "engine/render/plist_reader.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "game/world/asset_list.h"
#include "game/world/asset_manager.h"

namespace {

constexpr const char* kFont = "UI/GROBOLD.ttf";
constexpr float kTitleHeight = 40.0f;
constexpr float kGap = 6.0f;
constexpr float kLabelHeight = 22.0f;
constexpr float kLabelSize = 13.0f;
// Small pictures grow to stay visible, but not so far that they blur.
constexpr float kMostScale = 3.0f;
const eng::Color4B kPageColor(34, 38, 46, 255);
const eng::Color4B kCellColor(70, 78, 92, 255);
const eng::Color3B kTextureNameColor(235, 235, 235);
const eng::Color3B kSkeletonNameColor(255, 214, 110);
const eng::Color3B kMissingColor(255, 110, 110);

// "building/home_images/home.png" shows as "home_images/home": the file
// and its folder are what tell pictures apart; the extension never does.
std::string shortName(const std::string& path) {
    std::string name = path;
    size_t dot = name.find_last_of('.');
    // A dot with a slash after it belongs to a folder, so "v1.2/home" stays whole while "home.png"
    // becomes "home".
    if (dot != std::string::npos && name.find('/', dot) == std::string::npos) name.resize(dot);
    size_t last = name.find_last_of('/');
    // A slash at the very start has nothing before it to search, and last - 1 would wrap around at
    // 0.
    if (last != std::string::npos && last > 0) {
        size_t before = name.find_last_of('/', last - 1);
        if (before != std::string::npos) name = name.substr(before + 1);
    }
    return name;
}

eng::Label* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Vec2& at,
                     const eng::Color3B& color, float widest) {
    eng::Label* label = eng::Label::createWithTTF(text, kFont, size);
    if (!label) return nullptr;
    label->setColor(color);
    label->setPosition(at);
    // A long name loses its folder, then shrinks, rather than running into
    // the next cell.
    size_t slash = text.find('/');
    if (label->getContentSize().width > widest && slash != std::string::npos) {
        label->setString(text.substr(slash + 1));
    }
    // Measured again, since the text may have been shortened. The content size ignores the node's
    // scale, so the ratio fits exactly: 150 wide in a space of 120 gives 0.8.
    float width = label->getContentSize().width;
    if (width > widest) label->setScale(widest / width);
    parent->addChild(label, 2);
    return label;
}

// The tighter side decides, up to the limit. In a room of 100 by 60, a picture of 400 by 100 gets
// 0.25, and one of 20 by 10 would get 5 but stops at 3. Both sides of the size must be above zero,
// as they are divisors.
float fitScale(const eng::Size& size, const eng::Size& room) {
    return std::min({room.width / size.width, room.height / size.height, kMostScale});
}

// The picture of one entry, fitted into `room` centred on `centre`; false
// when it cannot be shown.
bool addPicture(eng::Node* parent, const ContactSheet::Entry& entry, const eng::Vec2& centre,
                const eng::Size& room) {
    if (!entry.texture.empty()) {
        eng::Sprite* sprite = eng::Sprite::create(entry.texture);
        // An empty picture counts as not shown, which also keeps zero out of the division in
        // fitScale.
        if (!sprite || sprite->getContentSize().width <= 0 ||
            sprite->getContentSize().height <= 0) {
            return false;
        }
        sprite->setScale(fitScale(sprite->getContentSize(), room));
        sprite->setPosition(centre);
        parent->addChild(sprite, 1);
        return true;
    }
    eng::SkeletonData* data = AssetManager::getInstance()->getSkeletonData(entry.skeleton);
    if (!data) return false;
    eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithData(data);
    if (!node) return false;
    if (!data->getAnimations().empty()) {
        node->setAnimation(0, data->getAnimations().front()->getName(), false);
        // A step of no time applies the pose without moving the animation on; it must come before
        // the extent is measured, or the setup pose would be measured instead.
        node->update(0.0f);
    }
    // Held at this frame: the page is a still.
    node->pause();
    eng::Rect extent;
    if (!skeletonExtent(node, &extent)) return false;
    float scale = fitScale(extent.size, room);
    node->setScale(scale);
    // A skeleton's origin need not be its middle, so the node is shifted by the scaled middle of
    // its extent. An extent from -20 to 60 has its middle at 20; at scale 0.5 the node goes 10
    // left of the centre.
    node->setPosition(centre.x - (extent.getMinX() + extent.size.width / 2) * scale,
                      centre.y - (extent.getMinY() + extent.size.height / 2) * scale);
    parent->addChild(node, 1);
    return true;
}

// Frames of the listed sheets named by a picture's resource name (a folder
// in it), sorted.
std::vector<std::string> packedPictures() {
    std::vector<std::string> names;
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        eng::ValueMap contents;
        // A sheet that cannot be read, or has no map of frames, is passed over and the others are
        // still listed.
        if (!eng::readPlistFile(sheet.plist, &contents)) continue;
        auto frames = contents.find("frames");
        if (frames == contents.end() || frames->second.getType() != eng::Value::Type::MAP) continue;
        for (const auto& frame : frames->second.asValueMap()) {
            if (frame.first.find('/') != std::string::npos) names.push_back(frame.first);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<ContactSheet::Entry> ContactSheet::entries() {
    std::vector<Entry> list;
    for (const asset_list::Texture& texture : asset_list::textures()) {
        list.push_back({shortName(texture.path), texture.path, ""});
    }
    // The pictures packed into the sheets, by the file names their frames
    // keep; the sprite draws the frame.
    for (const std::string& picture : packedPictures()) {
        list.push_back({shortName(picture), picture, ""});
    }
    for (const auto& skeleton : AssetManager::getInstance()->getSkeletonDataCache()) {
        // The cache key serves both as the name shown and as the key addPicture looks the data up
        // by.
        list.push_back({skeleton.first, "", skeleton.first});
    }
    return list;
}

eng::Scene* ContactSheet::createPage(const std::vector<Entry>& entries, int page) {
    eng::Scene* scene = eng::Scene::create();
    eng::Size area = eng::Director::getInstance()->getVisibleSize();
    scene->addChild(eng::LayerColor::create(kPageColor, area.width, area.height), 0);

    int pages = pageCount(entries.size());
    // Entries without a texture path are skeletons, so the title gets their number by subtraction.
    size_t textures = static_cast<size_t>(std::count_if(
        entries.begin(), entries.end(), [](const Entry& e) { return !e.texture.empty(); }));
    char title[160];
    std::snprintf(title, sizeof title,
                  "Asset pack: %zu textures (white names), %zu skeletons (gold)  -  page %d of %d",
                  textures, entries.size() - textures, page, pages);
    addLabel(scene, title, 20, eng::Vec2(area.width / 2, area.height - kTitleHeight / 2),
             kTextureNameColor, area.width - 2 * kGap);

    // Eight cells need nine gaps: one is taken off the width first, then one off each column's
    // share. A width of 1286 gives 1280 / 8 - 6 = 154. The height works the same way below the
    // title.
    float cellWidth = (area.width - kGap) / kColumns - kGap;
    float cellHeight = (area.height - kTitleHeight - kGap) / kRows - kGap;
    // What is left for the picture once the label strip and a gap on all sides are taken off the
    // cell.
    eng::Size room(cellWidth - 2 * kGap, cellHeight - kLabelHeight - 2 * kGap);
    // Pages count from 1, so page 2 starts at entry 32. The last page may be part full, and a page
    // past the end shows just the title.
    size_t first = static_cast<size_t>(page - 1) * kPerPage;
    for (size_t i = first; i < entries.size() && i < first + kPerPage; ++i) {
        const Entry& entry = entries[i];
        // Cells fill from left to right, then downwards: the eleventh entry of a page, at offset
        // 10, goes to column 2 of row 1, both counted from 0.
        int column = static_cast<int>((i - first) % kColumns);
        int row = static_cast<int>((i - first) / kColumns);
        float left = kGap + static_cast<float>(column) * (cellWidth + kGap);
        // The y axis points up, so rows are taken down from the title; row + 1 because this is the
        // cell's lower edge.
        float bottom =
            area.height - kTitleHeight - static_cast<float>(row + 1) * (cellHeight + kGap);
        eng::LayerColor* cell = eng::LayerColor::create(kCellColor, cellWidth, cellHeight);
        cell->setPosition(left, bottom);
        scene->addChild(cell, 0);

        // The picture is centred in the room above the label strip, not in the whole cell.
        eng::Vec2 centre(left + cellWidth / 2, bottom + kLabelHeight + kGap + room.height / 2);
        bool shown = addPicture(scene, entry, centre, room);
        if (!shown) eng::log("farm_gallery: %s could not be shown", entry.name.c_str());
        const eng::Color3B& color = !shown                  ? kMissingColor
                                    : entry.texture.empty() ? kSkeletonNameColor
                                                            : kTextureNameColor;
        addLabel(scene, shown ? entry.name : entry.name + " (missing)", kLabelSize,
                 eng::Vec2(left + cellWidth / 2, bottom + kLabelHeight / 2 + 2), color,
                 cellWidth - 2 * kGap);
    }
    return scene;
}
