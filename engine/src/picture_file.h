#pragma once
// Picture files read safely: the size a file claims is read from its header and checked before any
// pixel is decoded, so a small file that claims 30000 x 30000 pixels cannot take gigabytes.
#include <engine/image.h>

#include <optional>
#include <string>

struct SDL_Surface;

namespace eng::media {

struct PictureSize {
    int width = 0, height = 0;
};

// The size in a PNG, JPEG, GIF, BMP or WebP header; none for any other or a broken header.
std::optional<PictureSize> pictureSizeOf(const std::string& path);

// Decodes a picture file within the limits in image.h; null with the reason in `why` otherwise.
SDL_Surface* loadPictureSurface(const std::string& path, std::string& why);

}  // namespace eng::media
