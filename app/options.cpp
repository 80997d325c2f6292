/*
 * Reads the command line into AppOptions and prints the same options as help text and as a troff
 * page. An option's place in the enum is its row in the table, its position in both texts and,
 * with an offset added, the value getopt_long returns for it, so one number leads from the typed
 * word to its case in apply. Checks here cover a value's form and range; whether a file, host
 * event or language exists is left to the caller.
 */
#include "options.h"

#include <engine/numbers.h>

#include <getopt.h>

namespace {

// The table's order is the order of --help and of the manual; the indexes name each option below.
enum Opt {
    // A new option goes before kOptionCount and needs both a row in optionTable and a case in
    // apply. Without the row its name is null, which getopt_long takes as the end of the list;
    // without the case it is accepted and does nothing.
    kHeadless, kDrawEveryFrame, kPaced, kSize, kScript, kShots, kReport, kRecordUse, kDataDir, kLang,
    kDate, kSeed, kArt, kSeconds, kHostEvent, kDemo, kVerbose, kPack, kVersion, kHelp, kOptionCount
};

// getopt_long hands back the option's val; ours start past every character, so a short option
// (-h, the one there is) and a long one never meet.
constexpr int kFirstVal = 256;

// Both bounds are inclusive, and out is written only on success, so a caller's earlier value
// survives a bad word.
bool parseInt(const std::string& s, long long lo, long long hi, long long& out) {
    long long v = 0;
    if (!eng::parseInteger(s, v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseDate(const std::string& s, int& y, int& m, int& d) {
    // The length and both dashes are checked first, so the fixed substr positions below are in
    // range and 2026-1-5 is refused for its missing zeros.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
    long long yy, mm, dd;
    if (!parseInt(s.substr(0, 4), 1970, 9999, yy) || !parseInt(s.substr(5, 2), 1, 12, mm) ||
        !parseInt(s.substr(8, 2), 1, 31, dd))
        return false;
    // The month has already been held to 1 to 12, which keeps the index mm - 1 inside this table.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when 400 divides them: 2000-02-29 is accepted, 2100-02-29
    // is not.
    bool leap = (yy % 4 == 0 && yy % 100 != 0) || yy % 400 == 0;
    int last = days[mm - 1] + ((mm == 2 && leap) ? 1 : 0);
    if (dd > last) return false;
    y = int(yy), m = int(mm), d = int(dd);
    return true;
}

// One option's value into `o`; "" when it is fine, else the message.
std::string apply(int opt, const std::string& v, AppOptions& o) {
    // A repeated option overwrites its earlier value, except --art and --host-event, which collect
    // theirs in the order given.
    switch (opt) {
        case kHeadless: o.headless = true; break;
        case kDrawEveryFrame: o.drawEveryFrame = true; break;
        case kPaced: o.paced = true; break;
        case kDemo: o.demo = true; break;
        case kVerbose: o.verbose = true; break;
        case kHelp: o.help = true; break;
        case kVersion: o.version = true; break;
        case kPack: o.pack = v; break;
        case kScript: o.script = v; break;
        case kShots: o.shots = v; break;
        case kReport: o.report = v; break;
        case kRecordUse: o.recordUse = v; break;
        case kDataDir: o.dataDir = v; break;
        case kLang:
            // Only emptiness is refused here, because an empty language in AppOptions means that
            // none was asked for.
            if (v.empty()) return "--lang wants a language code, e.g. fr";
            o.language = v;
            break;
        case kArt: o.artDirs.push_back(v); break;
        case kSize: {
            // For "1024x768" x is 4, leaving "1024" and "768". Both halves must pass before either
            // is stored, so a bad height does not leave a new width behind.
            size_t x = v.find('x');
            long long w, h;
            if (x == std::string::npos || !parseInt(v.substr(0, x), 1, 16384, w) || !parseInt(v.substr(x + 1), 1, 16384, h))
                return "--size wants WxH from 1x1 to 16384x16384, e.g. 1024x768 (got \"" + v + "\")";
            o.width = int(w), o.height = int(h);
            break;
        }
        case kDate:
            if (!parseDate(v, o.year, o.month, o.day)) return "--date wants a real date as YYYY-MM-DD (got \"" + v + "\")";
            o.hasDate = true;
            break;
        case kSeed: {
            long long s;
            if (!parseInt(v, 0, 0x7fffffffffffffffLL, s)) return "--seed wants a whole number (got \"" + v + "\")";
            // The upper limit above is the largest signed 64-bit number and negatives are refused,
            // so the cast keeps the value. Zero is a valid seed, which is why hasSeed records that
            // one was given.
            o.seed = uint64_t(s);
            o.hasSeed = true;
            break;
        }
        case kSeconds: {
            double s = 0;
            // Zero is allowed and runs no frames. main turns the number into a count of 1/60 s
            // steps, so 2.5 gives 150 frames.
            if (!eng::parseDecimal(v, s) || s < 0 || s > 1e6) return "--seconds wants a number of seconds (got \"" + v + "\")";
            o.seconds = s;
            break;
        }
        case kHostEvent: {
            // The first colon splits, so the argument may hold more of them. Without a colon, find
            // returns npos and substr takes the whole word as the name: "ScaleMyView:90" gives
            // "ScaleMyView" and "90", "saveShareCallback" gives an empty argument.
            size_t colon = v.find(':');
            std::string name = v.substr(0, colon);
            if (name.empty()) return "--host-event wants NAME or NAME:ARG";
            o.hostEvents.emplace_back(name, colon == std::string::npos ? std::string() : v.substr(colon + 1));
            break;
        }
        default: break;
    }
    return "";
}

// The word as the person typed it, for messages: "--sise" of "--sise=3".
std::string typed(const char* word) {
    std::string w = word ? word : "";
    return w.substr(0, w.find('='));
}

// troff: a line starting with a dot or a quote would be a request, and "-" is a hyphen, not a minus.
std::string roff(const std::string& s) {
    // Backslashes are escaped along with dashes, so "data-dir" comes out as "data\-dir". The text
    // is expected to be a single line, since only its very first character is guarded below.
    std::string out;
    for (char c : s) {
        if (c == '-') out += "\\-";
        else if (c == '\\') out += "\\e";
        else out += c;
    }
    // The prefix \& prints nothing and has no width, but it keeps the dot or quote from being
    // first on the line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

}  // namespace

const std::vector<OptionInfo>& optionTable() {
    // Built once, on the first call, and shared from then on. Rows are placed by enum name, so
    // moving a line here changes nothing; the enum alone sets the order.
    static const std::vector<OptionInfo> table = [] {
        std::vector<OptionInfo> t(kOptionCount);
        t[kHeadless] = {"headless", nullptr, "draw off screen, fixed 1/60 s steps as fast as it can, no window"};
        t[kDrawEveryFrame] = {"draw-every-frame", nullptr, "headless: draw every frame as a window does (for the report's timings)"};
        t[kPaced] = {"paced", nullptr, "headless: each frame lasts at least 1/60 s of wall time, as on a device"};
        t[kSize] = {"size", "WxH", "window or surface size in pixels, 1x1 to 16384x16384 (default 1024x768)"};
        t[kScript] = {"script", "FILE", "play the commands in FILE, or - for standard input (wait, tap, down, move, up, back, shot, host, open, report, quit)"};
        t[kShots] = {"shots", "DIR", "folder for the pictures a script's shot command saves (default shots)"};
        t[kReport] = {"report", "FILE", "write the screen, store, host calls, sounds and frame times as JSON at exit"};
        t[kRecordUse] = {"record-use", "FILE", "write what each screen used (pictures, sounds, next screens) as a preload list at exit"};
        t[kDataDir] = {"data-dir", "DIR", "the writable folder: store, photo, analytics log (default $XDG_DATA_HOME/tovrenta/marbleglen)"};
        t[kLang] = {"lang", "CODE", "the language: en, fr, de, es, nl, ru, ar, hi, zh, ja or ko (default: the locale's)"};
        t[kDate] = {"date", "YYYY-MM-DD", "the local date the game reads (it then advances with game time)"};
        t[kSeed] = {"seed", "N", "random seed"};
        t[kArt] = {"art", "DIR", "a folder of real artwork searched before the pack (repeatable)"};
        t[kSeconds] = {"seconds", "N", "headless without a script: stop after N seconds of game time (default 10)"};
        t[kHostEvent] = {"host-event", "NAME[:ARG]", "an event from the host at start: ScaleMyView:90, saveShareCallback, isAdColonyAdAvailable, AdColonyVideoShown (repeatable)"};
        t[kDemo] = {"demo", nullptr, "the engine's demo scene instead of the game"};
        t[kVerbose] = {"verbose", nullptr, "log every call the game makes to its host"};
        t[kPack] = {"pack", "DIR", "the resource pack (default: MARBLEGLEN_PACK_DIR, else the installed one)"};
        t[kVersion] = {"version", nullptr, "print the version and exit"};
        t[kHelp] = {"help", nullptr, "print this list and exit"};
        return t;
    }();
    return table;
}

bool parseArguments(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    // On failure o may already hold the options that came before the bad one, so it should be used
    // only when this returns true.
    const std::vector<OptionInfo>& table = optionTable();
    std::vector<option> longs;
    for (size_t i = 0; i < table.size(); ++i)
        longs.push_back({table[i].name, table[i].value ? required_argument : no_argument, nullptr, kFirstVal + int(i)});
    // getopt_long has no count to go by; it stops at this all-zero entry.
    longs.push_back({nullptr, 0, nullptr, 0});
    // getopt_long may reorder its argv; it gets a copy, never the caller's.
    std::vector<std::string> words(argv, argv + argc);
    // These pointers lead into the strings in words, which must therefore neither grow nor be
    // replaced while parsing goes on.
    std::vector<char*> args;
    for (std::string& w : words) args.push_back(w.data());
    args.push_back(nullptr);

    optind = 0;   // glibc: start afresh, as the parser may run more than once in a process
    opterr = 0;   // the messages are ours, in one line
    for (;;) {
        // The leading colon in ":h" makes a missing value come back as ':' instead of '?', which
        // lets the two get different messages below. GNU getopt_long also takes a shortened long
        // name when it fits just one option.
        const int c = getopt_long(argc, args.data(), ":h", longs.data(), nullptr);
        if (c == -1) break;
        // optind already points at the next word, so the long option just read is one before it.
        // The range check keeps the index inside args.
        const char* word = optind > 0 && optind <= argc ? args[size_t(optind - 1)] : "";
        if (c == '?') {
            // Three cases share '?'. A known long option given an unwanted value leaves its own
            // val in optopt, an unknown short one leaves its letter, and an unknown or ambiguous
            // long one leaves 0, so only the typed word can name it.
            if (optopt >= kFirstVal) error = "--" + std::string(table[size_t(optopt - kFirstVal)].name) + " takes no value";
            else if (optopt) error = "unknown option -" + std::string(1, char(optopt));
            else error = "unknown option " + typed(word);
            return false;
        }
        if (c == ':') {
            error = (optopt >= kFirstVal ? "--" + std::string(table[size_t(optopt - kFirstVal)].name) : typed(word)) +
                    " needs a value";
            return false;
        }
        // Undoes the offset given when longs was built: 259 is row 3, kSize.
        const int opt = c == 'h' ? kHelp : c - kFirstVal;
        std::string value = optarg ? optarg : "";
        // "--lang --headless" is a forgotten value, not a language called "--headless"; a value that
        // really starts with dashes can still be given as --lang=--x.
        if (optarg && optarg == args[size_t(optind - 1)] && value.rfind("--", 0) == 0) {
            // Comparing pointers tells the two spellings apart: a separate word is args[optind -
            // 1] itself, while the value in --lang=--x starts partway through that word. Only a
            // double dash is refused, so "--script -" still means standard input.
            error = "--" + std::string(table[size_t(opt)].name) + " needs a value before " + typed(optarg);
            return false;
        }
        error = apply(opt, value, o);
        if (!error.empty()) return false;
    }
    // GNU getopt_long moves plain words behind the options, so by now the options have been
    // handled and a leftover word starts at optind. The program takes no such words.
    if (optind < argc) {
        error = "unexpected argument \"" + std::string(args[size_t(optind)]) + "\"";
        return false;
    }
    return true;
}

std::string usageText() {
    std::string s = "usage: marbleglen [OPTION]...\nA tea-party game for young children.\n\n";
    for (const OptionInfo& o : optionTable()) {
        std::string left = "  --" + std::string(o.name) + (o.value ? " " + std::string(o.value) : "");
        // Help text starts at column 26. A left part that fills those columns pushes its help onto
        // the next line instead.
        if (left.size() < 26) left.resize(26, ' ');
        else left += "\n" + std::string(26, ' ');
        // The help wrapped at its words to 80 columns, its lines under each other.
        std::string line;
        for (size_t at = 0; at < std::string(o.help).size();) {
            const std::string help = o.help;
            size_t space = help.find(' ', at);
            const std::string word = help.substr(at, space == std::string::npos ? std::string::npos : space - at);
            // The 1 is the space before the word. This leaves 54 columns for text: after 50
            // characters a word of 3 still fits at exactly 80, and one of 4 wraps. A longer word
            // than 54 stays whole on a line of its own.
            if (!line.empty() && 26 + line.size() + 1 + word.size() > 80) {
                left += line + "\n" + std::string(26, ' ');
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            // Steps past the space, or to the end after the last word, which stops the loop.
            at = space == std::string::npos ? help.size() : space + 1;
        }
        // The last line is still waiting in line when the loop ends, so it is added here.
        s += left + line + "\n";
    }
    s += "\nIn the window: the mouse is the finger, Escape or Backspace the back key, F11 or Alt+Enter full screen.\n";
    return s;
}

std::string manPage(const std::string& version, const std::string& date) {
    // The version and date go in without roff, so they must hold no quotes or backslashes. The
    // prose below is already escaped by hand.
    std::string s = ".TH MARBLEGLEN 6 \"" + date + "\" \"marbleglen " + version + "\" \"Games\"\n";
    s += ".SH NAME\nmarbleglen \\- tea\\-party game for young children\n";
    s += ".SH SYNOPSIS\n.B marbleglen\n[\\fIOPTION\\fR]...\n";
    s += ".SH DESCRIPTION\nThree friends are coming to tea, and the child gets everything ready for them: the story "
         "of the party, an invitation card, tea, cookies, dresses, the table, caps, photos and a drawing pad, with "
         "coins earned in six arcade mini\\-games, in eleven languages.\n.PP\nIn the window the mouse is the finger; "
         "Escape or Backspace is the back key (on the main screen it asks before the game ends); F11 or Alt+Enter "
         "switches full screen.\n";
    s += ".SH OPTIONS\nEach option takes its value as the next word or after an equals sign "
         "(\\fB\\-\\-lang=fr\\fR); \\fB\\-\\-\\fR ends the options.\n";
    for (const OptionInfo& o : optionTable()) {
        s += ".TP\n\\fB\\-\\-" + roff(o.name) + "\\fR";
        if (o.value) s += " \\fI" + roff(o.value) + "\\fR";
        // The help stands on its own output line, which is where a leading dot or quote would
        // matter to troff.
        s += "\n" + roff(o.help) + "\n";
    }
    s += ".SH ENVIRONMENT\n"
         ".TP\n.B LC_ALL\\fR, \\fBLC_MESSAGES\\fR, \\fBLANG\\fR, \\fBLANGUAGE\n"
         "the language of the game when \\fB\\-\\-lang\\fR is not given, looked for in that order (LANGUAGE's list "
         "first when the locale is not C)\n"
         ".TP\n.B MARBLEGLEN_PACK_DIR\nthe resource pack, after \\fB\\-\\-pack\\fR\n"
         ".TP\n.B MARBLEGLEN_ART_DIR\ncolon\\-separated folders of real artwork, searched before the pack\n"
         ".TP\n.B MARBLEGLEN_TRACKING_ID\nthe analytics tracking identifier (reports only go to analytics.log)\n"
         ".TP\n.B XDG_DATA_HOME\\fR, \\fBXDG_PICTURES_DIR\n"
         "where the child's progress is kept, and where shared pictures are saved\n";
    s += ".SH FILES\n"
         ".TP\n.I ~/.local/share/tovrenta/marbleglen/marbleglen.store\nthe child's progress\n"
         ".TP\n.I ~/.local/share/tovrenta/marbleglen/analytics.log\nthe screens shown; at 1 MB it moves to "
         "analytics.log.1 (replacing the one before) and starts again\n"
         ".TP\n.I /usr/share/marbleglen/\nthe resource pack (the art and sounds of the marbleglen\\-data package)\n";
    // These numbers are written by hand to match what main returns, so a change there needs one
    // here too. SIGINT, signal 2, gives 130.
    s += ".SH EXIT STATUS\n0 when the game ended normally, 1 when it could not start or a script's step failed, "
         "2 for a bad command line, script, missing pack or display, 128 plus the signal's number when stopped by one.\n";
    return s;
}
