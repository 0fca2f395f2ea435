#include "game/world/asset_manager.h"

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture2d.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_json.h"
#include "game/world/asset_list.h"

namespace {

void applyMipmap(eng::Texture2D* texture) {
    texture->generateMipmap();
    texture->setTexParameters(eng::gl::LINEAR_MIPMAP_NEAREST, eng::gl::LINEAR,
                              eng::gl::CLAMP_TO_EDGE, eng::gl::CLAMP_TO_EDGE);
}

// The audio engine takes any name; a missing sound file is only noticed here.
bool soundFileExists(const std::string& path) {
    if (eng::FileUtils::getInstance()->isFileExist(path)) return true;
    eng::log("AssetManager: %s: missing", path.c_str());
    return false;
}

}  // namespace

AssetManager* AssetManager::getInstance() {
    static AssetManager* instance = new AssetManager();
    return instance;
}

AssetManager::AssetManager() { loadGameSceneResource(); }

AssetManager::~AssetManager() = default;

eng::SkeletonData* AssetManager::getSkeletonData(const std::string& name) const {
    auto it = _skeletonDataCache.find(name);
    return it == _skeletonDataCache.end() ? nullptr : it->second.get();
}

void AssetManager::loadGameSceneResource() {
    // The workers take pictures in the order they are queued: the sprite
    // sheets, the largest and so the last to arrive, go first, so that on a
    // machine with few free cores they are not left waiting behind small
    // ones. The skeletons follow their sheets, whose frames their atlases
    // find, and the sounds, read here on the main thread, come after every
    // picture is queued.
    loadSpriteFrame();
    loadSpineAnimation();
    loadTexture();
    loadBGM();
    loadSound();
    // Layouts are read when their screens open; nothing is preloaded.
}

void AssetManager::loadTexture() {
    for (const asset_list::Texture& entry : asset_list::textures()) {
        const bool mipmap = entry.mipmap;
        eng::TextureCache::getInstance()->addImageAsync(
            entry.path,
            [this, mipmap](eng::Texture2D* texture) { textureDidFinishLoading(texture, mipmap); });
    }
}

void AssetManager::loadSpriteFrame() {
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        if (sheet.mipmap) {
            addMipmapSpriteFrame(sheet.plist, sheet.image);
        } else {
            addSpriteFrame(sheet.plist, sheet.image);
        }
    }
}

void AssetManager::loadBGM() {
    if (soundFileExists(asset_list::kBackgroundMusic)) {
        eng::AudioEngine::getInstance()->preloadBackgroundMusic(asset_list::kBackgroundMusic);
    }
    ++_completedAsset;
}

void AssetManager::loadSound() {
    for (const std::string& effect : asset_list::soundEffects()) {
        if (soundFileExists(effect)) eng::AudioEngine::getInstance()->preloadEffect(effect);
    }
    ++_completedAsset;  // all effects together count as one
}

void AssetManager::loadSpineAnimation() {
    for (const asset_list::Skeleton& entry : asset_list::skeletons()) {
        eng::TextureCache::getInstance()->addImageAsync(
            entry.texture, [this, entry](eng::Texture2D* texture) {
                textureDidFinishLoadingCreateSpine(texture, entry.atlas, entry.json, entry.name,
                                                   entry.mipmap);
            });
    }
}

void AssetManager::textureDidFinishLoading(eng::Texture2D* texture, bool mipmap) {
    // The texture cache has already logged a file it could not load.
    if (texture && mipmap) applyMipmap(texture);
    ++_completedAsset;
}

void AssetManager::textureDidFinishLoadingCreateSpine(eng::Texture2D* texture,
                                                      const std::string& atlasPath,
                                                      const std::string& jsonPath,
                                                      const std::string& name, bool mipmap) {
    std::unique_ptr<eng::SkeletonData> data;
    if (!texture) {
        // Without its picture the skeleton would draw nothing; the entry
        // stays empty so that readers fall back to no animation.
        eng::log("AssetManager: skeleton %s: its texture could not be loaded", name.c_str());
    } else {
        if (mipmap) applyMipmap(texture);
        eng::Atlas* atlas = eng::Atlas::create(atlasPath);
        data = eng::SkeletonJson::readSkeletonDataFile(jsonPath, atlas, 1.0f);
        if (!data) eng::log("AssetManager: skeleton %s: no data", name.c_str());
    }
    // The first entry of a name stays, even an empty one.
    _skeletonDataCache.emplace(name, std::move(data));
    ++_completedAsset;
}

void AssetManager::addMipmapSpriteFrame(const std::string& plistPath,
                                        const std::string& imagePath) {
    addSpriteSheet(plistPath, imagePath, true);
}

void AssetManager::addSpriteFrame(const std::string& plistPath, const std::string& imagePath) {
    addSpriteSheet(plistPath, imagePath, false);
}

void AssetManager::addSpriteSheet(const std::string& plistPath, const std::string& imagePath,
                                  bool mipmap) {
    // The texture cache's own entry: skeleton atlases name the same sheet as
    // their page, and one texture lets their regions and the sheet's frames
    // share a draw call. Decoded on the cache's workers with the rest of the
    // pack: the sheets are the largest pictures, and decoding them on the
    // main thread one after the other would hold up the connect sequence.
    eng::TextureCache::getInstance()->addImageAsync(
        imagePath, [this, plistPath, imagePath, mipmap](eng::Texture2D* texture) {
            if (texture) {
                if (mipmap) applyMipmap(texture);
                eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, texture);
            } else {
                eng::log("AssetManager: sprite sheet %s: its image %s could not be loaded",
                         plistPath.c_str(), imagePath.c_str());
            }
            ++_completedAsset;
        });
}
