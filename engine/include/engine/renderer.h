#pragma once
// The drawing back end (SDL_Renderer with SDL_RenderGeometry). Nodes draw textured triangles in world
// space (design units); the renderer maps them to the output with exact fit.
#include <engine/math.h>

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Texture;

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, OneMinusSrcColor };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // Clears what it is drawn onto, in proportion to the source's alpha.
    static constexpr BlendFunc eraser() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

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
    void drawQuad(Texture* t, const Vertex v[4], BlendFunc blend);
    void drawTriangles(Texture* t, const std::vector<Vertex>& v, const std::vector<int>& indices, BlendFunc blend);
    // Redirects drawing into an SDL target texture (null = the window); returns the previous one.
    SDL_Texture* setTarget(SDL_Texture* target, int pixelWidth, int pixelHeight, Size design);
    void present();
    int drawCalls() const { return calls_; }
    void resetStats() { calls_ = 0; }

private:
    SDL_Renderer* r_;
    int outW_ = 1024, outH_ = 768;
    Size design_{1024, 768};
    int calls_ = 0;
};

}  // namespace eng
