#pragma once
// Audio: background music and sound effects over SDL2_mixer. Volumes are 0..1; anything above 1 is full.
// A missing or undecodable file is logged once and skipped. Every call is recorded for tests and reports.
// Spoken lines come per language: told a language code, every sound is looked for first as
// "voices/<code>/<file>" (override folders, then the pack) and then under its plain name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// One recorded audio call, as the game made it.
struct AudioEvent {
    // Which call it was.
    enum class Kind { PlayMusic, StopMusic, MusicVolume, PlayEffect, StopEffect, StopAllEffects, EffectsVolume };
    Kind kind;              // see Kind
    std::string file;       // PlayMusic, PlayEffect
    std::string path;       // PlayMusic, PlayEffect: the file it was found as ("" when no folder has it)
    bool loop = false;      // PlayMusic, PlayEffect: asked to loop
    int id = 0;             // PlayEffect (returned id), StopEffect
    float volume = 0;       // the volume as asked (MusicVolume, EffectsVolume)
};

// The one audio player: one music track at a time and effects on top (up to 32 sounding at once).
class Audio {
public:
    static Audio& get();                   // the player (it lives as long as the process)
    // Opens the mixer (SDL's dummy driver in CI works); without a device everything is recorded only.
    bool open();
    void close();                          // frees every sound, closes the device, volumes back to 1

    void playMusic(const std::string& file, bool loop = true);   // replaces the music playing, if any
    void stopMusic();                      // the music stops and is freed
    void setMusicVolume(float v);          // 0..1; negative and NaN are silence
    float musicVolume() const;             // as applied: 0..1
    int playEffect(const std::string& file, bool loop = false);   // id > 0, also for skipped files
    void stopEffect(int id);               // that effect, if it still plays
    void stopAllEffects();                 // every effect; the music goes on
    void setEffectsVolume(float v);        // 0..1 for every effect; negative and NaN are silence
    float effectsVolume() const;           // as applied: 0..1
    bool isMusicPlaying() const;           // music plays (or would, without a device)
    size_t cachedEffects() const;          // effects decoded and kept for the next play
    // Language of the voice folder, a plain name such as "fr" or "pt-BR"; "" or a path turns it off (false).
    bool setVoiceLanguage(const std::string& code);
    const std::string& voiceLanguage() const;   // "" when sounds are found by their plain names only

    // Every call, in order.
    const std::vector<AudioEvent>& history() const;
    void clearHistory();                   // forgets the calls so far
    void setListener(std::function<void(const AudioEvent&)> fn);   // also told each call as it happens

private:
    Audio();
    ~Audio();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
