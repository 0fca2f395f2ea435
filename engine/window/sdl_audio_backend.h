#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace eng {

// Music and effects through SDL_mixer. Without a sound device (or with
// SDL's dummy driver) it still runs; when the mixer cannot open at all,
// every call is a no-op after one log line. Files are found through
// FileUtils and decoded once. SDL_mixer has no pitch: effects play at their
// own pitch. Main thread only.
class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool isOpen() const { return _open; }

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    void playEffect(unsigned int id, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopEffect(unsigned int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // The mixer channel an effect plays on, -1 when it plays on none (never
    // played, finished and reused, or stopped).
    int channelOf(unsigned int id) const;

private:
    struct Playing {
        int channel = -1;
        float gain = 1.0f;
    };

    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    void applyVolume(const Playing& playing) const;

    bool _open = false;
    std::unordered_map<std::string, Mix_Music*> _music;
    std::unordered_map<std::string, Mix_Chunk*> _effects;
    std::unordered_map<unsigned int, Playing> _playing;  // by effect id
    std::unordered_map<int, unsigned int> _idOnChannel;
    float _effectsVolume = 1.0f;
};

}  // namespace eng
