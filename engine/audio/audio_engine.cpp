/*
 * Passes the game's sound calls on to one replaceable backend and keeps the little state that must
 * outlive it. That state is the two volumes and the last effect id; the flag for playing music is
 * reset when the backend changes. Backends do the playing, while ids and volume limits are settled
 * here before a call reaches them.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/recording_audio_backend.h"

namespace eng {

namespace {

// Returns false for NaN and leaves *out untouched, so the stored volume survives and the setters
// skip the backend. NaN is tested first because clamping works by comparison and cannot bring it
// into range. A volume of 1.7 is stored as 1, and -0.2 as 0.
bool clampVolume(float volume, float* out) {
    if (std::isnan(volume)) return false;
    *out = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    _musicPlaying = false;
    // A new backend knows nothing of earlier volume calls, so both stored levels are sent before
    // it plays anything.
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) { _backend->preloadMusic(file); }

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    _backend->playMusic(file, loop);
    _musicPlaying = true;
}

void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }

void AudioEngine::stopBackgroundMusic() {
    _backend->stopMusic();
    _musicPlaying = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    if (clampVolume(volume, &_musicVolume)) _backend->setMusicVolume(_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& file) { _backend->preloadEffect(file); }

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                     float gain) {
    // 0 means "no effect" to callers, so it is skipped when the count wraps.
    if (++_lastEffectId == 0) ++_lastEffectId;
    // The backend gets the same id the caller does, which lets the later pause, resume and stop
    // calls pass it straight through.
    _backend->playEffect(_lastEffectId, file, loop, pitch, pan, gain);
    return _lastEffectId;
}

void AudioEngine::pauseEffect(unsigned int id) { _backend->pauseEffect(id); }

void AudioEngine::resumeEffect(unsigned int id) { _backend->resumeEffect(id); }

void AudioEngine::stopEffect(unsigned int id) { _backend->stopEffect(id); }

void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }

void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }

void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    if (clampVolume(volume, &_effectsVolume)) _backend->setEffectsVolume(_effectsVolume);
}

}  // namespace eng
