#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace eng {

class Image;
class Texture2D;

// Textures by full path. Asynchronous requests decode on one worker thread
// and complete on the main thread, in a later drain of the main-thread queue:
//   - exactly once per request, never inside the requesting call, also when
//     the texture is already cached or the same path is requested twice;
//   - with the texture already in the cache when the completion runs;
//   - with null (and a log line) when the file is missing or cannot be
//     decoded, so a loader counting completions always reaches its total.
// Everything but the decoding runs on the main thread.
class TextureCache {
public:
    using Completion = std::function<void(Texture2D* texture)>;

    static TextureCache* getInstance();

    // Synchronous; null (logged) when the file is missing or undecodable.
    Texture2D* addImage(const std::string& path);
    void addImageAsync(const std::string& path, Completion completion);

    // By resource name or full path; null when not cached.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

    // Off: asynchronous requests decode inside the call (deterministic
    // headless runs); they still complete in a later queue drain.
    void setWorkerThreadEnabled(bool enabled) { _useWorker = enabled; }
    // Lets the worker finish every queued decode, then stops it; their
    // completions are then waiting in the main-thread queue. A later
    // asynchronous request starts the worker again.
    void waitForQuit();

private:
    TextureCache() = default;

    static Image* decodeImage(const std::string& fullPath);
    std::string keyFor(const std::string& path) const;
    Texture2D* cached(const std::string& fullPath) const;
    // Puts the texture in the cache unless one is there already; returns
    // the cached one.
    Texture2D* adopt(const std::string& fullPath, Texture2D* texture);
    void startDecode(const std::string& fullPath);
    void finishDecode(const std::string& fullPath, Image* image);
    void workerLoop();

    std::unordered_map<std::string, Texture2D*> _textures;  // retained
    // Requests waiting for a decode in flight, by full path, in request order.
    std::unordered_map<std::string, std::vector<Completion>> _waiting;
    bool _useWorker = true;

    std::mutex _jobMutex;
    std::condition_variable _jobReady;
    std::deque<std::string> _jobs;
    bool _quit = false;
    std::thread _worker;
};

}  // namespace eng
