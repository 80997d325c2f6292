#include <engine/audio.h>
#include <engine/files.h>
#include <engine/log.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace eng {

namespace {
constexpr int kChannels = 32;

float clampVolume(float v) {
    if (!(v > 0.0f)) return 0.0f;   // negatives and NaN are silence
    return v > 1.0f ? 1.0f : v;
}

int mixVolume(float v) { return int(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

AudioEvent event(AudioEvent::Kind kind, const std::string& file = {}, bool loop = false) {
    AudioEvent e;
    e.kind = kind;
    e.file = file;
    e.loop = loop;
    return e;
}
}  // namespace

struct Audio::Impl {
    bool opened = false;        // a real mixer device is open
    Mix_Music* music = nullptr;
    bool musicOn = false;       // what plays when there is no device
    std::map<std::string, Mix_Chunk*> effects;
    std::set<std::string> unplayable;   // missing or undecodable: not tried again
    std::vector<int> channelIds = std::vector<int>(kChannels, 0);
    int nextId = 1;
    float musicVolume = 1.0f, effectsVolume = 1.0f;
    std::vector<AudioEvent> history;
    std::function<void(const AudioEvent&)> listener;

    void record(AudioEvent e) {
        history.push_back(e);
        if (listener) listener(e);   // a copy: the listener may record more and grow the history
    }

    void freeMusic() {
        if (music) {
            Mix_HaltMusic();
            Mix_FreeMusic(music);
            music = nullptr;
        }
        musicOn = false;
    }

    // Full path of a sound, or "" after saying once why it cannot be played.
    std::string locate(const std::string& file) {
        if (unplayable.count(file)) return "";
        std::string path = Files::get().resolve(file);
        if (path.empty()) {
            unplayable.insert(file);
            logOnce("sound:" + file, "sound not found: " + file);
        }
        return path;
    }

    void undecodable(const std::string& file) {
        unplayable.insert(file);
        logOnce("sound:" + file, "cannot play sound " + file + ": " + Mix_GetError());
    }
};

Audio& Audio::get() {
    static Audio a;
    return a;
}

Audio::Audio() : impl_(new Impl) {}

bool Audio::open() {
    Impl& m = *impl_;
    if (m.opened) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError(std::string("no audio device, sounds are recorded only: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);   // WAV needs no decoder; the others are welcome if present
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError(std::string("cannot open the mixer, sounds are recorded only: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m.opened = true;
    Mix_AllocateChannels(kChannels);
    std::fill(m.channelIds.begin(), m.channelIds.end(), 0);
    Mix_VolumeMusic(mixVolume(m.musicVolume));
    Mix_Volume(-1, mixVolume(m.effectsVolume));
    return true;
}

void Audio::close() {
    Impl& m = *impl_;
    m.freeMusic();
    if (m.opened) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m.effects) Mix_FreeChunk(chunk);
    m.effects.clear();
    m.unplayable.clear();
    std::fill(m.channelIds.begin(), m.channelIds.end(), 0);
    m.musicVolume = m.effectsVolume = 1.0f;   // the next boot starts at full volume, like a fresh start
    if (m.opened) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.opened = false;
    }
}

void Audio::playMusic(const std::string& file, bool loop) {
    Impl& m = *impl_;
    m.record(event(AudioEvent::Kind::PlayMusic, file, loop));
    m.freeMusic();
    std::string path = m.locate(file);
    if (path.empty()) return;
    if (!m.opened) {
        m.musicOn = true;
        return;
    }
    // Read through a stream so the mixer goes by the bytes, not by the ".mp3" in the name.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    m.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m.music) {
        m.undecodable(file);
        return;
    }
    if (Mix_PlayMusic(m.music, loop ? -1 : 1) != 0) {
        logOnce("sound-play:" + file, "cannot play music " + file + ": " + Mix_GetError());
        return;
    }
    m.musicOn = true;
}

void Audio::stopMusic() {
    impl_->record(event(AudioEvent::Kind::StopMusic));
    impl_->freeMusic();
}

void Audio::setMusicVolume(float v) {
    Impl& m = *impl_;
    AudioEvent e = event(AudioEvent::Kind::MusicVolume);
    e.volume = v;
    m.record(e);
    m.musicVolume = clampVolume(v);
    if (m.opened) Mix_VolumeMusic(mixVolume(m.musicVolume));
}

float Audio::musicVolume() const { return impl_->musicVolume; }

int Audio::playEffect(const std::string& file, bool loop) {
    Impl& m = *impl_;
    const int id = m.nextId++;
    AudioEvent e = event(AudioEvent::Kind::PlayEffect, file, loop);
    e.id = id;
    m.record(e);
    if (!m.opened) {
        m.locate(file);   // still say once that it is missing
        return id;
    }
    Mix_Chunk* chunk = nullptr;
    auto it = m.effects.find(file);
    if (it != m.effects.end()) {
        chunk = it->second;
    } else {
        std::string path = m.locate(file);
        if (path.empty()) return id;
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            m.undecodable(file);
            return id;
        }
        m.effects[file] = chunk;
    }
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        logOnce("sound-channels", std::string("no free sound channel: ") + Mix_GetError());
        return id;
    }
    if (channel < int(m.channelIds.size())) m.channelIds[size_t(channel)] = id;
    return id;
}

void Audio::stopEffect(int id) {
    Impl& m = *impl_;
    AudioEvent e = event(AudioEvent::Kind::StopEffect);
    e.id = id;
    m.record(e);
    if (!m.opened || id <= 0) return;
    for (size_t ch = 0; ch < m.channelIds.size(); ++ch) {
        // A finished channel may already play a newer effect; only halt it while it still plays this one.
        if (m.channelIds[ch] == id) {
            if (Mix_Playing(int(ch))) Mix_HaltChannel(int(ch));
            m.channelIds[ch] = 0;
        }
    }
}

void Audio::stopAllEffects() {
    Impl& m = *impl_;
    m.record(event(AudioEvent::Kind::StopAllEffects));
    if (m.opened) Mix_HaltChannel(-1);
    std::fill(m.channelIds.begin(), m.channelIds.end(), 0);
}

void Audio::setEffectsVolume(float v) {
    Impl& m = *impl_;
    AudioEvent e = event(AudioEvent::Kind::EffectsVolume);
    e.volume = v;
    m.record(e);
    m.effectsVolume = clampVolume(v);
    if (m.opened) Mix_Volume(-1, mixVolume(m.effectsVolume));
}

float Audio::effectsVolume() const { return impl_->effectsVolume; }

bool Audio::isMusicPlaying() const {
    const Impl& m = *impl_;
    if (m.opened) return m.music != nullptr && Mix_PlayingMusic() != 0;
    return m.musicOn;
}

size_t Audio::cachedEffects() const { return impl_->effects.size(); }

const std::vector<AudioEvent>& Audio::history() const { return impl_->history; }

void Audio::clearHistory() { impl_->history.clear(); }

void Audio::setListener(std::function<void(const AudioEvent&)> fn) { impl_->listener = std::move(fn); }

}  // namespace eng
