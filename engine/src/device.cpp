/*
 * Gives the engine its language, clock, random numbers and named notifications, each with a way to
 * override or reset it so that a run can be repeated. The state sits in function-local statics,
 * created on first use. A fixed date moves only when the frame loop feeds it time, and scripted
 * random values are used up before the generator is asked. None of it takes a lock.
 */
#include <engine/device.h>

#include "device_internal.h"

#include <SDL.h>

#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <memory>

namespace eng {

// ---------------------------------------------------------------- language
namespace device {
namespace {

std::string& languageOverride() {
    static std::string s;
    return s;
}

// "pt_BR", "en-US", "de.UTF-8" -> "pt", "en", "de"; nothing usable -> "".
std::string languagePart(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code.size() < 2 || code.size() > 3) return "";   // "C", "POSIX" and the like say nothing
    return code;
}

struct FixedClock {
    bool on = false;
    std::int64_t midnight = 0;   // epoch seconds of the fixed day's local midnight
    double advanced = 0;         // engine time since the date was fixed
};

FixedClock& fixedClock() {
    static FixedClock c;
    return c;
}

}  // namespace

// The override wins. One that does not look like a language code is returned as it stands, while
// an unusable system locale falls back to en.
std::string language() {
    if (!languageOverride().empty()) {
        std::string code = languagePart(languageOverride());
        return code.empty() ? languageOverride() : code;
    }
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = languagePart(locales[0].language);
        // One free releases the whole list, so the code is copied into a string first.
        SDL_free(locales);
    }
    return code.empty() ? "en" : code;
}

void setLanguageOverride(const std::string& code) { languageOverride() = code; }

std::int64_t epochSeconds() {
    const FixedClock& c = fixedClock();
    if (!c.on) return std::int64_t(std::time(nullptr));
    // Whole seconds only: 90.7 seconds after the date was fixed, this is midnight + 90.
    return c.midnight + std::int64_t(std::floor(c.advanced));
}

std::tm localTime() {
    std::time_t t = std::time_t(epochSeconds());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// Starts the day again at local midnight, even when a date was fixed already. mktime carries days
// over, so 30 February 2024 becomes 1 March.
void setFixedDate(int year, int month1to12, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month1to12 - 1;
    tm.tm_mday = day;
    tm.tm_isdst = -1;   // let the zone say whether that day is in summer time
    FixedClock& c = fixedClock();
    c.on = true;
    c.midnight = std::int64_t(std::mktime(&tm));
    c.advanced = 0;
}

void clearFixedDate() { fixedClock() = FixedClock{}; }

void advanceClock(double seconds) {
    FixedClock& c = fixedClock();
    // Zero, negative, NaN and infinite steps are dropped, so the fixed clock never runs back and
    // the floor in epochSeconds stays convertible.
    if (c.on && seconds > 0 && std::isfinite(seconds)) c.advanced += seconds;
}

}  // namespace device

// ---------------------------------------------------------------- random
namespace random {
namespace {

// PCG32 (XSH RR): small, fast and the same on every platform for a given seed.
struct Pcg32 {
    uint64_t state = 0, inc = 1;
    void seed(uint64_t s) {
        state = 0;
        // The increment has to be odd for the generator to reach its full period.
        inc = (0xda3e39cb94b95bdbULL << 1) | 1u;
        step();
        state += s;
        step();
    }
    uint32_t step() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = uint32_t(old >> 59u);
        // rot is 0 to 31. The mask turns a left shift by 32, undefined for a 32-bit value, into a
        // shift by 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
    }
};

struct RandomState {
    Pcg32 gen;
    std::deque<uint32_t> scripted;
    // A fixed first seed gives the same sequence in every run until seed is called.
    RandomState() { gen.seed(1); }
};

RandomState& rs() {
    static RandomState s;
    return s;
}

}  // namespace

// Scripted values go first, and the generator does not step while they last, so its own sequence
// resumes where it stood.
uint32_t next() {
    RandomState& s = rs();
    if (!s.scripted.empty()) {
        uint32_t v = s.scripted.front();
        s.scripted.pop_front();
        return v;
    }
    return s.gen.step();
}

void seed(uint64_t s) { rs().gen.seed(s); }

void script(const std::vector<uint32_t>& values) { rs().scripted.assign(values.begin(), values.end()); }

// Uses up one value and divides by 2^32, so the result is at least 0 and below 1: 2147483648 gives
// 0.5.
double unit() { return double(next()) / 4294967296.0; }

}  // namespace random

// ---------------------------------------------------------------- notifications
namespace notify {
namespace {

struct Entry {
    int handle;
    std::string name;
    Observer fn;
    bool active = true;
};

struct NotifyState {
    std::vector<std::shared_ptr<Entry>> entries;
    std::map<std::string, unsigned> posted;
    int nextHandle = 1;
};

NotifyState& ns() {
    static NotifyState s;
    return s;
}

}  // namespace

void post(const std::string& name, Object* payload) {
    NotifyState& s = ns();
    // Counted before the calls and even when nobody observes the name.
    ++s.posted[name];
    // Observers may add or remove observers (themselves included) while being called, so walk a copy;
    // the shared pointers keep a running observer alive after it removed itself.
    std::vector<std::shared_ptr<Entry>> targets;
    for (const auto& e : s.entries)
        if (e->name == name) targets.push_back(e);
    // The active flag skips an observer removed earlier in this same post. One added during the
    // post is not in the copy and first hears the next one.
    for (const auto& e : targets)
        if (e->active && e->fn) e->fn(payload);
}

int observe(const std::string& name, Observer fn) {
    NotifyState& s = ns();
    auto e = std::make_shared<Entry>();
    e->handle = s.nextHandle++;
    e->name = name;
    e->fn = std::move(fn);
    s.entries.push_back(e);
    return e->handle;
}

void remove(int handle) {
    auto& entries = ns().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->handle == handle) {
            (*it)->active = false;
            // The flag alone stops a post under way; erasing keeps the entry out of later ones.
            entries.erase(it);
            return;
        }
    }
}

unsigned postedCount(const std::string& name) {
    auto it = ns().posted.find(name);
    return it == ns().posted.end() ? 0 : it->second;
}

// nextHandle is not rewound, so a handle from before the reset cannot remove an observer added
// after it.
void reset() {
    NotifyState& s = ns();
    for (auto& e : s.entries) e->active = false;
    s.entries.clear();
    s.posted.clear();
}

}  // namespace notify

}  // namespace eng
