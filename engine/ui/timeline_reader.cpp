/*
 * Turns a parsed JSON timeline into a TimelineAction and checks each value's type before reading
 * it. Frame rate and length come first, since without usable ones there is no action and the
 * length bounds the animations. Lists are then read entry by entry, and a faulty entry costs only
 * itself: a keyframe drops out of its track, and a track is dropped once it has no keyframes left.
 * Messages go through one parser object that knows the file name.
 */
#include "engine/ui/timeline_reader.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/ui/timeline_action.h"

namespace eng::ui {

namespace {

using Json = rapidjson::Value;
using Property = TimelineTrack::Property;

// The property names as layout files spell them; the match is exact, including case.
const std::pair<const char*, Property> kProperties[] = {
    {"position", Property::POSITION}, {"scale", Property::SCALE}, {"rotation", Property::ROTATION},
    {"opacity", Property::OPACITY},   {"color", Property::COLOR}, {"visible", Property::VISIBLE},
};

// Null for a missing key, so callers can tell it from a wrong type. The value must already be
// known to be an object, because FindMember() asserts on anything else.
const Json* member(const Json& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

bool isFiniteNumber(const Json& value) {
    return value.IsNumber() && std::isfinite(value.GetDouble());
}

// Fills the keyframe's values from the JSON value the property takes.
bool readValue(Property property, const Json& value, TimelineTrack::Keyframe* key) {
    // The array must have exactly the count asked for: [10, 20] is a position, [10, 20, 30] is
    // not. A bad number midway leaves earlier values written, which does no harm as the caller
    // discards the keyframe.
    auto numbers = [&](rapidjson::SizeType count) {
        if (!value.IsArray() || value.Size() != count) return false;
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            if (!isFiniteNumber(value[i])) return false;
            key->values[i] = static_cast<float>(value[i].GetDouble());
        }
        return true;
    };
    switch (property) {
        case Property::POSITION:
            return numbers(2);
        case Property::SCALE:
            // One number scales both axes alike: 1.5 is stored as 1.5, 1.5. Otherwise an array of
            // two is expected.
            if (isFiniteNumber(value)) {
                key->values[0] = key->values[1] = static_cast<float>(value.GetDouble());
                return true;
            }
            return numbers(2);
        case Property::ROTATION:
        case Property::OPACITY:
            // Opacity isn't limited to a range here; the action rounds and clamps it when it is
            // applied.
            if (!isFiniteNumber(value)) return false;
            key->values[0] = static_cast<float>(value.GetDouble());
            return true;
        case Property::COLOR:
            return numbers(3);
        case Property::VISIBLE:
            if (!value.IsBool()) return false;
            // Stored as a number because keyframes hold only floats; the action takes anything but
            // 0 as visible.
            key->values[0] = value.GetBool() ? 1.0f : 0.0f;
            return true;
    }
    return false;
}

// Holds nothing but a reference to the file name for its messages, so that string must outlive it.
// Within readTimeline() it does.
class TimelineParser {
public:
    explicit TimelineParser(const std::string& file) : _file(file) {}

    void complain(const std::string& what) const {
        log("LayoutLoader: %s: timeline: %s", _file.c_str(), what.c_str());
    }

    // A missing list is fine and gives no animations; one of the wrong type is logged and treated
    // as empty, so the tracks are still usable.
    std::vector<TimelineAnimation> readAnimations(const Json& timeline, int length) const {
        std::vector<TimelineAnimation> animations;
        const Json* list = member(timeline, "animations");
        if (!list) return animations;
        if (!list->IsArray()) {
            complain("\"animations\" must be an array");
            return animations;
        }
        for (const Json& entry : list->GetArray()) {
            const Json* name = entry.IsObject() ? member(entry, "name") : nullptr;
            const Json* from = entry.IsObject() ? member(entry, "from") : nullptr;
            const Json* to = entry.IsObject() ? member(entry, "to") : nullptr;
            // The order of the tests matters: each pointer is checked, then its type, and only
            // then is GetInt() called, which asserts on a value that isn't an int. With length 60,
            // frames 0 to 60 and the single frame 60 to 60 pass, while 30 to 61 is left out.
            if (!name || !name->IsString() || !from || !from->IsInt() || !to || !to->IsInt() ||
                from->GetInt() < 0 || from->GetInt() > to->GetInt() || to->GetInt() > length) {
                complain("an animation needs a \"name\" and frames 0 <= \"from\" <= \"to\" <= " +
                         std::to_string(length) + "; left out");
                continue;
            }
            animations.push_back({name->GetString(), from->GetInt(), to->GetInt()});
        }
        return animations;
    }

    std::vector<TimelineTrack> readTracks(const Json& timeline) const {
        std::vector<TimelineTrack> tracks;
        const Json* list = member(timeline, "tracks");
        if (!list) return tracks;
        if (!list->IsArray()) {
            complain("\"tracks\" must be an array");
            return tracks;
        }
        for (const Json& entry : list->GetArray()) {
            // A new track for each entry, so nothing from a rejected one carries over.
            TimelineTrack track;
            if (readTrack(entry, &track)) tracks.push_back(std::move(track));
        }
        return tracks;
    }

private:
    // Returns false after logging the reason. The target is read first so that the later messages
    // can name the track.
    bool readTrack(const Json& entry, TimelineTrack* track) const {
        if (!entry.IsObject()) {
            complain("a track must be an object; left out");
            return false;
        }
        const Json* target = member(entry, "target");
        if (target && !target->IsString()) {
            complain("a track's \"target\" must be a text; track left out");
            return false;
        }
        // Without a "target" the path stays empty, which means the node the timeline itself runs
        // on.
        if (target) track->target = target->GetString();
        const Json* property = member(entry, "property");
        // The lambda also tests the property itself, so a missing one, one that isn't a text and
        // an unknown name all end as "not found" and share one message.
        auto known = std::find_if(std::begin(kProperties), std::end(kProperties), [&](auto& p) {
            return property && property->IsString() &&
                   p.first == std::string(property->GetString());
        });
        if (known == std::end(kProperties)) {
            complain("track \"" + track->target + "\" has no known \"property\"; left out");
            return false;
        }
        // Has to be set before the keyframes are read, because readValue() decides by it which
        // form a value must have.
        track->property = known->second;
        const Json* keys = member(entry, "keys");
        if (!keys || !keys->IsArray()) {
            complain("track \"" + track->target + "\" needs an array \"keys\"; left out");
            return false;
        }
        for (const Json& key : keys->GetArray()) {
            TimelineTrack::Keyframe keyframe;
            // An entry that isn't an object gives three nulls and so fails the test below like any
            // other bad keyframe.
            const Json* frame = key.IsObject() ? member(key, "frame") : nullptr;
            const Json* value = key.IsObject() ? member(key, "value") : nullptr;
            const Json* tween = key.IsObject() ? member(key, "tween") : nullptr;
            // A keyframe isn't held against the timeline's length. One at frame 90 in a timeline
            // of 60 frames is kept, and the values still tween towards it up to frame 60.
            if (!frame || !frame->IsInt() || frame->GetInt() < 0 || !value ||
                !readValue(track->property, *value, &keyframe) || (tween && !tween->IsBool())) {
                complain("track \"" + track->target + "\" has a bad keyframe; it is left out");
                continue;
            }
            // Keyframes may come in any order in the file; the action sorts them when it is
            // created.
            keyframe.frame = frame->GetInt();
            // Left alone when absent, so the keyframe tweens by default.
            if (tween) keyframe.tween = tween->GetBool();
            track->keyframes.push_back(keyframe);
        }
        // Covers both an empty "keys" array and one whose keyframes were all left out. A track
        // that gets past this has at least one.
        if (track->keyframes.empty()) {
            complain("track \"" + track->target + "\" has no keyframes; left out");
            return false;
        }
        return true;
    }

    const std::string& _file;
};

}  // namespace

// Null is returned only for faults in the timeline as a whole; what the two list readers leave out
// doesn't stop the action from being created.
TimelineAction* readTimeline(const Json& timeline, const std::string& file) {
    TimelineParser parser(file);
    if (!timeline.IsObject()) {
        parser.complain("must be an object");
        return nullptr;
    }
    float frameRate = TimelineAction::DEFAULT_FRAME_RATE;
    // Optional, unlike "length": without it the default rate is used. When it is present but
    // unusable the whole timeline is refused rather than played at a guessed speed.
    if (const Json* fps = member(timeline, "fps")) {
        if (!isFiniteNumber(*fps) || !(fps->GetDouble() > 0)) {
            parser.complain("\"fps\" must be a positive number");
            return nullptr;
        }
        frameRate = static_cast<float>(fps->GetDouble());
    }
    const Json* length = member(timeline, "length");
    // IsInt() refuses a number written with a fraction, even 30.0. A length of 0 is allowed and
    // gives a timeline with the single frame 0.
    if (!length || !length->IsInt() || length->GetInt() < 0) {
        parser.complain("\"length\" must be a whole number of frames, 0 or more");
        return nullptr;
    }
    int duration = length->GetInt();
    // C++ doesn't fix which argument is evaluated first, so messages about tracks may be logged
    // before those about animations. Neither reader depends on the other.
    return TimelineAction::create(frameRate, duration, parser.readAnimations(timeline, duration),
                                  parser.readTracks(timeline));
}

}  // namespace eng::ui
