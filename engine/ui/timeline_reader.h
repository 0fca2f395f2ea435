#pragma once

#include <string>

#include <rapidjson/fwd.h>

namespace eng::ui {

class TimelineAction;

// The "timeline" object of a layout file as an action (format in
// docs/formats/layout.md). Null, logged, when it is not an object or its
// frame rate or length is unusable; a bad animation, track or keyframe is
// logged and left out.
TimelineAction* readTimeline(const rapidjson::Value& timeline, const std::string& file);

}  // namespace eng::ui
