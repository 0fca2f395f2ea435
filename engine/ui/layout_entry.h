#pragma once

#include <optional>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/core/color.h"
#include "engine/core/size.h"
#include "engine/core/vec2.h"
#include "engine/ui/widget_picture.h"

namespace eng::ui {

// One node entry of a layout file (docs/formats/layout.md), as readers see
// it. The typed reads return true with the value when the key is present
// with the right type; a key of the wrong type is logged, naming the file
// and the entry, and read as absent, so one bad property never costs the
// rest of the layout.
class LayoutEntry {
public:
    LayoutEntry(const rapidjson::Value& json, const std::string& file);

    const std::string& getFile() const { return *_file; }
    // "Node" when the entry gives none.
    std::string getKind() const;
    // The custom class, "" when none.
    std::string getClassName() const;
    std::string getName() const;

    bool has(const char* key) const;
    bool readBool(const char* key, bool* out) const;
    bool readInt(const char* key, int* out) const;
    bool readFloat(const char* key, float* out) const;
    bool readString(const char* key, std::string* out) const;
    // [x, y]
    bool readVec2(const char* key, Vec2* out) const;
    // [x, y], or one number for both.
    bool readScale(const char* key, Vec2* out) const;
    // [width, height], neither negative.
    bool readSize(const char* key, Size* out) const;
    // [r, g, b], each 0 … 255.
    bool readColor3(const char* key, Color3B* out) const;
    // [r, g, b] or [r, g, b, a], each 0 … 255; alpha 255 when left out.
    bool readColor4(const char* key, Color4B* out) const;
    // A file name ("UI/a.png") or {"frame": "name"} for a sprite-sheet frame.
    bool readPicture(const char* key, std::string* name, TextureResType* type) const;
    // A nested object, e.g. "title" or "outline".
    std::optional<LayoutEntry> getObject(const char* key) const;
    // The entries of "children", in file order; non-objects are logged and
    // skipped.
    std::vector<LayoutEntry> getChildren() const;

    const rapidjson::Value& json() const { return *_json; }

private:
    const rapidjson::Value* find(const char* key) const;
    void complain(const char* key, const char* expected) const;
    bool readNumbers(const char* key, size_t minCount, size_t maxCount, float* out,
                     size_t* count) const;

    const rapidjson::Value* _json;
    const std::string* _file;  // outlives the entry: the loader's file name
};

}  // namespace eng::ui
