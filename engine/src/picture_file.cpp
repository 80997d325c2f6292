#include "picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <mutex>
#include <vector>

namespace eng::media {

namespace {

// The decoders' libraries start once, before any decode, whichever thread decodes first.
void startDecoders() {
    static std::once_flag once;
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

}  // namespace

std::optional<PictureSize> pictureSizeOf(const std::string& path) {
    std::string why;
    const auto bytes = readPictureFile(path, why);
    if (!bytes) return std::nullopt;
    const auto check = checkPicture(bytes->data(), bytes->size(), why);
    if (!check) return std::nullopt;
    return check->size;
}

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
    SDL_ClearError();
    switch (check->format) {
        case PictureFormat::Png: s = IMG_LoadPNG_RW(rw); break;
        case PictureFormat::Jpeg: s = IMG_LoadJPG_RW(rw); break;
        case PictureFormat::Gif: s = IMG_LoadGIF_RW(rw); break;
        case PictureFormat::Bmp: s = IMG_LoadBMP_RW(rw); break;
        case PictureFormat::Webp: s = IMG_LoadWEBP_RW(rw); break;
    }
    SDL_RWclose(rw);
    if (!s) {
        why = *IMG_GetError() ? IMG_GetError() : "its pixels cannot be read";
        return nullptr;
    }
    // A decoder that disagrees with the file's own sizes does not get to hand over more than was checked.
    if (s->w > check->largest.width || s->h > check->largest.height) {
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
