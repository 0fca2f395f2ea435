/*
 * Points the engine's writable files at a fresh temporary folder for one benchmark run, then
 * deletes it.
 */
#include "bench/game/bench_scratch.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/app/floor_wiring.h"

namespace benchfarm {

Scratch::Scratch() {
    wireFloors();
    eng::setLogSink([](const std::string&) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "farm-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's; on failure _dir stays empty, so the destructor
    // deletes nothing.
    if (!mkdtemp(pattern.data())) return;
    _dir = pattern + "/";
    eng::FileUtils::getInstance()->setWritablePath(_dir);
    eng::UserDefault::getInstance()->reload();
}

Scratch::~Scratch() {
    if (_dir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

}  // namespace benchfarm
