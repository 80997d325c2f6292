#pragma once
// Engine internal: textures made from SDL textures, the SDL texture behind a texture, and the picture
// decoding the texture cache and the preloader's worker share.
#include <engine/texture.h>

#include <string>
#include <unordered_set>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// A picture file decoded into RGBA32 pixels, not yet a texture: any thread may make one.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;   // owned; null when the file could not be read
    bool opaque = false;              // every pixel's alpha is 255
    bool late = false;                // not decoded in time: shown as a placeholder, never decoded again here
    size_t bytes() const;             // the pixels' size in memory
    void free();                      // frees the surface
};

struct TextureInternal {
    // Wraps an SDL texture of the active renderer (takes ownership). Autoreleased, like every factory.
    static Texture* wrap(SDL_Texture* t, int w, int h, std::string key, bool placeholder = false);
    // The SDL texture behind t; null for a placeholder made while no renderer was up.
    static SDL_Texture* handle(const Texture& t) { return t.tex_; }
    // Decodes a picture file at `path` (thread safe); `error` says why when the surface is null.
    static DecodedPicture decode(const std::string& path, std::string* error = nullptr);
    // Caches a decoded picture as the texture of `picture`, as load would have (takes the surface).
    static Texture* adopt(const std::string& picture, DecodedPicture decoded);
    // The same in steps, so a large picture's upload spreads over frames: an empty texture of its size
    // (null when none can be made), then bands of `rows` rows from `nextRow` on (true once the last is
    // in), then the texture cached as `picture` (takes both; a placeholder when `t` is null).
    static SDL_Texture* beginUpload(const DecodedPicture& decoded);
    static bool uploadRows(SDL_Texture* t, const DecodedPicture& decoded, int& nextRow, int rows);
    static Texture* adoptUploaded(const std::string& picture, SDL_Texture* t, DecodedPicture decoded);
    // Forgets the pictures loaded from files that nothing but the cache holds, except those in `keep`.
    static size_t letGo(const std::unordered_set<std::string>& keep);
    static bool isCached(const std::string& picture);   // loaded or added under that name
    static bool isShown(const std::string& picture);    // cached and held by something besides the cache
    // A large texture let go is kept as a spare for the next picture of its size (a few megabytes at most).
    static bool hasSpare(int w, int h);                  // one of that size waits
    static int spareCount(int w, int h);                 // how many of that size wait
    // An empty texture made now for a picture of that size still on its way, so that the frame its
    // bands go up in does not pay for making it (a full-screen one, 1-2 ms as the renderer clears its
    // fresh memory). Reserved spares stay outside the bound until `unreserveSpares`. False when none
    // can be made or the size is not one a spare is kept for.
    static bool reserveSpare(int w, int h);
    static void unreserveSpares();                       // they count again; the oldest over the bound go
    static void dropSpares();                            // frees them (shutdown)
};

}  // namespace eng
