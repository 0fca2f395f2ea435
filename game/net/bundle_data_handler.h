#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

#include "game/data/seams/seam.h"
#include "game/net/connect_server_manager.h"

// The device's push-notification endpoint, which the start-up bundle
// compares with the one the server holds. The platform's bridge answers it
// (PlatformInfoManager::getAWSARN); app/ fills this seam at start-up.
// Unfilled it answers "", as the platform does when it cannot tell.
class PushEndpointSource : public SeamSlot<PushEndpointSource> {
public:
    virtual ~PushEndpointSource() = default;
    virtual std::string getDeviceEndpoint();
};

// Reads a world bundle into the managers that keep its parts; its world
// records go to the world through WorldRecordsSink.
//
// The player's own start-up bundle (OWN_WORLD) rebuilds the player's data
// from scratch: world records, static data, truck orders, visitor requests,
// adverts and the market; it then sets the server link up from the game
// parameters (retry cap, time-outs and push interval, which also reset the
// action queue and builders, and the help cool-down) and reports a changed
// push endpoint. A visit bundle (FRIEND_WORLD, NPC_WORLD) touches only the
// visited world's records, the visited user's record and the visited market.
//
// A bundle without "data"."world"."data" (and, for the own world, without
// "data"."static-data") fails untouched; inside it, an element of the wrong
// kind is logged and skipped, and the rest is read.
class BundleDataHandler {
public:
    using BundleDataType = ConnectServerManager::BundleDataType;

    // Parses and reads the body; false when it is not such a bundle.
    static bool handle(const char* body, size_t size, BundleDataType type);
    static bool apply(const rapidjson::Value& response, BundleDataType type);
};
