// Any bytes as a picture file: never a crash, a leak, a hang or an allocation past the picture limits
// (the long run sets a malloc limit); what decodes is within the limits and the size the walk found.
#include "picture_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto check = eng::media::checkPicture(data, size, why);
    SDL_Surface* s = eng::media::decodePicture(data, size, why);
    if (!s) return 0;
    if (!check || s->w > check->largest.width || s->h > check->largest.height ||
        (long long)s->w * s->h > eng::kMaxPicturePixels)
        std::abort();
    SDL_FreeSurface(s);
    return 0;
}
