#pragma once
// Scripts for the desktop program (--script FILE, or - for standard input): one command a line; `#`
// starts a comment; blank lines are ignored. Coordinates are design units (1024 x 768, origin bottom
// left); time is game time.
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
//   report            write the report now (to the --report file, or as one line on standard output)
//   quit              end the program now
//
// A script is read a line at a time, never whole: a file is checked to its last line before anything
// runs, then played as it is read again; standard input is played as it arrives (a program driving the
// game can read each report before it chooses what to do next).
//
// Example:
//   # open the demo and press its button
//   wait 0.5
//   tap 512 160
//   shot pressed.png
#include <deque>
#include <functional>
#include <istream>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Frames, Down, Move, Up, Back, Shot, Host, Open, Report, Quit };
    Kind kind = Kind::Frames;
    float x = 0, y = 0;       // Down, Move, Up
    int frames = 0;           // Frames
    std::string name, arg;    // Shot (file name), Host (event name and argument)
    int line = 0;             // where it came from
};

// Says whether a host event name is one the program knows.
using HostEventCheck = bool (*)(const std::string& name);

// The longest line a script may have; a longer one is a bad line (and is never held whole).
inline constexpr size_t kMaxScriptLine = 4096;

// Parses one line (without its line break) into its commands, appended to `out`; false with what is
// wrong in `error`. Given `knownHostEvent`, a `host` line naming an event it does not know is bad too.
bool parseScriptLine(const std::string& line, int lineNo, std::vector<ScriptCommand>& out, std::string& error,
                     HostEventCheck knownHostEvent = nullptr);
// Parses a whole script held in memory; false with "line N: what is wrong" for the first bad line.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error,
                 HostEventCheck knownHostEvent = nullptr);
// Reads a script to its end a line at a time, keeping nothing; false with "line N: ..." for the first
// bad line.
bool checkScript(std::istream& in, std::string& error, HostEventCheck knownHostEvent = nullptr);

// Plays a command's touch (down, move, up) or the back key on the running scene, as the program does;
// false for every other kind, which the caller plays itself.
bool playInput(const ScriptCommand& c);

// Plays a script one frame at a time, from parsed commands or from a stream read as it goes.
class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands);
    ScriptRunner(std::istream& in, HostEventCheck knownHostEvent);
    // Performs every command up to the next frame; true when a frame should run now, false when the
    // script has ended (or quit, or met a bad line).
    bool advance(const std::function<void(const ScriptCommand&)>& perform);
    bool quitAsked() const { return quit_; }
    // A bad line met while playing a stream: "line N: ..."; empty otherwise.
    const std::string& error() const { return error_; }

private:
    bool refill();   // the next line's commands from the stream; false at its end or on a bad line
    std::deque<ScriptCommand> pending_;
    std::istream* in_ = nullptr;
    HostEventCheck known_ = nullptr;
    int lineNo_ = 0;
    int framesLeft_ = 0;
    bool quit_ = false;
    std::string error_;
};
