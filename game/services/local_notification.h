#pragma once

#include <string>

// A notification the device shows later, even with the game closed, through
// the platform's Java side. The tag names it there, so the same text and tag
// withdraw it. When the app lacks the method the call does nothing.
class LocalNotification {
public:
    static void show(const std::string& message, int delaySeconds, int tag);
    static void cancel(const std::string& message, int tag);
};
