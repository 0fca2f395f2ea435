/*
 * Drives the audio engine with a recording backend in place of real sound. Calls go in through the
 * engine, and the tests compare its answers with the state and the list of calls kept by the
 * backend. The engine is a single shared instance, so the fixture gives it a new backend and full
 * volumes before each test and takes the backend away afterwards.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/recording_audio_backend.h"

namespace {

using eng::AudioEngine;
using eng::RecordingAudioBackend;
using State = RecordingAudioBackend::State;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto fresh = std::make_unique<RecordingAudioBackend>();
        // The engine takes over the backend below, so a plain pointer is kept for looking inside.
        // It is of use only until another backend is set.
        backend = fresh.get();
        audio->setBackend(std::move(fresh));
        audio->setBackgroundMusicVolume(1.0f);
        audio->setEffectsVolume(1.0f);
        // Setting the volumes was recorded as well. Without this, tests that compare the whole
        // call list or count volume calls would see the set-up's own calls.
        backend->clearCalls();
    }
    void TearDown() override { audio->setBackend(nullptr); }

    AudioEngine* audio = AudioEngine::getInstance();
    RecordingAudioBackend* backend = nullptr;
};

TEST_F(AudioEngineTest, EffectIdsAreNonZeroUniqueAndCarryTheArguments) {
    std::set<unsigned int> ids;
    // A set drops duplicates, so 50 entries mean that no id was given out twice.
    for (int i = 0; i < 50; ++i) ids.insert(audio->playEffect("sound/effect/tap.mp3"));
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(ids.count(0), 0u);

    unsigned int ambient = audio->playEffect("sound/effect/env.mp3", true, 1.0f, 0.0f, 0.25f);
    // Refers to the last recorded call, so it is read before anything else is played.
    const RecordingAudioBackend::Call& call = backend->getCalls().back();
    EXPECT_EQ(call.name, "playEffect");
    EXPECT_EQ(call.id, ambient);
    EXPECT_EQ(call.file, "sound/effect/env.mp3");
    EXPECT_TRUE(call.loop);
    EXPECT_EQ(call.pitch, 1.0f);
    EXPECT_EQ(call.pan, 0.0f);
    EXPECT_EQ(call.gain, 0.25f);
    EXPECT_EQ(backend->getEffectState(ambient), State::PLAYING);
    // A new backend does not restart the numbering: ids stay unique.
    audio->setBackend(nullptr);
    EXPECT_EQ(ids.count(audio->playEffect("sound/effect/tap.mp3")), 0u);
}

TEST_F(AudioEngineTest, UnknownAndFinishedIdsAreHarmless) {
    unsigned int kept = audio->playEffect("a.mp3");
    unsigned int finished = audio->playEffect("b.mp3");
    backend->finishEffect(finished);
    // Zero, an id whose sound has ended and a number not handed out here. None of the three
    // operations may revive them or touch the effect still playing, and the backend reports such
    // ids as stopped.
    for (unsigned int id : {0u, finished, 987654u}) {
        audio->pauseEffect(id);
        audio->resumeEffect(id);
        audio->stopEffect(id);
        EXPECT_EQ(backend->getEffectState(id), State::STOPPED) << id;
    }
    EXPECT_EQ(backend->getEffectState(kept), State::PLAYING);

    audio->pauseEffect(kept);
    EXPECT_EQ(backend->getEffectState(kept), State::PAUSED);
    audio->resumeEffect(kept);
    EXPECT_EQ(backend->getEffectState(kept), State::PLAYING);
    audio->stopEffect(kept);
    audio->resumeEffect(kept);  // a stopped effect does not come back
    EXPECT_EQ(backend->getEffectState(kept), State::STOPPED);
}

// One effect plays once and the other loops, and both have to follow the group calls.
TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether) {
    unsigned int a = audio->playEffect("a.mp3");
    unsigned int b = audio->playEffect("b.mp3", true);
    audio->pauseAllEffects();
    EXPECT_EQ(backend->getEffectState(a), State::PAUSED);
    EXPECT_EQ(backend->getEffectState(b), State::PAUSED);
    audio->resumeAllEffects();
    EXPECT_EQ(backend->getEffectState(b), State::PLAYING);
    audio->stopAllEffects();
    EXPECT_EQ(backend->getEffectState(a), State::STOPPED);
    EXPECT_EQ(backend->getEffectState(b), State::STOPPED);
    // Stopping everything reaches the backend as one group call, not as one stop for each effect.
    EXPECT_EQ(backend->countCalls("stopAllEffects"), 1u);
}

TEST_F(AudioEngineTest, MusicCountsAsPlayingFromPlayUntilStopPausedIncluded) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Loading in advance does not count as playing.
    audio->preloadBackgroundMusic("sound/bgm/bgm.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("sound/bgm/bgm.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(backend->getMusicFile(), "sound/bgm/bgm.mp3");
    EXPECT_TRUE(backend->isMusicLooping());

    audio->pauseBackgroundMusic();
    // A paused track still counts as playing. Code that has to tell the two apart needs the state,
    // which only the backend shows here.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(backend->getMusicState(), State::PAUSED);
    audio->resumeBackgroundMusic();
    EXPECT_EQ(backend->getMusicState(), State::PLAYING);

    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(backend->getMusicState(), State::STOPPED);
    audio->resumeBackgroundMusic();  // nothing to resume
    EXPECT_EQ(backend->getMusicState(), State::STOPPED);

    std::vector<std::string> names;
    for (const auto& call : backend->getCalls()) names.push_back(call.name);
    // The last resume is passed on although the music has stopped; it is the backend that leaves
    // it without effect. Asking whether music is playing adds nothing to the list.
    EXPECT_EQ(names, (std::vector<std::string>{"preloadMusic", "playMusic", "pauseMusic",
                                               "resumeMusic", "stopMusic", "resumeMusic"}));
}

// Values outside 0 to 1 are moved to the nearer end, both in what the engine reports and in what
// the backend receives.
TEST_F(AudioEngineTest, VolumesAreClampedAndNaNIgnored) {
    struct Case {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected) << c.set;
        EXPECT_EQ(audio->getEffectsVolume(), c.expected) << c.set;
        EXPECT_EQ(backend->getMusicVolume(), c.expected) << c.set;
        EXPECT_EQ(backend->getEffectsVolume(), c.expected) << c.set;
    }
    // Four rows, but only three calls.
    EXPECT_EQ(backend->countCalls("setMusicVolume"), 3u);  // the NaN was not passed on
}

}  // namespace
