#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/world/asset_manager.h"

namespace farmtest {

// The source tree: the packaged resources are under its "res".
std::string sourceDir();

// Resources looked up as the game does (search path "res" under a root),
// textures decoded inside the request so runs are deterministic, and every
// engine cache emptied afterwards.
class AssetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Points the lookup at another root holding a "res" folder.
    void useRoot(const std::string& root);
    // Runs every completion waiting in the main-thread queue.
    void drain();
};

// A loader of the test's own; the game's instance is made once per process.
class FreshAssetManager : public AssetManager {
public:
    FreshAssetManager() = default;
};

}  // namespace farmtest
