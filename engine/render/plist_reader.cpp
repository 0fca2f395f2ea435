/*
 * Turns an XML property list into nested Values by recursive descent. parsePlist() checks the root
 * and its dictionary, then readDict() and readValue() call each other for nested containers, with
 * readNumber() handling the numeric leaves. The first error stops the whole parse: each level
 * returns false at once and the message travels up through `error`. readPlistFile() adds finding
 * the file and logging.
 */
#include "engine/render/plist_reader.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace eng {

namespace {

using tinyxml2::XMLElement;

// Deeper nesting than any sheet or particle file needs; the limit keeps a
// hostile file from exhausting the stack.
constexpr int MAX_DEPTH = 32;

// tinyxml2 returns null for an element without text, such as <string/>; an empty string lets
// callers compare and copy without a check.
const char* textOf(const XMLElement* element) {
    const char* text = element->GetText();
    return text ? text : "";
}

bool readValue(const XMLElement* element, int depth, Value* out, std::string* error);

// Keys and values are siblings in XML, so they are read in pairs: <key>a</key><integer>1</integer>
// gives a = 1. If a key occurs twice, the later value replaces the earlier one. An empty
// dictionary is valid.
bool readDict(const XMLElement* dict, int depth, ValueMap* out, std::string* error) {
    for (const XMLElement* key = dict->FirstChildElement(); key; key = key->NextSiblingElement()) {
        if (std::strcmp(key->Name(), "key") != 0) {
            *error = std::string("expected <key> in <dict>, found <") + key->Name() + ">";
            return false;
        }
        const XMLElement* value = key->NextSiblingElement();
        if (!value) {
            *error = std::string("key \"") + textOf(key) + "\" has no value";
            return false;
        }
        Value parsed;
        if (!readValue(value, depth + 1, &parsed, error)) return false;
        (*out)[textOf(key)] = std::move(parsed);
        // Stands on the value, so the loop's own step moves on to the next key.
        key = value;
    }
    return true;
}

// Accepts the text only if the whole of it is a number in range: "12" passes, while "", "12px" and
// the integer "3000000000" are errors.
bool readNumber(const XMLElement* element, bool integer, Value* out, std::string* error) {
    const char* text = textOf(element);
    char* end = nullptr;
    // The conversion functions set errno on overflow but never clear it, so an old error would
    // otherwise reject a good number.
    errno = 0;
    if (integer) {
        long number = std::strtol(text, &end, 10);
        // `end` equals `text` when no digits were found, and points at leftover characters when
        // the number is followed by something else. The explicit limits matter where long is wider
        // than 32 bits.
        if (end != text && *end == '\0' && errno == 0 && number >= INT32_MIN &&
            number <= INT32_MAX) {
            *out = Value(static_cast<int>(number));
            return true;
        }
    } else {
        double number = std::strtod(text, &end);
        if (end != text && *end == '\0' && errno == 0) {
            *out = Value(number);
            return true;
        }
    }
    *error = std::string("bad <") + element->Name() + "> \"" + text + "\"";
    return false;
}

bool readValue(const XMLElement* element, int depth, Value* out, std::string* error) {
    // The root dictionary is at depth 1 and its values at depth 2. Scalars count as well, so a
    // value at depth 32 is read and one at 33 is refused.
    if (depth > MAX_DEPTH) {
        *error = "nested too deeply";
        return false;
    }
    const char* name = element->Name();
    if (std::strcmp(name, "dict") == 0) {
        ValueMap map;
        if (!readDict(element, depth, &map, error)) return false;
        *out = Value(std::move(map));
    } else if (std::strcmp(name, "array") == 0) {
        ValueVector items;
        for (const XMLElement* item = element->FirstChildElement(); item;
             item = item->NextSiblingElement()) {
            // Items may be of different types, and one bad item fails the whole array.
            Value parsed;
            if (!readValue(item, depth + 1, &parsed, error)) return false;
            items.push_back(std::move(parsed));
        }
        *out = Value(std::move(items));
    } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
               std::strcmp(name, "data") == 0) {
        *out = Value(std::string(textOf(element)));
    } else if (std::strcmp(name, "integer") == 0) {
        return readNumber(element, true, out, error);
    } else if (std::strcmp(name, "real") == 0) {
        return readNumber(element, false, out, error);
    } else if (std::strcmp(name, "true") == 0) {
        *out = Value(true);
    } else if (std::strcmp(name, "false") == 0) {
        *out = Value(false);
    } else {
        *error = std::string("unknown value <") + name + ">";
        return false;
    }
    return true;
}

}  // namespace

bool parsePlist(const std::string& xml, ValueMap* out, std::string* error) {
    // Cleared first so that every failure below leaves the caller with an empty map, not old
    // contents.
    out->clear();
    // Owns all the elements walked below, so the readers copy their text into strings and keep no
    // pointers to it.
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        *error = std::string("not XML: ") + document.ErrorStr();
        return false;
    }
    const XMLElement* plist = document.RootElement();
    if (!plist || std::strcmp(plist->Name(), "plist") != 0) {
        *error = "no <plist> root";
        return false;
    }
    const XMLElement* dict = plist->FirstChildElement();
    if (!dict || std::strcmp(dict->Name(), "dict") != 0) {
        *error = "the <plist> does not hold a <dict>";
        return false;
    }
    // Filled apart from `out`, so that an error halfway through leaves no partial dictionary
    // there.
    ValueMap map;
    if (!readDict(dict, 1, &map, error)) return false;
    *out = std::move(map);
    return true;
}

bool readPlistFile(const std::string& path, ValueMap* out) {
    out->clear();
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("Plist: cannot find %s", path.c_str());
        return false;
    }
    std::string error;
    // An empty text also ends here, since tinyxml2 reports an empty document as an error.
    if (!parsePlist(files->getStringFromFile(fullPath), out, &error)) {
        log("Plist: %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
