/*
 * Finds a picture's claimed dimensions from its leading bytes, and decodes it only when they fit
 * the limits. Both public functions open an SDL stream and pass it to sizeOf(), which tries one
 * header reader per format until one gives a size. The readers seek to absolute offsets, so none
 * depends on where another left the stream. Decoding does depend on it, and needs a rewind first.
 */
#include "picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace eng::media {

namespace {

// Reads exactly n bytes at an offset; false past the end.
bool readAt(SDL_RWops* rw, Sint64 at, void* out, size_t n) {
    // Elements are one byte each, so the count returned equals n only for a full read.
    return SDL_RWseek(rw, at, RW_SEEK_SET) == at && SDL_RWread(rw, out, 1, n) == n;
}

// Bytes are widened to unsigned before shifting, so a high top byte cannot overflow a signed int.
// The bytes 01 02 read as 258 big-endian and 513 little-endian.
uint32_t be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }
uint32_t le16(const uint8_t* p) { return uint32_t(p[1]) << 8 | p[0]; }
uint32_t le24(const uint8_t* p) { return uint32_t(p[2]) << 16 | le16(p); }
uint32_t le32(const uint8_t* p) { return uint32_t(p[3]) << 24 | le24(p); }

// Takes long long so that a 32-bit field such as 0xFFFFFFFF stays a large positive number and is
// refused, instead of turning negative in the cast to int.
std::optional<PictureSize> sized(long long w, long long h) {
    if (w <= 0 || h <= 0 || w > (1LL << 30) || h > (1LL << 30)) return std::nullopt;
    return PictureSize{int(w), int(h)};
}

// IHDR must be the first chunk: its name is at byte 12, after the signature and chunk length, with
// width at 16 and height at 20.
std::optional<PictureSize> pngSize(SDL_RWops* rw) {
    uint8_t h[24];
    if (!readAt(rw, 0, h, sizeof h) || std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return sized(be32(h + 16), be32(h + 20));
}

// JPEG: the frame size sits in the first start-of-frame segment; every other segment is skipped by length.
std::optional<PictureSize> jpegSize(SDL_RWops* rw) {
    uint8_t b[2];
    if (!readAt(rw, 0, b, 2) || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    Sint64 at = 2;
    // The cap bounds the work on a damaged file; fill bytes count towards it too.
    for (int segments = 0; segments < 10000; ++segments) {
        uint8_t m[2];
        if (!readAt(rw, at, m, 2) || m[0] != 0xFF) return std::nullopt;
        if (m[1] == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        at += 2;
        const uint8_t marker = m[1];
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;   // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;   // image data before any frame
        uint8_t len[2];
        if (!readAt(rw, at, len, 2) || be16(len) < 2) return std::nullopt;
        // C4, C8 and CC fall within the range of frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // One precision byte, then height before width, hence the swapped offsets below.
            uint8_t f[5];
            if (!readAt(rw, at + 2, f, 5)) return std::nullopt;
            return sized(be16(f + 3), be16(f + 1));
        }
        // The length includes its own two bytes: a length of 16 at offset 4 puts the next marker
        // at 20.
        at += be16(len);
    }
    return std::nullopt;
}

// GIF: the logical screen, and the first image in it (which may claim to be larger).
std::optional<PictureSize> gifSize(SDL_RWops* rw) {
    uint8_t h[13];
    if (!readAt(rw, 0, h, sizeof h) || (std::memcmp(h, "GIF87a", 6) != 0 && std::memcmp(h, "GIF89a", 6) != 0))
        return std::nullopt;
    long long w = le16(h + 6), ht = le16(h + 8);
    Sint64 at = 13;
    // The table holds 2^(n+1) colours of three bytes: with n = 7 it takes 768 bytes, and the
    // blocks start at 781.
    if (h[10] & 0x80) at += 3LL << ((h[10] & 7) + 1);   // global colour table
    for (int blocks = 0; blocks < 100000; ++blocks) {
        uint8_t kind;
        if (!readAt(rw, at, &kind, 1)) return std::nullopt;
        if (kind == 0x2C) {   // image descriptor
            uint8_t d[9];
            if (!readAt(rw, at + 1, d, sizeof d)) return std::nullopt;
            // The image's offset counts too: on a screen 10 wide, an image at left 5 and 20 wide
            // gives 25.
            return sized(std::max<long long>(w, le16(d) + le16(d + 4)), std::max<long long>(ht, le16(d + 2) + le16(d + 6)));
        }
        if (kind != 0x21) return std::nullopt;   // only extensions come before the first image
        at += 2;
        for (;;) {   // sub-blocks until an empty one
            uint8_t n;
            if (!readAt(rw, at, &n, 1)) return std::nullopt;
            // The empty sub-block's length byte is stepped over as well, leaving `at` on the next
            // block.
            at += 1 + n;
            if (n == 0) break;
        }
    }
    return std::nullopt;
}

std::optional<PictureSize> bmpSize(SDL_RWops* rw) {
    uint8_t h[26];
    if (!readAt(rw, 0, h, sizeof h) || h[0] != 'B' || h[1] != 'M') return std::nullopt;
    if (le32(h + 14) == 12) return sized(le16(h + 18), le16(h + 20));   // the old OS/2 header
    const int32_t w = int32_t(le32(h + 18)), ht = int32_t(le32(h + 22));
    // Negating as long long keeps the lowest 32-bit value from overflowing; sized() then refuses
    // it.
    return sized(w, ht < 0 ? -(long long)ht : ht);   // a negative height runs top down
}

std::optional<PictureSize> webpSize(SDL_RWops* rw) {
    uint8_t h[30];
    if (!readAt(rw, 0, h, sizeof h) || std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WEBP", 4) != 0)
        return std::nullopt;
    // Only the low 14 bits are the dimension; the top two hold a scaling hint.
    if (std::memcmp(h + 12, "VP8 ", 4) == 0) return sized(le16(h + 26) & 0x3FFF, le16(h + 28) & 0x3FFF);
    if (std::memcmp(h + 12, "VP8L", 4) == 0 && h[20] == 0x2F) {
        const uint32_t bits = le32(h + 21);
        // Both dimensions are stored less one, in 14 bits each, so a width of 100 is stored as 99.
        return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (std::memcmp(h + 12, "VP8X", 4) == 0) return sized(le24(h + 24) + 1LL, le24(h + 27) + 1LL);
    return std::nullopt;
}

std::optional<PictureSize> sizeOf(SDL_RWops* rw) {
    // The signatures differ in their first byte, so no file can match two readers and the order
    // does not affect the answer.
    for (auto probe : {pngSize, jpegSize, gifSize, bmpSize, webpSize})
        if (auto s = probe(rw)) return s;
    return std::nullopt;
}

}  // namespace

// Applies no picture limits, so it can report a size that loadPictureSurface() refuses.
std::optional<PictureSize> pictureSizeOf(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    auto s = sizeOf(rw);
    SDL_RWclose(rw);
    return s;
}

// The caller owns the returned surface and must free it with SDL_FreeSurface.
SDL_Surface* loadPictureSurface(const std::string& path, std::string& why) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    const auto size = sizeOf(rw);
    if (!size) {
        SDL_RWclose(rw);
        why = "not a PNG, JPEG, GIF, BMP or WebP picture";
        return nullptr;
    }
    // The product is taken in long long: sides of up to 2^30 multiply to 2^60, which an int could
    // not hold.
    if (size->width > kMaxPictureSide || size->height > kMaxPictureSide ||
        (long long)size->width * size->height > kMaxPicturePixels) {
        SDL_RWclose(rw);
        why = "it claims " + std::to_string(size->width) + " x " + std::to_string(size->height) +
              " pixels, more than the " + std::to_string(kMaxPicturePixels) + " a picture may hold";
        return nullptr;
    }
    // The header readers leave the stream partway in, and the decoder starts from the current
    // position.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    // The 1 makes SDL_image close the stream, on failure as well, so it must not be closed again
    // below.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) {
        why = IMG_GetError();
        return nullptr;
    }
    // A decoder that disagrees with its own header does not get to hand over more than was checked.
    if (s->w > size->width || s->h > size->height) {
        SDL_FreeSurface(s);
        why = "its pixels do not match its header";
        return nullptr;
    }
    return s;
}

}  // namespace eng::media
