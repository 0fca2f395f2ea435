#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"

namespace eng {

class Atlas;

// Reads the project's skeleton JSON (see docs/formats/skeleton.md).
class SkeletonJson {
public:
    // `scale` multiplies every length: bone positions and lengths, attachment
    // offsets, sizes and vertices, translation keys. Null, with a log line
    // naming the file and the fault, when the file is missing or malformed,
    // when an attachment's atlas region is missing, when `atlas` is null or
    // when `scale` is not positive.
    static std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& jsonFile,
                                                              Atlas* atlas, float scale = 1.0f);
};

}  // namespace eng
