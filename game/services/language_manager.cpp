/*
 * Serves texts from one parsed JSON document, which changeLanguage replaces together with the
 * type, the stored code and _randyName once the new file has parsed. The constructor takes the
 * same path, starting from the stored code or the device's language. The static helpers convert
 * between types and codes, and both fall back to English.
 */
#include "game/services/language_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/device_info.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/data/static/game_globals.h"

namespace {
constexpr const char* kLanguageKey = "Language";
}

LanguageManager* LanguageManager::getInstance() {
    static LanguageManager* instance = new LanguageManager();
    return instance;
}

// The type starts as English so it is valid even if the first load fails, and the list must be
// filled before the body runs because changeLanguage checks against it.
LanguageManager::LanguageManager()
    : _curLanguageType(eng::DeviceInfo::LANGUAGE_ENGLISH),
      _available{eng::DeviceInfo::LANGUAGE_ENGLISH, eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL,
                 eng::DeviceInfo::LANGUAGE_INDONESIAN} {
    // An empty string counts as no stored choice. A successful load stores its code, so later
    // starts follow that code and no longer ask the device.
    const std::string stored = eng::UserDefault::getInstance()->getStringForKey(kLanguageKey, "");
    const int type = stored.empty() ? eng::DeviceInfo::getInstance()->getCurrentLanguage()
                                    : getLanguageTypeByCode(stored);
    changeLanguage(type);
}

std::string LanguageManager::getStringForKey(const std::string& key) const {
    // Until a file has loaded the document is a JSON null, and FindMember may only be called on an
    // object.
    if (!_document.IsObject()) return "";
    // StringRef points at the key's own characters instead of copying them, which is enough for
    // the length of the lookup.
    auto it = _document.FindMember(rapidjson::StringRef(key.data(), key.size()));
    if (it == _document.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

void LanguageManager::changeLanguage(int type) {
    // Type 21 leads to "lang/in.json", while a type outside the list, such as 3, leads to
    // "lang/en.json" and is recorded as English.
    if (!isAvailable(type)) type = eng::DeviceInfo::LANGUAGE_ENGLISH;
    const std::string code = getLanguageTypeCode(type);
    const std::string path = "lang/" + code + ".json";
    eng::log("%s", path.c_str());
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);

    // Parsed aside, so a broken file leaves the language in use intact.
    rapidjson::Document parsed;
    parsed.Parse(text.c_str(), text.size());
    if (parsed.HasParseError() || !parsed.IsObject()) {
        eng::log("Language file parsing error!");
        return;
    }
    // After the swap, parsed holds the old texts and frees them on return.
    _document.Swap(parsed);
    _curLanguageType = type;
    eng::UserDefault::getInstance()->setStringForKey(kLanguageKey, code);
    // Has to come after the swap, because the lookup reads _document. It becomes empty if the new
    // file lacks the key.
    _randyName = getStringForKey("npc.03.name");
}

void LanguageManager::changeLanguage(const std::string& code) {
    changeLanguage(getLanguageTypeByCode(code));
}

// Must mirror getLanguageTypeCode, or a stored choice would come back as English at the next
// start.
int LanguageManager::getLanguageTypeByCode(const std::string& code) {
    if (code == "tw") return eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL;
    if (code == "in") return eng::DeviceInfo::LANGUAGE_INDONESIAN;
    return eng::DeviceInfo::LANGUAGE_ENGLISH;
}

std::string LanguageManager::getLanguageTypeCode(int type) {
    switch (type) {
        case eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL:
            return "tw";
        case eng::DeviceInfo::LANGUAGE_INDONESIAN:
            return "in";
        default:
            return "en";
    }
}

std::string LanguageManager::getLanguageTypeName(int type) {
    switch (type) {
        case eng::DeviceInfo::LANGUAGE_CHINESE_TRADITIONAL:
            return "繁體中文";
        case eng::DeviceInfo::LANGUAGE_INDONESIAN:
            return "INDONESIAN";
        default:
            return "ENGLISH";
    }
}

int LanguageManager::getCurLanguageType() const { return _curLanguageType; }

void LanguageManager::setCurLanguageType(int type) { _curLanguageType = type; }

bool LanguageManager::isAvailable(int type) const {
    return std::find(_available.begin(), _available.end(), type) != _available.end();
}
