/*
 * Holds one JSON document in memory that maps each key to a list of helper ids, and moves it to
 * and from a file in the writable directory. The first getInstance call loads the file or creates
 * an empty one; after that, adding, clearing and listing work on the document alone. Changes reach
 * the disk only when the document is written out, and reading the file again discards those not
 * yet written.
 */
#include "game/data/social/helper_list_file_manager.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace {
const char kHelperKey[] = "helper_user_id";

// Every member must be {"helper_user_id":[texts]}: a file that holds
// anything else would hand non-texts to the machines.
bool hasExpectedForm(const rapidjson::Value& root) {
    if (!root.IsObject()) return false;
    for (const auto& entry : root.GetObject()) {
        if (!entry.value.IsObject()) return false;
        auto list = entry.value.FindMember(kHelperKey);
        // An entry without the list is accepted, since getHelperList answers an empty list for it.
        if (list == entry.value.MemberEnd()) continue;
        if (!list->value.IsArray()) return false;
        for (const auto& id : list->value.GetArray()) {
            if (!id.IsString()) return false;
        }
    }
    return true;
}
}  // namespace

HelperListFileManager* HelperListFileManager::getInstance() {
    // The lambda runs once, during the static's initialisation, so callers get a manager that has
    // already read its file. Nothing it calls may call getInstance, because re-entering that
    // initialisation is undefined.
    static HelperListFileManager* instance = [] {
        auto* manager = new HelperListFileManager();
        if (!manager->readHelperIDListFileToMap()) manager->createHelperListFile();
        return manager;
    }();
    return instance;
}

// The document keeps a pointer to the allocator, so _allocator must stay declared before
// _document: it is then built first and destroyed last.
HelperListFileManager::HelperListFileManager()
    : _allocator(kPoolBlockSize), _document(&_allocator) {
    _document.SetObject();
}

void HelperListFileManager::addHelperIDList(const std::string& key,
                                            const std::vector<std::string>& ids) {
    if (!_document.IsObject()) _document.SetObject();
    auto& allocator = _document.GetAllocator();
    auto entry = _document.FindMember(key.c_str());
    if (entry == _document.MemberEnd()) {
        rapidjson::Value list(rapidjson::kArrayType);
        for (const std::string& id : ids) {
            // Passing the allocator copies the text into the document's pool; without it the value
            // would point into the caller's string.
            list.PushBack(rapidjson::Value(id.c_str(), static_cast<rapidjson::SizeType>(id.size()),
                                           allocator),
                          allocator);
        }
        rapidjson::Value record(rapidjson::kObjectType);
        // The member name is stored by reference, which works because kHelperKey has static
        // storage. AddMember moves list into the record and leaves it null.
        record.AddMember(kHelperKey, list, allocator);
        _document.AddMember(
            rapidjson::Value(key.c_str(), static_cast<rapidjson::SizeType>(key.size()), allocator),
            record, allocator);
        return;
    }
    if (!entry->value.IsObject()) return;
    auto list = entry->value.FindMember(kHelperKey);
    if (list == entry->value.MemberEnd() || !list->value.IsArray()) return;
    for (const std::string& id : ids) {
        // Ids are appended without a duplicate check: adding "a" and "b" to a list holding "a"
        // gives "a", "a", "b".
        list->value.PushBack(
            rapidjson::Value(id.c_str(), static_cast<rapidjson::SizeType>(id.size()), allocator),
            allocator);
    }
}

void HelperListFileManager::clearHelperIDList(const std::string& key) {
    if (!_document.IsObject()) return;
    auto entry = _document.FindMember(key.c_str());
    if (entry == _document.MemberEnd() || !entry->value.IsObject()) return;
    auto list = entry->value.FindMember(kHelperKey);
    if (list == entry->value.MemberEnd() || !list->value.IsArray()) return;
    // The entry stays with an empty array, so a later addHelperIDList appends to it instead of
    // making a new record.
    list->value.Clear();
}

std::vector<std::string> HelperListFileManager::getHelperList(const std::string& key) const {
    std::vector<std::string> ids;
    if (!_document.IsObject()) return ids;
    auto entry = _document.FindMember(key.c_str());
    if (entry == _document.MemberEnd() || !entry->value.IsObject()) return ids;
    auto list = entry->value.FindMember(kHelperKey);
    if (list == entry->value.MemberEnd() || !list->value.IsArray()) return ids;
    for (const auto& id : list->value.GetArray()) {
        if (id.IsString()) ids.emplace_back(id.GetString(), id.GetStringLength());
    }
    return ids;
}

bool HelperListFileManager::writeHelperIDListToFile() {
    if (!_document.IsObject()) return false;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    _document.Accept(writer);
    return eng::FileUtils::getInstance()->writeStringToFile(
        std::string(buffer.GetString(), buffer.GetSize()), getHelperListFileFullPath());
}

bool HelperListFileManager::readHelperIDListFileToMap() {
    if (!isHelperListFileExist()) return false;
    const std::string text =
        eng::FileUtils::getInstance()->getStringFromFile(getHelperListFileFullPath());
    _document.Parse(text.c_str(), text.size());
    // The form is checked only after a successful parse. One entry of the wrong form rejects the
    // whole file, not just that entry.
    if (_document.HasParseError() || !hasExpectedForm(_document)) {
        eng::log("Json Error");
        // A failed parse leaves the root null, and a rejected file leaves its content in place;
        // this puts back the empty object the other methods work on.
        _document.SetObject();
        return false;
    }
    return true;
}

bool HelperListFileManager::createHelperListFile() {
    // The lists in memory are dropped as well, even if the write then fails.
    _document.SetObject();
    return writeHelperIDListToFile();
}

bool HelperListFileManager::isHelperListFileExist() const {
    return eng::FileUtils::getInstance()->isFileExist(getHelperListFileFullPath());
}

std::string HelperListFileManager::getHelperListFileFullPath() const {
    return eng::FileUtils::getInstance()->getWritablePath() + _fileName;
}

void HelperListFileManager::clearHelperJson() {
    // Only the memory is emptied; the file keeps its lists until the next write.
    if (_document.IsObject()) _document.RemoveAllMembers();
}
