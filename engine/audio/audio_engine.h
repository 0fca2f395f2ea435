#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace eng {

// The game's music and sound effects, over an exchangeable backend (a
// recording one by default, so headless runs are silent).
//
// Rules the game relies on:
// - effect ids are non-zero and unique per play, and stay valid after the
//   sound ends: pausing, resuming or stopping an unknown or finished id is
//   harmless;
// - music counts as playing from play until stop, paused included, so
//   "play when nothing is playing" does not restart paused music.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    // Replaces the backend (null restores a fresh recording one) and hands
    // it the current volumes. Music state starts over: nothing is playing on
    // a new backend. Effect ids keep counting, so they stay unique.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return _backend.get(); }

    // ---- music ----
    void preloadBackgroundMusic(const std::string& file);
    // Replaces any music playing.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    bool isBackgroundMusicPlaying() const { return _musicPlaying; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    // Clamped to 0 .. 1; NaN is ignored.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // ---- effects ----
    void preloadEffect(const std::string& file);
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Clamped to 0 .. 1; NaN is ignored.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

private:
    AudioEngine();

    std::unique_ptr<AudioBackend> _backend;
    bool _musicPlaying = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned int _lastEffectId = 0;
};

}  // namespace eng
