#pragma once

#include "game/net/action_response_listener.h"

// Shows a failed delivery to the player: any code but 0 opens the error
// popup with "Error " and the code. Registered with the sending queue as
// "ErrorListener".
class SendActionErrorListener : public ActionResponseListener {
public:
    void onActionResponse(int code, const rapidjson::Value& element) override;
};
