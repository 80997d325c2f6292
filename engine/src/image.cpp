#include <engine/image.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < size_t(width) * height * 4) return 0;
    const uint8_t* p = at(x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool Image::savePNG(const std::string& path, bool withAlpha) const {
    if (empty() || rgba.size() < size_t(width) * height * 4) return false;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                          width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!src) return false;
    int rc = -1;
    if (withAlpha) {
        rc = IMG_SavePNG(src, path.c_str());
    } else if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGB24, 0)) {
        rc = IMG_SavePNG(rgb, path.c_str());
        SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(src);
    return rc == 0;
}

Image Image::loadPNG(const std::string& path) {
    Image img;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return img;
    SDL_LockSurface(rgba);
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.width * 4], static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace eng
