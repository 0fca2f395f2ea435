#pragma once

#include "game/data/seams/seam.h"
#include "game/net/action_response_listener.h"

// Opens the error popup over the running scene, unless one is open, and
// shows the failure's code in it: "Error " and the code, under words that
// tell a lost link (99) from a step the server refused (any other code).
// app/ fills this seam at start-up; unfilled, nothing is shown.
class ErrorPopupOpener : public SeamSlot<ErrorPopupOpener> {
public:
    virtual ~ErrorPopupOpener() = default;
    virtual void open(int code);
};

// Shows a failed delivery to the player: any code but 0 opens the error
// popup with the code. Registered with the sending queue as "ErrorListener".
class SendActionErrorListener : public ActionResponseListener {
public:
    void onActionResponse(int code, const rapidjson::Value& element) override;
};
