/*
 * Plays nothing, but logs each backend call and tracks the state a real device would be in. Every
 * overridden method first appends a Call through record, then updates the music fields or the
 * effect map. The log and the state are separate: a pause that changes nothing is still logged.
 */
#include "engine/audio/recording_audio_backend.h"

namespace eng {

size_t RecordingAudioBackend::countCalls(const std::string& name) const {
    size_t count = 0;
    for (const Call& call : _calls) {
        if (call.name == name) ++count;
    }
    return count;
}

RecordingAudioBackend::State RecordingAudioBackend::getEffectState(unsigned int id) const {
    auto found = _effects.find(id);
    // An id missing from the map was never played, was stopped or has finished; all three read as
    // STOPPED.
    return found == _effects.end() ? State::STOPPED : found->second;
}

// Logs nothing, since a sound running out is not a call made to the backend.
void RecordingAudioBackend::finishEffect(unsigned int id) { _effects.erase(id); }

// Appends an entry holding only the name and returns it for the caller to fill in. The reference
// points into _calls, so use it before the next record or clearCalls, either of which can
// invalidate it.
RecordingAudioBackend::Call& RecordingAudioBackend::record(const char* name) {
    _calls.push_back(Call());
    _calls.back().name = name;
    return _calls.back();
}

void RecordingAudioBackend::change(unsigned int id, State from, State to) {
    // Uses find rather than operator[], which would add an unknown id to the map as an effect.
    auto found = _effects.find(id);
    if (found != _effects.end() && found->second == from) found->second = to;
}

void RecordingAudioBackend::preloadMusic(const std::string& file) {
    record("preloadMusic").file = file;
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    Call& call = record("playMusic");
    call.file = file;
    call.loop = loop;
    _musicState = State::PLAYING;
    _musicFile = file;
    _musicLoop = loop;
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
    // Pausing stopped music leaves it stopped, so a later resume cannot start it.
    if (_musicState == State::PLAYING) _musicState = State::PAUSED;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
    if (_musicState == State::PAUSED) _musicState = State::PLAYING;
}

void RecordingAudioBackend::stopMusic() {
    record("stopMusic");
    _musicState = State::STOPPED;
    _musicFile.clear();
    _musicLoop = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume").volume = volume;
    _musicVolume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
    record("preloadEffect").file = file;
}

void RecordingAudioBackend::playEffect(unsigned int id, const std::string& file, bool loop,
                                       float pitch, float pan, float gain) {
    Call& call = record("playEffect");
    call.id = id;
    call.file = file;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // Overwrites an existing entry, so playing a paused id again sets it to PLAYING.
    _effects[id] = State::PLAYING;
}

void RecordingAudioBackend::pauseEffect(unsigned int id) {
    record("pauseEffect").id = id;
    change(id, State::PLAYING, State::PAUSED);
}

void RecordingAudioBackend::resumeEffect(unsigned int id) {
    record("resumeEffect").id = id;
    change(id, State::PAUSED, State::PLAYING);
}

void RecordingAudioBackend::stopEffect(unsigned int id) {
    record("stopEffect").id = id;
    _effects.erase(id);
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    // No state check is needed: stopped effects are erased, so whatever is in the map is playing
    // or paused.
    for (auto& effect : _effects) effect.second = State::PAUSED;
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& effect : _effects) effect.second = State::PLAYING;
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    _effects.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume").volume = volume;
    _effectsVolume = volume;
}

}  // namespace eng
