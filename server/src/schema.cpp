/*
 * Creates the SQLite tables and indexes for accounts, players, guilds and sales, and brings an
 * older accounts table up to date. One function does both: it runs a single script that creates
 * whatever is absent, then reads the columns of accounts and adds the one that may be lacking. The
 * order matters, since the column check needs the accounts table to exist. The player tables
 * largely mirror PlayerState, with its nested lists either split into tables or kept as text.
 */
#include "server/src/schema.h"

#include "server/src/database.h"

namespace farmsrv {

// Works on an empty database and on a filled one: each CREATE carries IF NOT EXISTS and the ALTER
// is guarded, so a second run changes nothing. The same clause means that editing a column in the
// script does not reach a table that already exists; such a change needs its own step after the
// script, as device_key_hash has.
void createSchema(Database& db) {
    // The keys carry rules. Object, production, mission and visitor request ids are primary keys
    // on their own, so an id is unique across players, not just within one.
    // help_requests.object_id is UNIQUE, matching the single optional help of a WorldObject, and
    // guild_members is keyed by user_id, so a user is in one guild at most. The indexes on
    // world_objects and productions end in seq, so one player's rows can be read back in stored
    // order. No foreign keys are declared, so deleting a user or guild row leaves its dependent
    // rows in place.
    db.exec(R"SQL(
CREATE TABLE IF NOT EXISTS accounts (
    user_id TEXT PRIMARY KEY,
    token TEXT NOT NULL,
    broker_hash TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    device_key_hash TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS users (
    user_id TEXT PRIMARY KEY,
    facebook_id TEXT NOT NULL DEFAULT '',
    email TEXT NOT NULL DEFAULT '',
    name TEXT NOT NULL DEFAULT '',
    exp INTEGER NOT NULL DEFAULT 0,
    coin INTEGER NOT NULL DEFAULT 0,
    premium_coin INTEGER NOT NULL DEFAULT 0,
    user_level INTEGER NOT NULL DEFAULT 1,
    register_ms INTEGER NOT NULL DEFAULT 0,
    latest_free_ad_ms INTEGER NOT NULL DEFAULT 0,
    next_drop_item TEXT NOT NULL DEFAULT '',
    drop_rate REAL NOT NULL DEFAULT 0,
    drop_count INTEGER NOT NULL DEFAULT 0,
    train_score INTEGER NOT NULL DEFAULT 0,
    paint_count INTEGER NOT NULL DEFAULT 0,
    market_capacity INTEGER NOT NULL DEFAULT 0,
    sns_arn TEXT,
    ab_group TEXT NOT NULL DEFAULT 'a'
);
CREATE TABLE IF NOT EXISTS stocks (
    user_id TEXT NOT NULL,
    item_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    PRIMARY KEY (user_id, item_id)
);
CREATE TABLE IF NOT EXISTS world_objects (
    object_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    model_id TEXT NOT NULL,
    sub_class TEXT NOT NULL,
    x INTEGER NOT NULL,
    y INTEGER NOT NULL,
    rotated INTEGER NOT NULL DEFAULT 0,
    finish_ms INTEGER NOT NULL DEFAULT 0,
    capacity INTEGER NOT NULL DEFAULT 0,
    is_launched INTEGER NOT NULL DEFAULT 0,
    help_cooldown_ms INTEGER NOT NULL DEFAULT 0,
    home_id TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS world_objects_user ON world_objects (user_id, seq);
CREATE TABLE IF NOT EXISTS productions (
    production_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    object_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    item_id TEXT NOT NULL,
    finish_ms INTEGER NOT NULL,
    duration INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS productions_user ON productions (user_id, object_id, seq);
CREATE TABLE IF NOT EXISTS help_requests (
    help_request_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    object_id TEXT NOT NULL UNIQUE,
    guild_id TEXT NOT NULL,
    type TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    completed_ms INTEGER NOT NULL,
    production_ids TEXT NOT NULL,
    helper_ids TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS destructions (
    user_id TEXT NOT NULL,
    object_id TEXT NOT NULL,
    seq INTEGER NOT NULL,
    PRIMARY KEY (user_id, object_id)
);
CREATE TABLE IF NOT EXISTS missions (
    mission_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    position INTEGER NOT NULL,
    holder TEXT NOT NULL,
    reward_coin INTEGER NOT NULL,
    reward_exp INTEGER NOT NULL,
    reward_ticket TEXT NOT NULL,
    trash_end_ms INTEGER NOT NULL,
    level_when_create INTEGER NOT NULL,
    items TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS visitor_requests (
    request_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    item_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    price INTEGER NOT NULL,
    character_model_id TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS achievements (
    user_id TEXT NOT NULL,
    achievement_id TEXT NOT NULL,
    count INTEGER NOT NULL,
    tier INTEGER NOT NULL,
    is_claimed INTEGER NOT NULL,
    PRIMARY KEY (user_id, achievement_id)
);
CREATE TABLE IF NOT EXISTS follows (
    follower_id TEXT NOT NULL,
    followed_id TEXT NOT NULL,
    PRIMARY KEY (follower_id, followed_id)
);
CREATE TABLE IF NOT EXISTS monetization_entries (
    entry_id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    action TEXT NOT NULL,
    at_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS sale_orders (
    order_id TEXT PRIMARY KEY,
    seller_id TEXT NOT NULL,
    position INTEGER NOT NULL,
    item_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    price INTEGER NOT NULL,
    create_ms INTEGER NOT NULL,
    advertise_end_ms INTEGER NOT NULL DEFAULT 0,
    buyer_id TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sale_orders_seller ON sale_orders (seller_id, position);
CREATE TABLE IF NOT EXISTS daily_store (
    visitor_id TEXT NOT NULL,
    position INTEGER NOT NULL,
    item_id TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    price INTEGER NOT NULL,
    available INTEGER NOT NULL,
    day INTEGER NOT NULL,
    PRIMARY KEY (visitor_id, position)
);
CREATE TABLE IF NOT EXISTS guilds (
    guild_id TEXT PRIMARY KEY,
    name TEXT NOT NULL,
    exp INTEGER NOT NULL,
    require_level INTEGER NOT NULL,
    type INTEGER NOT NULL,
    size_limit INTEGER NOT NULL,
    helper_limit INTEGER NOT NULL,
    total_boost_time INTEGER NOT NULL,
    pattern TEXT NOT NULL,
    language TEXT NOT NULL,
    level INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS guild_members (
    user_id TEXT PRIMARY KEY,
    guild_id TEXT NOT NULL,
    joined_ms INTEGER NOT NULL,
    role INTEGER NOT NULL,
    score INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS guild_dialogs (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    guild_id TEXT NOT NULL,
    type TEXT NOT NULL,
    author_user_id TEXT NOT NULL,
    author_name TEXT NOT NULL,
    author_role INTEGER NOT NULL,
    author_level INTEGER NOT NULL,
    content TEXT NOT NULL,
    created_ms INTEGER NOT NULL,
    help_request_id TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS guild_dialogs_guild ON guild_dialogs (guild_id, seq);
CREATE TABLE IF NOT EXISTS help_events (
    user_id TEXT NOT NULL,
    kind TEXT NOT NULL,
    at_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS help_events_user ON help_events (user_id, kind, at_ms);
CREATE TABLE IF NOT EXISTS player_guards (
    user_id TEXT PRIMARY KEY,
    last_action_ms INTEGER NOT NULL,
    drop_earned INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS visitor_rests (
    user_id TEXT NOT NULL,
    character_model_id TEXT NOT NULL,
    rest_end_ms INTEGER NOT NULL,
    PRIMARY KEY (user_id, character_model_id)
);
CREATE TABLE IF NOT EXISTS batches (
    user_id TEXT NOT NULL,
    uid TEXT NOT NULL,
    answer TEXT NOT NULL,
    at_ms INTEGER NOT NULL,
    PRIMARY KEY (user_id, uid)
);
)SQL");
    // Databases made before the device key was kept gain its column.
    bool hasDeviceKey = false;
    {
        // Yields one row per column of accounts. The inner block destroys the statement before the
        // ALTER runs, so the layout is not being read while it changes.
        Statement st(db, "SELECT name FROM pragma_table_info('accounts')");
        while (st.step()) {
            // Once set, the flag stays true whatever columns follow. A table made by the script
            // above has device_key_hash as its fifth column, so the fifth row sets it; a table
            // with just the first four leaves it false.
            hasDeviceKey = hasDeviceKey || st.text(0) == "device_key_hash";
        }
    }
    if (!hasDeviceKey) {
        // SQLite rejects adding a column that already exists, hence the check. It also requires a
        // non-null default for an added NOT NULL column, and accounts already stored then read as
        // an empty string there.
        db.exec("ALTER TABLE accounts ADD COLUMN device_key_hash TEXT NOT NULL DEFAULT ''");
    }
}

}  // namespace farmsrv
