#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the player's farm holds, as lines that can be compared: the
// currencies, experience and level, every stock line above zero, and each
// placed object with its tile, turn, launch and jobs (animals with their
// pen and feeding), and each obstacle still standing. Times are kept apart
// from the text because the server stores them to the second.
struct FarmState {
    struct Line {
        std::string text;
        std::vector<int64_t> timesMs;
    };
    std::map<std::string, Line> lines;

    // The player's own farm as the managers hold it now.
    static FarmState capture();

    // One "key: client … / server …" text per line that differs (times
    // within a second count as equal); empty when both agree.
    static std::vector<std::string> differences(const FarmState& client, const FarmState& server);
};
