/*
 * Turns a picture file, or its bytes in memory, into an SDL surface, or tells its size without
 * decoding it. Each route passes checkPicture first, and the format found there picks the decoder:
 * giflib for GIF, SDL_image for the rest. loadPictureSurface reads the file and hands its bytes to
 * decodePicture, while pictureSizeOf stops after the check. Failure comes back as null or nullopt,
 * and the functions that take `why` leave the reason there.
 */
#include "picture_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace eng::media {

namespace {

// The decoders' libraries start once, before any decode, whichever thread decodes first.
void startDecoders() {
    static std::once_flag once;
    // A thread that arrives while another is inside this call waits for it to finish, so no decode
    // begins with the libraries half started.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP); });
}

// The whole file, or none when it cannot be read or is larger than any picture may be.
std::optional<std::vector<uint8_t>> readPictureFile(const std::string& path, std::string& why) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = SDL_GetError();
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    const Sint64 size = SDL_RWsize(rw);
    // SDL_RWsize gives a negative number when the size is unknown; that passes here, and the count
    // kept in the loop below still holds the limit.
    if (size > Sint64(kMaxPictureFileBytes)) {
        SDL_RWclose(rw);
        why = "the file is larger than any picture may be";
        return std::nullopt;
    }
    if (size > 0) bytes.reserve(size_t(size));
    uint8_t buf[65536];
    for (;;) {
        const size_t got = SDL_RWread(rw, buf, 1, sizeof buf);
        if (got == 0) break;
        // Tested before the insert, so `bytes` never grows past the limit even if the file is
        // longer than its stated size.
        if (bytes.size() + got > kMaxPictureFileBytes) {
            SDL_RWclose(rw);
            why = "the file is larger than any picture may be";
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buf, buf + got);
    }
    SDL_RWclose(rw);
    return bytes;
}

// A GIF's first frame through giflib (the library fuzzed the most for it), into RGBA: the colours of
// its own table or the global one, its transparent index clear.
SDL_Surface* decodeGif(const uint8_t* data, size_t size, std::string& why) {
    struct Source {
        const uint8_t* p;
        size_t n, at;
    } source{data, size, 0};
    auto read = [](GifFileType* g, GifByteType* out, int len) -> int {
        auto* src = static_cast<Source*>(g->UserData);
        // Hands out no more than is left: with 10 bytes remaining and 255 asked for, it copies 10
        // and returns 10, and giflib takes the short count as a read error.
        const size_t k = std::min(size_t(std::max(len, 0)), src->n - src->at);
        std::memcpy(out, src->p + src->at, k);
        src->at += k;
        return int(k);
    };
    int error = 0;
    GifFileType* g = DGifOpen(&source, read, &error);
    if (!g) {
        why = std::string("its GIF cannot be read: ") + GifErrorString(error);
        return nullptr;
    }
    SDL_Surface* s = nullptr;
    int transparent = -1;
    // Needs `g` still open, since it reads its error. Setting `s` to null also ends both row
    // loops, whose conditions test it, and makes the function return null.
    auto failed = [&](const char* what) {
        why = std::string(what) + (g->Error ? std::string(": ") + GifErrorString(g->Error) : std::string());
        if (s) SDL_FreeSurface(s);
        s = nullptr;
    };
    for (bool done = false; !done;) {
        GifRecordType record;
        if (DGifGetRecordType(g, &record) == GIF_ERROR) {
            failed("its GIF cannot be read");
            break;
        }
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* ext = nullptr;
            if (DGifGetExtension(g, &code, &ext) == GIF_ERROR) {
                failed("its GIF cannot be read");
                break;
            }
            // giflib puts the block's length in ext[0], so the data starts at ext[1]: the flags,
            // whose lowest bit says a transparent index is given, then two bytes of delay, then
            // the index in ext[4].
            if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4 && (ext[1] & 1)) transparent = ext[4];
            // The remaining sub-blocks must be read off before the next record type can be. `ext`
            // turns null at the terminator; an error also ends the loop, so g->Error is tested
            // afterwards.
            while (ext && DGifGetExtensionNext(g, &ext) != GIF_ERROR) {}
            if (g->Error) {
                failed("its GIF cannot be read");
                break;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE) {
            failed("it holds no pixels");
            break;
        }
        done = true;
        if (DGifGetImageDesc(g) == GIF_ERROR) {
            failed("its GIF cannot be read");
            break;
        }
        const int w = g->Image.Width, h = g->Image.Height;
        const ColorMapObject* colours = g->Image.ColorMap ? g->Image.ColorMap : g->SColorMap;
        if (!colours) {
            failed("it holds no colours");
            break;
        }
        // RGBA32 means the bytes lie as R, G, B, A in memory on any byte order, which the writes
        // through `px` rely on.
        s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            why = SDL_GetError();
            break;
        }
        std::vector<GifPixelType> line(static_cast<size_t>(w));
        // Interlaced rows come in four passes.
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        // giflib returns rows in stored order, so the passes only decide where each one lands. For
        // a height of 10 they fill rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
        const int passes = g->Image.Interlace ? 4 : 1;
        for (int pass = 0; pass < passes && s; ++pass)
            for (int y = passes == 1 ? 0 : start[pass]; y < h && s; y += passes == 1 ? 1 : step[pass]) {
                if (DGifGetLine(g, line.data(), w) == GIF_ERROR) {
                    failed("its GIF cannot be read");
                    break;
                }
                uint8_t* row = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch);
                for (int x = 0; x < w; ++x) {
                    const int i = line[size_t(x)];
                    uint8_t* px = row + size_t(x) * 4;
                    // An index past the end of the table becomes a clear pixel instead of a read
                    // beyond Colors. Without a transparent index the value stays -1, which no
                    // pixel equals.
                    if (i == transparent || i >= colours->ColorCount) {
                        px[0] = px[1] = px[2] = px[3] = 0;
                    } else {
                        px[0] = colours->Colors[i].Red, px[1] = colours->Colors[i].Green, px[2] = colours->Colors[i].Blue;
                        px[3] = 255;
                    }
                }
            }
    }
    // The colour tables belong to `g`, so it is closed only once the pixels are copied.
    DGifCloseFile(g, &error);
    return s;
}

}  // namespace

std::optional<PictureSize> pictureSizeOf(const std::string& path) {
    std::string why;
    const auto bytes = readPictureFile(path, why);
    if (!bytes) return std::nullopt;
    const auto check = checkPicture(bytes->data(), bytes->size(), why);
    if (!check) return std::nullopt;
    return check->size;
}

// The caller owns the surface and frees it with SDL_FreeSurface. Its pixel format depends on the
// decoder, so don't assume RGBA32 for anything but a GIF.
SDL_Surface* decodePicture(const uint8_t* data, size_t size, std::string& why) {
    const auto check = checkPicture(data, size, why);
    if (!check) return nullptr;
    startDecoders();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) {
        why = SDL_GetError();
        return nullptr;
    }
    // The decoder of the format the walk found, never a guess of the library's own: a file that starts
    // as one format and holds another is read as the first, and fails as it.
    SDL_Surface* s = nullptr;
    // Clears what an earlier SDL call left on this thread, so the text read after a failure
    // belongs to this decode.
    SDL_ClearError();
    switch (check->format) {
        case PictureFormat::Png: s = IMG_LoadPNG_RW(rw); break;
        case PictureFormat::Jpeg: s = IMG_LoadJPG_RW(rw); break;
        case PictureFormat::Gif: s = decodeGif(data, size, why); break;
        case PictureFormat::Bmp: s = IMG_LoadBMP_RW(rw); break;
        case PictureFormat::Webp: s = IMG_LoadWEBP_RW(rw); break;
    }
    // The IMG_Load functions leave the stream open, so it is closed here for success and failure
    // alike.
    SDL_RWclose(rw);
    if (!s) {
        // decodeGif has already written its own reason, which must not be overwritten.
        if (check->format != PictureFormat::Gif) why = *IMG_GetError() ? IMG_GetError() : "its pixels cannot be read";
        return nullptr;
    }
    // A decoder that disagrees with the file's own sizes does not get to hand over more than was checked.
    if (s->w > check->largest.width || s->h > check->largest.height) {
        // `largest` joins the greatest width and the greatest height, even from different parts:
        // sizes of 100 x 20 and 30 x 80 allow a surface of up to 100 x 80.
        SDL_FreeSurface(s);
        why = "its pixels do not match its header";
        return nullptr;
    }
    return s;
}

SDL_Surface* loadPictureSurface(const std::string& path, std::string& why) {
    const auto bytes = readPictureFile(path, why);
    if (!bytes) return nullptr;
    return decodePicture(bytes->data(), bytes->size(), why);
}

}  // namespace eng::media
