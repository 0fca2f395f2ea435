/*
 * Runs the audio backend against SDL_mixer without a real sound device and checks its effect by
 * asking the mixer directly. The fixture writes a silent WAV into a temporary resource root and
 * opens the backend on it. Effects are addressed by the caller's id, which the backend maps to a
 * mixer channel; channelOf exposes that mapping and gives -1 for an id that plays nothing.
 */
#include "engine/window/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/resources/file_utils.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace farmtest {
namespace {

// A second of 16-bit mono silence as a WAV file.
std::string silentWav() {
    const uint32_t rate = 22050;
    const uint32_t dataBytes = rate * 2;
    std::string wav;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the machine's own
    // order.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // The RIFF size leaves out its own 8 bytes: 36 of remaining headers plus 44100 of samples.
    u32(36 + dataBytes);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: one channel of 2-byte samples.
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

// SDL's dummy driver stands in for a sound device, so this runs anywhere.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the backend opens the device, as SDL picks its driver then.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        root.write("tick.wav", silentWav());
        eng::FileUtils::getInstance()->setResourceRoot(root.path());
        audio = std::make_unique<eng::SdlAudioBackend>();
        ASSERT_TRUE(audio->isOpen());
    }
    void TearDown() override {
        audio.reset();
        eng::FileUtils::getInstance()->setResourceRoot("");
    }

    TempDir root;
    std::unique_ptr<eng::SdlAudioBackend> audio;
};

TEST_F(SdlAudioBackendTest, MusicLoopsPausesResumesStopsAndTakesItsVolume) {
    audio->playMusic("tick.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->setMusicVolume(0.5f);
    // -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioBackendTest, EffectsAreHandledByIdAndScaledByTheEffectsVolume) {
    audio->setEffectsVolume(0.5f);
    // Looped, so the effect cannot end by itself between the checks.
    audio->playEffect(7, "tick.wav", true, 1.0f, 0.0f, 0.5f);
    int channel = audio->channelOf(7);
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Playing(channel), 1);
    EXPECT_EQ(Mix_Volume(channel, -1), 32);  // gain 0.5 x effects volume 0.5

    audio->pauseEffect(7);
    EXPECT_EQ(Mix_Paused(channel), 1);
    audio->resumeEffect(7);
    EXPECT_EQ(Mix_Paused(channel), 0);
    audio->stopEffect(7);
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(audio->channelOf(7), -1);

    // Ids that play nothing are harmless.
    audio->stopEffect(7);
    audio->pauseEffect(99);
    audio->resumeEffect(99);
}

// When an effect ends, SDL hands its channel to the next one; the old id must
// not reach the new sound.
TEST_F(SdlAudioBackendTest, AFinishedEffectsIdDoesNotStopTheSoundOnItsReusedChannel) {
    audio->playEffect(1, "tick.wav", false, 1.0f, 0.0f, 1.0f);
    int channel = audio->channelOf(1);
    ASSERT_GE(channel, 0);
    // Goes round the backend, which gets no stopEffect call for id 1.
    Mix_HaltChannel(channel);  // as if it had played to its end
    audio->playEffect(2, "tick.wav", true, 1.0f, 0.0f, 1.0f);
    // The test means something only if the channel really was reused, so it stops here otherwise.
    ASSERT_EQ(audio->channelOf(2), channel);

    audio->stopEffect(1);
    EXPECT_EQ(audio->channelOf(1), -1);
    EXPECT_EQ(Mix_Playing(channel), 1);
}

TEST_F(SdlAudioBackendTest, MissingFilesAreReportedOnceAndPlayNothing) {
    LogCapture logs;
    audio->playMusic("missing.ogg", true);
    // The second request for the same file must fail without a second log line.
    audio->playMusic("missing.ogg", true);
    audio->playEffect(3, "missing.wav", false, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(logs.count("cannot load music missing.ogg"), 1u);
    EXPECT_EQ(logs.count("cannot load effect missing.wav"), 1u);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio->channelOf(3), -1);
}

}  // namespace
}  // namespace farmtest
