#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace eng {

// The silent backend of headless runs: records every call with its
// arguments and keeps what a device would be doing, for tests to read.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class State { STOPPED, PLAYING, PAUSED };

    struct Call {
        std::string name;  // the backend method, e.g. "playEffect"
        std::string file;
        unsigned int id = 0;
        bool loop = false;
        float pitch = 0.0f;
        float pan = 0.0f;
        float gain = 0.0f;
        float volume = 0.0f;
    };

    const std::vector<Call>& getCalls() const { return _calls; }
    size_t countCalls(const std::string& name) const;
    void clearCalls() { _calls.clear(); }

    // STOPPED (and "") when no music was played or it was stopped.
    State getMusicState() const { return _musicState; }
    const std::string& getMusicFile() const { return _musicFile; }
    bool isMusicLooping() const { return _musicLoop; }
    float getMusicVolume() const { return _musicVolume; }
    // STOPPED for ids never played.
    State getEffectState(unsigned int id) const;
    float getEffectsVolume() const { return _effectsVolume; }
    // As a device does when a sound reaches its end.
    void finishEffect(unsigned int id);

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

private:
    Call& record(const char* name);
    // Moves an effect that is in `from` to `to`; others are left alone.
    void change(unsigned int id, State from, State to);

    std::vector<Call> _calls;
    State _musicState = State::STOPPED;
    std::string _musicFile;
    bool _musicLoop = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::map<unsigned int, State> _effects;  // only effects still playing or paused
};

}  // namespace eng
