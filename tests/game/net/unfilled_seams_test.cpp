// The server link run alone, its upward seams unfilled, as a fuzz target
// runs it: every reader still works and keeps the link's own state, and
// nothing above the link is reached.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game/net/bundle_data_handler.h"
#include "game/net/send_action_error_listener.h"
#include "game/net/world_records_sink.h"
#include "game/world/world_object_manager.h"
#include "tests/game/net/connect_fixture.h"
#include "tests/game/net/unfilled_seam.h"

namespace {

using ::testing::ElementsAre;

bool applyBundle(const char* fixture, ConnectServerManager::BundleDataType type) {
    const std::string text = nettest::readNetFixture(fixture);
    return BundleDataHandler::handle(text.data(), text.size(), type);
}

using UnfilledSeamsTest = nettest::ConnectTest;

TEST_F(UnfilledSeamsTest, BundlesAreReadAndTheWorldGetsNothing) {
    WorldObjectManager* world = WorldObjectManager::getInstance();
    world->setDestructionList({"kept"});
    nettest::UnfilledSeam<WorldRecordsSink> records;
    nettest::UnfilledSeam<PushEndpointSource> endpoint;
    // The own bundle's ranch holds its animal when the records are handed
    // over; unfilled, both are freed together.
    EXPECT_TRUE(applyBundle("own_bundle.json", ConnectServerManager::OWN_WORLD));
    EXPECT_TRUE(applyBundle("npc_bundle.json", ConnectServerManager::NPC_WORLD));

    EXPECT_TRUE(world->getWorldObjectDatas().empty());
    EXPECT_TRUE(world->getOtherWorldObjectDatas().empty());
    EXPECT_THAT(world->getDestructionList(), ElementsAre("kept"));
}

TEST_F(UnfilledSeamsTest, AFailedDeliveryOpensNoPopup) {
    SendActionErrorListener listener;
    const rapidjson::Value element(rapidjson::kObjectType);
    {
        nettest::UnfilledSeam<ErrorPopupOpener> popup;
        listener.onActionResponse(500, element);
        EXPECT_EQ(popupCount(), 0);
    }
    listener.onActionResponse(500, element);
    EXPECT_EQ(popupText(), "Error 500");
}

}  // namespace
