#pragma once

#include <string>

namespace eng {

// What actually makes the sound: a device on the desktop or phone, a
// recorder headless. The engine facade decides ids and the rules the game
// relies on; a backend only carries the calls out. Calls about an id the
// backend does not know (never played, or finished) must be harmless.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual void playEffect(unsigned int id, const std::string& file, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void pauseEffect(unsigned int id) = 0;
    virtual void resumeEffect(unsigned int id) = 0;
    virtual void stopEffect(unsigned int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace eng
