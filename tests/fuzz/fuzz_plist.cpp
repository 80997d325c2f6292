// Any bytes as a property list: never a crash, and a parsed tree can be walked end to end.
#include <engine/plist.h>

#include <cstdint>
#include <string>

namespace {
size_t walk(const eng::PlistValue& v) {
    size_t n = 1 + v.asString().size() + size_t(v.asInt() & 1) + (v.asReal() > 0) + v.asBool();
    for (const auto& item : v.items()) n += walk(item);
    for (const auto& [key, item] : v.entries()) n += key.size() + walk(item) + (v.find(key) != nullptr);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::PlistValue v;
    std::string error;
    if (eng::PlistValue::parse(std::string(reinterpret_cast<const char*>(data), size), v, &error)) {
        volatile size_t sink = walk(v);
        (void)sink;
    }
    return 0;
}
