/*
 * Plays music and sound effects through SDL_mixer. The constructor opens the mixer and sets
 * `_open`; without it, loads return null and playback calls do nothing. Files are decoded on first
 * use and kept in two caches until the destructor. Callers name effects by id, and two maps, id to
 * channel and channel to id, are updated together so that a reused channel drops its former id.
 */
#include "engine/window/sdl_audio_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/resources/file_utils.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 2048;
constexpr int kChannels = 32;

// Maps 0..1 to the mixer's 0..128, clamping first: 0.3 gives 38.4, so 38, and 1.5 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlAudioBackend: no audio: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        log("SdlAudioBackend: cannot open the mixer: %s", Mix_GetError());
        // Undoes the steps that succeeded, since the destructor skips its cleanup when `_open` is
        // false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    _open = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!_open) return;
    // Playback stops before the chunks and music it reads are freed, and both are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : _effects) Mix_FreeChunk(entry.second);
    for (auto& entry : _music) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// Decodes a file once. A file that failed is remembered too, so it is
// reported once.
template <class Sound, class Load>
Sound* loadOnce(std::unordered_map<std::string, Sound*>* cache, const std::string& file,
                const char* kind, Load load) {
    auto found = cache->find(file);
    // A null found here is an earlier failure, returned without another attempt or log line.
    if (found != cache->end()) return found->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Sound* loaded = path.empty() ? nullptr : load(path.c_str());
    if (!loaded) log("SdlAudioBackend: cannot load %s %s: %s", kind, file.c_str(), Mix_GetError());
    (*cache)[file] = loaded;
    return loaded;
}

}  // namespace

Mix_Music* SdlAudioBackend::music(const std::string& file) {
    if (!_open) return nullptr;
    return loadOnce(&_music, file, "music", [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* SdlAudioBackend::effect(const std::string& file) {
    if (!_open) return nullptr;
    return loadOnce(&_effects, file, "effect", [](const char* path) { return Mix_LoadWAV(path); });
}

void SdlAudioBackend::preloadMusic(const std::string& file) { music(file); }

void SdlAudioBackend::playMusic(const std::string& file, bool loop) {
    // For music the count is the number of plays, so 1 plays it once; for effects below it is the
    // number of repeats, so 0 does. In both, -1 loops without end.
    if (Mix_Music* loaded = music(file)) Mix_PlayMusic(loaded, loop ? -1 : 1);
}

void SdlAudioBackend::pauseMusic() {
    if (_open) Mix_PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
    if (_open) Mix_ResumeMusic();
}

void SdlAudioBackend::stopMusic() {
    if (_open) Mix_HaltMusic();
}

void SdlAudioBackend::setMusicVolume(float volume) {
    if (_open) Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudioBackend::preloadEffect(const std::string& file) { effect(file); }

// The unnamed float parameter is ignored. The id is recorded only once a channel was obtained, so
// a failed start leaves both maps as they were.
void SdlAudioBackend::playEffect(unsigned int id, const std::string& file, bool loop, float,
                                 float pan, float gain) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return;
    // Channel -1 asks the mixer for the first free one; with all 32 busy it returns -1 and the
    // effect is dropped.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        log("SdlAudioBackend: no free channel for %s", file.c_str());
        return;
    }
    // The channel may have served an effect that finished; that id now plays
    // nothing, so calls about it must not reach the new sound.
    auto previous = _idOnChannel.find(channel);
    // Erased before the new entry is stored; if the same id returns on this channel, the reverse
    // order would remove the new entry.
    if (previous != _idOnChannel.end()) _playing.erase(previous->second);
    _idOnChannel[channel] = id;
    Playing& playing = _playing[id] = Playing{channel, gain};
    applyVolume(playing);
    // Pan -1..1 becomes a right share of 0..1: -1 gives left 255 and right 0, 0 gives 128 on both,
    // 1 gives left 0 and right 255.
    float right = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) / 2.0f;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1.0f - right) * 255)),
                   static_cast<Uint8>(std::lround(right * 255)));
}

// Gives -1 for an unknown id, which callers must filter out because the mixer takes -1 as every
// channel. An effect that ended by itself keeps its entry until its channel is reused or effects
// are stopped.
int SdlAudioBackend::channelOf(unsigned int id) const {
    auto found = _playing.find(id);
    return found == _playing.end() ? -1 : found->second.channel;
}

// Gain and the overall volume multiply: 0.5 and 0.5 give 0.25, mixer volume 32.
void SdlAudioBackend::applyVolume(const Playing& playing) const {
    Mix_Volume(playing.channel, mixerVolume(playing.gain * _effectsVolume));
}

void SdlAudioBackend::pauseEffect(unsigned int id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlAudioBackend::resumeEffect(unsigned int id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlAudioBackend::stopEffect(unsigned int id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _idOnChannel.erase(channel);
    _playing.erase(id);
}

void SdlAudioBackend::pauseAllEffects() {
    if (_open) Mix_Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
    if (_open) Mix_Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
    if (_open) Mix_HaltChannel(-1);
    _playing.clear();
    _idOnChannel.clear();
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Each effect's own gain was kept in its entry, so the new level applies to running sounds
    // without losing their relative loudness.
    for (const auto& entry : _playing) applyVolume(entry.second);
}

}  // namespace eng
