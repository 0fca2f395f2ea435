#pragma once

#include <map>
#include <string>
#include <variant>

namespace eng {

// Stored settings: booleans, integers and texts by key, kept in one JSON
// file, "UserDefault.json", in FileUtils' writable path. Every set that
// changes a value rewrites the file at once (atomically), so nothing is lost
// when the app is killed; a set of the value already stored writes nothing.
// Main thread only.
class UserDefault {
public:
    static constexpr const char* FILE_NAME = "UserDefault.json";

    static UserDefault* getInstance();

    // An absent key, or one stored with another kind, gives the default.
    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setStringForKey(const char* key, const std::string& value);

    // Reads the file again from the current writable path; the file is
    // otherwise read once, on first use. A damaged file is logged and read
    // as empty, and the next set replaces it.
    void reload();

    // While one lives, sets change the values at once but the file is
    // written only when the last one ends, once for the whole burst: each
    // write is synced to the disk, and a burst of them (every tutorial of the
    // levels below the player's marked done) would cost a sync apiece.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

private:
    using Setting = std::variant<bool, int, std::string>;

    UserDefault() = default;
    void loadIfNeeded();
    const Setting* find(const char* key);
    void store(const char* key, Setting value);
    void save() const;

    bool _loaded = false;
    std::string _filePath;  // where the settings were read from and go back to
    std::map<std::string, Setting> _settings;
    int _openBatches = 0;
    bool _unsaved = false;  // a batch changed a value the file does not hold yet
};

}  // namespace eng
