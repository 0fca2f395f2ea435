/*
 * Does the start-up work in two separate steps: one builds a sorted list of picture paths, the
 * other decodes that list and parses the bundle. The workers share a single atomic index and are
 * all joined before the parse, which runs alone on the calling thread.
 */
#include "bench/game/startup_floor.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/render/image.h"
#include "engine/resources/file_utils.h"
#include "game/world/asset_list.h"

namespace benchfarm {

std::vector<std::string> packPictures() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const asset_list::Texture& entry : asset_list::textures()) paths.push_back(entry.path);
    for (const asset_list::SpriteSheet& sheet : asset_list::spriteSheets()) {
        paths.push_back(sheet.image);
    }
    for (const asset_list::Skeleton& entry : asset_list::skeletons()) {
        paths.push_back(entry.texture);
    }
    // Resolved before sorting, so that different names for one file become equal and are dropped
    // as duplicates.
    for (std::string& path : paths) path = files->fullPathForFilename(path);
    // Skeletons share their pages (the packed sheets): each picture once.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

FloorWork decodePicturesAndParse(const std::vector<std::string>& pictures, unsigned threads,
                                 const std::string& bundle) {
    std::atomic<size_t> next{0};
    std::atomic<size_t> decoded{0};
    auto decodeNext = [&] {
        // The atomic increment gives each index to one worker only. A picture that fails to decode
        // is not counted, so decoded falls below pictures.
        for (size_t n = next++; n < pictures.size(); n = next++) {
            if (eng::Image* image = eng::Image::decodeUnpooled(pictures[n])) {
                ++decoded;
                image->release();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned n = threads; n > 0; --n) workers.emplace_back(decodeNext);
    for (std::thread& worker : workers) worker.join();
    // Parsing in place overwrites its input, and the document's strings point into it.
    std::string copy(bundle);
    rapidjson::Document document;
    document.ParseInsitu(&copy[0]);
    FloorWork work;
    work.decoded = decoded;
    work.pictures = pictures.size();
    work.parsed = !document.HasParseError() && document.IsObject();
    return work;
}

}  // namespace benchfarm
