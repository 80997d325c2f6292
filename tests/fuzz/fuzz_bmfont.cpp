// Any bytes as a BMFont text file: never a crash; a font that parses can be looked up.
#include <engine/label.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::BitmapFontInfo info = eng::BitmapFontInfo::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (info.ok) {
        volatile long sink = info.lineHeight + info.base + long(info.pages.size()) + long(info.kernings.size());
        for (const auto& c : info.chars) {
            const eng::BitmapFontInfo::Char* found = info.find(c.id);
            if (found) sink = sink + found->xadvance;
        }
        (void)sink;
    }
    return 0;
}
