#include <engine/files.h>
#include <engine/log.h>
#include <engine/texture.h>

#include "renderer.h"
#include "texture_internal.h"

#include <SDL.h>

#include "picture_file.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, Strong<Texture>>& cache() {
    static std::map<std::string, Strong<Texture>> c;
    return c;
}

SDL_Texture* makeSdlTexture(const uint8_t* rgba, int w, int h, int pitch, SDL_ScaleMode filter) {
    Renderer* r = Renderer::active();
    if (!r || !r->handle() || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r->handle(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        logOnce("texture-create", std::string("texture: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba, pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);   // straight alpha
    SDL_SetTextureScaleMode(t, filter);
    return t;
}

Image checker() {
    Image img;
    img.width = img.height = 32;
    img.rgba.resize(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = img.at(x, y);
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    return img;
}
}  // namespace

Texture::~Texture() {
    Renderer* r = Renderer::active();
    // A texture that outlived its renderer was freed by SDL together with it.
    if (tex_ && r && r->generation() == gen_) {
        r->forgetTexture(tex_);
        SDL_DestroyTexture(tex_);
    }
}

Texture* TextureInternal::wrap(SDL_Texture* t, int w, int h, std::string key, bool placeholder) {
    auto* tx = new Texture();
    tx->tex_ = t;
    tx->w_ = w;
    tx->h_ = h;
    tx->key_ = std::move(key);
    tx->placeholder_ = placeholder;
    Renderer* r = Renderer::active();
    tx->gen_ = r ? r->generation() : 0;
    tx->autorelease();
    return tx;
}

Texture* Texture::placeholder(std::string key) {
    static const Image img = checker();
    return TextureInternal::wrap(makeSdlTexture(img.rgba.data(), img.width, img.height, img.width * 4, SDL_ScaleModeNearest),
                img.width, img.height, std::move(key), true);
}

Texture* Texture::fromImage(const Image& image, std::string key) {
    if (image.empty() || image.rgba.size() < size_t(image.width) * image.height * 4) return placeholder(std::move(key));
    SDL_Texture* t = makeSdlTexture(image.rgba.data(), image.width, image.height, image.width * 4, SDL_ScaleModeLinear);
    if (!t) return placeholder(std::move(key));
    return TextureInternal::wrap(t, image.width, image.height, std::move(key));
}

TextureCache& TextureCache::get() {
    static TextureCache c;
    return c;
}

Texture* TextureCache::load(const std::string& picture) {
    auto& c = cache();
    if (auto it = c.find(picture); it != c.end()) return it->second.get();

    Texture* tex = nullptr;
    std::string path = picture.empty() ? std::string() : Files::get().resolve(picture);
    if (path.empty()) {
        logOnce("picture:" + picture, "texture: missing picture \"" + picture + "\"");
    } else if (std::string why; SDL_Surface* s = media::loadPictureSurface(path, why)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (rgba) {
            SDL_LockSurface(rgba);
            SDL_Texture* t = makeSdlTexture(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch,
                                            SDL_ScaleModeLinear);
            SDL_UnlockSurface(rgba);
            if (t) tex = TextureInternal::wrap(t, rgba->w, rgba->h, picture);
            SDL_FreeSurface(rgba);
        }
        if (!tex) logOnce("picture:" + picture, "texture: cannot use picture \"" + picture + "\"");
    } else {
        logOnce("picture:" + picture, "texture: broken picture \"" + picture + "\": " + why);
    }
    // The placeholder is cached under the name too, so a missing picture is looked for only once.
    if (!tex) tex = Texture::placeholder(picture);
    c[picture] = tex;
    return tex;
}

Texture* TextureCache::add(const std::string& key, const Image& image) {
    Texture* t = Texture::fromImage(image, key);
    cache()[key] = t;
    return t;
}

Texture* TextureCache::find(const std::string& key) const {
    auto& c = cache();
    auto it = c.find(key);
    return it == c.end() ? nullptr : it->second.get();
}

void TextureCache::remove(const std::string& key) { cache().erase(key); }

void TextureCache::removeAll() { cache().clear(); }

size_t TextureCache::count() const { return cache().size(); }

}  // namespace eng
