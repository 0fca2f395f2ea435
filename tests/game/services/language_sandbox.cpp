/*
 * Points the file, settings and device singletons at a temporary directory, so that a test starts
 * without stored settings.
 */
#include "tests/game/services/language_sandbox.h"

#include "engine/platform/device_info.h"
#include "engine/resources/file_utils.h"
#include "engine/resources/user_default.h"

namespace farmtest {

LanguageSandbox::LanguageSandbox() {
    eng::FileUtils::getInstance()->setResourceRoot(_dir.path());
    eng::FileUtils::getInstance()->setWritablePath(_dir.path());
    // This comes after the new writable path is set, so that settings held from an earlier test
    // are dropped.
    eng::UserDefault::getInstance()->reload();
    eng::DeviceInfo::getInstance()->reset();
}

LanguageSandbox::~LanguageSandbox() {
    eng::FileUtils::getInstance()->setResourceRoot("");
    eng::DeviceInfo::getInstance()->reset();
}

void LanguageSandbox::writeLanguage(const std::string& code, const std::string& text) const {
    _dir.write("lang/" + code + ".json", text);
}

}  // namespace farmtest
