#include "game/net/send_action_error_listener.h"

#include <string>

#include "game/app/error_popup.h"

void SendActionErrorListener::onActionResponse(int code, const rapidjson::Value&) {
    if (code == 0) return;
    ErrorPopup::tryOpen();
    if (ErrorPopup* popup = ErrorPopup::findOpen()) {
        popup->setErrorText("Error " + std::to_string(code));
    }
}
