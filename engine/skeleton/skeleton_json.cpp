/*
 * Turns a JSON skeleton description into a SkeletonData. readSkeletonDataFile() checks its
 * arguments, loads and parses the text, then has a Parser fill a Parts with bones, slots, skins
 * and animations, in that order because later sections refer to earlier ones by name. Positions
 * and lengths are multiplied by the scale while reading; angles, scale factors and texture
 * coordinates are not. A problem is logged with its place in the skeleton and ends the read with
 * null, so only a complete Parts is moved into the data.
 */
#include "engine/skeleton/skeleton_json.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/skeleton/animation.h"
#include "engine/skeleton/atlas.h"

namespace eng {

namespace {

using Json = rapidjson::Value;

// What the reader builds before it is handed to the data in one piece.
struct Parts {
    // A bone's position here equals its index, and a parent sits before its children.
    std::vector<BoneData> bones;
    // A slot's position here equals its index, which skins and slot timelines use to refer to it.
    std::vector<SlotData> slots;
    std::vector<std::unique_ptr<Skin>> skins;
    std::vector<std::unique_ptr<Animation>> animations;
};

// Walks the JSON tree and appends what it finds to the caller's Parts. A reading method that
// returns false has already logged the reason, so callers only pass the false up. The source name
// and the atlas are held by reference and must outlive the parser.
class Parser {
public:
    Parser(const std::string& source, const Atlas& atlas, float scale)
        : _source(source), _atlas(atlas), _scale(scale) {}

    // The result is false in every case, so a check can log and leave in one statement: return
    // fail(...).
    bool fail(const std::string& what) {
        log("SkeletonJson: %s: %s", _source.c_str(), what.c_str());
        return false;
    }

    bool read(const Json& root, Parts* parts) {
        _parts = parts;
        if (!root.IsObject()) return fail("the file must hold an object");
        // The order matters: slots name bones, skins name slots and, in weighted meshes, bones,
        // and animations name both. The && chain stops at the first section that fails and leaves
        // the parts half filled, so the caller must discard them.
        return readBones(root) && readSlots(root) && readSkins(root) && readAnimations(root);
    }

private:
    // ---- fields ----

    bool number(const Json& object, const char* key, float fallback, float* out,
                const std::string& where) {
        // A missing key is no error and takes the fallback, but a key that is present must hold a
        // finite number; null or a quoted number is refused.
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            *out = fallback;
            return true;
        }
        if (!it->value.IsNumber() || !std::isfinite(it->value.GetDouble())) {
            return fail(where + ": \"" + key + "\" must be a number");
        }
        *out = static_cast<float>(it->value.GetDouble());
        return true;
    }

    // A missing key gives `fallback`; null gives "".
    bool text(const Json& object, const char* key, const std::string& fallback, std::string* out,
              const std::string& where) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) {
            *out = fallback;
            return true;
        }
        // Null and missing differ when the fallback is not empty. A slot without "blend" gets
        // "normal", while a null "blend" gives "", which matches no blend mode and fails.
        if (it->value.IsNull()) {
            out->clear();
            return true;
        }
        if (!it->value.IsString()) return fail(where + ": \"" + key + "\" must be a text");
        *out = it->value.GetString();
        return true;
    }

    // "rrggbbaa" or "rrggbb" in hexadecimal.
    bool color(const Json& object, const char* key, Color4F* out, const std::string& where) {
        std::string hex;
        // A missing colour is opaque white. A null one arrives as "" and fails the length test
        // below.
        if (!text(object, key, "ffffffff", &hex, where)) return false;
        // Six digits get full alpha: "ff8000" becomes "ff8000ff", which reads as 1, 128/255 (about
        // 0.5), 0 and 1.
        if (hex.size() == 6) hex += "ff";
        // The digits are checked here because strtol is called without an end pointer and would
        // not report bad ones: "zz" would simply read as 0.
        if (hex.size() != 8 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            return fail(where + ": \"" + key + "\" must be a colour \"rrggbbaa\"");
        }
        float channels[4];
        for (int i = 0; i < 4; ++i) {
            channels[i] = static_cast<float>(std::strtol(hex.substr(static_cast<size_t>(i) * 2, 2).c_str(),
                                                         nullptr, 16)) /
                          255.0f;
        }
        *out = Color4F(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }

    // Finds an optional section and tests its kind with the given Json method, such as
    // &Json::IsArray. Null means either missing or of the wrong kind; only the second sets *ok to
    // false. Nothing here sets it to true, so the caller must start it at true.
    const Json* member(const Json& object, const char* key, bool (Json::*isKind)() const,
                       const std::string& where, bool* ok) {
        auto it = object.FindMember(key);
        if (it == object.MemberEnd()) return nullptr;
        if (!(it->value.*isKind)()) {
            *ok = fail(where + ": \"" + key + "\" has the wrong kind");
            return nullptr;
        }
        return &it->value;
    }

    // ---- bones and slots ----

    bool readBones(const Json& root) {
        bool ok = true;
        const Json* bones = member(root, "bones", &Json::IsArray, "skeleton", &ok);
        if (!ok) return false;
        // Bones are the one mandatory section: slots and weighted vertices need a bone to refer
        // to, so a missing or empty list fails.
        if (!bones || bones->Empty()) return fail("\"bones\" must list at least one bone");
        for (const Json& entry : bones->GetArray()) {
            if (!entry.IsObject()) return fail("a bone must be an object");
            BoneData bone;
            // This is the position the bone takes at push_back below. It stays exact because an
            // entry is either added or ends the read, never skipped.
            bone.index = static_cast<int>(_parts->bones.size());
            std::string parent;
            if (!text(entry, "name", "", &bone.name, "bone") || bone.name.empty()) {
                return fail("a bone needs a name");
            }
            std::string where = "bone \"" + bone.name + "\"";
            // Names must be unique, since the rest of the file refers to bones by name and
            // findBone() would only ever reach the first.
            if (findBone(bone.name) >= 0) return fail(where + " is repeated");
            if (!text(entry, "parent", "", &parent, where)) return false;
            if (!parent.empty()) {
                // The search covers only the bones read so far. That forces a parent ahead of its
                // children and also refuses a bone that names itself. A missing, null or empty
                // parent skips this and keeps -1, a root.
                bone.parent = findBone(parent);
                if (bone.parent < 0) return fail(where + ": parent \"" + parent + "\" must come first");
            }
            if (!number(entry, "x", 0, &bone.x, where) || !number(entry, "y", 0, &bone.y, where) ||
                !number(entry, "rotation", 0, &bone.rotation, where) ||
                !number(entry, "scaleX", 1, &bone.scaleX, where) ||
                !number(entry, "scaleY", 1, &bone.scaleY, where) ||
                !number(entry, "length", 0, &bone.length, where)) {
                return false;
            }
            // Only distances are scaled: at scale 0.5 an x of 40 becomes 20, while the rotation
            // and the scale factors stay as written.
            bone.x *= _scale;
            bone.y *= _scale;
            bone.length *= _scale;
            _parts->bones.push_back(bone);
        }
        return true;
    }

    bool readSlots(const Json& root) {
        bool ok = true;
        const Json* slots = member(root, "slots", &Json::IsArray, "skeleton", &ok);
        // Null covers two cases, and ok tells them apart: with no "slots" key it is still true and
        // the skeleton has no slots; with the wrong kind it is false and the read ends.
        if (!slots) return ok;
        for (const Json& entry : slots->GetArray()) {
            if (!entry.IsObject()) return fail("a slot must be an object");
            SlotData slot;
            slot.index = static_cast<int>(_parts->slots.size());
            if (!text(entry, "name", "", &slot.name, "slot") || slot.name.empty()) {
                return fail("a slot needs a name");
            }
            std::string where = "slot \"" + slot.name + "\"";
            if (findSlot(slot.name) >= 0) return fail(where + " is repeated");
            std::string bone;
            std::string blend;
            if (!text(entry, "bone", "", &bone, where)) return false;
            // This makes "bone" mandatory: a missing one gives "", which matches nothing because
            // bones cannot have empty names.
            slot.bone = findBone(bone);
            if (slot.bone < 0) return fail(where + ": unknown bone \"" + bone + "\"");
            // The attachment name is stored without a lookup, as the skins that could hold it are
            // read later.
            if (!color(entry, "color", &slot.color, where) ||
                !text(entry, "attachment", "", &slot.attachmentName, where) ||
                !text(entry, "blend", "normal", &blend, where)) {
                return false;
            }
            if (blend == "normal") {
                slot.blendMode = BlendMode::NORMAL;
            } else if (blend == "additive") {
                slot.blendMode = BlendMode::ADDITIVE;
            } else if (blend == "multiply") {
                slot.blendMode = BlendMode::MULTIPLY;
            } else if (blend == "screen") {
                slot.blendMode = BlendMode::SCREEN;
            } else {
                return fail(where + ": unknown blend mode \"" + blend + "\"");
            }
            _parts->slots.push_back(slot);
        }
        return true;
    }

    // Index of a bone already read, or -1. It searches _parts, so it can be used only after read()
    // has set that pointer, and while bones are being read it sees just those before the current
    // one.
    int findBone(const std::string& name) const {
        for (const BoneData& bone : _parts->bones) {
            if (bone.name == name) return bone.index;
        }
        return -1;
    }

    // Works like findBone(). Skins and slot timelines are read after the slots, so for them the
    // list is complete.
    int findSlot(const std::string& name) const {
        for (const SlotData& slot : _parts->slots) {
            if (slot.name == name) return slot.index;
        }
        return -1;
    }

    // ---- skins and attachments ----

    bool readSkins(const Json& root) {
        // The section nests three levels of names: skin, slot, attachment. {"default": {"body":
        // {"torso": {...}}}} puts an attachment into the skin "default" under the index of the
        // slot "body" and the name "torso".
        bool ok = true;
        const Json* skins = member(root, "skins", &Json::IsObject, "skeleton", &ok);
        if (!skins) return ok;
        for (const auto& skinEntry : skins->GetObject()) {
            std::string skinName = skinEntry.name.GetString();
            if (skinName.empty()) return fail("a skin needs a name");
            if (!skinEntry.value.IsObject()) return fail("skin \"" + skinName + "\" must be an object");
            auto skin = std::make_unique<Skin>(skinName);
            for (const auto& slotEntry : skinEntry.value.GetObject()) {
                std::string slotName = slotEntry.name.GetString();
                int slot = findSlot(slotName);
                if (slot < 0) return fail("skin \"" + skinName + "\": unknown slot \"" + slotName + "\"");
                if (!slotEntry.value.IsObject()) return fail("skin \"" + skinName + "\": slot \"" + slotName + "\" must be an object");
                for (const auto& attachmentEntry : slotEntry.value.GetObject()) {
                    std::string name = attachmentEntry.name.GetString();
                    std::string where = "attachment \"" + name + "\" of skin \"" + skinName + "\"";
                    std::unique_ptr<Attachment> attachment;
                    if (name.empty()) return fail("skin \"" + skinName + "\": an attachment needs a name");
                    if (!readAttachment(attachmentEntry.value, name, where, &attachment)) return false;
                    // The slot index is part of the key, so two slots of one skin can use the same
                    // attachment name for different attachments.
                    skin->addAttachment(slot, name, std::move(attachment));
                }
            }
            _parts->skins.push_back(std::move(skin));
        }
        return true;
    }

    // Builds one attachment according to "type", which defaults to "region". A bounding box needs
    // only its vertices and returns before the atlas lookup; regions and meshes share the reading
    // of path and colour. On failure *out is left untouched.
    bool readAttachment(const Json& entry, const std::string& name, const std::string& where,
                        std::unique_ptr<Attachment>* out) {
        if (!entry.IsObject()) return fail(where + " must be an object");
        std::string type;
        if (!text(entry, "type", "region", &type, where)) return false;
        if (type == "boundingbox") {
            std::vector<Vec2> vertices;
            if (!flatVertices(entry, where, &vertices)) return false;
            *out = std::make_unique<BoundingBoxAttachment>(name, std::move(vertices));
            return true;
        }
        std::string path;
        // The attachment's own name is the fallback, so "path" is needed only where the atlas
        // region is called something else.
        if (!text(entry, "path", name, &path, where)) return false;
        const AtlasRegion* region = _atlas.findRegion(path);
        if (!region) return fail(where + ": region \"" + path + "\" is not in the atlas");
        Color4F tint;
        if (!color(entry, "color", &tint, where)) return false;
        if (type == "region") {
            RegionAttachment::Placement p;
            if (!number(entry, "x", 0, &p.x, where) || !number(entry, "y", 0, &p.y, where) ||
                !number(entry, "rotation", 0, &p.rotation, where) ||
                !number(entry, "scaleX", 1, &p.scaleX, where) ||
                !number(entry, "scaleY", 1, &p.scaleY, where) ||
                !number(entry, "width", static_cast<float>(region->width), &p.width, where) ||
                !number(entry, "height", static_cast<float>(region->height), &p.height, where)) {
                return false;
            }
            // The size is scaled whether it came from the file or from the region: a region 64
            // wide without a "width" gives 32 at scale 0.5.
            p.x *= _scale;
            p.y *= _scale;
            p.width *= _scale;
            p.height *= _scale;
            *out = std::make_unique<RegionAttachment>(name, region, p, tint);
            return true;
        }
        // Regions and bounding boxes have returned by now. Past this check only the two mesh types
        // remain, so the code below can take "not mesh" to mean weighted.
        if (type != "mesh" && type != "weightedmesh") {
            return fail(where + ": unknown type \"" + type + "\"");
        }
        std::vector<Vec2> vertices;
        std::vector<VertexAttachment::WeightedVertex> weighted;
        // Fills one of the two lists. The other stays empty, yet both are handed to
        // MeshAttachment.
        if (type == "mesh" ? !flatVertices(entry, where, &vertices)
                           : !weightedVertices(entry, where, &weighted)) {
            return false;
        }
        // The vertex count comes from the list that was filled; texture coordinates and triangle
        // indices are checked against it.
        size_t count = type == "mesh" ? vertices.size() : weighted.size();
        std::vector<Vec2> uvs;
        std::vector<unsigned short> triangles;
        if (!readUVs(entry, count, where, &uvs) || !readTriangles(entry, count, where, &triangles)) {
            return false;
        }
        *out = std::make_unique<MeshAttachment>(name, region, std::move(vertices), std::move(weighted),
                                                std::move(uvs), std::move(triangles), tint);
        return true;
    }

    // [x0, y0, x1, y1, ...] relative to the slot's bone; at least a triangle.
    bool flatVertices(const Json& entry, const std::string& where, std::vector<Vec2>* out) {
        // The size counts numbers, not points, so six numbers are three points. The even count is
        // what makes reading values[i + 1] valid in the loop below.
        auto it = entry.FindMember("vertices");
        if (it == entry.MemberEnd() || !it->value.IsArray() || it->value.Size() < 6 ||
            it->value.Size() % 2 != 0) {
            return fail(where + ": \"vertices\" must hold x, y pairs of at least three points");
        }
        const auto& values = it->value.GetArray();
        for (rapidjson::SizeType i = 0; i < values.Size(); i += 2) {
            if (!values[i].IsNumber() || !values[i + 1].IsNumber()) {
                return fail(where + ": \"vertices\" must hold numbers");
            }
            // At scale 2, [10, 0, 20, 0, 10, 30] becomes (20, 0), (40, 0), (20, 60).
            out->emplace_back(static_cast<float>(values[i].GetDouble()) * _scale,
                              static_cast<float>(values[i + 1].GetDouble()) * _scale);
        }
        return true;
    }

    // [[{"bone", "x", "y", "weight"}, ...], ...]: one list of influences per vertex.
    bool weightedVertices(const Json& entry, const std::string& where,
                          std::vector<VertexAttachment::WeightedVertex>* out) {
        auto it = entry.FindMember("vertices");
        // Here the size counts vertices, since each entry is itself a list of influences; hence 3
        // where the flat form needs 6.
        if (it == entry.MemberEnd() || !it->value.IsArray() || it->value.Size() < 3) {
            return fail(where + ": \"vertices\" must list at least three weighted vertices");
        }
        for (const Json& vertexEntry : it->value.GetArray()) {
            // A vertex without influences would have no bone to place it, so an empty list is
            // refused.
            if (!vertexEntry.IsArray() || vertexEntry.Empty()) {
                return fail(where + ": a weighted vertex must list its bones");
            }
            VertexAttachment::WeightedVertex vertex;
            for (const Json& influenceEntry : vertexEntry.GetArray()) {
                if (!influenceEntry.IsObject()) return fail(where + ": a bone influence must be an object");
                VertexAttachment::Influence influence;
                std::string bone;
                // The weight defaults to 1, so a vertex tied to a single bone can leave it out.
                if (!text(influenceEntry, "bone", "", &bone, where) ||
                    !number(influenceEntry, "x", 0, &influence.x, where) ||
                    !number(influenceEntry, "y", 0, &influence.y, where) ||
                    !number(influenceEntry, "weight", 1, &influence.weight, where)) {
                    return false;
                }
                influence.bone = findBone(bone);
                if (influence.bone < 0) return fail(where + ": unknown bone \"" + bone + "\"");
                // Each influence has its own x and y, so the scale is applied to each one and not
                // once per vertex.
                influence.x *= _scale;
                influence.y *= _scale;
                vertex.push_back(influence);
            }
            out->push_back(std::move(vertex));
        }
        return true;
    }

    bool readUVs(const Json& entry, size_t count, const std::string& where, std::vector<Vec2>* out) {
        auto it = entry.FindMember("uvs");
        // The length must match exactly, keeping the pairs in step with the vertices: four
        // vertices need eight numbers. The values are stored without the scale, as they are no
        // skeleton distances.
        if (it == entry.MemberEnd() || !it->value.IsArray() || it->value.Size() != count * 2) {
            return fail(where + ": \"uvs\" must hold one u, v pair per vertex");
        }
        const auto& values = it->value.GetArray();
        for (rapidjson::SizeType i = 0; i < values.Size(); i += 2) {
            if (!values[i].IsNumber() || !values[i + 1].IsNumber()) {
                return fail(where + ": \"uvs\" must hold numbers");
            }
            out->emplace_back(static_cast<float>(values[i].GetDouble()),
                              static_cast<float>(values[i + 1].GetDouble()));
        }
        return true;
    }

    bool readTriangles(const Json& entry, size_t count, const std::string& where,
                       std::vector<unsigned short>* out) {
        auto it = entry.FindMember("triangles");
        if (it == entry.MemberEnd() || !it->value.IsArray() || it->value.Empty() ||
            it->value.Size() % 3 != 0) {
            return fail(where + ": \"triangles\" must hold vertex indices in threes");
        }
        for (const Json& index : it->value.GetArray()) {
            // IsUint refuses negative numbers and fractions, and the second test keeps the index
            // inside the vertex list: with four vertices, 0 to 3 are accepted.
            if (!index.IsUint() || index.GetUint() >= count) {
                return fail(where + ": a triangle names a vertex that does not exist");
            }
            out->push_back(static_cast<unsigned short>(index.GetUint()));
        }
        return true;
    }

    // ---- animations ----

    bool readAnimations(const Json& root) {
        bool ok = true;
        const Json* animations = member(root, "animations", &Json::IsObject, "skeleton", &ok);
        if (!animations) return ok;
        for (const auto& entry : animations->GetObject()) {
            std::string name = entry.name.GetString();
            std::string where = "animation \"" + name + "\"";
            if (!entry.value.IsObject()) return fail(where + " must be an object");
            std::vector<std::unique_ptr<Timeline>> timelines;
            // Bone and slot timelines go into one list, the bone ones first.
            if (!readBoneTimelines(entry.value, where, &timelines) ||
                !readSlotTimelines(entry.value, where, &timelines)) {
                return false;
            }
            // The latest key of the timelines is the default duration: last keys at 0.5 and 1.2
            // give 1.2, and no timelines give 0. A "duration" in the file replaces it, whether
            // longer or shorter.
            float lastKey = 0.0f;
            for (const auto& timeline : timelines) lastKey = std::max(lastKey, timeline->lastKeyTime());
            float duration = 0.0f;
            if (!number(entry.value, "duration", lastKey, &duration, where)) return false;
            if (duration < 0.0f) return fail(where + ": \"duration\" must not be negative");
            _parts->animations.push_back(
                std::make_unique<Animation>(name, duration, std::move(timelines)));
        }
        return true;
    }

    // Calls `key(entry, time, stepped)` for each key in time order.
    template <class KeyReader>
    bool readKeys(const Json& keys, const std::string& where, KeyReader key) {
        if (!keys.IsArray()) return fail(where + " must be an array of keys");
        // Starting at 0 makes a negative first time fail. Equal times pass, so 0, 0.5, 0.5 is
        // accepted while 0.5, 0.4 is not.
        float previous = 0.0f;
        for (const Json& entry : keys.GetArray()) {
            if (!entry.IsObject()) return fail(where + ": a key must be an object");
            float time = 0.0f;
            std::string curve;
            // A missing time counts as 0, which works only until a later time has been read; after
            // a key at 0.5 it fails as going back.
            if (!number(entry, "time", 0, &time, where) || !text(entry, "curve", "linear", &curve, where)) {
                return false;
            }
            if (time < previous) return fail(where + ": key times must not go back");
            if (curve != "linear" && curve != "stepped") {
                return fail(where + ": \"curve\" must be \"linear\" or \"stepped\"");
            }
            previous = time;
            // The callback reads the fields particular to the timeline and stores the key. It runs
            // after the time and curve checks, so it receives times in order, and its false ends
            // the read.
            if (!key(entry, time, curve == "stepped")) return false;
        }
        return true;
    }

    bool readBoneTimelines(const Json& animation, const std::string& where,
                           std::vector<std::unique_ptr<Timeline>>* out) {
        bool ok = true;
        const Json* bones = member(animation, "bones", &Json::IsObject, where, &ok);
        if (!bones) return ok;
        for (const auto& boneEntry : bones->GetObject()) {
            std::string boneName = boneEntry.name.GetString();
            int bone = findBone(boneName);
            std::string at = where + ", bone \"" + boneName + "\"";
            if (bone < 0) return fail(where + ": unknown bone \"" + boneName + "\"");
            if (!boneEntry.value.IsObject()) return fail(at + " must be an object");
            for (const auto& timeline : boneEntry.value.GetObject()) {
                std::string kind = timeline.name.GetString();
                std::string keysAt = at + ", " + kind;
                if (kind == "translate" || kind == "scale") {
                    // Both kinds hold x and y and differ only in the value of a missing axis and
                    // in scaling. At scale 0.5 a translate key {"x": 10} gives (5, 0), while a
                    // scale key {"x": 2} gives (2, 1).
                    bool translate = kind == "translate";
                    float fallback = translate ? 0.0f : 1.0f;
                    float factor = translate ? _scale : 1.0f;
                    KeyFrames<Vec2> keys;
                    // Capturing by reference is fine here, because readKeys() calls the lambda
                    // only before it returns.
                    if (!readKeys(timeline.value, keysAt, [&](const Json& key, float time, bool stepped) {
                            Vec2 value;
                            if (!number(key, "x", fallback, &value.x, keysAt) ||
                                !number(key, "y", fallback, &value.y, keysAt)) {
                                return false;
                            }
                            keys.add(time, value * factor, stepped);
                            return true;
                        })) {
                        return false;
                    }
                    // An empty key array is valid but adds no timeline, so the timeline classes
                    // built below receive at least one key.
                    if (keys.empty()) continue;
                    if (translate) {
                        out->push_back(std::make_unique<TranslateTimeline>(bone, std::move(keys)));
                    } else {
                        out->push_back(std::make_unique<ScaleTimeline>(bone, std::move(keys)));
                    }
                } else if (kind == "rotate") {
                    KeyFrames<float> keys;
                    if (!readKeys(timeline.value, keysAt, [&](const Json& key, float time, bool stepped) {
                            float angle = 0.0f;
                            // A missing angle is 0, and the skeleton scale does not apply to it.
                            if (!number(key, "angle", 0, &angle, keysAt)) return false;
                            keys.add(time, angle, stepped);
                            return true;
                        })) {
                        return false;
                    }
                    if (!keys.empty()) out->push_back(std::make_unique<RotateTimeline>(bone, std::move(keys)));
                } else {
                    // An unknown kind fails instead of being skipped, so a misspelt timeline does
                    // not vanish unnoticed.
                    return fail(at + ": unknown timeline \"" + kind + "\"");
                }
            }
        }
        return true;
    }

    bool readSlotTimelines(const Json& animation, const std::string& where,
                           std::vector<std::unique_ptr<Timeline>>* out) {
        bool ok = true;
        const Json* slots = member(animation, "slots", &Json::IsObject, where, &ok);
        if (!slots) return ok;
        for (const auto& slotEntry : slots->GetObject()) {
            std::string slotName = slotEntry.name.GetString();
            int slot = findSlot(slotName);
            std::string at = where + ", slot \"" + slotName + "\"";
            if (slot < 0) return fail(where + ": unknown slot \"" + slotName + "\"");
            if (!slotEntry.value.IsObject()) return fail(at + " must be an object");
            for (const auto& timeline : slotEntry.value.GetObject()) {
                std::string kind = timeline.name.GetString();
                std::string keysAt = at + ", " + kind;
                if (kind == "attachment") {
                    // The timeline exists before its keys are read because the names are added to
                    // it directly, not through a KeyFrames. The lambda ignores the stepped flag,
                    // so "curve" is still checked but has no effect here.
                    auto keys = std::make_unique<AttachmentTimeline>(slot);
                    if (!readKeys(timeline.value, keysAt, [&](const Json& key, float time, bool) {
                            std::string name;
                            // A missing or null name is stored as "", the value that stands for no
                            // attachment in the slot data.
                            if (!text(key, "name", "", &name, keysAt)) return false;
                            keys->add(time, name);
                            return true;
                        })) {
                        return false;
                    }
                    out->push_back(std::move(keys));
                } else if (kind == "color") {
                    KeyFrames<Color4F> keys;
                    if (!readKeys(timeline.value, keysAt, [&](const Json& key, float time, bool stepped) {
                            Color4F value;
                            // A key without "color" is opaque white, not the slot's setup colour.
                            if (!color(key, "color", &value, keysAt)) return false;
                            keys.add(time, value, stepped);
                            return true;
                        })) {
                        return false;
                    }
                    if (!keys.empty()) out->push_back(std::make_unique<ColorTimeline>(slot, std::move(keys)));
                } else {
                    return fail(at + ": unknown timeline \"" + kind + "\"");
                }
            }
        }
        return true;
    }

    const std::string& _source;
    const Atlas& _atlas;
    // Positive and finite, as checked by readSkeletonDataFile().
    float _scale;
    // Owned by the caller of read() and null until then.
    Parts* _parts = nullptr;
};

}  // namespace

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& jsonFile,
                                                                 Atlas* atlas, float scale) {
    // The parser takes the atlas by reference and looks up regions in it, so null must be turned
    // away first.
    if (!atlas) {
        log("SkeletonJson: %s: no atlas", jsonFile.c_str());
        return nullptr;
    }
    // Written as a negated comparison so that NaN, for which each comparison is false, is refused
    // too; isfinite then catches infinity.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        log("SkeletonJson: %s: the scale must be positive", jsonFile.c_str());
        return nullptr;
    }
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(jsonFile);
    if (fullPath.empty()) {
        log("SkeletonJson: %s: file not found", jsonFile.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(fullPath);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError()) {
        log("SkeletonJson: %s: not valid JSON (%s at offset %zu)", jsonFile.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    // Names are copied into strings while reading, so the parts hold nothing that points into the
    // document.
    Parts parts;
    Parser parser(jsonFile, *atlas, scale);
    // On failure the parts are destroyed with whatever was read. No SkeletonData exists yet, so
    // the atlas has not been retained either.
    if (!parser.read(document, &parts)) return nullptr;

    // From here on the data retains the atlas that the attachments' region pointers lead into.
    auto data = std::make_unique<SkeletonData>(atlas);
    data->_bones = std::move(parts.bones);
    data->_slots = std::move(parts.slots);
    data->_skins = std::move(parts.skins);
    data->_animations = std::move(parts.animations);
    // Must follow the move of the skins, since findSkin() searches the data's own list. It stays
    // null when no skin has exactly this name.
    data->_defaultSkin = data->findSkin("default");
    return data;
}

}  // namespace eng
