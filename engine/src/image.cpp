/*
 * Moves pictures between tightly packed RGBA bytes in memory, four per pixel, and picture files.
 * Saving wraps the bytes in an SDL surface, encodes that into a string and passes the string to
 * Files::write, so a failed encoding leaves the disk untouched. Loading first waits for pending
 * picture writes, then converts whatever was decoded to the same byte layout; on failure it
 * returns the Image as constructed.
 */
#include <engine/files.h>
#include <engine/image.h>
#include <engine/picture_writer.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "picture_file.h"

namespace eng {

// Packs red into the top byte and alpha into the lowest: bytes 255, 128, 0, 255 give 0xFF8000FF.
// Outside the picture, or with too few bytes, the result is 0, which a fully transparent black
// pixel gives too.
uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < size_t(width) * height * 4) return 0;
    const uint8_t* p = at(x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

namespace {
// An SDL stream that appends what is written to a string, so a picture is encoded whole in memory and
// then written like any file (temporary file, sync, rename): a killed program never leaves half of one.
size_t appendToString(SDL_RWops* rw, const void* p, size_t size, size_t n) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(p), size * n);
    // SDL counts objects here, not bytes; fewer than n would signal a failed write.
    return n;
}

bool encodePNG(SDL_Surface* s, std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendToString;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* r) -> int { SDL_FreeRW(r); return 0; };
    // The 1 makes SDL_image close the stream, and the close callback above frees it.
    return IMG_SavePNG_RW(s, rw, 1) == 0;
}
}  // namespace

bool Image::savePNG(const std::string& path, bool withAlpha) const {
    if (empty() || rgba.size() < size_t(width) * height * 4) return false;
    // The surface borrows the pixels without copying, so rgba must outlive it.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!src) return false;
    std::string png;
    bool ok = false;
    if (withAlpha) {
        ok = encodePNG(src, png);
    } else if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGB24, 0)) {
        ok = encodePNG(rgb, png);
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(src);
    return ok && Files::write(path, png);
}

Image Image::loadPNG(const std::string& path) {
    pictures::waitUntilWritten();   // a picture still being written is read whole
    Image img;
    std::string why;
    SDL_Surface* s = media::loadPictureSurface(path, why);
    if (!s) return img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return img;
    SDL_LockSurface(rgba);
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    // Row by row, since SDL may pad rows: pitch can exceed width * 4.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.width * 4], static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace eng
