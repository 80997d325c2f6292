// The walk of a picture file before it is decoded: its format from its first bytes, then every chunk,
// segment, block or frame of that format, each inside the file and each size it states within the limits.
#include "picture_file.h"

#include <algorithm>
#include <cstring>

namespace eng::media {

namespace {

// A JPEG of more scans than this is refused: each scan is a pass over the whole picture, and a small
// file of thousands of tiny scans would keep a decoder busy for minutes. Encoders write about ten.
constexpr int kMaxJpegScans = 64;

struct Walk {
    const uint8_t* p;
    size_t n;
    std::string& why;
    PictureCheck out;

    // `len` bytes from `at` lie inside the file.
    bool has(size_t at, size_t len) const { return at <= n && len <= n - at; }
    uint32_t be16(size_t at) const { return uint32_t(p[at]) << 8 | p[at + 1]; }
    uint32_t be32(size_t at) const { return be16(at) << 16 | be16(at + 2); }
    uint32_t le16(size_t at) const { return uint32_t(p[at + 1]) << 8 | p[at]; }
    uint32_t le24(size_t at) const { return uint32_t(p[at + 2]) << 16 | le16(at); }
    uint32_t le32(size_t at) const { return uint32_t(p[at + 3]) << 24 | le24(at); }

    bool fail(std::string reason) {
        why = std::move(reason);
        return false;
    }
    // A size the file states: it must hold pixels and stay within the limits, whatever part of the file
    // (frame, layer, canvas) states it.
    bool claim(long long w, long long h, const char* what = "it") {
        const std::string size = std::to_string(w) + " x " + std::to_string(h) + " pixels";
        if (w <= 0 || h <= 0) return fail(std::string(what) + " states " + size);
        if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
            return fail(std::string(what) + " claims " + size + ", more than a picture may hold (" +
                        std::to_string(kMaxPicturePixels) + " pixels, " + std::to_string(kMaxPictureSide) + " a side)");
        out.largest.width = std::max(out.largest.width, int(w));
        out.largest.height = std::max(out.largest.height, int(h));
        return true;
    }
    void decodesTo(long long w, long long h) {
        if (out.size.width == 0) out.size = {int(w), int(h)};
    }
    bool cutShort() { return fail("it is cut short"); }

    bool png();
    bool jpeg();
    bool gif();
    bool bmp();
    bool webp();
};

bool Walk::png() {
    size_t at = 8;
    bool pixels = false;
    for (int chunk = 0;; ++chunk) {
        if (!has(at, 8)) return cutShort();
        const uint32_t len = be32(at);
        const std::string type(reinterpret_cast<const char*>(p + at + 4), 4);
        for (char c : type)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return fail("it holds a chunk of no name");
        // Length, type and CRC around the data: all of it inside the file, or the decoder reads on past
        // its end for ever.
        if (len > 0x7FFFFFFFu || !has(at + 8, size_t(len) + 4)) return fail("its " + type + " chunk runs past the end of the file");
        if ((chunk == 0) != (type == "IHDR")) return fail("its header chunk is missing or repeated");
        if (type == "IHDR") {
            if (len != 13) return fail("its header chunk is broken");
            if (!claim(be32(at + 8), be32(at + 12))) return false;
            decodesTo(be32(at + 8), be32(at + 12));
        }
        if (type == "IDAT") pixels = true;
        if (type == "IEND") return pixels || fail("it holds no pixels");
        at += 12 + size_t(len);
    }
}

bool Walk::jpeg() {
    size_t at = 2;
    bool frame = false;
    int scans = 0;
    for (;;) {
        if (!has(at, 2)) return cutShort();
        if (p[at] != 0xFF) return fail("it holds bytes where a marker belongs");
        while (has(at + 1, 2) && p[at + 1] == 0xFF) ++at;   // fill bytes
        const uint8_t marker = p[at + 1];
        at += 2;
        if (marker == 0xD9) return (frame && scans > 0) || fail("it holds no pixels");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;   // no length
        if (marker == 0xD8) return fail("it starts twice");
        if (!has(at, 2) || be16(at) < 2) return cutShort();
        const size_t len = be16(at);
        if (!has(at, len)) return fail("a segment runs past the end of the file");
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (frame) return fail("it holds two frames");
            if (len < 8) return fail("its frame header is broken");
            if (!claim(be16(at + 5), be16(at + 3))) return false;
            decodesTo(be16(at + 5), be16(at + 3));
            const int components = p[at + 7];
            if (components != 1 && components != 3 && components != 4) return fail("its colours are of no known kind");
            if (len < 8 + 3 * size_t(components)) return fail("its frame header is broken");
            frame = true;
        }
        at += len;
        if (marker != 0xDA) continue;
        // A scan: its coded data runs to the next marker; 0xFF 0x00 is a data byte, restarts stay inside.
        if (!frame) return fail("its pixels come before its frame");
        if (++scans > kMaxJpegScans) return fail("it holds more than " + std::to_string(kMaxJpegScans) + " scans");
        for (;;) {
            const void* ff = at < n ? std::memchr(p + at, 0xFF, n - at) : nullptr;
            if (!ff) return cutShort();
            at = size_t(static_cast<const uint8_t*>(ff) - p);
            if (!has(at, 2)) return cutShort();
            const uint8_t next = p[at + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) at += 2;
            else if (next == 0xFF) at += 1;
            else break;
        }
    }
}

bool Walk::gif() {
    if (!has(0, 13)) return cutShort();
    // The logical screen: the decoder draws every frame into it, so each frame must lie inside it.
    const uint32_t screenW = le16(6), screenH = le16(8);
    if (!claim(screenW, screenH, "its screen")) return false;
    size_t at = 13;
    if (p[10] & 0x80) at += size_t(3) << ((p[10] & 7) + 1);   // global colour table
    auto subBlocks = [&] {
        for (;;) {
            if (!has(at, 1)) return false;
            const size_t len = p[at++];
            if (len == 0) return true;
            if (!has(at, len)) return false;
            at += len;
        }
    };
    int frames = 0;
    for (;;) {
        if (!has(at, 1)) return cutShort();
        const uint8_t kind = p[at];
        if (kind == 0x3B) return frames > 0 || fail("it holds no pixels");
        if (kind == 0x21) {   // extension: a label, then sub-blocks
            at += 2;
            if (!subBlocks()) return fail("an extension runs past the end of the file");
            continue;
        }
        if (kind != 0x2C) return fail("it holds bytes where a block belongs");
        if (!has(at, 10)) return cutShort();
        ++frames;
        // Each frame's own size: a decoder that cannot read one frame moves on to the next.
        const std::string what = "its frame " + std::to_string(frames);
        if (!claim(le16(at + 5), le16(at + 7), what.c_str())) return false;
        if (le16(at + 1) + le16(at + 5) > screenW || le16(at + 3) + le16(at + 7) > screenH)
            return fail(what + " lies outside its screen");
        decodesTo(le16(at + 5), le16(at + 7));
        const uint8_t flags = p[at + 9];
        at += 10;
        if (flags & 0x80) at += size_t(3) << ((flags & 7) + 1);   // local colour table
        if (!has(at, 1)) return cutShort();
        ++at;   // the code size
        if (!subBlocks()) return fail(what + " runs past the end of the file");
    }
}

bool Walk::bmp() {
    if (!has(0, 26)) return cutShort();
    const uint32_t header = le32(14);
    long long w = 0, h = 0;
    uint32_t bits = 0, packing = 0;
    if (header == 12) {   // the old OS/2 header
        w = le16(18);
        h = le16(20);
        bits = le16(24);
    } else if (header == 40 || header == 52 || header == 56 || header == 64 || header == 108 || header == 124) {
        if (!has(14, header)) return cutShort();
        w = int32_t(le32(18));
        h = int32_t(le32(22));
        bits = le16(28);
        packing = le32(30);
    } else {
        return fail("its header is of no known kind");
    }
    if (h < 0) h = -h;   // a negative height runs top down
    if (!claim(w, h)) return false;
    decodesTo(w, h);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return fail("its pixels are of no known depth");
    // Plain rows, run-length coded 8 and 4 bits, bit fields: what the BMP reader reads.
    if (packing > 3) return fail("its pixels are packed in a way that is not read");
    const size_t pixels = le32(10);
    if (pixels < 14 + header || pixels > n) return fail("its pixels lie past the end of the file");
    if (packing == 0 || packing == 3) {
        const size_t row = (size_t(w) * bits + 31) / 32 * 4;
        if (!has(pixels, row * size_t(h))) return fail("its pixels run past the end of the file");
    }
    return true;
}

bool Walk::webp() {
    if (!has(0, 20)) return cutShort();
    const size_t end = 8 + size_t(le32(4));
    if (end > n) return fail("it is cut short");
    bool pixels = false;
    // The bit streams' own headers: a key frame's size, or a lossless picture's.
    auto vp8 = [&](size_t at, size_t len, const char* what) {
        if (len < 10 || p[at] & 1 || p[at + 3] != 0x9D || p[at + 4] != 0x01 || p[at + 5] != 0x2A)
            return fail(std::string(what) + " is broken");
        pixels = true;
        decodesTo(le16(at + 6) & 0x3FFF, le16(at + 8) & 0x3FFF);
        return claim(le16(at + 6) & 0x3FFF, le16(at + 8) & 0x3FFF, what);
    };
    auto vp8l = [&](size_t at, size_t len, const char* what) {
        if (len < 5 || p[at] != 0x2F || le32(at + 1) >> 29 != 0) return fail(std::string(what) + " is broken");
        pixels = true;
        const uint32_t bits = le32(at + 1);
        decodesTo((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
        return claim((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1, what);
    };
    // Chunks from `at` to `stop`, each inside: the file's own (`top`), or an animation frame's.
    auto chunks = [&](size_t at, size_t stop, bool top, auto& self) -> bool {
        for (bool first = true; at < stop; first = false) {
            if (stop - at < 8) return fail("a chunk runs past the end of the file");
            const std::string type(reinterpret_cast<const char*>(p + at), 4);
            const size_t len = le32(at + 4), data = at + 8;
            if (len > stop - data) return fail("its " + type + " chunk runs past the end of the file");
            if (top && first && type != "VP8 " && type != "VP8L" && type != "VP8X") return fail("it holds no WebP picture");
            if (type == "VP8 " && !vp8(data, len, "its picture")) return false;
            if (type == "VP8L" && !vp8l(data, len, "its picture")) return false;
            if (type == "VP8X") {
                if (!top || !first || len < 10) return fail("its canvas header is broken");
                if (!claim(le24(data + 4) + 1LL, le24(data + 7) + 1LL, "its canvas")) return false;
                decodesTo(le24(data + 4) + 1LL, le24(data + 7) + 1LL);
            }
            if (type == "ANMF") {
                if (!top || len < 16) return fail("an animation frame is broken");
                if (!claim(le24(data + 6) + 1LL, le24(data + 9) + 1LL, "an animation frame")) return false;
                if (!self(data + 16, data + len, false, self)) return false;
            }
            at = data + len + (len & 1);
        }
        return true;
    };
    if (!chunks(12, end, true, chunks)) return false;
    return pixels || fail("it holds no pixels");
}

}  // namespace

std::optional<PictureCheck> checkPicture(const uint8_t* data, size_t size, std::string& why) {
    Walk w{data, size, why, {}};
    auto starts = [&](const char* magic, size_t at = 0) {
        const size_t len = std::strlen(magic);
        return w.has(at, len) && std::memcmp(data + at, magic, len) == 0;
    };
    bool ok = false;
    if (starts("\x89PNG\r\n\x1a\n")) {
        w.out.format = PictureFormat::Png;
        ok = w.png();
    } else if (starts("\xff\xd8")) {
        w.out.format = PictureFormat::Jpeg;
        ok = w.jpeg();
    } else if (starts("GIF87a") || starts("GIF89a")) {
        w.out.format = PictureFormat::Gif;
        ok = w.gif();
    } else if (starts("BM")) {
        w.out.format = PictureFormat::Bmp;
        ok = w.bmp();
    } else if (starts("RIFF") && starts("WEBP", 8)) {
        w.out.format = PictureFormat::Webp;
        ok = w.webp();
    } else {
        why = "not a PNG, JPEG, GIF, BMP or WebP picture";
    }
    if (!ok) return std::nullopt;
    return w.out;
}

}  // namespace eng::media
