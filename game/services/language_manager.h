#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

// The texts the player reads, looked up by text key in the current language
// file "lang/" + code + ".json" (a flat JSON object of key to text).
//
// Language types are the values of the platform's device-language
// enumeration: English 0, traditional Chinese 2, Indonesian 21
// (eng::DeviceInfo::LANGUAGE_*). Any other value counts as English.
class LanguageManager {
public:
    // The game's instance, made on first use: it loads the language stored
    // under "Language", or else the device's.
    static LanguageManager* getInstance();

    // Tests make their own instances to start over from the stored setting.
    LanguageManager();
    virtual ~LanguageManager() = default;
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // The key's text; "" when the key is absent, its value is not a string,
    // or no file has loaded.
    std::string getStringForKey(const std::string& key) const;

    // Loads the language's file (English for a type that is not available).
    // On success the current type, the stored "Language" and _randyName
    // follow it; a file that is missing or is not a JSON object logs
    // "Language file parsing error!" and changes nothing.
    void changeLanguage(int type);
    void changeLanguage(const std::string& code);

    static int getLanguageTypeByCode(const std::string& code);
    static std::string getLanguageTypeCode(int type);
    static std::string getLanguageTypeName(int type);
    // English, traditional Chinese, Indonesian, in the order the language
    // menu lists them.
    const std::vector<int>& getAvaliableLanguageList() const { return _available; }

    virtual int getCurLanguageType() const;
    // Records the type only; loads nothing.
    virtual void setCurLanguageType(int type);

private:
    bool isAvailable(int type) const;

    int _curLanguageType;
    rapidjson::Document _document;
    std::vector<int> _available;
};
