#pragma once

#include <string>

#include "engine/core/size.h"

namespace eng {

// What the device reports about itself. The headless build has no device,
// so every fact is a setting; the host app or a test sets them before the
// director reads them.
class DeviceInfo {
public:
    // Values of the platform's language enumeration that the game tells
    // apart; the platform reports others too.
    static constexpr int LANGUAGE_ENGLISH = 0;
    static constexpr int LANGUAGE_CHINESE_TRADITIONAL = 2;
    static constexpr int LANGUAGE_INDONESIAN = 21;

    static DeviceInfo* getInstance();

    int getCurrentLanguage() const { return _language; }
    // A short code such as "en"; the game only logs it.
    const std::string& getCurrentLanguageCode() const { return _languageCode; }
    int getDPI() const { return _dpi; }
    Size getFrameSizeInPixels() const { return _frameSize; }

    void setCurrentLanguage(int language) { _language = language; }
    void setCurrentLanguageCode(const std::string& code) { _languageCode = code; }
    void setDPI(int dpi) { _dpi = dpi; }
    void setFrameSizeInPixels(const Size& size) { _frameSize = size; }

    // Back to the defaults (English, "en", 160 DPI, 1280 x 720), so that a
    // test that changed them leaves none of it to the next.
    void reset();

private:
    int _language = LANGUAGE_ENGLISH;
    std::string _languageCode = "en";
    int _dpi = 160;
    Size _frameSize{1280.0f, 720.0f};
};

}  // namespace eng
