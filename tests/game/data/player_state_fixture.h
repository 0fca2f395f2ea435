#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/autorelease_pool.h"
#include "engine/core/main_thread_queue.h"
#include "engine/http/http_client.h"
#include "engine/http/recording_http_transport.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/data/player/storage_data_manager.h"
#include "game/data/player/user_data_manager.h"
#include "tests/support/temp_dir.h"

namespace farmtest {

// A fresh user-data manager behind UserDataManager::getInstance() for the
// test's lifetime, so no test sees another's records.
class FreshUserData : public UserDataManager {
public:
    FreshUserData() { replaceInstance(this); }
    ~FreshUserData() override { replaceInstance(nullptr); }
};

// The same for the storage.
class FreshStorage : public StorageDataManager {
public:
    FreshStorage() { replaceInstance(this); }
    ~FreshStorage() override { replaceInstance(nullptr); }
};

// Stored settings of the test's own: they start empty and live in a
// temporary writable directory; the earlier directory comes back afterwards.
class SettingsSandbox {
public:
    SettingsSandbox() : _previous(eng::FileUtils::getInstance()->getWritablePath()) {
        eng::FileUtils::getInstance()->setWritablePath(_dir.path());
        eng::UserDefault::getInstance()->reload();
    }
    ~SettingsSandbox() {
        eng::FileUtils::getInstance()->setWritablePath(_previous);
        eng::UserDefault::getInstance()->reload();
    }
    SettingsSandbox(const SettingsSandbox&) = delete;
    SettingsSandbox& operator=(const SettingsSandbox&) = delete;

private:
    TempDir _dir;
    std::string _previous;
};

// The game's HTTP client talks to a recording transport for the test's
// lifetime; the account and server are made-up ones.
class HttpSandbox {
public:
    HttpSandbox();
    ~HttpSandbox();
    HttpSandbox(const HttpSandbox&) = delete;
    HttpSandbox& operator=(const HttpSandbox&) = delete;

    eng::RecordingHttpTransport& transport() { return *_transport; }
    // Waits for every request sent so far to complete and runs the
    // completions, as the frame loop would.
    void deliver();

private:
    std::shared_ptr<eng::RecordingHttpTransport> _transport =
        std::make_shared<eng::RecordingHttpTransport>();
    std::string _previousDomain;
    std::string _previousAccount;
};

}  // namespace farmtest
