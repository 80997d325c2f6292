#pragma once
// Textures and the texture cache. A picture's size in pixels is its size in design units.
#include <engine/image.h>
#include <engine/math.h>
#include <engine/object.h>

#include <string>

struct SDL_Texture;

namespace eng {

// A picture in video memory, shared by the sprites that show it. Made by the cache or from an image.
class Texture : public Object {
public:
    ~Texture() override;                               // frees the video memory (if its renderer still lives)
    int width() const { return w_; }                   // pixels (= design units)
    int height() const { return h_; }                  // pixels (= design units)
    Size size() const { return {float(w_), float(h_)}; }   // width x height
    const std::string& key() const { return key_; }   // picture name or cache key
    bool isPlaceholder() const { return placeholder_; }   // the checker shown for a missing picture
    // Every pixel is fully opaque (known for pictures loaded from files): it may draw without blending.
    bool isOpaque() const { return opaque_; }
    // A texture holding a copy of an image (straight alpha, linear filtering); autoreleased, never null
    // (a placeholder when the image is empty or no renderer is up).
    static Texture* fromImage(const Image& image, std::string key);
    // The magenta and white checker shown for pictures that could not be read, of the size the picture
    // is known to have (kPlaceholderSide square when unknown or past the picture limits).
    static Texture* placeholder(std::string key, int width = kPlaceholderSide, int height = kPlaceholderSide);
    static constexpr int kPlaceholderSide = 32;   // the side of a placeholder of no known size

private:
    friend struct TextureInternal;   // wraps and unwraps SDL textures (engine/src/texture_internal.h)
    SDL_Texture* tex_ = nullptr;
    unsigned gen_ = 0;                                 // the renderer generation that owns tex_
    int w_ = 0, h_ = 0;
    std::string key_;
    bool placeholder_ = false;
    bool opaque_ = false;
};

// The pictures loaded so far, by file name or key, each loaded once. When a new screen starts, the
// pictures loaded from files that nothing shows any more and that the screen is not known to use are
// let go (they load again if asked for); a screen's known pictures may be decoded ahead of need.
class TextureCache {
public:
    static TextureCache& get();                        // the one cache
    // Loads a picture by file name through the resource lookup (override folder first); a missing or
    // broken file is logged once and gives a small visible placeholder, never null.
    Texture* load(const std::string& picture);
    // Adds an image under a key (e.g. "key_name"); replaces an earlier one with the same key.
    Texture* add(const std::string& key, const Image& image);
    // Adds a texture made elsewhere (a render target's picture handed over) under a key, as above.
    Texture* add(const std::string& key, Texture* texture);
    Texture* find(const std::string& key) const;     // null when absent
    void remove(const std::string& key);              // forgets one entry; sprites showing it keep it
    void removeAll();                                 // textures in use stay alive with their users
    size_t count() const;                             // entries cached (placeholders included)
};

}  // namespace eng
