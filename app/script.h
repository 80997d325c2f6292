#pragma once
// Scripts for the desktop program (--script FILE): one command a line; `#` starts a comment; blank
// lines are ignored. Coordinates are design units (1024 x 768, origin bottom left); time is game time.
//
//   wait SECONDS      let the game run (whole frames of 1/60 s; 0 runs none)
//   tap X Y           touch down, one frame, touch up, one frame
//   down X Y          touch down (no frame passes)
//   move X Y          move the touch
//   up X Y            lift the touch
//   back              the back key, then one frame
//   shot NAME.png     save a screenshot into the shots folder (a plain file name; ".png" is added if missing)
//   host NAME [ARG]   an event from the host (the rest of the line is its argument); NAME must be known
//   open coin-popup   open the coin popup over the running screen, as a locked activity does
//   quit              end the program now
//
// Example:
//   # open the demo and press its button
//   wait 0.5
//   tap 512 160
//   shot pressed.png
#include <functional>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Frames, Down, Move, Up, Back, Shot, Host, Open, Quit };
    Kind kind = Kind::Frames;
    float x = 0, y = 0;       // Down, Move, Up
    int frames = 0;           // Frames
    std::string name, arg;    // Shot (file name), Host (event name and argument), Open (overlay name)
    int line = 0;             // where it came from
};

// Says whether a host event name is one the program knows.
using HostEventCheck = bool (*)(const std::string& name);
// Parses a whole script; false with "line N: what is wrong" in `error` for the first bad line. Given
// `knownHostEvent`, a `host` line naming an event it does not know is a bad line too.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error,
                 HostEventCheck knownHostEvent = nullptr);

// Plays a command's touch (down, move, up) or the back key on the running scene, as the program does;
// false for every other kind, which the caller plays itself.
bool playInput(const ScriptCommand& c);

// Plays a parsed script one frame at a time.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    // Performs every command up to the next frame; true when a frame should run now, false when the
    // script has ended (or quit).
    bool advance(const std::function<void(const ScriptCommand&)>& perform);
    bool quitAsked() const { return quit_; }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    int framesLeft_ = 0;
    bool quit_ = false;
};
