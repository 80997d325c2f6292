/*
 * Turns argv into an AppOptions in one left-to-right pass, and holds the help text for the same
 * options. parseArguments matches each argument by exact spelling, fetches the next argument where
 * the option takes a value, and writes into the struct as it goes. It stops at the first bad
 * argument with a message in error, so a false result can leave the struct partly filled. Numbers
 * are range-checked before they are narrowed, and the help and version options only set flags for
 * the caller to act on.
 */
#include "options.h"

#include <engine/numbers.h>

namespace {
// Both bounds are inclusive, and out is written only on success. Callers choose limits that fit
// the target type, which is what makes their later casts lossless.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    long long v = 0;
    if (!eng::parseInteger(s, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseDate(const std::string& s, int& y, int& m, int& d) {
    // The length test comes first so that the two index reads and the substr calls below stay
    // inside the string.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    long long yy, mm, dd;
    if (!parseInt(s.substr(0, 4), 1970, 9999, yy) || !parseInt(s.substr(5, 2), 1, 12, mm) ||
        !parseInt(s.substr(8, 2), 1, 31, dd))
        return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The Gregorian rule: 2024 and 2000 are leap years, 2100 is not.
    bool leap = (yy % 4 == 0 && yy % 100 != 0) || yy % 400 == 0;
    // The month counts from 1 and the table from 0; the 1 to 12 check above keeps the index inside
    // it. For 2024-02 this gives 28 + 1 = 29, so 2024-02-29 passes and 2023-02-29 is refused.
    int last = days[mm - 1] + ((mm == 2 && leap) ? 1 : 0);
    if (dd > last) return false;
    y = int(yy), m = int(mm), d = int(dd);
    return true;
}
}  // namespace

std::string usageText() {
    return "usage: marbleglen [options]\n"
           "  --headless            draw off screen, fixed 1/60 s steps, no window\n"
           "  --draw-every-frame    headless: draw every frame as a window does (for the report's timings)\n"
           "  --paced               headless: each frame lasts at least 1/60 s of wall time, as on a device\n"
           "  --size WxH            window or surface size in pixels (default 1024x768)\n"
           "  --script FILE         play the commands in FILE, or - for standard input (wait, tap, down, move, up,\n"
           "                        back, shot, host, report, quit)\n"
           "  --shots DIR           folder for `shot` pictures (default shots)\n"
           "  --report FILE         write the screen, store, host calls and sounds as JSON at exit\n"
           "  --record-use FILE     write what each screen used (pictures, sounds, next screens) as a preload list\n"
           "  --data-dir DIR        writable folder (default: the per-user folder)\n"
           "  --lang CODE           device language, e.g. en, fr, ar\n"
           "  --date YYYY-MM-DD     fixed local date\n"
           "  --seed N              random seed\n"
           "  --art DIR             extra artwork folder searched before the pack (repeatable)\n"
           "  --seconds N           headless without a script: stop after N seconds of game time (default 10)\n"
           "  --host-event NAME[:ARG]  an event from the host, handed to the game at start (repeatable)\n"
           "  --demo                run the engine demo scene instead of the game\n"
           "  --verbose             log every call the game makes to its host\n"
           "  --pack DIR            the resource pack (default: MARBLEGLEN_PACK_DIR, else the installed one)\n"
           "  --version             the version\n"
           "  --help                this text\n";
}

bool parseArguments(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances i past the value, so the loop does not read it again as an option. Whatever
        // follows is taken, even text that starts with dashes: after --script, the argument
        // --headless would become the script's name. A lone "-" gets through the same way.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-every-frame") {
            o.drawEveryFrame = true;
        } else if (a == "--paced") {
            o.paced = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--pack") {
            if (!value(o.pack)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            size_t x = v.find('x');
            long long w, h;
            // The npos test has to come first. With no 'x' in the text, x + 1 wraps round to 0,
            // and both halves would be the whole string: "800" would pass as 800 by 800.
            if (x == std::string::npos || !parseInt(v.substr(0, x), 1, 16384, w) || !parseInt(v.substr(x + 1), 1, 16384, h)) {
                error = "--size wants WxH from 1x1 to 16384x16384, e.g. 1024x768 (got \"" + v + "\")";
                return false;
            }
            o.width = int(w), o.height = int(h);
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--shots") {
            if (!value(o.shots)) return false;
        } else if (a == "--report") {
            if (!value(o.report)) return false;
        } else if (a == "--record-use") {
            if (!value(o.recordUse)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--lang") {
            if (!value(o.language)) return false;
        } else if (a == "--date") {
            if (!value(v)) return false;
            if (!parseDate(v, o.year, o.month, o.day)) {
                error = "--date wants a real date as YYYY-MM-DD (got \"" + v + "\")";
                return false;
            }
            // Set only once parseDate has accepted the text, so a true flag means that year, month
            // and day hold a real date and not their zero defaults.
            o.hasDate = true;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long s;
            // The upper limit is the largest signed 64-bit value, because the number is parsed as
            // a long long. Negative seeds are refused, so the cast to uint64_t keeps the value.
            if (!parseInt(v, 0, 0x7fffffffffffffffLL, s)) {
                error = "--seed wants a whole number (got \"" + v + "\")";
                return false;
            }
            o.seed = uint64_t(s);
            o.hasSeed = true;
        } else if (a == "--art") {
            if (!value(v)) return false;
            // Each use adds a folder, while repeating a single-valued option such as --script
            // replaces the earlier value.
            o.artDirs.push_back(v);
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            double s = 0;
            if (!eng::parseDecimal(v, s) || s < 0 || s > 1e6) {
                error = "--seconds wants a number of seconds (got \"" + v + "\")";
                return false;
            }
            o.seconds = s;
        } else if (a == "--host-event") {
            if (!value(v)) return false;
            size_t colon = v.find(':');
            // Without a colon, substr gets npos as its length and takes the whole text as the
            // name.
            std::string name = v.substr(0, colon);
            if (name.empty()) {
                error = "--host-event wants NAME or NAME:ARG";
                return false;
            }
            // Only the first colon splits: "a:b:c" gives the name "a" and the argument "b:c". "a"
            // and "a:" both end up with an empty argument.
            o.hostEvents.emplace_back(name, colon == std::string::npos ? std::string() : v.substr(colon + 1));
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    return true;
}
