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
}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error,
                 HostEventCheck knownHostEvent) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd)) continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + " (\"" + raw + "\")";
            return false;
        };
        ScriptCommand c;
        c.line = lineNo;
        auto point = [&](ScriptCommand::Kind k) {
            double x, y;
            if (args.size() != 2 || !eng::parseDecimal(args[0], x) || !eng::parseDecimal(args[1], y)) return false;
            c.kind = k;
            c.x = float(x);
            c.y = float(y);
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
            frames(int(std::lround(s * 60)));
        } else if (cmd == "tap") {
            if (!point(ScriptCommand::Kind::Down)) return fail("tap wants X Y");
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
            if (c.name.size() < 4 || c.name.compare(c.name.size() - 4, 4, ".png") != 0) c.name += ".png";
            out.push_back(c);
        } else if (cmd == "host") {
            if (args.empty()) return fail("host wants an event name");
            if (knownHostEvent && !knownHostEvent(args[0])) return fail("unknown host event \"" + args[0] + "\"");
            c.kind = ScriptCommand::Kind::Host;
            c.name = args[0];
            // The argument is the rest of the line, spaces included.
            size_t at = line.find(args[0], line.find("host") + 4) + args[0].size();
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
        } else if (cmd == "quit") {
            if (!args.empty()) return fail("quit takes nothing");
            c.kind = ScriptCommand::Kind::Quit;
            out.push_back(c);
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
    }
    return true;
}

bool playInput(const ScriptCommand& c) {
    eng::Director& d = eng::Director::get();
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Down: d.touchesBegan({{0, d.designToWindow({c.x, c.y})}}); return true;
        case K::Move: d.touchesMoved({{0, d.designToWindow({c.x, c.y})}}); return true;
        case K::Up: d.touchesEnded({{0, d.designToWindow({c.x, c.y})}}); return true;
        case K::Back: d.backKey(); return true;
        default: return false;
    }
}

bool ScriptRunner::advance(const std::function<void(const ScriptCommand&)>& perform) {
    if (quit_) return false;
    if (framesLeft_ > 0) {
        --framesLeft_;
        return true;
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Frames:
                if (c.frames <= 0) break;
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
