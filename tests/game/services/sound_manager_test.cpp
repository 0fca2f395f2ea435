/*
 * Plays sounds through SoundManager and the real AudioEngine into a recording backend, then
 * compares files, gains, loops and ids with what was recorded. The first tests cover the stored
 * switches, the music state, the volume range and tables of one-shot effects. The ranch tests add
 * a sandboxed farm and step time by hand through updateRanchSoundEffect, where timers, visible
 * pens and the effects switch together decide whether an ambient starts. Recorded calls pile up
 * until cleared, so counts hold only from the last clearCalls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/resources/user_default.h"
#include "game/objects/machine.h"
#include "game/services/sound_manager.h"
#include "game/world/world_object_manager.h"
#include "tests/game/services/farm_map_sandbox.h"
#include "tests/game/services/language_sandbox.h"

namespace {

using Backend = eng::RecordingAudioBackend;

class SoundManagerTest : public ::testing::Test {
protected:
    // The engine is shared by all tests, so both volumes go back to 1 before the new backend goes
    // in. The engine then owns the backend and audio only observes it, staying valid until the
    // next backend replaces it. Clearing comes last so that calls made during installation aren't
    // counted.
    void SetUp() override {
        auto backend = std::make_unique<Backend>();
        audio = backend.get();
        eng::AudioEngine* engine = eng::AudioEngine::getInstance();
        engine->setBackgroundMusicVolume(1.0f);
        engine->setEffectsVolume(1.0f);
        engine->setBackend(std::move(backend));
        audio->clearCalls();
    }

    // Copies the matching calls in the order they were recorded, so the result stays usable after
    // a later clearCalls.
    std::vector<Backend::Call> effectsPlayed() const {
        std::vector<Backend::Call> played;
        for (const Backend::Call& call : audio->getCalls()) {
            if (call.name == "playEffect") played.push_back(call);
        }
        return played;
    }

    farmtest::LanguageSandbox settings;  // the stored settings start empty
    Backend* audio = nullptr;
};

TEST_F(SoundManagerTest, SwitchesAreStoredAtOnceAndHonoured) {
    {
        // The inner scope destroys this manager before the next one is made, so the second can
        // learn the switches only from the stored settings.
        SoundManager sound;
        EXPECT_TRUE(sound.getBGMOnOff());
        EXPECT_TRUE(sound.getEffectOnOff());
        sound.playMainWorldBGM();
        sound.playMainWorldEnvEffect();
        // The id is kept so the backend can still be asked about this one effect after the switch
        // goes off.
        const unsigned int ambient = sound.getMainWorldEnvEffectID();

        sound.turnOnOffBGM(false);
        sound.turnOnOffSoundEffect(false);
        EXPECT_EQ(audio->getMusicState(), Backend::State::STOPPED);
        EXPECT_EQ(audio->getEffectState(ambient), Backend::State::STOPPED);
    }
    // Written to the file at once: a fresh read of it has both off.
    eng::UserDefault::getInstance()->reload();
    // The default passed here is true, so a false result can only come from a stored value.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("BGMOnOff", true));
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("SoundEffectOnOff", true));

    // The first manager did play music and an ambient; without this the zero counts below would
    // fail.
    audio->clearCalls();
    SoundManager restarted;
    EXPECT_FALSE(restarted.getBGMOnOff());
    EXPECT_FALSE(restarted.getEffectOnOff());
    restarted.playMainWorldBGM();
    restarted.playMainWorldEnvEffect();
    restarted.playLevelUpEffect();
    restarted.playAnimalTabOnEffect("productproducer-01");
    restarted.playObstacleDestrcutEffect("obstacle-02-c");
    EXPECT_EQ(audio->countCalls("playMusic"), 0u);
    EXPECT_TRUE(effectsPlayed().empty());
    // An effect that was never played has the id 0.
    EXPECT_EQ(restarted.getLevelUpEffectID(), 0u);

    // Switching back on works for the next play, without another restart.
    restarted.turnOnOffSoundEffect(true);
    restarted.playLevelUpEffect();
    EXPECT_EQ(effectsPlayed().size(), 1u);
}

TEST_F(SoundManagerTest, MusicStartsOnlyWhenNothingPlays) {
    SoundManager sound;
    sound.playMainWorldBGM();
    // A second request while the music runs is ignored, so the track isn't restarted from its
    // beginning.
    sound.playMainWorldBGM();
    ASSERT_EQ(audio->countCalls("playMusic"), 1u);
    EXPECT_EQ(audio->getMusicFile(), "sound/bgm/bgm.mp3");
    EXPECT_TRUE(audio->isMusicLooping());

    // Paused music still counts as playing: resuming it is the way back.
    sound.pauseBGM();
    sound.playMainWorldBGM();
    EXPECT_EQ(audio->countCalls("playMusic"), 1u);
    sound.resumeBGM();
    EXPECT_EQ(audio->getMusicState(), Backend::State::PLAYING);

    // Stopping, unlike pausing, frees the way for a new start, hence the second playMusic.
    sound.stopBGM();
    sound.playMainWorldBGM();
    EXPECT_EQ(audio->countCalls("playMusic"), 2u);
}

TEST_F(SoundManagerTest, GameVolumeTakesOnlyValuesFromZeroToOne) {
    SoundManager sound;
    sound.setGameVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f);
    // The gain is handed over with each play, so it is checked on the recorded call as well as on
    // the backend's volume.
    sound.playCoinIncreaseEffect();
    EXPECT_FLOAT_EQ(effectsPlayed().back().gain, 0.25f);

    // Values out of range are dropped, not clamped: 1.5 leaves 0.25 in force instead of giving 1.
    // NaN has its own place here because it compares false with both bounds, so a test for "below
    // 0 or above 1" would let it through.
    for (float ignored : {1.5f, -0.01f, std::nanf("")}) {
        sound.setGameVolume(ignored);
        sound.playCoinIncreaseEffect();
        EXPECT_FLOAT_EQ(audio->getMusicVolume(), 0.25f) << ignored;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.25f) << ignored;
        EXPECT_FLOAT_EQ(effectsPlayed().back().gain, 0.25f) << ignored;
    }
    // Both ends of the range are accepted, so 0 mutes the game and 1 restores full volume.
    for (float bound : {0.0f, 1.0f}) {
        sound.setGameVolume(bound);
        sound.playCoinIncreaseEffect();
        EXPECT_FLOAT_EQ(audio->getMusicVolume(), bound);
        EXPECT_FLOAT_EQ(effectsPlayed().back().gain, bound);
    }
}

// One row of the effect tables: what to call, which file must reach the backend, and where the
// manager keeps the id. The play and id fields take member function pointers as well as lambdas,
// since std::function calls either with the manager as its argument.
struct EffectCase {
    std::function<void(SoundManager&)> play;
    // Null for an id that plays nothing.
    const char* file;
    // Empty in the rows that play nothing; calling it there would throw, so file has to be checked
    // first.
    std::function<unsigned int(const SoundManager&)> id;
    bool loop = false;
};

TEST_F(SoundManagerTest, EachEffectPlaysItsFileOnceAndKeepsItsId) {
    using S = SoundManager;
    // The main world ambient is the one row that loops; the others rely on the default of false.
    const std::vector<EffectCase> cases = {
        {&S::playMainWorldEnvEffect, "sound/effect/background/bgm_environment_main.mp3",
         &S::getMainWorldEnvEffectID, true},
        {&S::playFarmSlotTabOnEffect, "sound/effect/Tap_On/tap_on_farmplot.mp3",
         &S::getFarmSlotTapOnEffectID},
        {&S::playCropSickleTapOnEffect, "sound/effect/Tap_On/tap_on_crop_sickle.mp3",
         &S::getCropSickleTapOnEffectID},
        {&S::playCropHarvestEffect, "sound/effect/Crop/crop_harvest.mp3",
         &S::getCropHarvestEffectID},
        {&S::playConstructionTapOnEffect, "sound/effect/Tap_On/tap_on_construction.mp3",
         &S::getConstructionTapOnEffectID},
        {&S::playMachineTapOnEffect, "sound/effect/Tap_On/tap_on_machine.mp3",
         &S::getMachineTapOnEffectID},
        {&S::playMachineCollectProductTapOnEffect,
         "sound/effect/Tap_On/tap_on_machine_collectproduct.mp3",
         &S::getMachineCollectProductTapOnEffectID},
        {&S::playMachineProductIconTapOnEffect,
         "sound/effect/Tap_On/tap_on_machine_product_icon.mp3",
         &S::getMachineProductIconTapOnEffectID},
        {&S::playCoinIncreaseEffect, "sound/effect/General_sfx/general_coin_increase.mp3",
         &S::getCoinIncreaseEffectID},
        {&S::playXpIncreaseEffect, "sound/effect/General_sfx/general_xp_increase.mp3",
         &S::getXpIncreaseEffectID},
        {&S::playFlyToStorageEffect, "sound/effect/General_sfx/general_fly_to_storage.mp3",
         &S::getflyToStorageEffectID},
        {&S::playLevelUpEffect, "sound/effect/General_sfx/general_levelup.mp3",
         &S::getLevelUpEffectID},
        {&S::playTruckCollectOrderEffect, "sound/effect/Truck_order/truck_collect_order.mp3",
         &S::getTruckCollectOrderEffectID},
        {&S::playTruckEngineDepartEffect, "sound/effect/Truck_order/truck_engine_depart.mp3",
         &S::getTruckEngineDepartEffectID},
        {&S::playTruckEngineReturnEffect, "sound/effect/Truck_order/truck_engine_return.mp3",
         &S::getTruckEngineReturnEffectID},
        {&S::playTruckSendOrderEffect, "sound/effect/Truck_order/truck_send_order.mp3",
         &S::getTruckSendOrderEffectID},
        {&S::playTruckStartHornEffect, "sound/effect/Truck_order/truck_start_horn.mp3",
         &S::getTruckStartHornEffectID},
    };
    SoundManager sound;
    // Half volume differs from the starting value of 1, so a gain of 0.5 proves that the game
    // volume reached the effect.
    sound.setGameVolume(0.5f);
    for (const EffectCase& c : cases) {
        // Cleared for each row, so that exactly one recorded play belongs to this effect.
        audio->clearCalls();
        c.play(sound);
        const std::vector<Backend::Call> played = effectsPlayed();
        ASSERT_EQ(played.size(), 1u) << c.file;
        EXPECT_EQ(played[0].file, c.file);
        EXPECT_EQ(played[0].loop, c.loop) << c.file;
        EXPECT_FLOAT_EQ(played[0].pitch, 1.0f) << c.file;
        EXPECT_FLOAT_EQ(played[0].pan, 0.0f) << c.file;
        EXPECT_FLOAT_EQ(played[0].gain, 0.5f) << c.file;
        // The getter must return the id the backend gave out for this very play, as that id is
        // what later stops or queries the effect.
        EXPECT_EQ(c.id(sound), played[0].id) << c.file;
    }
}

TEST_F(SoundManagerTest, AnimalAndObstacleSoundsFollowTheModelId) {
    using S = SoundManager;
    // These three helpers bind a model id to a call. Each lambda keeps only the pointer, which is
    // enough because the ids passed in are string literals that live for the whole run.
    auto animal = [](const char* model) {
        return [model](S& sound) { sound.playAnimalTabOnEffect(model); };
    };
    auto tapOn = [](const char* model) {
        return [model](S& sound) { sound.playObstacleTapOnEffect(model); };
    };
    auto destruct = [](const char* model) {
        return [model](S& sound) { sound.playObstacleDestrcutEffect(model); };
    };
    // The whole model id decides, not its last letter: obstacle-02-c sounds like a pond, while
    // obstacle-01-c is silent. Several ids may share a sound, as obstacle-01-b and obstacle-02-b
    // do for stone. Ids outside the mapping, the empty one included, play nothing and raise no
    // error.
    const std::vector<EffectCase> cases = {
        {animal("productproducer-01"), "sound/effect/Tap_On/tap_on_chicken.mp3",
         &S::getChickenTapOnEffectID},
        {animal("productproducer-02"), "sound/effect/Tap_On/tap_on_cow.mp3",
         &S::getCowTapOnffectID},
        {animal("productproducer-03"), "sound/effect/Tap_On/tap_on_pig.mp3",
         &S::getPigTapOnEffectID},
        {animal("productproducer-04"), nullptr, nullptr},
        {tapOn("obstacle-02-c"), "sound/effect/Tap_On/tap_on_pond.mp3", &S::getPondTapOnEffectID},
        {tapOn("obstacle-01-b"), "sound/effect/Tap_On/tap_on_stone.mp3", &S::getStoneTapOnEffectID},
        {tapOn("obstacle-02-b"), "sound/effect/Tap_On/tap_on_stone.mp3", &S::getStoneTapOnEffectID},
        {tapOn("obstacle-02-a"), "sound/effect/Tap_On/tap_on_treebush.mp3",
         &S::getTreeTapOnEffectID},
        {tapOn("obstacle-01-a"), "sound/effect/Tap_On/tap_on_treebush.mp3",
         &S::getTreeTapOnEffectID},
        {tapOn("obstacle-01-c"), nullptr, nullptr},
        {destruct("obstacle-02-c"), "sound/effect/Remove/remove_pond.mp3",
         &S::getPondDestrcutEffectID},
        {destruct("obstacle-01-b"), "sound/effect/Remove/remove_stone.mp3",
         &S::getStoneDestrcutEffectID},
        {destruct("obstacle-02-b"), "sound/effect/Remove/remove_stone.mp3",
         &S::getStoneDestrcutEffectID},
        {destruct("obstacle-02-a"), "sound/effect/Remove/remove_tree.mp3",
         &S::getTreeDestrcutEffectID},
        {destruct("obstacle-01-a"), "sound/effect/Remove/remove_tree.mp3",
         &S::getTreeDestrcutEffectID},
        {destruct(""), nullptr, nullptr},
    };
    SoundManager sound;
    // Counted by index because a silent row has no file name to print when it fails.
    for (size_t i = 0; i < cases.size(); ++i) {
        const EffectCase& c = cases[i];
        audio->clearCalls();
        c.play(sound);
        const std::vector<Backend::Call> played = effectsPlayed();
        // Silent rows end here, before the empty id getter could be called.
        if (!c.file) {
            EXPECT_TRUE(played.empty()) << "case " << i;
            continue;
        }
        ASSERT_EQ(played.size(), 1u) << c.file;
        EXPECT_EQ(played[0].file, c.file);
        EXPECT_FALSE(played[0].loop) << c.file;
        EXPECT_EQ(c.id(sound), played[0].id) << c.file;
    }
}

// The ranch ambients on a farm with a 1280 x 720 view at the origin.
class RanchAmbientTest : public SoundManagerTest {
protected:
    // Places a pen of 300 by 200 at the given point. With an animal, its record lists the single
    // id 1; without one the list is empty, which is how a pen counts as silent.
    farmtest::TestRanch* placeRanch(const std::string& model, bool withAnimal, float x, float y) {
        auto* ranch = farm.place(farmtest::TestRanch::create(), model);
        ranch->setRanchInfo(farm.ranchRecord(withAnimal ? std::vector<std::optional<int64_t>>{1}
                                                        : std::vector<std::optional<int64_t>>{}));
        ranch->setContentSize(eng::Size(300, 200));
        ranch->setPosition(x, y);
        return ranch;
    }

    // Frames of dt seconds; the files of the effects they played.
    std::vector<std::string> frames(SoundManager& sound, int count, float dt,
                                    float volumeFactor = 1.0f) {
        // Only the start is cleared. The calls of these frames stay recorded afterwards, so a test
        // can go on to look at gains, stops and ids.
        audio->clearCalls();
        for (int i = 0; i < count; ++i) sound.updateRanchSoundEffect(dt, volumeFactor);
        std::vector<std::string> files;
        for (const Backend::Call& call : effectsPlayed()) files.push_back(call.file);
        return files;
    }

    farmtest::FarmMapSandbox farm;
};

const std::string kChickenAmbient = "sound/effect/background/bgm_environment_chicken.mp3";

// For each kind, the first play comes when its interval is full. For the chicken pen, five frames
// of one second stay silent and the sixth plays.
TEST_F(RanchAmbientTest, EachKindRepeatsAtItsIntervalWhileAPenWithAnimalsIsInView) {
    struct Case {
        const char* model;
        const char* file;
        int intervalSeconds;
        unsigned int (SoundManager::*id)() const;
    };
    const Case cases[] = {
        {"ranchbuilding-01", "sound/effect/background/bgm_environment_chicken.mp3", 6,
         &SoundManager::getChickenRanchEffectID},
        {"ranchbuilding-02", "sound/effect/background/bgm_environment_cow.mp3", 8,
         &SoundManager::getCowRanchEffectID},
        {"ranchbuilding-03", "sound/effect/background/bgm_environment_pig.mp3", 10,
         &SoundManager::getPigRanchEffectID},
    };
    for (const Case& c : cases) {
        farmtest::TestRanch* ranch = placeRanch(c.model, true, 640, 300);
        // A new manager for each kind starts with its timers at zero, so time spent on the
        // previous kind doesn't count.
        SoundManager sound;
        EXPECT_TRUE(frames(sound, c.intervalSeconds - 1, 1.0f).empty()) << c.model;
        EXPECT_EQ(frames(sound, 1, 1.0f), std::vector<std::string>{c.file});
        // Saved now because the next play overwrites the id in the manager.
        const unsigned int first = (sound.*c.id)();
        EXPECT_NE(first, 0u);

        // The next play stops the one before, so repeats never pile up.
        EXPECT_EQ(frames(sound, c.intervalSeconds, 1.0f), std::vector<std::string>{c.file});
        EXPECT_EQ(audio->countCalls("stopEffect"), 1u) << c.model;
        // The stop has to be the first call of the new round and name the old id; once the new id
        // is stored, the old effect could no longer be reached through the manager.
        EXPECT_EQ(audio->getCalls().front().id, first) << c.model;
        EXPECT_NE((sound.*c.id)(), first);
        // Takes the pen away so that it can't sound during the next kind's turn.
        ranch->removeFromParent();
    }
}

TEST_F(RanchAmbientTest, GainFollowsTheZoomAndTheGameVolume) {
    placeRanch("ranchbuilding-01", true, 640, 300);
    SoundManager sound;
    struct Case {
        float gameVolume;
        float volumeFactor;
        float gain;
    };
    // The two factors multiply: game volume 0.5 with zoom factor 0.5 gives a gain of 0.25.
    for (const Case& c :
         {Case{1.0f, 1.0f, 1.0f}, Case{1.0f, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0.25f}}) {
        sound.setGameVolume(c.gameVolume);
        // Six seconds is one chicken interval. The timer starts again after each play, so every
        // row gets exactly one effect from the same manager.
        frames(sound, 6, 1.0f, c.volumeFactor);
        const std::vector<Backend::Call> played = effectsPlayed();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_FLOAT_EQ(played[0].gain, c.gain) << c.gameVolume << " " << c.volumeFactor;
        EXPECT_FALSE(played[0].loop);
    }
}

TEST_F(RanchAmbientTest, SilentPensAndPensOutOfViewAreSkipped) {
    placeRanch("ranchbuilding-01", false, 640, 300);              // no animals
    // With the position as its centre, this pen spans x from 2850 to 3150, far beyond the view's
    // right edge at 1280.
    auto* far = placeRanch("ranchbuilding-01", true, 3000, 300);  // out of view
    SoundManager sound;
    // Twelve seconds would be enough for two chicken plays if either pen counted.
    EXPECT_TRUE(frames(sound, 12, 1.0f).empty());

    // Held at the interval, the ambient starts the first frame a pen shows.
    far->setPosition(1300, 300);  // its left half reaches into the view
    // At 1300 the pen starts at x = 1150, inside the view. One frame of 16 ms is enough because
    // the timer wasn't reset while nothing could play; otherwise another six seconds would have to
    // pass.
    EXPECT_EQ(frames(sound, 1, 0.016f), std::vector<std::string>{kChickenAmbient});
}

TEST_F(RanchAmbientTest, OnePenPerKindPlays) {
    placeRanch("ranchbuilding-01", true, 300, 300);
    // Both pens are fully in view, yet they share one timer and one effect id, so a single chicken
    // sound is expected instead of two at once.
    placeRanch("ranchbuilding-01", true, 900, 300);
    SoundManager sound;
    EXPECT_EQ(frames(sound, 6, 1.0f), std::vector<std::string>{kChickenAmbient});
}

TEST_F(RanchAmbientTest, WithEffectsOffTimersCountWithoutPlaying) {
    placeRanch("ranchbuilding-01", true, 640, 300);
    SoundManager sound;
    sound.turnOnOffSoundEffect(false);
    // Thirty seconds covers five chicken intervals, but the missed plays aren't saved up: the
    // first frame after switching on plays just one.
    EXPECT_TRUE(frames(sound, 30, 1.0f).empty());
    sound.turnOnOffSoundEffect(true);
    EXPECT_EQ(frames(sound, 1, 0.016f), std::vector<std::string>{kChickenAmbient});
}

TEST_F(RanchAmbientTest, AFarmNotBuiltOrMissingItsPensStaysSilent) {
    SoundManager sound;
    // Counted pens whose nodes are gone, and a node of another class under a
    // pen's name.
    WorldObjectManager::getInstance()->addNumOfObject("ranchbuilding-02", 2);
    // The lookup goes by name, so a node found there must also be checked for its class before it
    // is used as a pen.
    farm.place(Machine::create(), "ranchbuilding-01");
    auto* empty = placeRanch("ranchbuilding-03", true, 640, 300);
    // A pen without a record is treated like one without animals.
    empty->setRanchInfo(nullptr);
    // Twenty seconds is twice the longest interval, 10 seconds for pigs, so each kind comes due.
    EXPECT_TRUE(frames(sound, 20, 1.0f).empty());

    // A pen that could play now stands on the farm, so the next silence depends on the missing map
    // root.
    placeRanch("ranchbuilding-01", true, 640, 300);
    WorldObjectManager::getInstance()->setMapRoot(nullptr);  // loading: no map yet
    EXPECT_TRUE(frames(sound, 20, 1.0f).empty());
    // The direct call skips the timers and must cope with the missing map on its own.
    sound.playRanchSoundEffect("ranchbuilding-01", 1.0f);
    EXPECT_TRUE(effectsPlayed().empty());
}

}  // namespace
