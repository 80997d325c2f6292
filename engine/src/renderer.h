#pragma once
// Engine internal: the drawing back end (SDL_Renderer with SDL_RenderGeometry). Nodes draw textured
// triangles in world space (design units); the renderer maps them to the output with exact fit.
// Consecutive draws with the same texture and blend are gathered into one SDL call; `flush` before using
// the SDL renderer directly. The game never sees it: nodes receive it in draw() as an opaque reference.
#include <engine/blend.h>
#include <engine/math.h>

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

struct Vertex {
    Vec2 pos;        // world space, design units
    Color4 color;
    Vec2 uv;         // 0..1, v down the picture
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r);
    ~Renderer();
    SDL_Renderer* handle() const { return r_; }

    // Output size in pixels of the current target, and the design size mapped onto it.
    void setOutput(int pixelWidth, int pixelHeight, Size design);
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    Size designSize() const { return design_; }

    void clear(Color4 c);
    // A textured quad: corners in order bottom-left, bottom-right, top-right, top-left. Null texture = plain colour.
    // Quads and triangles wholly outside the output are dropped (counted by culled()).
    void drawQuad(Texture* t, const Vertex v[4], BlendFunc blend);
    void drawTriangles(Texture* t, const std::vector<Vertex>& v, const std::vector<int>& indices, BlendFunc blend);
    // Where "the window" is drawn instead: a target texture of the surface's size, for an offscreen
    // surface whose own buffer cannot change size (null: the window itself).
    void setWindowStandIn(SDL_Texture* t, int pixelWidth, int pixelHeight);
    SDL_Texture* windowStandIn() const { return standIn_; }
    // Redirects drawing into an SDL target texture (null = the window); returns the previous one.
    SDL_Texture* setTarget(SDL_Texture* target, int pixelWidth, int pixelHeight, Size design);
    void present();
    // Waits until everything handed to the GPU is drawn (headless runs call it after each present).
    void finish();
    // Hands the gathered triangles to SDL (clear, setTarget and present do it on their own).
    void flush();
    int drawCalls() const { return calls_; }        // drawQuad / drawTriangles calls since resetStats
    int batchesSubmitted() const { return batches_; }   // SDL geometry calls since resetStats
    int culled() const { return culled_; }              // draws dropped as wholly outside, since resetStats
    void resetStats() { calls_ = 0; batches_ = 0; culled_ = 0; }

    // The renderer in use (null before boot); textures ask it before they free their SDL texture.
    static Renderer* active();
    // Drops pending triangles that use `t` (after drawing them) so `t` can be destroyed safely.
    void forgetTexture(SDL_Texture* t);
    // Counts renderers made in this process; a texture from an older one is already gone with it.
    unsigned generation() const { return gen_; }
    // When set, drawing into the window is walked but not rasterised (tests step many frames and only
    // look at screenshots, which draw for real); drawing into target textures always happens.
    void setSkipWindowDrawing(bool skip) { flush(); skipWindow_ = skip; }
    bool skipsWindowDrawing() const { return skipWindow_; }
    // False when the SDL back end cannot do this blend (the software renderer and custom blends).
    bool supportsBlend(BlendFunc blend);

private:
    void queue(SDL_Texture* t, BlendFunc blend);
    int sdlBlendMode(BlendFunc blend);

    SDL_Renderer* r_;
    int outW_ = 1024, outH_ = 768;
    Size design_{1024, 768};
    float sx_ = 1, sy_ = 1;
    int calls_ = 0, batches_ = 0, culled_ = 0;
    unsigned gen_ = 0;
    bool skipWindow_ = false;
    void (*glFinish_)() = nullptr;   // looked up on first use; stays null without a GL context
    bool glLooked_ = false;
    SDL_Texture* target_ = nullptr;
    SDL_Texture* standIn_ = nullptr;
    int standW_ = 0, standH_ = 0;
    bool skipping() const { return skipWindow_ && !target_; }
    // The batch being gathered: one texture, one blend.
    struct GpuVertex { float x, y; uint8_t r, g, b, a; float u, v; };   // the layout of SDL_Vertex
    std::vector<GpuVertex> verts_;
    std::vector<int> indices_;
    SDL_Texture* batchTex_ = nullptr;
    BlendFunc batchBlend_;
    int modes_[64] = {};          // SDL blend mode per BlendFunc, 0 = not composed yet
};

namespace engine {
Renderer* renderer();                 // the renderer of the current boot; null when not booted
}  // namespace engine

}  // namespace eng
