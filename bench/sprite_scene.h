#pragma once
// The sprite scene both the timing benchmark and the instruction-count driver run: 500 turned, scaled,
// tinted sprites that keep turning, drawn through the engine or as the same quads by hand.
#include <engine/actions.h>
#include <engine/director.h>
#include <engine/image.h>
#include <engine/layer.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include <SDL.h>

// The raw side draws with the engine's own SDL renderer and texture: its private headers.
#include "renderer.h"
#include "texture_internal.h"

#include <cmath>
#include <cstdint>

namespace bench {

constexpr int kSprites = 500;

inline eng::Image spritePicture() {
    eng::Image img;
    img.width = img.height = 64;
    img.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = 200, p[3] = 255;
        }
    return img;
}

struct Placement { float x, y, rot, scale; eng::Color3 tint; };
inline Placement place(int i) {
    return {float((i * 37) % 1000 + 12), float((i * 53) % 740 + 14), float(i * 7 % 360), 0.5f + float(i % 5) * 0.2f,
            {uint8_t(100 + i % 155), uint8_t(255 - i % 200), uint8_t(50 + i % 200)}};
}

// Builds the scene of sprites on the picture cached as `key` and makes it the running scene.
inline void runSpriteScene(const char* key) {
    auto* scene = eng::Scene::create();
    auto* layer = eng::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        Placement p = place(i);
        auto* s = eng::Sprite::create(key);
        s->setPosition(p.x, p.y);
        s->setRotation(p.rot);
        s->setScale(p.scale);
        s->setColor(p.tint);
        s->setOpacity(230);
        s->runAction(eng::act::repeatForever(eng::act::rotateBy(2.0f, 360)));
        layer->addChild(s);
    }
    eng::Director::get().runScene(scene);
}

// The SDL texture behind the picture cached as `key`, for drawing it by hand.
inline SDL_Texture* sdlTexture(const char* key) {
    return eng::TextureInternal::handle(*eng::TextureCache::get().find(key));
}

// The same quads by hand: one SDL_RenderGeometry call per sprite, turned a little more every frame.
struct RawSprites {
    eng::Renderer* r;
    SDL_Texture* tex;
    float spin = 0;

    void frame() {
        SDL_Renderer* sdl = r->handle();
        const float sx = float(r->outputWidth()) / 1024.0f, sy = float(r->outputHeight()) / 768.0f;
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        spin += 3;   // the sprites turn a little every frame, as the engine's do
        for (int i = 0; i < kSprites; ++i) {
            Placement p = place(i);
            float a = -(p.rot + spin) * float(M_PI) / 180.0f, c = std::cos(a) * p.scale, s = std::sin(a) * p.scale;
            const float cx[4] = {-32, 32, 32, -32}, cy[4] = {-32, -32, 32, 32}, u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            SDL_Vertex q[4];
            for (int k = 0; k < 4; ++k) {
                float wx = p.x + c * cx[k] - s * cy[k], wy = p.y + s * cx[k] + c * cy[k];
                q[k] = {{wx * sx, float(r->outputHeight()) - wy * sy}, {p.tint.r, p.tint.g, p.tint.b, 230}, {u[k], v[k]}};
            }
            SDL_RenderGeometry(sdl, tex, q, 4, idx, 6);
        }
        SDL_RenderPresent(sdl);
        r->finish();   // as the engine's headless frame does
    }
};

}  // namespace bench
