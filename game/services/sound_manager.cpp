/*
 * Maps happenings in the game to sound files and plays them through the engine's audio, under two
 * stored switches. Every effect goes through playEffectOf, which checks the effects switch, picks
 * the file by the kind's number and keeps the returned id under the same number. Animal, obstacle
 * and ranch sounds first look a model id up in small tables. Ranch ambients also depend on timers:
 * updateRanchSoundEffect advances them, and playRanchSoundEffect clears one only after it has
 * found a ranch to play for.
 */
#include "game/services/sound_manager.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/audio_engine.h"
#include "engine/core/rect.h"
#include "engine/resources/user_default.h"
#include "engine/scene/director.h"
#include "game/data/player/world_object_data.h"
#include "game/world/world_object_manager.h"

namespace {

constexpr const char* kBgmKey = "BGMOnOff";
constexpr const char* kEffectKey = "SoundEffectOnOff";
constexpr const char* kBgmFile = "sound/bgm/bgm.mp3";

// Indexed by SoundManager::Effect.
constexpr const char* kEffectFiles[] = {
    "sound/effect/background/bgm_environment_main.mp3",
    "sound/effect/background/bgm_environment_chicken.mp3",
    "sound/effect/background/bgm_environment_cow.mp3",
    "sound/effect/background/bgm_environment_pig.mp3",
    "sound/effect/Tap_On/tap_on_chicken.mp3",
    "sound/effect/Tap_On/tap_on_cow.mp3",
    "sound/effect/Tap_On/tap_on_pig.mp3",
    "sound/effect/Tap_On/tap_on_farmplot.mp3",
    "sound/effect/Tap_On/tap_on_crop_sickle.mp3",
    "sound/effect/Crop/crop_harvest.mp3",
    "sound/effect/Tap_On/tap_on_pond.mp3",
    "sound/effect/Remove/remove_pond.mp3",
    "sound/effect/Tap_On/tap_on_stone.mp3",
    "sound/effect/Remove/remove_stone.mp3",
    "sound/effect/Tap_On/tap_on_treebush.mp3",
    "sound/effect/Remove/remove_tree.mp3",
    "sound/effect/Tap_On/tap_on_construction.mp3",
    "sound/effect/Tap_On/tap_on_machine.mp3",
    "sound/effect/Tap_On/tap_on_machine_collectproduct.mp3",
    "sound/effect/Tap_On/tap_on_machine_product_icon.mp3",
    "sound/effect/General_sfx/general_coin_increase.mp3",
    "sound/effect/General_sfx/general_xp_increase.mp3",
    "sound/effect/General_sfx/general_fly_to_storage.mp3",
    "sound/effect/General_sfx/general_levelup.mp3",
    "sound/effect/Truck_order/truck_collect_order.mp3",
    "sound/effect/Truck_order/truck_engine_depart.mp3",
    "sound/effect/Truck_order/truck_engine_return.mp3",
    "sound/effect/Truck_order/truck_send_order.mp3",
    "sound/effect/Truck_order/truck_start_horn.mp3",
};
// This catches a missing or extra file but not two swapped ones, so a new kind needs its file at
// the position it has in the enum, before COUNT.
static_assert(sizeof(kEffectFiles) / sizeof(kEffectFiles[0]) ==
                  static_cast<size_t>(SoundManager::Effect::COUNT),
              "one file per effect kind");

using Effect = SoundManager::Effect;

struct AnimalSound {
    const char* modelId;
    Effect tapOn;
};

constexpr AnimalSound kAnimals[] = {
    {"productproducer-01", Effect::CHICKEN_TAP_ON},
    {"productproducer-02", Effect::COW_TAP_ON},
    {"productproducer-03", Effect::PIG_TAP_ON},
};

struct ObstacleSound {
    const char* modelId;
    Effect tapOn;
    Effect destruct;
};

// The number in the id does not decide the sound: obstacle-02-a is a tree, 02-b a stone and 02-c a
// pond. Each full id therefore needs its own row.
constexpr ObstacleSound kObstacles[] = {
    {"obstacle-02-c", Effect::POND_TAP_ON, Effect::POND_DESTRUCT},
    {"obstacle-01-b", Effect::STONE_TAP_ON, Effect::STONE_DESTRUCT},
    {"obstacle-02-b", Effect::STONE_TAP_ON, Effect::STONE_DESTRUCT},
    {"obstacle-02-a", Effect::TREE_TAP_ON, Effect::TREE_DESTRUCT},
    {"obstacle-01-a", Effect::TREE_TAP_ON, Effect::TREE_DESTRUCT},
};

// Chicken, cow, pig: the order of the timers and intervals.
struct RanchSound {
    const char* modelId;
    Effect ambient;
};

// A row's position is also its index into _ranchTimers and _ranchIntervals, so row 1, the cow,
// goes with 8 seconds. Reordering or adding rows needs the same change in both arrays, which hold
// three elements.
constexpr RanchSound kRanches[] = {
    {"ranchbuilding-01", Effect::CHICKEN_RANCH},
    {"ranchbuilding-02", Effect::COW_RANCH},
    {"ranchbuilding-03", Effect::PIG_RANCH},
};

// Compares whole ids, case included, and returns null for an unknown one. The result points into
// the table itself, so a caller can also work out the row number from it.
template <class Table, size_t N>
const Table* findByModel(const Table (&table)[N], const std::string& modelId) {
    for (const Table& entry : table) {
        if (modelId == entry.modelId) return &entry;
    }
    return nullptr;
}

// The ranch's box, from its foot to its top, in world space.
eng::Rect worldBoxOf(const eng::Node& ranch) {
    const eng::Vec2& at = ranch.getPosition();
    const eng::Size& size = ranch.getContentSize();
    // The position is taken as the middle of the bottom edge: a ranch at (100, 50) sized 40 by 30
    // has the corners (80, 50) and (120, 80) in its parent's space.
    eng::Vec2 low(at.x - size.width / 2, at.y);
    eng::Vec2 high(at.x + size.width / 2, at.y + size.height);
    if (const eng::Node* parent = ranch.getParent()) {
        low = parent->convertToWorldSpace(low);
        high = parent->convertToWorldSpace(high);
    }
    // A parent that mirrors an axis swaps the corners, so they are sorted again to keep the width
    // and height from going negative.
    const float minX = std::min(low.x, high.x);
    const float minY = std::min(low.y, high.y);
    return eng::Rect(minX, minY, std::max(low.x, high.x) - minX, std::max(low.y, high.y) - minY);
}

// A ranch is known by its record, as the class lives on the objects floor.
bool housesAnimals(const GameObject& ranch) {
    // The cast gives null both for a missing record and for one of another type, so either counts
    // as housing no animals.
    const auto* record = dynamic_cast<const RanchData*>(ranch.getWorldRecord());
    return record && !record->getAnimals().empty();
}

}  // namespace

SoundManager* SoundManager::getInstance() {
    // Built on the first call, which is also when the stored switches are read, and never deleted,
    // so it outlives other static objects at exit.
    static SoundManager* instance = new SoundManager();
    return instance;
}

SoundManager::SoundManager() {
    eng::UserDefault* settings = eng::UserDefault::getInstance();
    // Going through the setters means that a switch stored as off also stops whatever the shared
    // audio engine is already playing.
    turnOnOffBGM(settings->getBoolForKey(kBgmKey, true));
    turnOnOffSoundEffect(settings->getBoolForKey(kEffectKey, true));
}

unsigned int SoundManager::getEffectID(Effect kind) const {
    return _effectIds[static_cast<int>(kind)];
}

// Switching on only permits music; it starts at the next playMainWorldBGM call.
void SoundManager::turnOnOffBGM(bool on) {
    _bgmOnOff = on;
    if (!on) stopBGM();
    eng::UserDefault::getInstance()->setBoolForKey(kBgmKey, on);
}

// Switching off also ends the looped farm ambient, and switching on does not bring it back:
// playMainWorldEnvEffect has to be called again. The stored ids are left as they are.
void SoundManager::turnOnOffSoundEffect(bool on) {
    _effectOnOff = on;
    if (!on) stopAllEffect();
    eng::UserDefault::getInstance()->setBoolForKey(kEffectKey, on);
}

void SoundManager::playMainWorldBGM() {
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (_bgmOnOff && !audio->isBackgroundMusicPlaying()) audio->playBackgroundMusic(kBgmFile, true);
}

void SoundManager::pauseBGM() { eng::AudioEngine::getInstance()->pauseBackgroundMusic(); }

void SoundManager::resumeBGM() { eng::AudioEngine::getInstance()->resumeBackgroundMusic(); }

void SoundManager::stopBGM() { eng::AudioEngine::getInstance()->stopBackgroundMusic(); }

// Here and in the two calls below, id names one play, as getEffectID returns it, and is not an
// Effect number.
void SoundManager::pauseEffect(unsigned int id) {
    eng::AudioEngine::getInstance()->pauseEffect(id);
}

void SoundManager::resumeEffect(unsigned int id) {
    eng::AudioEngine::getInstance()->resumeEffect(id);
}

void SoundManager::stopEffect(unsigned int id) { eng::AudioEngine::getInstance()->stopEffect(id); }

void SoundManager::pauseAllEffect() { eng::AudioEngine::getInstance()->pauseAllEffects(); }

void SoundManager::resumeAllEffect() { eng::AudioEngine::getInstance()->resumeAllEffects(); }

void SoundManager::stopAllEffect() { eng::AudioEngine::getInstance()->stopAllEffects(); }

void SoundManager::setGameVolume(float v) {
    // NaN fails both comparisons, so the negated test rejects it; asking for v < 0 or v > 1
    // instead would let it through.
    if (!(v >= 0.0f && v <= 1.0f)) return;
    _effectGain = v;
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(v);
    audio->setEffectsVolume(v);
}

void SoundManager::playEffectOf(Effect kind, bool loop, float gainFactor) {
    // Returning here keeps the id of the kind's previous play.
    if (!_effectOnOff) return;
    // The gain is fixed when the play starts: a factor of 0.5 at a game volume of 0.8 passes 0.4.
    // The new id replaces the old one, so an earlier play of the same kind that still sounds can
    // no longer be reached through getEffectID.
    _effectIds[static_cast<int>(kind)] = eng::AudioEngine::getInstance()->playEffect(
        kEffectFiles[static_cast<int>(kind)], loop, 1.0f, 0.0f, gainFactor * _effectGain);
}

void SoundManager::playMainWorldEnvEffect() { playEffectOf(Effect::MAIN_WORLD_ENV, true); }

void SoundManager::playFarmSlotTabOnEffect() { playEffectOf(Effect::FARM_SLOT_TAP_ON); }

void SoundManager::playCropSickleTapOnEffect() { playEffectOf(Effect::CROP_SICKLE_TAP_ON); }

void SoundManager::playCropHarvestEffect() { playEffectOf(Effect::CROP_HARVEST); }

void SoundManager::playConstructionTapOnEffect() { playEffectOf(Effect::CONSTRUCTION_TAP_ON); }

void SoundManager::playMachineTapOnEffect() { playEffectOf(Effect::MACHINE_TAP_ON); }

void SoundManager::playMachineCollectProductTapOnEffect() {
    playEffectOf(Effect::MACHINE_COLLECT_PRODUCT_TAP_ON);
}

void SoundManager::playMachineProductIconTapOnEffect() {
    playEffectOf(Effect::MACHINE_PRODUCT_ICON_TAP_ON);
}

void SoundManager::playCoinIncreaseEffect() { playEffectOf(Effect::COIN_INCREASE); }

void SoundManager::playXpIncreaseEffect() { playEffectOf(Effect::XP_INCREASE); }

void SoundManager::playFlyToStorageEffect() { playEffectOf(Effect::FLY_TO_STORAGE); }

void SoundManager::playLevelUpEffect() { playEffectOf(Effect::LEVEL_UP); }

void SoundManager::playTruckCollectOrderEffect() { playEffectOf(Effect::TRUCK_COLLECT_ORDER); }

void SoundManager::playTruckEngineDepartEffect() { playEffectOf(Effect::TRUCK_ENGINE_DEPART); }

void SoundManager::playTruckEngineReturnEffect() { playEffectOf(Effect::TRUCK_ENGINE_RETURN); }

void SoundManager::playTruckSendOrderEffect() { playEffectOf(Effect::TRUCK_SEND_ORDER); }

void SoundManager::playTruckStartHornEffect() { playEffectOf(Effect::TRUCK_START_HORN); }

void SoundManager::playAnimalTabOnEffect(const std::string& modelId) {
    if (const AnimalSound* animal = findByModel(kAnimals, modelId)) playEffectOf(animal->tapOn);
}

void SoundManager::playObstacleTapOnEffect(const std::string& modelId) {
    if (const ObstacleSound* obstacle = findByModel(kObstacles, modelId)) {
        playEffectOf(obstacle->tapOn);
    }
}

void SoundManager::playObstacleDestrcutEffect(const std::string& modelId) {
    if (const ObstacleSound* obstacle = findByModel(kObstacles, modelId)) {
        playEffectOf(obstacle->destruct);
    }
}

void SoundManager::updateRanchSoundEffect(float dt, float volumeFactor) {
    for (size_t kind = 0; kind < std::size(kRanches); ++kind) {
        // With a dt of 0.5 the chickens are first tried on the 12th call, the cows on the 16th and
        // the pigs on the 20th.
        _ranchTimers[kind] += dt;
        if (_ranchTimers[kind] < _ranchIntervals[kind]) continue;
        // Holding the timer at its interval keeps it from growing while no ranch is in view. This
        // must come before the play call, which sets the timer to 0 on success; done afterwards it
        // would undo that and restart the sound every frame.
        _ranchTimers[kind] = _ranchIntervals[kind];
        playRanchSoundEffect(kRanches[kind].modelId, volumeFactor);
    }
}

void SoundManager::playRanchSoundEffect(const std::string& ranchModelId, float volumeFactor) {
    // A full timer stays full here, so the ambient is tried on the first update after the switch
    // is turned on again.
    if (!_effectOnOff) return;
    const RanchSound* sound = findByModel(kRanches, ranchModelId);
    if (!sound) return;
    eng::Director* director = eng::Director::getInstance();
    const eng::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
    for (GameObject* object :
         WorldObjectManager::getInstance()->getPlayerObjectsOfModel(ranchModelId)) {
        // A ranch that is empty or out of view is passed over and the search goes on. If none
        // qualifies, the timer is not reset.
        if (!housesAnimals(*object) || !worldBoxOf(*object).intersectsRect(visible)) continue;
        const unsigned int previous = getEffectID(sound->ambient);
        // The old play has to be stopped before the new one starts, because playEffectOf
        // overwrites the id needed to stop it. An id of 0 means that the kind has not played yet.
        if (previous != 0) stopEffect(previous);
        playEffectOf(sound->ambient, false, volumeFactor);
        // The distance from the start of the table is the row number, 2 for the pigs. A direct
        // call resets the timer as well, so the next timed try comes a full interval later.
        _ranchTimers[sound - kRanches] = 0.0f;
        return;
    }
}
