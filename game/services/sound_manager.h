#pragma once

#include <string>

// The game's one background music, its sound effects and the ranches'
// ambient sounds, over the engine's audio. The player's two switches, music
// and effects, are stored settings ("BGMOnOff", "SoundEffectOnOff", both on
// when absent) written the moment they change. While the effects switch is
// off no effect plays at all.
//
// Each effect kind keeps the audio engine's id of its last play (0 before the
// first), so a looped or repeating sound can be stopped later.
class SoundManager {
public:
    // The kinds of effect, one id each.
    enum class Effect {
        MAIN_WORLD_ENV,
        CHICKEN_RANCH,
        COW_RANCH,
        PIG_RANCH,
        CHICKEN_TAP_ON,
        COW_TAP_ON,
        PIG_TAP_ON,
        FARM_SLOT_TAP_ON,
        CROP_SICKLE_TAP_ON,
        CROP_HARVEST,
        POND_TAP_ON,
        POND_DESTRUCT,
        STONE_TAP_ON,
        STONE_DESTRUCT,
        TREE_TAP_ON,
        TREE_DESTRUCT,
        CONSTRUCTION_TAP_ON,
        MACHINE_TAP_ON,
        MACHINE_COLLECT_PRODUCT_TAP_ON,
        MACHINE_PRODUCT_ICON_TAP_ON,
        COIN_INCREASE,
        XP_INCREASE,
        FLY_TO_STORAGE,
        LEVEL_UP,
        TRUCK_COLLECT_ORDER,
        TRUCK_ENGINE_DEPART,
        TRUCK_ENGINE_RETURN,
        TRUCK_SEND_ORDER,
        TRUCK_START_HORN,
        COUNT,
    };

    static SoundManager* getInstance();

    // Reads the stored switches and applies them (which stores them back).
    // Tests make their own instances to start over from the stored settings.
    SoundManager();
    virtual ~SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    virtual bool getBGMOnOff() const { return _bgmOnOff; }
    virtual bool getEffectOnOff() const { return _effectOnOff; }

    // The id of the last play of one kind; 0 before its first.
    unsigned int getEffectID(Effect kind) const;
    virtual unsigned int getMainWorldEnvEffectID() const {
        return getEffectID(Effect::MAIN_WORLD_ENV);
    }
    virtual unsigned int getChickenRanchEffectID() const {
        return getEffectID(Effect::CHICKEN_RANCH);
    }
    virtual unsigned int getCowRanchEffectID() const { return getEffectID(Effect::COW_RANCH); }
    virtual unsigned int getPigRanchEffectID() const { return getEffectID(Effect::PIG_RANCH); }
    virtual unsigned int getChickenTapOnEffectID() const {
        return getEffectID(Effect::CHICKEN_TAP_ON);
    }
    virtual unsigned int getCowTapOnffectID() const { return getEffectID(Effect::COW_TAP_ON); }
    virtual unsigned int getPigTapOnEffectID() const { return getEffectID(Effect::PIG_TAP_ON); }
    virtual unsigned int getFarmSlotTapOnEffectID() const {
        return getEffectID(Effect::FARM_SLOT_TAP_ON);
    }
    virtual unsigned int getCropSickleTapOnEffectID() const {
        return getEffectID(Effect::CROP_SICKLE_TAP_ON);
    }
    virtual unsigned int getCropHarvestEffectID() const {
        return getEffectID(Effect::CROP_HARVEST);
    }
    virtual unsigned int getPondTapOnEffectID() const { return getEffectID(Effect::POND_TAP_ON); }
    virtual unsigned int getPondDestrcutEffectID() const {
        return getEffectID(Effect::POND_DESTRUCT);
    }
    virtual unsigned int getStoneTapOnEffectID() const { return getEffectID(Effect::STONE_TAP_ON); }
    virtual unsigned int getStoneDestrcutEffectID() const {
        return getEffectID(Effect::STONE_DESTRUCT);
    }
    virtual unsigned int getTreeTapOnEffectID() const { return getEffectID(Effect::TREE_TAP_ON); }
    virtual unsigned int getTreeDestrcutEffectID() const {
        return getEffectID(Effect::TREE_DESTRUCT);
    }
    virtual unsigned int getConstructionTapOnEffectID() const {
        return getEffectID(Effect::CONSTRUCTION_TAP_ON);
    }
    virtual unsigned int getMachineTapOnEffectID() const {
        return getEffectID(Effect::MACHINE_TAP_ON);
    }
    virtual unsigned int getMachineCollectProductTapOnEffectID() const {
        return getEffectID(Effect::MACHINE_COLLECT_PRODUCT_TAP_ON);
    }
    virtual unsigned int getMachineProductIconTapOnEffectID() const {
        return getEffectID(Effect::MACHINE_PRODUCT_ICON_TAP_ON);
    }
    virtual unsigned int getCoinIncreaseEffectID() const {
        return getEffectID(Effect::COIN_INCREASE);
    }
    virtual unsigned int getXpIncreaseEffectID() const { return getEffectID(Effect::XP_INCREASE); }
    virtual unsigned int getflyToStorageEffectID() const {
        return getEffectID(Effect::FLY_TO_STORAGE);
    }
    virtual unsigned int getLevelUpEffectID() const { return getEffectID(Effect::LEVEL_UP); }
    virtual unsigned int getTruckCollectOrderEffectID() const {
        return getEffectID(Effect::TRUCK_COLLECT_ORDER);
    }
    virtual unsigned int getTruckEngineDepartEffectID() const {
        return getEffectID(Effect::TRUCK_ENGINE_DEPART);
    }
    virtual unsigned int getTruckEngineReturnEffectID() const {
        return getEffectID(Effect::TRUCK_ENGINE_RETURN);
    }
    virtual unsigned int getTruckSendOrderEffectID() const {
        return getEffectID(Effect::TRUCK_SEND_ORDER);
    }
    virtual unsigned int getTruckStartHornEffectID() const {
        return getEffectID(Effect::TRUCK_START_HORN);
    }

    // ---- switches and music ----
    // Off stops the music.
    void turnOnOffBGM(bool on);
    // Off stops every effect.
    void turnOnOffSoundEffect(bool on);
    // Plays "sound/bgm/bgm.mp3" looped, when the music switch is on and no
    // music is playing (paused music counts as playing, so it is not
    // restarted).
    void playMainWorldBGM();
    void pauseBGM();
    void resumeBGM();
    void stopBGM();
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffect();
    void resumeAllEffect();
    void stopAllEffect();
    // For 0 <= v <= 1: the gain of every effect, the music volume and the
    // effects volume become v. Other values (NaN too) change nothing.
    void setGameVolume(float v);

    // ---- effects: each plays once at the effect gain, unless said ----
    // Looped: the farm's ambient, from when the gameplay layer is built.
    void playMainWorldEnvEffect();
    void playFarmSlotTabOnEffect();
    void playCropSickleTapOnEffect();
    void playCropHarvestEffect();
    void playConstructionTapOnEffect();
    void playMachineTapOnEffect();
    void playMachineCollectProductTapOnEffect();
    void playMachineProductIconTapOnEffect();
    void playCoinIncreaseEffect();
    void playXpIncreaseEffect();
    void playFlyToStorageEffect();
    void playLevelUpEffect();
    void playTruckCollectOrderEffect();
    void playTruckEngineDepartEffect();
    void playTruckEngineReturnEffect();
    void playTruckSendOrderEffect();
    void playTruckStartHornEffect();
    // The touched animal's sound by its model id ("productproducer-01" to
    // "-03"); other ids play nothing.
    void playAnimalTabOnEffect(const std::string& modelId);
    // The touched or removed obstacle's sound by its model id (pond, stones,
    // trees); other ids play nothing.
    void playObstacleTapOnEffect(const std::string& modelId);
    void playObstacleDestrcutEffect(const std::string& modelId);

    // ---- ranch ambients ----
    // Every frame: each ranch kind's timer counts dt; once it reaches the
    // kind's interval (chicken 6 s, cow 8 s, pig 10 s) the kind's ambient is
    // tried, and it is tried again every frame until a ranch of the kind is
    // in view. volumeFactor is the zoom, 1 at the closest.
    void updateRanchSoundEffect(float dt, float volumeFactor);
    // Plays the kind's ambient, at volumeFactor times the effect gain, for
    // the first of the player's ranches of the model that houses animals and
    // is in view, stopping the kind's previous play; resets the kind's timer.
    // Nothing while the farm is not built or has no such ranch.
    void playRanchSoundEffect(const std::string& ranchModelId, float volumeFactor);

private:
    void playEffectOf(Effect kind, bool loop = false, float gainFactor = 1.0f);

    float _effectGain = 1.0f;
    // Chicken, cow, pig.
    float _ranchIntervals[3] = {6.0f, 8.0f, 10.0f};
    float _ranchTimers[3] = {0.0f, 0.0f, 0.0f};
    bool _bgmOnOff = true;
    bool _effectOnOff = true;
    unsigned int _effectIds[static_cast<int>(Effect::COUNT)] = {};
};
