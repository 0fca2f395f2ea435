/*
 * Prefixes fresh ids with the player's account id; while that is still empty, they begin with the
 * dash.
 */
#include "game/data/static/generated_id.h"

#include "engine/platform/uuid.h"
#include "game/data/static/game_globals.h"

std::string newGeneratedId() {
    return account_user_id + "-" + eng::generateTimeUuid().toBase62Text();
}
