#pragma once

#include <map>
#include <memory>
#include <string>

namespace eng {
class SkeletonData;
class Texture2D;
}  // namespace eng

// Loads, once per process, the assets the farm needs before it is shown
// (game/world/asset_list.h), counts the finished ones for the loading
// screen and keeps the skeleton data by name.
//
// Every queued asset reports exactly once, also when its file is missing or
// cannot be decoded: it then finishes with nothing and a log line, so the
// loading screen never waits for ever. The skeleton cache may therefore hold
// null entries; getSkeletonData() is the checked way to read it.
class AssetManager {
public:
    using SkeletonDataCache = std::map<std::string, std::unique_ptr<eng::SkeletonData>>;

    // The first call constructs the loader, which starts loading at once.
    static AssetManager* getInstance();
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Name -> skeleton data; a name whose files failed maps to null. The
    // first entry of a name stays.
    const SkeletonDataCache& getSkeletonDataCache() const { return _skeletonDataCache; }
    // Null when the name is missing or its files failed.
    eng::SkeletonData* getSkeletonData(const std::string& name) const;

    int getTotalNumOfAsset() const { return _totalNumOfAsset; }
    int getCompletedAsset() const { return _completedAsset; }

    // Completions of the asynchronous loads (main thread). A null texture
    // is a file that could not be loaded.
    void textureDidFinishLoading(eng::Texture2D* texture, bool mipmap);
    void textureDidFinishLoadingCreateSpine(eng::Texture2D* texture, const std::string& atlasPath,
                                            const std::string& jsonPath, const std::string& name,
                                            bool mipmap);
    // Loads one sprite sheet on the texture cache's workers, with mipmaps or
    // without; its frames join the sprite-frame cache, and it is counted,
    // when the picture is in.
    void addMipmapSpriteFrame(const std::string& plistPath, const std::string& imagePath);
    void addSpriteFrame(const std::string& plistPath, const std::string& imagePath);

    static constexpr int kTotalAssets = 61;

protected:
    // Starts loading; tests construct their own loaders through a subclass.
    AssetManager();

private:
    void addSpriteSheet(const std::string& plistPath, const std::string& imagePath, bool mipmap);
    void loadGameSceneResource();
    void loadTexture();
    void loadSpriteFrame();
    void loadBGM();
    void loadSound();
    void loadSpineAnimation();

    SkeletonDataCache _skeletonDataCache;
    int _totalNumOfAsset = kTotalAssets;
    int _completedAsset = 0;
};
