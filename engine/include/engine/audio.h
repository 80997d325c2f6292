#pragma once
// Audio: background music and sound effects over SDL2_mixer. Volumes are 0..1; anything above 1 is full.
// A missing or undecodable file is logged once and skipped. Every call is recorded for tests and reports.
// Spoken lines come per language: told a language code, every sound is looked for first as
// "voices/<code>/<file>" (override folders, then the pack) and then under its plain name.
#include <functional>
#include <string>
#include <vector>

namespace eng {

struct AudioEvent {
    enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
    Kind kind;
    std::string file;       // PlayMusic, PlayEffect
    std::string path;       // PlayMusic, PlayEffect: the file it was found as ("" when no folder has it)
    bool loop = false;
    int id = 0;             // PlayEffect (returned id), StopEffect
    float volume = 0;       // the volume as asked (MusicVolume, EffectsVolume)
};

class Audio {
public:
    static Audio& get();
    // Opens the mixer (SDL's dummy driver in CI works); without a device everything is recorded only.
    bool open();
    void close();

    void playMusic(const std::string& file, bool loop = true);
    void stopMusic();
    void setMusicVolume(float v);
    float musicVolume() const;             // as applied: 0..1
    int playEffect(const std::string& file, bool loop = false);   // id > 0, also for skipped files
    void stopEffect(int id);
    void stopAllEffects();
    void setEffectsVolume(float v);
    float effectsVolume() const;
    bool isMusicPlaying() const;
    size_t cachedEffects() const;
    // Language of the voice folder, a plain name such as "fr" or "pt-BR"; "" or a path turns it off (false).
    bool setVoiceLanguage(const std::string& code);
    const std::string& voiceLanguage() const;   // "" when sounds are found by their plain names only

    // Every call, in order.
    const std::vector<AudioEvent>& history() const;
    void clearHistory();
    void setListener(std::function<void(const AudioEvent&)> fn);

private:
    Audio();
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
