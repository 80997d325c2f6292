// Any bytes as a store file: never a crash; whatever parses writes back and parses to the same text.
#include <engine/store.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, eng::Store::Value> values;
    if (!eng::Store::parse(std::string(reinterpret_cast<const char*>(data), size), values)) return 0;
    const std::string text = eng::Store::serialize(values);
    std::map<std::string, eng::Store::Value> again;
    if (!eng::Store::parse(text, again) || eng::Store::serialize(again) != text) std::abort();
    return 0;
}
