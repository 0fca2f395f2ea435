/*
 * Keeps typed settings in a map that mirrors one JSON file. Getters and setters load the file on
 * first use and then work on the map; a set that changes a value saves the whole map unless a
 * batch is open. Batches nest through a counter, and the last to end does the one pending save. A
 * new kind of value needs a branch in both the loader and the writer.
 */
#include "engine/resources/user_default.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace eng {

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

void UserDefault::reload() {
    // Set before reading, so a missing or damaged file also counts as loaded and is not tried
    // again at each access.
    _loaded = true;
    _settings.clear();
    FileUtils* files = FileUtils::getInstance();
    _filePath = files->getWritablePath() + FILE_NAME;
    if (!files->isFileExist(_filePath)) return;  // first run

    std::string text = files->getStringFromFile(_filePath);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        log("UserDefault: %s is damaged (%s at offset %zu), starting empty", _filePath.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return;
    }
    if (!document.IsObject()) {
        log("UserDefault: %s does not hold an object, starting empty", _filePath.c_str());
        return;
    }
    for (const auto& member : document.GetObject()) {
        // The length is passed because a JSON string may contain a NUL, which would cut the key
        // short.
        std::string key(member.name.GetString(), member.name.GetStringLength());
        const rapidjson::Value& value = member.value;
        if (value.IsBool()) {
            _settings.insert_or_assign(key, value.GetBool());
        } else if (value.IsInt()) {
            // IsInt accepts only whole numbers that fit an int: 5 is kept, while 5.0 and
            // 3000000000 end in the log line below.
            _settings.insert_or_assign(key, value.GetInt());
        } else if (value.IsString()) {
            _settings.insert_or_assign(key,
                                       std::string(value.GetString(), value.GetStringLength()));
        } else {
            // An ignored entry does not enter the map, so the next save leaves it out of the file.
            log("UserDefault: ignoring \"%s\" in %s, not a boolean, integer or text", key.c_str(),
                _filePath.c_str());
        }
    }
}

void UserDefault::loadIfNeeded() {
    if (!_loaded) reload();
}

const UserDefault::Setting* UserDefault::find(const char* key) {
    if (!key) return nullptr;
    loadIfNeeded();
    auto it = _settings.find(key);
    return it == _settings.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const Setting* setting = find(key);
    // get_if gives null when the variant holds another kind, so a stored 1 is not read as true.
    const bool* value = setting ? std::get_if<bool>(setting) : nullptr;
    return value ? *value : defaultValue;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const Setting* setting = find(key);
    const int* value = setting ? std::get_if<int>(setting) : nullptr;
    return value ? *value : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const Setting* setting = find(key);
    const std::string* value = setting ? std::get_if<std::string>(setting) : nullptr;
    return value ? *value : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value) { store(key, value); }

void UserDefault::setIntegerForKey(const char* key, int value) { store(key, value); }

void UserDefault::setStringForKey(const char* key, const std::string& value) { store(key, value); }

void UserDefault::store(const char* key, Setting value) {
    if (!key) {
        log("UserDefault: ignoring a set without a key");
        return;
    }
    loadIfNeeded();
    auto it = _settings.find(key);
    // Variants of different kinds are unequal, so setting 1 over a stored true counts as a change
    // and replaces the kind as well.
    if (it != _settings.end() && it->second == value) return;
    _settings.insert_or_assign(key, std::move(value));
    if (_openBatches > 0) {
        _unsaved = true;
        return;
    }
    save();
}

UserDefault::SaveBatch::SaveBatch() { ++getInstance()->_openBatches; }

UserDefault::SaveBatch::~SaveBatch() {
    UserDefault* settings = getInstance();
    // Counted down before the test: with two batches open, the first to end leaves 1 and returns,
    // and the second reaches 0 and saves if a value changed.
    if (--settings->_openBatches > 0 || !settings->_unsaved) return;
    settings->_unsaved = false;
    settings->save();
}

// Writes to the path chosen by the last reload, so a new writable path takes effect only after
// another one. The map is sorted, which keeps the keys in a stable order.
void UserDefault::save() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, setting] : _settings) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&setting)) {
            writer.Bool(*flag);
        } else if (const int* number = std::get_if<int>(&setting)) {
            writer.Int(*number);
        } else {
            const std::string& text = std::get<std::string>(setting);
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
    }
    writer.EndObject();
    // writeStringToFile logs a failure; the value stays set for this run.
    FileUtils::getInstance()->writeStringToFile(std::string(buffer.GetString(), buffer.GetSize()),
                                                _filePath);
}

}  // namespace eng
