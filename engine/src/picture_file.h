#pragma once
// Picture files read safely. A file's whole structure is walked before any pixel is decoded: every
// chunk, segment, block or frame must lie inside the file, and every size it states (each frame's,
// each layer's, the canvas's) must be within the limits in image.h. Only then is it decoded, and only
// by the decoder of the format the walk found, so a file that starts like one format and holds another
// never reaches a decoder that would believe the other.
#include <engine/image.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct SDL_Surface;

namespace eng::media {

struct PictureSize {
    int width = 0, height = 0;
};

enum class PictureFormat { Png, Jpeg, Gif, Bmp, Webp };

struct PictureCheck {
    PictureFormat format = PictureFormat::Png;
    PictureSize size;      // what the decoder gives (the first frame of an animation)
    PictureSize largest;   // the widest and the tallest of every size the file states
};

// The largest file read as a picture: the biggest picture allowed, uncompressed, and room for its headers.
inline constexpr size_t kMaxPictureFileBytes = size_t(kMaxPicturePixels) * 4 + (size_t(1) << 20);

// Walks a PNG, JPEG, GIF, BMP or WebP file in memory; none, with the reason in `why`, for any other
// format, a chunk that runs past the end of the file or a size past the limits.
std::optional<PictureCheck> checkPicture(const uint8_t* data, size_t size, std::string& why);

// The size a picture file would decode to, from the same walk; none for a file that would be refused.
std::optional<PictureSize> pictureSizeOf(const std::string& path);

// Checks and decodes a picture held in memory; null with the reason in `why` otherwise. Thread safe.
SDL_Surface* decodePicture(const uint8_t* data, size_t size, std::string& why);

// Reads a picture file (at most kMaxPictureFileBytes) and decodes it as decodePicture does.
SDL_Surface* loadPictureSurface(const std::string& path, std::string& why);

}  // namespace eng::media
