/*
 * Turns script text into ScriptCommand values and plays them against the frame loop.
 * parseScriptLine makes zero or more commands from a line; whole-text parsing, checking and the
 * runner all reach it through nextLine, which counts lines for the messages. ScriptRunner works
 * from a ready queue or refills it from a stream one line at a time, so earlier commands are
 * carried out before the next line is read. advance passes commands to the caller's perform until
 * one needs a frame, and playInput carries out the touch and back kinds.
 */
#include "script.h"

#include <engine/director.h>
#include <engine/numbers.h>

#include <cmath>
#include <sstream>

namespace {
// Shots stay inside the shots folder: a plain name, no folders, no way up.
bool plainFileName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos &&
           n.find('\\') == std::string::npos;
}

enum class Read { Line, End, TooLong };

// One line, at most kMaxScriptLine bytes of it; a longer one is skipped to its end, never stored.
Read readLine(std::istream& in, std::string& line) {
    line.clear();
    bool any = false, tooLong = false;
    // c is an int so that the end marker stays distinct from every byte value, 0xFF included.
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') break;
        if (line.size() < kMaxScriptLine) line += char(c);
        else tooLong = true;
    }
    // An empty line has still read its newline, so it is a Line; only a read that finds nothing is
    // the End. A last line without a newline counts too.
    if (!any) return Read::End;
    if (tooLong) return Read::TooLong;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Read::Line;
}

}  // namespace

bool parseScriptLine(const std::string& raw, int lineNo, std::vector<ScriptCommand>& out, std::string& error,
                     HostEventCheck knownHostEvent) {
    // A '#' starts a comment anywhere, even inside a host argument. Without one, find gives npos
    // and the whole line is kept.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::string cmd;
    // A blank or comment-only line is valid and adds no commands.
    if (!(words >> cmd)) return true;
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto fail = [&](const std::string& why) {
        error = why + " (\"" + raw + "\")";
        return false;
    };
    ScriptCommand c;
    c.line = lineNo;
    auto point = [&](ScriptCommand::Kind k) {
        // Read as the floats they become: a number beyond a float's range is refused, not made infinite.
        float x, y;
        if (args.size() != 2 || !eng::parseDecimal(args[0], x) || !eng::parseDecimal(args[1], y)) return false;
        c.kind = k;
        c.x = x;
        c.y = y;
        return true;
    };
    auto frames = [&](int n) {
        ScriptCommand f;
        f.kind = ScriptCommand::Kind::Frames;
        f.frames = n;
        f.line = lineNo;
        out.push_back(f);
    };
    if (cmd == "wait") {
        double s;
        if (args.size() != 1 || !eng::parseDecimal(args[0], s) || s < 0 || s > 1e6)
            return fail("wait wants a number of seconds");
        // Sixty frames make a second, so "wait 0.5" is 30 frames and "wait 0.004" rounds to 0. The
        // limit of 1e6 seconds gives 60 million frames, which fits an int.
        frames(int(std::lround(s * 60)));
    } else if (cmd == "tap") {
        if (!point(ScriptCommand::Kind::Down)) return fail("tap wants X Y");
        // A tap becomes Down, one frame, Up, one frame. The frame between lets the game run with
        // the finger down before it is lifted; c keeps its point for both.
        out.push_back(c);
        frames(1);
        c.kind = ScriptCommand::Kind::Up;
        out.push_back(c);
        frames(1);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        auto k = cmd == "down" ? ScriptCommand::Kind::Down
                 : cmd == "move" ? ScriptCommand::Kind::Move : ScriptCommand::Kind::Up;
        if (!point(k)) return fail(cmd + " wants X Y");
        out.push_back(c);
    } else if (cmd == "back") {
        if (!args.empty()) return fail("back takes nothing");
        c.kind = ScriptCommand::Kind::Back;
        out.push_back(c);
        frames(1);
    } else if (cmd == "shot") {
        if (args.size() != 1 || !plainFileName(args[0])) return fail("shot wants a plain file name such as menu.png");
        c.kind = ScriptCommand::Kind::Shot;
        c.name = args[0];
        // "menu" becomes "menu.png". The length test guards the subtraction, which would wrap for
        // shorter names and make compare throw. The match is case-sensitive, so "menu.PNG" gets a
        // second ending.
        if (c.name.size() < 4 || c.name.compare(c.name.size() - 4, 4, ".png") != 0) c.name += ".png";
        out.push_back(c);
    } else if (cmd == "host") {
        if (args.empty()) return fail("host wants an event name");
        if (knownHostEvent && !knownHostEvent(args[0])) return fail("unknown host event \"" + args[0] + "\"");
        c.kind = ScriptCommand::Kind::Host;
        c.name = args[0];
        // The argument is the rest of the line, spaces included.
        size_t at = line.find(args[0], line.find("host") + 4) + args[0].size();
        // The search for the name starts after the word "host", or an event called "st" would be
        // found inside it. For "host st  a  b " the argument is "a  b": outer blanks go, inner
        // ones stay.
        size_t start = line.find_first_not_of(" \t", at);
        if (start != std::string::npos) {
            size_t end = line.find_last_not_of(" \t");
            c.arg = line.substr(start, end - start + 1);
        }
        out.push_back(c);
    } else if (cmd == "open") {
        // Overlays no screen of today's game opens by itself, for looking at them.
        if (args.size() != 1 || args[0] != "coin-popup") return fail("open wants coin-popup");
        c.kind = ScriptCommand::Kind::Open;
        c.name = args[0];
        out.push_back(c);
        frames(1);
    } else if (cmd == "report" || cmd == "quit") {
        if (!args.empty()) return fail(cmd + " takes nothing");
        c.kind = cmd == "report" ? ScriptCommand::Kind::Report : ScriptCommand::Kind::Quit;
        out.push_back(c);
    } else {
        return fail("unknown command \"" + cmd + "\"");
    }
    return true;
}

namespace {
// The next line's commands appended to `out`; false at the end of the stream, or with "line N: ..." in
// `error` for a bad line.
bool nextLine(std::istream& in, int& lineNo, std::vector<ScriptCommand>& out, std::string& error,
              HostEventCheck knownHostEvent) {
    std::string line, why;
    const Read r = readLine(in, line);
    if (r == Read::End) return false;
    // Counted before parsing, so blank and overlong lines count too and the number matches the
    // script's text.
    ++lineNo;
    if (r == Read::TooLong) why = "longer than " + std::to_string(kMaxScriptLine) + " characters";
    else if (parseScriptLine(line, lineNo, out, why, knownHostEvent)) return true;
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
}
}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error,
                 HostEventCheck knownHostEvent) {
    out.clear();
    std::istringstream in(text);
    std::string bad;
    int lineNo = 0;
    while (nextLine(in, lineNo, out, bad, knownHostEvent)) {
    }
    // nextLine returns false both at the end and on a bad line, and only the message tells them
    // apart. After a failure, out still holds the commands of the lines before the bad one.
    if (bad.empty()) return true;
    error = bad;
    return false;
}

// Reads the stream until its end or the first bad line and drops each line's commands at once, so
// a long script takes little memory. The stream is used up, so it must be rewound or reopened
// before playing.
bool checkScript(std::istream& in, std::string& error, HostEventCheck knownHostEvent) {
    std::vector<ScriptCommand> scratch;
    std::string bad;
    int lineNo = 0;
    while (nextLine(in, lineNo, scratch, bad, knownHostEvent)) scratch.clear();
    if (bad.empty()) return true;
    error = bad;
    return false;
}

bool playInput(const ScriptCommand& c) {
    eng::Director& d = eng::Director::get();
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        // Script points are in design units, while the director takes window positions, hence the
        // conversion.
        case K::Down: d.touchesBegan({{0, d.designToWindow({c.x, c.y})}}); return true;
        case K::Move: d.touchesMoved({{0, d.designToWindow({c.x, c.y})}}); return true;
        case K::Up: d.touchesEnded({{0, d.designToWindow({c.x, c.y})}}); return true;
        case K::Back: d.backKey(); return true;
        default: return false;
    }
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : pending_(commands.begin(), commands.end()) {}

// Keeps only the stream's address, so the stream must outlive the runner.
ScriptRunner::ScriptRunner(std::istream& in, HostEventCheck knownHostEvent) : in_(&in), known_(knownHostEvent) {}

bool ScriptRunner::refill() {
    // An error is final: after a bad line nothing more is read from the stream.
    if (!in_ || !error_.empty()) return false;
    std::vector<ScriptCommand> cmds;
    // Blank and comment lines yield nothing, so reading goes on until a line gives at least one
    // command.
    while (cmds.empty())
        if (!nextLine(*in_, lineNo_, cmds, error_, known_)) return false;
    pending_.insert(pending_.end(), cmds.begin(), cmds.end());
    return true;
}

// Meant to be called once before each frame: true means run a frame, false means the script is
// over, by quit, end of input or a bad line.
bool ScriptRunner::advance(const std::function<void(const ScriptCommand&)>& perform) {
    if (quit_) return false;
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    while (!pending_.empty() || refill()) {
        const ScriptCommand c = pending_.front();
        pending_.pop_front();
        switch (c.kind) {
            case ScriptCommand::Kind::Frames:
                // This break leaves only the switch, so a wait of no frames goes straight on to
                // the next command.
                if (c.frames <= 0) break;
                // The frame granted by this call is already taken off. For 3 frames, 2 are left
                // and the next two calls return true without touching the queue.
                framesLeft_ = c.frames - 1;
                return true;
            case ScriptCommand::Kind::Quit:
                quit_ = true;
                return false;
            default:
                perform(c);
                break;
        }
    }
    return false;
}
