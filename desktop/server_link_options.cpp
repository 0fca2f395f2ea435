#include "desktop/server_link_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"
#include "game/net/mqtt_link_settings.h"
#include "game/net/server_link_settings.h"

namespace {

constexpr const char kDefaultServer[] = "http://127.0.0.1:8080/";
constexpr const char kDefaultBroker[] = "127.0.0.1";
constexpr const char kServerSettingKey[] = "serverDomain";
constexpr const char kBrokerSettingKey[] = "mqttDomain";

}  // namespace

bool takeServerLinkOption(const std::string& flag, const std::string& value,
                          ServerLinkOptions* options) {
    if (flag == "--server") {
        options->server = value;
        if (!options->server.empty() && options->server.back() != '/') options->server += '/';
    } else if (flag == "--broker") {
        options->broker = value;
    } else if (flag == "--broker-port") {
        options->brokerPort = std::atoi(value.c_str());
    } else if (flag == "--data-dir") {
        options->dataDir = value;
    } else {
        return false;
    }
    return true;
}

bool parseClientOptions(
    int argc, char** argv, const char* program, ServerLinkOptions* link,
    const std::function<bool(const std::string& flag)>& takeSwitch,
    const std::function<bool(const std::string& flag, const std::string& value)>& takeValue) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--verbose") {
            eng::setLogThreshold(eng::LogLevel::Trace);
            continue;
        }
        if (takeSwitch(flag)) continue;
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s: %s needs a value\n", program, flag.c_str());
            return false;
        }
        const std::string value = argv[++i];
        if (takeServerLinkOption(flag, value, link) || takeValue(flag, value)) continue;
        std::fprintf(stderr, "%s: unknown option %s\n", program, flag.c_str());
        return false;
    }
    return true;
}

void applyServerLinkOptions(const ServerLinkOptions& options, const char* program) {
    if (!options.dataDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.dataDir, error);
        if (error) {
            std::fprintf(stderr, "%s: cannot make %s: %s\n", program, options.dataDir.c_str(),
                         error.message().c_str());
        }
        eng::FileUtils::getInstance()->setWritablePath(options.dataDir);
    }
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    settings->reload();
    serverDomain = !options.server.empty()
                       ? options.server
                       : settings->getStringForKey(kServerSettingKey, kDefaultServer);
    mqttDomain = !options.broker.empty()
                     ? options.broker
                     : settings->getStringForKey(kBrokerSettingKey, kDefaultBroker);
    if (options.brokerPort > 0) mqttPort = options.brokerPort;
}
