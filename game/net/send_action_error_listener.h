#pragma once

#include <string>

#include "game/data/seams/seam.h"
#include "game/net/action_response_listener.h"

// Opens the error popup over the running scene, unless one is open, and
// writes the text into it (ErrorPopup::tryOpen, then its setErrorText).
// app/ fills this seam at start-up; unfilled, nothing is shown.
class ErrorPopupOpener : public SeamSlot<ErrorPopupOpener> {
public:
    virtual ~ErrorPopupOpener() = default;
    virtual void open(const std::string& errorText);
};

// Shows a failed delivery to the player: any code but 0 opens the error
// popup with "Error " and the code. Registered with the sending queue as
// "ErrorListener".
class SendActionErrorListener : public ActionResponseListener {
public:
    void onActionResponse(int code, const rapidjson::Value& element) override;
};
