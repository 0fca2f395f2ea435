#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/timeline.h"

namespace eng {

class Skeleton;

// A named set of timelines with a duration in seconds.
class Animation {
public:
    Animation(std::string name, float duration, std::vector<std::unique_ptr<Timeline>> timelines)
        : _name(std::move(name)), _duration(duration), _timelines(std::move(timelines)) {}

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }

    // The animation's own time for a track time: clamped to the duration
    // once, or wrapped when looping (the end of a cycle shows the last pose).
    float timeAt(float trackTime, bool loop) const;
    void apply(Skeleton& skeleton, float trackTime, bool loop, float alpha,
               bool attachments) const;

private:
    std::string _name;
    float _duration;
    std::vector<std::unique_ptr<Timeline>> _timelines;
};

}  // namespace eng
