#pragma once

#include <string>

#include "tests/support/temp_dir.h"

namespace farmtest {

// A resource root and writable path of the test's own: language files are
// written into it on demand, the stored settings start empty and the device
// reports English.
class LanguageSandbox {
public:
    LanguageSandbox();
    ~LanguageSandbox();
    LanguageSandbox(const LanguageSandbox&) = delete;
    LanguageSandbox& operator=(const LanguageSandbox&) = delete;

    // Writes "lang/" + code + ".json".
    void writeLanguage(const std::string& code, const std::string& text) const;

private:
    TempDir _dir;
};

}  // namespace farmtest
