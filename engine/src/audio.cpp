#include <engine/audio.h>
#include <engine/files.h>
#include <engine/log.h>

#include "audio_internal.h"
#include "preload.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>
#include <cstring>
#include <cstdio>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace eng {

namespace {
constexpr int kChannels = 32;
const std::string kVoiceFolder = "voices/";

// A language code names one folder: letters, digits, '-' and '_', never a path or "..".
bool isPlainCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    for (char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        if (!ok) return false;
    }
    return true;
}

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
    std::map<std::string, Mix_Chunk*> effects;   // by the path they were loaded from
    std::set<std::string> unplayable;   // paths that did not decode: not tried again
    std::string voiceLanguage;          // "" = plain names only
    std::set<std::string> voicePaths;   // cached effects that came from a voice folder
    std::vector<int> channelIds = std::vector<int>(kChannels, 0);
    int nextId = 1;
    float musicVolume = 1.0f, effectsVolume = 1.0f;
    // The engine opens the device once the launch's first frame is shown: what is asked for until then
    // waits for it and starts when it opens (or is dropped when it cannot open).
    bool coming = false;
    std::string waitingMusic;   // its path; "" when none waits
    bool waitingMusicLoop = false;
    struct WaitingEffect {
        int id;
        std::string path;
        bool loop, spoken;
    };
    std::vector<WaitingEffect> waitingEffects;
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
        waitingMusic.clear();
    }

    void startMusic(const std::string& file, const std::string& path, bool loop) {
        // Read through a stream so the mixer goes by the bytes, not by the ".mp3" in the name.
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music) {
            undecodable(path);
            return;
        }
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            logOnce("sound-play:" + file, "cannot play music " + file + ": " + Mix_GetError());
            return;
        }
        musicOn = true;
    }

    void startEffect(int id, const std::string& path, bool loop, bool spoken) {
        Mix_Chunk* chunk = nullptr;
        auto it = effects.find(path);
        if (it != effects.end()) {
            chunk = it->second;
        } else {
            chunk = preload::takeSound(path);   // decoded ahead by the preloader's worker, or now
            if (!chunk) chunk = Mix_LoadWAV(path.c_str());
            if (!chunk) {
                undecodable(path);
                return;
            }
            effects[path] = chunk;
            if (spoken) voicePaths.insert(path);
        }
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            logOnce("sound-channels", std::string("no free sound channel: ") + Mix_GetError());
            return;
        }
        if (channel < int(channelIds.size())) channelIds[size_t(channel)] = id;
    }

    // The device opened (or will not): what waited for it starts, in the order it was asked for.
    void endWaiting() {
        coming = false;
        std::vector<WaitingEffect> effectsNow;
        effectsNow.swap(waitingEffects);
        const std::string musicNow = waitingMusic;
        waitingMusic.clear();
        if (!opened) return;
        if (!musicNow.empty()) startMusic(musicNow, musicNow, waitingMusicLoop);
        for (const WaitingEffect& e : effectsNow) startEffect(e.id, e.path, e.loop, e.spoken);
    }

    // Where a sound is: in the voice folder of the current language, else under its plain name; "" after
    // saying once that no folder has it.
    std::string find(const std::string& file, bool* spoken = nullptr) const {
        std::string path;
        if (!voiceLanguage.empty()) path = Files::get().resolve(kVoiceFolder + voiceLanguage + "/" + file);
        if (spoken) *spoken = !path.empty();
        if (path.empty()) path = Files::get().resolve(file);
        if (path.empty()) logOnce("sound:" + file, "sound not found: " + file);
        return path;
    }

    bool sounding(Mix_Chunk* chunk) const {
        for (int ch = 0; opened && ch < kChannels; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
        return false;
    }

    // The last language's lines are not heard again soon: free those not playing right now.
    void dropVoices() {
        for (auto it = voicePaths.begin(); it != voicePaths.end();) {
            auto chunk = effects.find(*it);
            if (chunk != effects.end() && sounding(chunk->second)) {
                ++it;
                continue;
            }
            if (chunk != effects.end()) {
                Mix_FreeChunk(chunk->second);
                effects.erase(chunk);
            }
            it = voicePaths.erase(it);
        }
    }

    bool playable(const std::string& path) const { return !path.empty() && !unplayable.count(path); }

    void undecodable(const std::string& path) {
        unplayable.insert(path);
        logOnce("sound:" + path, "cannot play sound " + path + ": " + Mix_GetError());
    }
};

Audio& Audio::get() {
    // Never destroyed: a sound stopped from a destructor at exit still finds it.
    static Audio* a = new Audio;
    return *a;
}

Audio::Audio() : impl_(std::make_unique<Impl>()) {}
Audio::~Audio() = default;

namespace {

// The sound library prints its own diagnostics on stderr while it looks for a device (ALSA's "cannot
// find card" lines on a machine without sound). They are held back while the device opens; what
// was not the library's own chatter is printed as it came.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        held_ = std::tmpfile();
        if (saved_ < 0 || !held_ || dup2(fileno(held_), STDERR_FILENO) < 0) restore();
    }
    ~QuietStderr() { restore(); }

private:
    void restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        if (!held_) return;
        std::rewind(held_);
        char line[1024];
        while (std::fgets(line, sizeof line, held_))
            if (std::strncmp(line, "ALSA lib ", 9) != 0) std::fputs(line, stderr);
        std::fclose(held_);
        held_ = nullptr;
    }
    int saved_ = -1;
    std::FILE* held_ = nullptr;
};

}  // namespace

bool Audio::open() {
    Impl& m = *impl_;
    if (m.opened) return true;
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);   // WAV needs no decoder; the others are welcome if present
            if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
                failure = Mix_GetError();
                Mix_Quit();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!failure.empty()) {
        // No sound card is no fault of the game's: one line, and it plays on with the sounds recorded only.
        static bool told = false;
        if (!told) logInfo("no sound device (" + failure + "); the game plays silently");
        told = true;
        m.endWaiting();
        return false;
    }
    m.opened = true;
    Mix_AllocateChannels(kChannels);
    std::fill(m.channelIds.begin(), m.channelIds.end(), 0);
    Mix_VolumeMusic(mixVolume(m.musicVolume));
    Mix_Volume(-1, mixVolume(m.effectsVolume));
    m.endWaiting();
    return true;
}

void Audio::close() {
    Impl& m = *impl_;
    m.freeMusic();
    if (m.opened) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m.effects) Mix_FreeChunk(chunk);
    m.effects.clear();
    m.voicePaths.clear();
    m.unplayable.clear();
    m.coming = false;
    m.waitingEffects.clear();
    std::fill(m.channelIds.begin(), m.channelIds.end(), 0);
    m.musicVolume = m.effectsVolume = 1.0f;   // the next boot starts at full volume, like a fresh start
    m.voiceLanguage.clear();                    // and hears plain names until the game says its language
    if (m.opened) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.opened = false;
    }
}

void Audio::playMusic(const std::string& file, bool loop) {
    Impl& m = *impl_;
    AudioEvent e = event(AudioEvent::Kind::PlayMusic, file, loop);
    e.path = m.find(file);
    m.record(e);
    m.freeMusic();
    const std::string& path = e.path;
    if (!m.playable(path)) return;
    if (!m.opened) {
        m.musicOn = true;
        if (m.coming) {
            m.waitingMusic = path;
            m.waitingMusicLoop = loop;
        }
        return;
    }
    m.startMusic(file, path, loop);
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
    bool spoken = false;
    e.path = m.find(file, &spoken);   // looked up on every play: a language switch counts from the next line on
    m.record(e);
    preload::noteSound(file);
    const std::string& path = e.path;
    if (!m.playable(path)) return id;
    if (!m.opened) {
        if (m.coming) m.waitingEffects.push_back({id, path, loop, spoken});
        return id;
    }
    m.startEffect(id, path, loop, spoken);
    return id;
}

void Audio::stopEffect(int id) {
    Impl& m = *impl_;
    AudioEvent e = event(AudioEvent::Kind::StopEffect);
    e.id = id;
    m.record(e);
    std::erase_if(m.waitingEffects, [&](const Impl::WaitingEffect& w) { return w.id == id; });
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
    m.waitingEffects.clear();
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

bool Audio::setVoiceLanguage(const std::string& code) {
    Impl& m = *impl_;
    const bool ok = isPlainCode(code);
    if (!ok && !code.empty()) logOnce("voice-language:" + code, "not a language code, voices stay plain: " + code);
    const std::string next = ok ? code : std::string();
    if (next != m.voiceLanguage) m.dropVoices();
    m.voiceLanguage = next;
    return ok;
}

const std::string& Audio::voiceLanguage() const { return impl_->voiceLanguage; }

const std::vector<AudioEvent>& Audio::history() const { return impl_->history; }

bool AudioInternal::deviceOpen() { return Audio::get().impl_->opened; }

void AudioInternal::openLater() {
    Audio::Impl& m = *Audio::get().impl_;
    if (!m.opened) m.coming = true;
}

std::string AudioInternal::find(const std::string& file, bool* spoken) { return Audio::get().impl_->find(file, spoken); }

bool AudioInternal::isDecoded(const std::string& path) {
    const Audio::Impl& m = *Audio::get().impl_;
    return m.effects.count(path) != 0 || m.unplayable.count(path) != 0;
}

void AudioInternal::adopt(const std::string& path, Mix_Chunk* chunk, bool spoken) {
    Audio::Impl& m = *Audio::get().impl_;
    if (!chunk) return;
    if (!m.opened || m.effects.count(path)) {
        Mix_FreeChunk(chunk);
        return;
    }
    m.effects[path] = chunk;
    if (spoken) m.voicePaths.insert(path);
}

size_t AudioInternal::letGo(const std::unordered_set<std::string>& keep) {
    Audio::Impl& m = *Audio::get().impl_;
    size_t gone = 0;
    for (auto it = m.effects.begin(); it != m.effects.end();) {
        if (keep.count(it->first) || m.sounding(it->second)) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second);
        m.voicePaths.erase(it->first);
        it = m.effects.erase(it);
        ++gone;
    }
    return gone;
}

void Audio::clearHistory() { impl_->history.clear(); }

void Audio::setListener(std::function<void(const AudioEvent&)> fn) { impl_->listener = std::move(fn); }

}  // namespace eng
