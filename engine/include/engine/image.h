#pragma once
// An RGBA picture in memory: rows top to bottom, 4 bytes a pixel (r, g, b, a), 0..255 each.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// The largest picture the engine reads: a file whose header claims more pixels, or a longer side, is
// refused before it is decoded (and shows as the missing-picture placeholder). Readable formats: PNG,
// JPEG, GIF, BMP and WebP.
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;   // 4096 x 4096, 64 MB as RGBA
inline constexpr int kMaxPictureSide = 16384;                    // the longest side, in pixels

// Pixels the game reads or writes itself: screenshots, render-target contents, pictures to save.
struct Image {
    int width = 0, height = 0;            // in pixels
    std::vector<uint8_t> rgba;            // width * height * 4 bytes, top row first

    bool empty() const { return width <= 0 || height <= 0; }   // no pixels (a failed load, say)
    // Pixel at (x, y) counted from the top left; out of range gives transparent black.
    uint32_t pixel(int x, int y) const;   // 0xRRGGBBAA
    uint8_t* at(int x, int y) { return &rgba[(size_t(y) * width + x) * 4]; }   // its 4 bytes; no range check
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }   // read-only

    // PNG files; without alpha the picture is written as RGB.
    bool savePNG(const std::string& path, bool withAlpha = true) const;
    static Image loadPNG(const std::string& path);   // empty when the file is missing, broken or too big
};

}  // namespace eng
