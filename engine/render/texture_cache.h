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

// Textures by full path. Asynchronous requests decode on worker threads, one
// per core, so that a pack of pictures queued at once decodes on every core;
// they complete on the main thread, in a later drain of the main-thread
// queue, in no particular order:
//   - exactly once per request, never inside the requesting call, also when
//     the texture is already cached or the same path is requested twice;
//   - with the texture already in the cache when the completion runs;
//   - with null (and a log line) when the file is missing or cannot be
//     decoded, so a loader counting completions always reaches its total.
// Everything but the decoding, and the freeing of a picture once its texture
// is made, runs on the main thread.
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
    // Lets the workers finish every queued decode, then stops them; their
    // completions are then waiting in the main-thread queue. A later
    // asynchronous request starts the workers again.
    void waitForQuit();
    // How many workers decode at once: one per core the system reports.
    static unsigned workerCount();

private:
    TextureCache() = default;

    std::string keyFor(const std::string& path) const;
    Texture2D* cached(const std::string& fullPath) const;
    // Puts the texture in the cache unless one is there already; returns
    // the cached one.
    Texture2D* adopt(const std::string& fullPath, Texture2D* texture);
    void startDecode(const std::string& fullPath);
    // Once: at the process's end the workers drop their queued decodes and
    // are joined, before the main-thread queue they post to is destroyed.
    static void stopWorkersAtExit();
    // Hands a decoded picture (or null) to the main thread's finishDecode.
    void postFinish(const std::string& fullPath, Image* decoded);
    // Frees a picture whose texture is made on a worker while they run, at
    // once otherwise: a sheet's pixels are 16 MB, and handing their pages
    // back takes the main thread milliseconds just as the pack completes.
    void discard(Image* image);
    // Runs on the main thread; the picture stays owned by the posted call.
    void finishDecode(const std::string& fullPath, Image* image);
    void workerLoop();

    std::unordered_map<std::string, Texture2D*> _textures;  // retained
    // Requests waiting for a decode in flight, by full path, in request order.
    std::unordered_map<std::string, std::vector<Completion>> _waiting;
    bool _useWorker = true;

    std::mutex _jobMutex;
    std::condition_variable _jobReady;
    std::deque<std::string> _jobs;
    std::vector<Image*> _spent;  // pictures for the workers to free
    bool _quit = false;
    bool _workersRunning = false;
    std::vector<std::thread> _workers;
};

}  // namespace eng
