#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The floor of the game's start-up: the work no launch can do without, done
// alone. Every picture of the asset pack read and decoded on as many threads
// as the texture cache decodes on, then the start-up bundle parsed.
namespace benchfarm {

// Every picture the asset loader decodes: its textures, its sprite sheets'
// images and its skeletons' pages, as full paths, each once.
std::vector<std::string> packPictures();

struct FloorWork {
    size_t decoded = 0;
    size_t pictures = 0;
    // The bundle parsed into a JSON object.
    bool parsed = false;
};

// Reads and decodes the pictures on `threads` threads, each taking the next
// one left, and frees each once decoded; then parses the bundle in place in
// a copy, as the game parses the answer it was sent.
FloorWork decodePicturesAndParse(const std::vector<std::string>& pictures, unsigned threads,
                                 const std::string& bundle);

}  // namespace benchfarm
