/*
 * Follows a ParticleSystem from property-list text to the render command it draws. The fixture's
 * load() writes the text to a file and creates the system from it; once the system is in the
 * scene, steps() advances the director by fixed frames, so emission, ageing and self-removal run
 * through the normal main loop. Frame length, burst duration and particle life are binary
 * fractions, which lets the tests name the exact frame in which something happens.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using eng::ParticleSystem;

// 1/8 s has an exact float value, so adding it up frame by frame brings no rounding error: six
// frames are exactly 0.75 s.
constexpr float kStep = 0.125f;

// Wraps key and value pairs in a complete document, so that a test lists only the entries it is
// about.
std::string plist(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + entries +
           "</dict></plist>\n";
}

// 8 particles a second for 0.25 s, each living 0.5 s: one particle per
// frame of 1/8 s, the last one dying 0.75 s after the start.
const std::string kBurst = plist(
    "<key>duration</key><real>0.25</real>\n"
    "<key>life</key><real>0.5</real>\n"
    "<key>totalParticles</key><integer>10</integer>\n"
    "<key>emissionRate</key><real>8</real>\n"
    "<key>blendSource</key><integer>1</integer>\n"
    "<key>blendDestination</key><integer>771</integer>\n"
    "<key>positionType</key><integer>1</integer>\n"
    "<key>textureFileName</key><string>spark.png</string>\n");

class ParticleSystemTest : public farmtest::RenderTest {
protected:
    // Gives null when the file is refused. The texture name inside the text is looked up beside
    // the file, in effect/, which is why the tests write their image there.
    ParticleSystem* load(const std::string& text) {
        root.write("effect/test.plist", text);
        return ParticleSystem::create("effect/test.plist");
    }
    static void steps(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kStep);
    }
};

TEST_F(ParticleSystemTest, ReadsTheFileAndDerivesTheEmissionRate) {
    // The image has to exist before load(), which already resolves the texture.
    writePng("effect/spark.png", 4, 4);
    ParticleSystem* burst = load(kBurst);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getDuration(), 0.25f);
    EXPECT_EQ(burst->getLife(), 0.5f);
    EXPECT_EQ(burst->getTotalParticles(), 10);
    EXPECT_EQ(burst->getEmissionRate(), 8.0f);
    // The file's 1 and 771 together make this blend function.
    EXPECT_EQ(burst->getBlendFunc(), eng::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(burst->getPositionType(), ParticleSystem::PositionType::RELATIVE);
    ASSERT_NE(burst->getTexture(), nullptr);
    EXPECT_EQ(burst->getTexture()->getPixelsWide(), 4);
    EXPECT_TRUE(burst->isActive());

    // Without a rate the whole allowance is spent over one life; without a
    // texture the system still runs.
    farmtest::LogCapture log;
    ParticleSystem* plain =
        load(plist("<key>duration</key><integer>-1</integer><key>life</key><real>2</real>"
                   "<key>totalParticles</key><integer>30</integer>"
                   "<key>textureFileName</key><string>gone.png</string>"));
    ASSERT_NE(plain, nullptr);
    // 30 particles over a life of 2 s give 15 a second.
    EXPECT_EQ(plain->getEmissionRate(), 15.0f);
    EXPECT_EQ(plain->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(plain->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("gone.png"));
}

TEST_F(ParticleSystemTest, AFiniteSystemRemovesItselfAfterItsDurationAndLastLife) {
    ParticleSystem* burst = load(kBurst);
    burst->setAutoRemoveOnFinish(true);
    ParticleSystem* kept = load(kBurst);  // the same without auto-removal
    scene->addChild(burst);
    scene->addChild(kept);
    // Two frames reach the duration of 0.25 s with one particle born in each.
    steps(2);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 2u);
    // At 0.625 s the particle born at 0.125 s has just died and the one born at 0.25 s still
    // lives, so the system must not leave the scene yet.
    steps(3);
    EXPECT_EQ(burst->getParent(), scene);
    EXPECT_EQ(burst->getParticleCount(), 1u);
    // The scene may hold the last reference, and the system is still examined after removing
    // itself.
    burst->retain();
    steps(1);  // 0.75 s: the last particle dies
    EXPECT_EQ(burst->getParent(), nullptr);
    burst->release();
    // The same file without auto-removal: its particles are gone, but the node stays where it is.
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_EQ(kept->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessSystemsRunUntilStoppedAndCanBeReset) {
    ParticleSystem* fountain = load(kBurst);
    fountain->setDuration(ParticleSystem::DURATION_INFINITY);
    fountain->setAutoRemoveOnFinish(true);
    scene->addChild(fountain);
    // 40 frames are 5 s, far past the 0.25 s that the file asked for.
    steps(40);
    EXPECT_TRUE(fountain->isActive());
    EXPECT_EQ(fountain->getParticleCount(), 4u);  // 8 a second living 0.5 s
    fountain->stopSystem();
    // Stopping ends the emission only. Three frames are 0.375 s, less than the life of 0.5 s, so
    // the youngest particle still lives and holds back the auto-removal.
    steps(3);
    EXPECT_EQ(fountain->getParent(), scene);
    // A reset drops the living particles and starts emission afresh, which also cancels the
    // removal that was pending.
    fountain->resetSystem();
    EXPECT_TRUE(fountain->isActive());
    EXPECT_EQ(fountain->getParticleCount(), 0u);
    steps(1);
    EXPECT_EQ(fountain->getParticleCount(), 1u);

    // A short burst: 0.1 s of emission, particles living 3 s. All ten are
    // born in the first frame, so the last dies 3 s later.
    fountain->setDuration(0.1f);
    fountain->setLife(3.0f);
    // 100 a second for 0.1 s gives 10 particles, which is also the file's totalParticles. The
    // duration is shorter than one frame, so the system is already inactive after the first.
    fountain->setEmissionRate(100.0f);
    fountain->resetSystem();
    fountain->retain();
    steps(1);
    EXPECT_EQ(fountain->getParticleCount(), 10u);
    EXPECT_FALSE(fountain->isActive());
    // Counted from the end of the frame of their birth, 23 frames make 2.875 s; the next one
    // completes the 3 s and removes the system.
    steps(23);
    EXPECT_EQ(fountain->getParent(), scene);
    steps(1);
    EXPECT_EQ(fountain->getParent(), nullptr);
    fountain->release();
}

TEST_F(ParticleSystemTest, DrawsOneCommandWithItsBlendFunction) {
    writePng("effect/spark.png", 4, 4);
    ParticleSystem* burst = load(kBurst);
    burst->setName("dust");
    burst->setGlobalZOrder(3);
    // Replaces the blend function read from the file; this pair is the one that compares equal to
    // ADDITIVE.
    burst->setBlendFunc({eng::blend::SRC_ALPHA, eng::blend::ONE});
    scene->addChild(burst);
    steps(2);
    std::vector<const eng::RenderCommand*> commands = renderer()->findAllByName("dust");
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->kind, eng::RenderCommand::Kind::QUAD);
    EXPECT_EQ(commands[0]->blendFunc, eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(commands[0]->globalZ, 3.0f);
    // Four vertices for each particle, all in a single command.
    EXPECT_EQ(commands[0]->vertexCount, 8u);  // two particles
    EXPECT_EQ(commands[0]->texture, root.path() + "effect/spark.png");
}

TEST_F(ParticleSystemTest, MissingOrFaultyFilesGiveNullAndALogLine) {
    // These three entries are valid together. Each property list below leaves one out, spoils one
    // or adds a bad one, so the logged message can be traced to a single cause.
    const std::string life = "<key>life</key><real>1</real>";
    const std::string total = "<key>totalParticles</key><integer>5</integer>";
    const std::string duration = "<key>duration</key><real>1</real>";
    struct Case {
        std::string text;
        const char* logged;
    } cases[] = {
        {"not a property list", "test.plist"},
        {plist(life + total), "\"duration\" is missing"},
        {plist(duration + "<key>life</key><string>long</string>" + total),
         "\"life\" must be a number"},
        {plist(duration + life + "<key>totalParticles</key><integer>-5</integer>"), "out of range"},
        {plist("<key>duration</key><real>-2</real>" + life + total), "out of range"},
        {plist(duration + life + total + "<key>blendSource</key><integer>-1</integer>"),
         "out of range"},
        {plist(duration + life + total + "<key>startSize</key><real>-4</real>"), "out of range"},
        {plist(duration + life + total + "<key>speed</key><string>fast</string>"),
         "\"speed\" must be a number"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, because several expect the same words and an earlier line
        // would satisfy a later check.
        farmtest::LogCapture log;
        EXPECT_EQ(load(c.text), nullptr) << c.logged;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    farmtest::LogCapture log;
    // Here the file itself is absent, and the message has to carry the path that was asked for.
    EXPECT_EQ(ParticleSystem::create("effect/none.plist"), nullptr);
    EXPECT_TRUE(log.contains("effect/none.plist: file not found"));
}

}  // namespace
