/*
 * Turns quads and triangles in design units into pixel vertices and gathers them into batches for
 * SDL. A batch lasts while texture and blend stay the same; a change of either, or of the target,
 * a clear or a present sends it on through flush. Because drawing is delayed, whatever alters
 * SDL's state must flush first, or earlier draws would land in the wrong place or order. Output
 * size and scale always describe the current target, so setTarget changes them together with it.
 */
#include <engine/log.h>
#include <engine/texture.h>

#include "renderer.h"
#include "texture_internal.h"

#include <SDL.h>

#include <cmath>

namespace eng {

// The batch is passed to SDL by a pointer cast, so the layouts must agree: 8 bytes of position, 4
// of colour and 8 of texture coordinates.
static_assert(sizeof(SDL_Vertex) == 20, "GpuVertex mirrors SDL_Vertex");

namespace {
Renderer* g_active = nullptr;
// Incremented before use, so the first renderer is 1 and 0 can stand for no renderer, as it does
// in RenderTarget.
unsigned g_generations = 0;

SDL_BlendFactor toSdl(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    }
    return SDL_BLENDFACTOR_ONE;
}

// Gives each pair its own slot in modes_[64], provided the factors are numbered 0 to 7: source 2
// with destination 3 gives 19. A ninth factor would need a larger table.
int blendIndex(BlendFunc b) { return int(b.src) * 8 + int(b.dst); }
}  // namespace

Renderer::Renderer(SDL_Renderer* r) : r_(r) {
    int w = 0, h = 0;
    if (r_ && SDL_GetRendererOutputSize(r_, &w, &h) == 0 && w > 0 && h > 0) setOutput(w, h, {1024, 768});
    else setOutput(outW_, outH_, design_);
    verts_.reserve(4096);
    indices_.reserve(6144);
    gen_ = ++g_generations;
    g_active = this;
}

Renderer::~Renderer() {
    // A newer renderer may have taken over already; destroying the older one must not clear it.
    if (g_active == this) g_active = nullptr;
}

Renderer* Renderer::active() { return g_active; }

void Renderer::setOutput(int pixelWidth, int pixelHeight, Size design) {
    flush();
    // Sizes of at least 1 keep the scale from becoming zero. The axes scale separately: 2048x768
    // pixels for a 1024x768 design gives sx_ 2 and sy_ 1.
    outW_ = pixelWidth > 0 ? pixelWidth : 1;
    outH_ = pixelHeight > 0 ? pixelHeight : 1;
    design_ = (design.width > 0 && design.height > 0) ? design : Size{float(outW_), float(outH_)};
    sx_ = float(outW_) / design_.width;
    sy_ = float(outH_) / design_.height;
}

void Renderer::clear(Color4 c) {
    // Earlier draws must reach SDL before the clear, or they would appear on top of it.
    flush();
    if (skipping()) return;
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r_);
}

int Renderer::sdlBlendMode(BlendFunc blend) {
    int& slot = modes_[blendIndex(blend)];
    // Slots hold the mode plus one, because SDL's no-blend mode is itself 0 and would look like an
    // empty slot.
    if (slot) return slot - 1;
    SDL_BlendMode mode;
    if (blend == BlendFunc::normal()) {
        mode = SDL_BLENDMODE_BLEND;   // built in, so every back end has it
    } else if (blend == BlendFunc::additive()) {
        mode = SDL_BLENDMODE_ADD;
    } else if (blend.src == BlendFactor::One && blend.dst == BlendFactor::Zero) {
        mode = SDL_BLENDMODE_NONE;
    } else {
        // The same factors for colour and alpha: the eraser then clears alpha as well as colour.
        mode = SDL_ComposeCustomBlendMode(toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD,
                                          toSdl(blend.src), toSdl(blend.dst), SDL_BLENDOPERATION_ADD);
    }
    slot = int(mode) + 1;
    return int(mode);
}

bool Renderer::supportsBlend(BlendFunc blend) {
    flush();
    SDL_BlendMode old;
    SDL_GetRenderDrawBlendMode(r_, &old);
    // The back end is asked by trying: SDL refuses a mode it lacks, and the previous one is then
    // put back.
    bool ok = SDL_SetRenderDrawBlendMode(r_, SDL_BlendMode(sdlBlendMode(blend))) == 0;
    SDL_SetRenderDrawBlendMode(r_, old);
    return ok;
}

void Renderer::queue(SDL_Texture* t, BlendFunc blend) {
    if (!verts_.empty() && (t != batchTex_ || !(blend == batchBlend_))) flush();
    batchTex_ = t;
    batchBlend_ = blend;
}

void Renderer::drawQuad(Texture* t, const Vertex v[4], BlendFunc blend) {
    ++calls_;
    // Nothing of a quad wholly beyond one edge of the output can show (nodes moved far away, a road's
    // passed hurdles): it is not handed on.
    const float maxX = design_.width, maxY = design_.height;
    // A quad whose corners lie beyond different edges is kept, since its middle may still cross
    // the output.
    if ((v[0].pos.x < 0 && v[1].pos.x < 0 && v[2].pos.x < 0 && v[3].pos.x < 0) ||
        (v[0].pos.x > maxX && v[1].pos.x > maxX && v[2].pos.x > maxX && v[3].pos.x > maxX) ||
        (v[0].pos.y < 0 && v[1].pos.y < 0 && v[2].pos.y < 0 && v[3].pos.y < 0) ||
        (v[0].pos.y > maxY && v[1].pos.y > maxY && v[2].pos.y > maxY && v[3].pos.y > maxY)) {
        ++culled_;
        return;
    }
    queue(t ? TextureInternal::handle(*t) : nullptr, blend);
    // Read after queue, which may have flushed and emptied verts_; an earlier value would point
    // past the new batch.
    const int base = int(verts_.size());
    const float h = float(outH_), sx = sx_, sy = sy_;
    for (int i = 0; i < 4; ++i) {
        const Vertex& s = v[i];
        // World y runs up and SDL's runs down: with 1536 pixels for a 768 design, y 100 becomes
        // 1536 - 200 = 1336.
        verts_.push_back({s.pos.x * sx, h - s.pos.y * sy, s.color.r, s.color.g, s.color.b, s.color.a, s.uv.x, s.uv.y});
    }
    // One element at a time: push_back's fast path is inline, a range insert is an out-of-line call.
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
}

void Renderer::drawTriangles(Texture* t, const std::vector<Vertex>& v, const std::vector<int>& indices,
                             BlendFunc blend) {
    ++calls_;
    if (v.empty()) return;
    // Each flag survives only if every vertex lies beyond that edge.
    bool left = true, right = true, below = true, above = true;
    for (const Vertex& s : v) {
        left = left && s.pos.x < 0;
        right = right && s.pos.x > design_.width;
        below = below && s.pos.y < 0;
        above = above && s.pos.y > design_.height;
    }
    if (left || right || below || above) {
        ++culled_;
        return;
    }
    queue(t ? TextureInternal::handle(*t) : nullptr, blend);
    int base = int(verts_.size());
    const float h = float(outH_);
    for (const Vertex& s : v)
        verts_.push_back({s.pos.x * sx_, h - s.pos.y * sy_, s.color.r, s.color.g, s.color.b, s.color.a, s.uv.x, s.uv.y});
    const int n = int(v.size());
    // Without indices, each three vertices in a row form a triangle and leftovers are ignored: 7
    // vertices give 2 triangles.
    if (indices.empty()) {
        for (int i = 0; i + 2 < n; i += 3) indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
        return;
    }
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;   // a bad index would read past the vertices
        indices_.insert(indices_.end(), {base + a, base + b, base + c});
    }
}

void Renderer::flush() {
    if (verts_.empty()) return;
    // Vertices can be queued without an index, when drawTriangles gets fewer than three or rejects
    // all its triples.
    if (indices_.empty() || skipping()) {
        verts_.clear();
        indices_.clear();
        return;
    }
    SDL_BlendMode mode = SDL_BlendMode(sdlBlendMode(batchBlend_));
    // SDL takes the blend from the texture when there is one, and otherwise from the renderer's
    // draw blend mode.
    if (batchTex_) {
        if (SDL_SetTextureBlendMode(batchTex_, mode) != 0) {
            logOnce("blend-unsupported", "renderer: this back end lacks a blend mode; drawing with normal blending");
            SDL_SetTextureBlendMode(batchTex_, SDL_BLENDMODE_BLEND);
        }
    } else if (SDL_SetRenderDrawBlendMode(r_, mode) != 0) {
        logOnce("blend-unsupported", "renderer: this back end lacks a blend mode; drawing with normal blending");
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(r_, batchTex_, reinterpret_cast<const SDL_Vertex*>(verts_.data()), int(verts_.size()),
                       indices_.data(), int(indices_.size()));
    ++batches_;
    verts_.clear();
    indices_.clear();
}

void Renderer::forgetTexture(SDL_Texture* t) {
    if (t && t == batchTex_) {
        flush();
        batchTex_ = nullptr;
    }
    // SDL itself may still hold queued commands naming the texture; SDL_DestroyTexture flushes them.
}

void Renderer::setWindowStandIn(SDL_Texture* t, int pixelWidth, int pixelHeight) {
    flush();
    const bool onWindow = target_ == nullptr;
    standIn_ = t;
    standW_ = pixelWidth;
    standH_ = pixelHeight;
    if (onWindow) SDL_SetRenderTarget(r_, standIn_);
}

SDL_Texture* Renderer::setTarget(SDL_Texture* target, int pixelWidth, int pixelHeight, Size design) {
    flush();
    SDL_Texture* prev = SDL_GetRenderTarget(r_);
    if (prev == standIn_) prev = nullptr;   // the window, as the caller knows it
    if (SDL_SetRenderTarget(r_, target ? target : standIn_) != 0)
        logOnce("render-target", std::string("renderer: cannot draw into a target: ") + SDL_GetError());
    // Asked back from SDL, so a refused switch does not leave target_ naming a texture that
    // nothing is drawn into.
    target_ = target ? SDL_GetRenderTarget(r_) : nullptr;
    if (!target && (pixelWidth <= 0 || pixelHeight <= 0)) {
        if (standIn_) pixelWidth = standW_, pixelHeight = standH_;
        else SDL_GetRendererOutputSize(r_, &pixelWidth, &pixelHeight);
    }
    setOutput(pixelWidth, pixelHeight, design);
    return prev;
}

void Renderer::present() {
    flush();
    // A stand-in is read back, never shown.
    if (!skipping() && !standIn_) SDL_RenderPresent(r_);
}

void Renderer::finish() {
    flush();
    SDL_RenderFlush(r_);
    if (!glLooked_) {
        glLooked_ = true;
        SDL_RendererInfo info{};
        // Comparing six letters accepts both the "opengl" and "opengles2" drivers. The lookup runs
        // once, even if it finds nothing, and needs a current GL context.
        const bool gl = SDL_GetRendererInfo(r_, &info) == 0 && info.name && SDL_strncmp(info.name, "opengl", 6) == 0;
        if (gl && SDL_GL_GetCurrentContext()) glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    if (glFinish_) glFinish_();   // the software renderer has drawn everything already
}

}  // namespace eng
