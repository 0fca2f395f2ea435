#include "engine/render/texture_cache.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/render/texture2d.h"
#include "engine/resources/file_utils.h"

namespace eng {

TextureCache* TextureCache::getInstance() {
    // Never destroyed: completions posted by the worker refer to it until
    // the process ends.
    static TextureCache* instance = new TextureCache();
    return instance;
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::cached(const std::string& fullPath) const {
    auto it = _textures.find(fullPath);
    return it == _textures.end() ? nullptr : it->second;
}

Texture2D* TextureCache::adopt(const std::string& fullPath, Texture2D* texture) {
    if (Texture2D* existing = cached(fullPath)) return existing;
    texture->retain();
    _textures.emplace(fullPath, texture);
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    std::string fullPath = keyFor(path);
    if (fullPath.empty()) {
        log("TextureCache: cannot find %s", path.c_str());
        return nullptr;
    }
    if (Texture2D* texture = cached(fullPath)) return texture;
    Image* image = Image::decodeUnpooled(fullPath);
    if (!image) {
        log("TextureCache: cannot load %s", fullPath.c_str());
        return nullptr;
    }
    Texture2D* texture = adopt(fullPath, Texture2D::createWithImage(image));
    image->release();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Completion completion) {
    std::string fullPath = keyFor(path);
    MainThreadQueue* queue = MainThreadQueue::getInstance();
    if (fullPath.empty()) {
        log("TextureCache: cannot find %s", path.c_str());
        queue->post([completion = std::move(completion)] {
            if (completion) completion(nullptr);
        });
        return;
    }
    if (Texture2D* texture = cached(fullPath)) {
        // Held until the completion, which puts it back should it have been
        // removed in between.
        texture->retain();
        queue->post([this, fullPath, texture, completion = std::move(completion)] {
            Texture2D* current = adopt(fullPath, texture);
            RefHold hold(current);
            texture->release();
            if (completion) completion(current);
        });
        return;
    }
    auto waiting = _waiting.find(fullPath);
    if (waiting != _waiting.end()) {
        waiting->second.push_back(std::move(completion));
        return;
    }
    _waiting[fullPath].push_back(std::move(completion));
    startDecode(fullPath);
}

void TextureCache::postFinish(const std::string& fullPath, Image* decoded) {
    // Owned by the posted call: a queue dropped before it runs (a test's
    // teardown, the end of the process) still frees the picture.
    std::shared_ptr<Image> image(decoded, [this](Image* owned) { discard(owned); });
    MainThreadQueue::getInstance()->post(
        [this, fullPath, image] { finishDecode(fullPath, image.get()); });
}

void TextureCache::startDecode(const std::string& fullPath) {
    if (!_useWorker) {
        postFinish(fullPath, Image::decodeUnpooled(fullPath));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(_jobMutex);
        _jobs.push_back(fullPath);
        _quit = false;
    }
    if (_workers.empty()) {
        stopWorkersAtExit();
        {
            std::lock_guard<std::mutex> lock(_jobMutex);
            _workersRunning = true;
        }
        for (unsigned n = workerCount(); n > 0; --n) {
            _workers.emplace_back(&TextureCache::workerLoop, this);
        }
    }
    _jobReady.notify_one();
}

void TextureCache::discard(Image* image) {
    if (!image) return;
    {
        std::lock_guard<std::mutex> lock(_jobMutex);
        if (_workersRunning) {
            _spent.push_back(image);
            image = nullptr;
        }
    }
    if (image) {
        image->release();
    } else {
        _jobReady.notify_one();
    }
}

void TextureCache::workerLoop() {
    for (;;) {
        std::string fullPath;
        std::vector<Image*> spent;
        {
            std::unique_lock<std::mutex> lock(_jobMutex);
            _jobReady.wait(lock, [this] { return _quit || !_jobs.empty() || !_spent.empty(); });
            spent.swap(_spent);
            if (spent.empty()) {
                if (_jobs.empty()) return;  // quitting, and nothing left to do
                fullPath = std::move(_jobs.front());
                _jobs.pop_front();
            }
        }
        // Only the cache held them since their textures were made.
        for (Image* image : spent) image->release();
        if (!fullPath.empty()) postFinish(fullPath, Image::decodeUnpooled(fullPath));
    }
}

void TextureCache::finishDecode(const std::string& fullPath, Image* image) {
    std::vector<Completion> completions = std::move(_waiting[fullPath]);
    _waiting.erase(fullPath);
    Texture2D* texture = nullptr;
    if (image) {
        // A synchronous load of the same path may have filled the cache meanwhile.
        texture = cached(fullPath);
        if (!texture) texture = adopt(fullPath, Texture2D::createWithImage(image));
    } else {
        log("TextureCache: cannot load %s", fullPath.c_str());
    }
    // A completion may empty the cache; the others still get a live texture.
    RefHold hold(texture);
    for (Completion& completion : completions) {
        if (completion) completion(texture);
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    if (Texture2D* texture = cached(path)) return texture;
    std::string fullPath = keyFor(path);
    return fullPath.empty() ? nullptr : cached(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            _textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    removeTexture(getTextureForKey(path));
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::stopWorkersAtExit() {
    // Exit handlers run before the statics built ahead of their
    // registration are destroyed: the queue the workers post to is made
    // first, so the workers are gone before it is.
    static bool registered = false;
    if (registered) return;
    registered = true;
    MainThreadQueue::getInstance();
    std::atexit([] {
        TextureCache* cache = getInstance();
        {
            std::lock_guard<std::mutex> lock(cache->_jobMutex);
            cache->_jobs.clear();  // nobody is left to show them
        }
        cache->waitForQuit();
    });
}

void TextureCache::waitForQuit() {
    {
        std::lock_guard<std::mutex> lock(_jobMutex);
        _quit = true;
        // Pictures spent from now on are freed where they are; those handed
        // over before are freed by the workers before they stop.
        _workersRunning = false;
    }
    _jobReady.notify_all();
    for (std::thread& worker : _workers) worker.join();
    _workers.clear();
}

unsigned TextureCache::workerCount() {
    // Zero when the system cannot tell; one worker still keeps decoding off
    // the main thread.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace eng
