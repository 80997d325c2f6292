#pragma once
// Outside influences, each a seam: device language, local date and time, random numbers, notifications.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Object;

namespace device {
// Two-letter language code from SDL's preferred locales ("en" when unknown), unless overridden.
std::string language();
void setLanguageOverride(const std::string& code);   // "" = ask the system again

// The current local time; a fixed date may be set (tests, --date) and then advances with the engine's clock.
std::tm localTime();
std::int64_t epochSeconds();                            // seconds since 1970 (UTC), whole
void setFixedDate(int year, int month1to12, int day);   // local midnight of that day
void clearFixedDate();                                  // back to the system clock
}  // namespace device

// Uniform 32-bit draws. A scripted sequence (tests) is used first, then the seeded generator.
namespace random {
uint32_t next();                                   // the next draw, 0..2^32-1
void seed(uint64_t s);                             // restarts the generator (the same s gives the same draws)
void script(const std::vector<uint32_t>& values);  // these come out of next() first, in order (replaces any left)
double unit();           // next() / 2^32, in [0, 1)
}  // namespace random

// Named notifications on the game thread.
namespace notify {
using Observer = std::function<void(Object*)>;       // receives the payload (may be null)
void post(const std::string& name, Object* payload = nullptr);   // calls every observer of name, now
int observe(const std::string& name, Observer fn);   // returns a handle
void remove(int handle);                             // that observer is not called again
unsigned postedCount(const std::string& name);       // for tests
void reset();                                        // forgets every observer and count
}  // namespace notify

}  // namespace eng
