#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

// Which guild members have helped each machine, kept in "helperMarkedList.txt"
// in the writable directory so the helpers' photos survive restarts:
// {"<world object id>":{"helper_user_id":["<user id>",...]},...}.
//
// Changes stay in memory until one of the writes.
class HelperListFileManager {
public:
    static constexpr size_t kPoolBlockSize = 64 * 1024;

    // The first call reads the file; a missing or damaged file is replaced
    // by an empty object.
    static HelperListFileManager* getInstance();
    HelperListFileManager(const HelperListFileManager&) = delete;
    HelperListFileManager& operator=(const HelperListFileManager&) = delete;

    // Appends to the machine's list, or makes the list when the machine has
    // no entry; an entry without a list is left alone.
    void addHelperIDList(const std::string& key, const std::vector<std::string>& ids);
    void clearHelperIDList(const std::string& key);
    std::vector<std::string> getHelperList(const std::string& key) const;

    bool writeHelperIDListToFile();
    // False for a missing file and, after "Json Error", for one that is not a
    // JSON object of the expected form (the document is then left empty).
    bool readHelperIDListFileToMap();
    bool createHelperListFile();
    bool isHelperListFileExist() const;
    std::string getHelperListFileFullPath() const;
    const std::string& getHelperListFileName() const { return _fileName; }
    void clearHelperJson();

protected:
    HelperListFileManager();

private:
    std::string _fileName = "helperMarkedList.txt";
    rapidjson::MemoryPoolAllocator<> _allocator;
    rapidjson::Document _document;
};
