#include "desktop/gallery/error_sheet.h"

#include <rapidjson/document.h>

#include "game/data/static/game_globals.h"
#include "game/net/send_action_error_listener.h"

void ErrorSheet::onEnterTransitionDidFinish() {
    // The loading screen reads the demo data here; the popup comes after.
    LoadingSheet::onEnterTransitionDidFinish();
    _debug = false;
    SendActionErrorListener listener;
    listener.onActionResponse(kErrorCode, rapidjson::Value());
}
