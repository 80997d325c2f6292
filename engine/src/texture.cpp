#include <engine/files.h>
#include <engine/log.h>
#include <engine/texture.h>

#include "preload.h"
#include "renderer.h"
#include "texture_internal.h"

#include <SDL.h>

#include "picture_file.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace eng {

namespace {
// The entry holds one reference of its own, so a count of 1 means nobody but the cache uses the
// texture.
struct Entry {
    Strong<Texture> texture;
    bool fromFile = false;   // loaded by name, so it can be let go and loaded again
};

std::map<std::string, Entry>& cache() {
    static std::map<std::string, Entry> c;
    return c;
}

// Large textures let go are kept a while for the next picture of the same size: making one costs the
// renderer far more (a full-screen one about 1.5 ms) than filling one that exists.
struct Spare {
    SDL_Texture* texture;
    int w, h;
    unsigned generation;
    bool reserved = false;   // made for a picture on its way: outside the bound until unreserved
};
constexpr size_t kSpareMinBytes = size_t(256) << 10;
constexpr size_t kSpareBytes = size_t(7) << 20;   // two full-screen pictures

std::vector<Spare>& spares() {
    static std::vector<Spare> s;
    return s;
}

size_t spareBytes() {
    size_t n = 0;
    for (const Spare& s : spares())
        if (!s.reserved) n += size_t(s.w) * size_t(s.h) * 4;
    return n;
}

// Frees the oldest spares not reserved until those left and `adding` bytes more fit the bound.
void boundSpares(size_t adding) {
    auto& all = spares();
    for (auto it = all.begin(); it != all.end() && spareBytes() + adding > kSpareBytes;) {
        if (it->reserved) {
            ++it;
            continue;
        }
        SDL_DestroyTexture(it->texture);
        it = all.erase(it);
    }
}

// Takes a spare of that size made on the active renderer; null when there is none.
SDL_Texture* takeSpare(int w, int h) {
    Renderer* r = Renderer::active();
    auto& all = spares();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (r && it->generation == r->generation() && it->w == w && it->h == h) {
            SDL_Texture* t = it->texture;
            all.erase(it);
            return t;
        }
    return nullptr;
}

// Keeps a texture let go as a spare, or destroys it. The oldest spares go first when they are too many.
void recycle(SDL_Texture* t, int w, int h, Renderer& r) {
    Uint32 format = 0;
    int access = 0;
    const size_t bytes = size_t(w) * size_t(h) * 4;
    if (bytes < kSpareMinBytes || bytes > kSpareBytes || SDL_QueryTexture(t, &format, &access, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_RGBA32 || access != SDL_TEXTUREACCESS_STATIC) {
        SDL_DestroyTexture(t);
        return;
    }
    auto& all = spares();
    // Spares of a renderer that has gone were freed with it.
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Spare& s) { return s.generation != r.generation(); }),
              all.end());
    boundSpares(bytes);
    all.push_back({t, w, h, r.generation()});
}

SDL_Texture* makeSdlTexture(const uint8_t* rgba, int w, int h, int pitch, SDL_ScaleMode filter) {
    Renderer* r = Renderer::active();
    if (!r || !r->handle() || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* t = takeSpare(w, h);
    if (t) {
        // As a fresh one: its old colour and alpha changes undone; its pixels are all written over.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    } else {
        t = SDL_CreateTexture(r->handle(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    }
    if (!t) {
        logOnce("texture-create", std::string("texture: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    if (rgba) SDL_UpdateTexture(t, nullptr, rgba, pitch);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);   // straight alpha
    SDL_SetTextureScaleMode(t, filter);
    return t;
}

bool withinLimits(int w, int h) {
    return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && (long long)w * h <= kMaxPicturePixels;
}

// The magenta and white checker, in squares of 8 pixels.
Image checker(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = img.at(x, y);
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    return img;
}

// The size a picture is known to have when its own file cannot be used, so its placeholder keeps the
// place of the picture (a button stays under the finger): the preload list's record of it, else the
// pack's own copy when the unusable one lay in an artwork folder; else the small checker.
std::pair<int, int> knownSize(const std::string& picture, const std::string& unusablePath) {
    int w = 0, h = 0;
    // A missing picture (no path) is not in the pack either: resolve looked there, and vetted the name.
    if (!preload::knownSize(picture, w, h) && !unusablePath.empty() && !Files::get().packDir().empty()) {
        const std::string dir = Files::get().packDir();
        const std::string own = dir.back() == '/' ? dir + picture : dir + "/" + picture;
        if (own != unusablePath && Files::exists(own))
            if (auto size = media::pictureSizeOf(own)) w = size->width, h = size->height;
    }
    if (!withinLimits(w, h)) return {Texture::kPlaceholderSide, Texture::kPlaceholderSide};
    return {w, h};
}

Texture* placeholderFor(const std::string& picture, const std::string& unusablePath) {
    const auto [w, h] = knownSize(picture, unusablePath);
    Texture* tex = Texture::placeholder(picture, w, h);
    cache()[picture] = {tex, true};
    return tex;
}
}  // namespace

Texture::~Texture() {
    Renderer* r = Renderer::active();
    // A texture that outlived its renderer was freed by SDL together with it.
    if (tex_ && r && r->generation() == gen_) {
        r->forgetTexture(tex_);
        if (placeholder_) SDL_DestroyTexture(tex_);
        else recycle(tex_, w_, h_, *r);
    }
}

bool TextureInternal::hasSpare(int w, int h) {
    Renderer* r = Renderer::active();
    for (const Spare& s : spares())
        if (r && s.generation == r->generation() && s.w == w && s.h == h) return true;
    return false;
}

int TextureInternal::spareCount(int w, int h) {
    Renderer* r = Renderer::active();
    int n = 0;
    for (const Spare& s : spares())
        if (r && s.generation == r->generation() && s.w == w && s.h == h) ++n;
    return n;
}

bool TextureInternal::reserveSpare(int w, int h) {
    Renderer* r = Renderer::active();
    const size_t bytes = size_t(std::max(0, w)) * size_t(std::max(0, h)) * 4;
    if (!r || !r->handle() || bytes < kSpareMinBytes || bytes > kSpareBytes || !withinLimits(w, h)) return false;
    SDL_Texture* t = SDL_CreateTexture(r->handle(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return false;
    spares().push_back({t, w, h, r->generation(), true});
    return true;
}

void TextureInternal::unreserveSpares() {
    Renderer* r = Renderer::active();
    auto& all = spares();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const Spare& s) { return !r || s.generation != r->generation(); }),
              all.end());
    for (Spare& s : all) s.reserved = false;
    boundSpares(0);
}

void TextureInternal::dropSpares() {
    Renderer* r = Renderer::active();
    for (const Spare& s : spares())
        if (r && s.generation == r->generation()) SDL_DestroyTexture(s.texture);
    spares().clear();
}

// Notes the renderer's generation, which the destructor compares before it touches the SDL
// texture. Whoever wants to keep the result must take a reference.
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

Texture* Texture::placeholder(std::string key, int width, int height) {
    static const Image small = checker(kPlaceholderSide, kPlaceholderSide);
    if (!withinLimits(width, height)) width = height = kPlaceholderSide;
    Image sized;
    if (width != kPlaceholderSide || height != kPlaceholderSide) sized = checker(width, height);
    const Image& img = sized.empty() ? small : sized;
    return TextureInternal::wrap(makeSdlTexture(img.rgba.data(), img.width, img.height, img.width * 4, SDL_ScaleModeNearest),
                img.width, img.height, std::move(key), true);
}

Texture* Texture::fromImage(const Image& image, std::string key) {
    // The product is taken in size_t, so large sides do not overflow int; a 32 by 32 image needs
    // 4096 bytes.
    if (image.empty() || image.rgba.size() < size_t(image.width) * image.height * 4) return placeholder(std::move(key));
    SDL_Texture* t = makeSdlTexture(image.rgba.data(), image.width, image.height, image.width * 4, SDL_ScaleModeLinear);
    if (!t) return placeholder(std::move(key));
    return TextureInternal::wrap(t, image.width, image.height, std::move(key));
}

TextureCache& TextureCache::get() {
    static TextureCache c;
    return c;
}

size_t DecodedPicture::bytes() const { return surface ? size_t(surface->pitch) * size_t(surface->h) : 0; }

void DecodedPicture::free() {
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
}

DecodedPicture TextureInternal::decode(const std::string& path, std::string* error) {
    DecodedPicture out;
    std::string why;
    SDL_Surface* s = media::loadPictureSurface(path, why);
    if (!s) {
        if (error) *error = why;
        return out;
    }
    // The conversion makes a new surface, so the loaded one is freed whether it worked or not. The
    // fixed format puts alpha in byte 3 of each pixel and matches the texture's format.
    out.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!out.surface) {
        if (error) *error = SDL_GetError();
        return out;
    }
    // Backgrounds are opaque: they can then draw without blending.
    const uint8_t* row = static_cast<const uint8_t*>(out.surface->pixels);
    // ANDing the alphas keeps 255 only while each one is 255; a single 254 clears a bit for good,
    // and the scan stops after that row. Rows advance by pitch because they may be padded.
    uint8_t all = 255;
    for (int y = 0; y < out.surface->h && all == 255; ++y, row += out.surface->pitch)
        for (int x = 0; x < out.surface->w; ++x) all &= row[x * 4 + 3];
    out.opaque = all == 255;
    return out;
}

SDL_Texture* TextureInternal::beginUpload(const DecodedPicture& decoded) {
    if (!decoded.surface) return nullptr;
    return makeSdlTexture(nullptr, decoded.surface->w, decoded.surface->h, 0, SDL_ScaleModeLinear);
}

// Start nextRow at 0 and call until it returns true. With 100 rows and 40 a call, the bands are
// 40, 40 and 20. A missing texture or surface also counts as done, so a caller's loop ends.
bool TextureInternal::uploadRows(SDL_Texture* t, const DecodedPicture& decoded, int& nextRow, int rows) {
    SDL_Surface* s = decoded.surface;
    if (!t || !s || nextRow >= s->h) return true;
    // At least one row goes up even when rows is zero or negative, so each call makes progress.
    const int n = std::min(std::max(1, rows), s->h - nextRow);
    const SDL_Rect band{0, nextRow, s->w, n};
    SDL_LockSurface(s);
    SDL_UpdateTexture(t, &band, static_cast<const uint8_t*>(s->pixels) + size_t(nextRow) * size_t(s->pitch), s->pitch);
    SDL_UnlockSurface(s);
    nextRow += n;
    return nextRow >= s->h;
}

Texture* TextureInternal::adoptUploaded(const std::string& picture, SDL_Texture* t, DecodedPicture decoded) {
    Texture* tex = nullptr;
    if (t && decoded.surface) {
        tex = wrap(t, decoded.surface->w, decoded.surface->h, picture);
        tex->opaque_ = decoded.opaque;
    } else if (t) {
        SDL_DestroyTexture(t);
    }
    preload::freeLater(decoded);
    if (!tex) {
        logOnce("picture:" + picture, "texture: cannot use picture \"" + picture + "\"");
        tex = Texture::placeholder(picture);
    }
    cache()[picture] = {tex, true};
    return tex;
}

Texture* TextureInternal::adopt(const std::string& picture, DecodedPicture decoded) {
    SDL_Texture* t = beginUpload(decoded);
    int row = 0;
    if (t) uploadRows(t, decoded, row, decoded.surface->h);
    return adoptUploaded(picture, t, decoded);
}

// Drops pictures that came from files, are held only by the cache and are not in keep, and returns
// how many. Images put in by add() stay, since no file could bring them back.
size_t TextureInternal::letGo(const std::unordered_set<std::string>& keep) {
    size_t gone = 0;
    auto& c = cache();
    for (auto it = c.begin(); it != c.end();) {
        const Entry& e = it->second;
        if (e.fromFile && !e.texture->isPlaceholder() && e.texture->referenceCount() == 1 && !keep.count(it->first)) {
            it = c.erase(it);
            ++gone;
        } else {
            ++it;
        }
    }
    return gone;
}

bool TextureInternal::isCached(const std::string& picture) { return cache().count(picture) != 0; }

bool TextureInternal::isShown(const std::string& picture) {
    auto it = cache().find(picture);
    return it != cache().end() && it->second.texture->referenceCount() > 1;
}

Texture* TextureCache::load(const std::string& picture) {
    auto& c = cache();
    if (auto it = c.find(picture); it != c.end()) {
        preload::notePicture(picture, *it->second.texture);
        return it->second.texture.get();
    }

    std::string path = picture.empty() ? std::string() : Files::get().resolve(picture);
    if (path.empty()) {
        logOnce("picture:" + picture, "texture: missing picture \"" + picture + "\"");
        // The placeholder is cached under the name too, so a missing picture is looked for only once.
        return placeholderFor(picture, path);
    }
    // Decoded ahead by the preloader's worker, or now; one the worker could not finish in time is not
    // decoded again here, where it would hold up the frame as long.
    DecodedPicture decoded = preload::takePicture(picture);
    if (decoded.late) {
        logOnce("picture:" + picture, "texture: picture \"" + picture + "\" took too long to decode");
        return placeholderFor(picture, path);
    }
    std::string why;
    if (!decoded.surface) decoded = TextureInternal::decode(path, &why);
    if (!decoded.surface) {
        logOnce("picture:" + picture, "texture: broken picture \"" + picture + "\": " + why);
        return placeholderFor(picture, path);
    }
    Texture* tex = TextureInternal::adopt(picture, decoded);
    preload::notePicture(picture, *tex);
    return tex;
}

// Replaces an entry of the same name; holders of the old texture keep it.
Texture* TextureCache::add(const std::string& key, const Image& image) {
    Texture* t = Texture::fromImage(image, key);
    cache()[key] = {t, false};
    return t;
}

Texture* TextureCache::add(const std::string& key, Texture* texture) {
    if (!texture) return add(key, Image{});
    cache()[key] = {texture, false};
    return texture;
}

Texture* TextureCache::find(const std::string& key) const {
    auto& c = cache();
    auto it = c.find(key);
    return it == c.end() ? nullptr : it->second.texture.get();
}

// Only the cache's reference goes: a texture held elsewhere lives on, and the next load of the
// name makes a separate one.
void TextureCache::remove(const std::string& key) { cache().erase(key); }

void TextureCache::removeAll() { cache().clear(); }

size_t TextureCache::count() const { return cache().size(); }

}  // namespace eng
