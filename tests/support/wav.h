#pragma once
// Small WAV files for tests: mono 16-bit at 22050 Hz, the format the pack's effects use.
#include <cmath>
#include <cstdint>
#include <string>

namespace mgtest {

// A soft tone of `loud` seconds, then `quiet` seconds of silence.
inline std::string toneWav(double loud, double quiet = 0.0, double amplitude = 3000) {
    const uint32_t rate = 22050, tone = uint32_t(loud * rate), samples = tone + uint32_t(quiet * rate);
    const uint32_t bytes = samples * 2;
    std::string out;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { out += char(v & 0xFF); out += char(v >> 8); };
    out += "RIFF"; u32(36 + bytes); out += "WAVEfmt "; u32(16);
    u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out += "data"; u32(bytes);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(i < tone ? amplitude * std::sin(i * 0.05) : 0)));
    return out;
}

}  // namespace mgtest
