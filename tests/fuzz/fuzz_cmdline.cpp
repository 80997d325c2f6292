// Any bytes as the desktop program's command line (arguments split at NUL bytes): never a crash, and
// what is accepted is in range.
#include "options.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"marbleglen"};
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += char(data[i]);
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    AppOptions o;
    std::string error;
    if (!parseArguments(int(argv.size()), argv.data(), o, error)) {
        if (error.empty()) std::abort();   // a refusal always says why
        return 0;
    }
    if (o.width < 1 || o.width > 16384 || o.height < 1 || o.height > 16384) std::abort();
    if (!(o.seconds >= 0 && o.seconds <= 1e6)) std::abort();
    if (o.hasDate && (o.month < 1 || o.month > 12 || o.day < 1 || o.day > 31 || o.year < 1970)) std::abort();
    return 0;
}
