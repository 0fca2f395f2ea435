#include "bench/game/startup_floor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/game/full_farm.h"
#include "engine/render/texture_cache.h"
#include "engine/resources/file_utils.h"

namespace {

class StartUpFloorTest : public ::testing::Test {
protected:
    void SetUp() override { benchfarm::usePackagedResources(); }
};

// The launch benchmark takes the floor's counts as proof that the floor did
// the whole job: each picture is taken by exactly one thread, whether the
// threads are one, the texture cache's number or more than the pictures.
TEST_F(StartUpFloorTest, EveryPictureOfThePackIsDecodedOnAnyNumberOfThreads) {
    const std::vector<std::string> pictures = benchfarm::packPictures();
    ASSERT_FALSE(pictures.empty());
    const std::string bundle = R"({"data": {"world": []}})";
    const unsigned moreThanPictures = static_cast<unsigned>(pictures.size()) + 3;
    for (unsigned threads : {1u, eng::TextureCache::workerCount(), moreThanPictures}) {
        const benchfarm::FloorWork work =
            benchfarm::decodePicturesAndParse(pictures, threads, bundle);
        EXPECT_EQ(work.decoded, pictures.size()) << threads << " threads";
        EXPECT_EQ(work.pictures, pictures.size()) << threads << " threads";
        EXPECT_TRUE(work.parsed) << threads << " threads";
    }
}

// What must show as a floor that did not do its job, so that the benchmark
// fails rather than gating against less work than a start-up does.
TEST_F(StartUpFloorTest, AMissingPictureOrABundleThatIsNoObjectShowsInTheCounts) {
    const std::string picture =
        eng::FileUtils::getInstance()->fullPathForFilename("tutorial/crops_multiply.png");
    struct Case {
        const char* what;
        std::vector<std::string> pictures;
        std::string bundle;
        size_t decoded;
        bool parsed;
    };
    const Case cases[] = {
        {"a picture missing", {picture, picture + ".missing"}, R"({"data": {}})", 1, true},
        {"a truncated bundle", {picture}, R"({"data": {"world": [)", 1, false},
        {"an empty bundle", {picture}, "", 1, false},
        {"a bundle that is an array", {picture}, "[1, 2]", 1, false},
    };
    for (const Case& c : cases) {
        const benchfarm::FloorWork work =
            benchfarm::decodePicturesAndParse(c.pictures, 2, c.bundle);
        EXPECT_EQ(work.decoded, c.decoded) << c.what;
        EXPECT_EQ(work.pictures, c.pictures.size()) << c.what;
        EXPECT_EQ(work.parsed, c.parsed) << c.what;
    }
}

}  // namespace
