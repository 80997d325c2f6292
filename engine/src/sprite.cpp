#include <engine/sprite.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "renderer.h"

namespace eng {

namespace {
// std::lround for 0..255 without the library call: halves round up, as lround does for positive values.
uint8_t roundedByte(float v) {
    int i = int(v);
    if (v - float(i) >= 0.5f) ++i;
    return uint8_t(i);
}
}  // namespace

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite::~Sprite() = default;

Sprite* Sprite::create(const std::string& picture) {
    auto* s = new Sprite();
    s->setTexture(picture);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* t) {
    auto* s = new Sprite();
    s->setTexture(t);
    s->autorelease();
    return s;
}

Sprite* Sprite::createWithTexture(Texture* t, Rect rect) {
    auto* s = new Sprite();
    s->setTexture(t);
    s->setTextureRect(rect);
    s->autorelease();
    return s;
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

void Sprite::setTexture(const std::string& picture) {
    setTexture(TextureCache::get().load(picture));
    picture_ = picture;
}

void Sprite::setTexture(Texture* t) {
    texture_ = t;
    picture_ = t ? t->key() : std::string();
    setTextureRect(t ? Rect(0, 0, float(t->width()), float(t->height())) : Rect());
}

void Sprite::setTextureRect(Rect r) {
    rect_ = r;
    setContentSize(r.size);
}

void Sprite::draw(Renderer& r, const Affine& world, float opacity) {
    Texture* t = texture_.get();
    if (!t || rect_.size.width <= 0 || rect_.size.height <= 0 || opacity <= 0) return;

    const float w = rect_.size.width, h = rect_.size.height;
    const float tw = float(std::max(1, t->width())), th = float(std::max(1, t->height()));
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);

    const Color3 c = color();
    const Color4 vc{c.r, c.g, c.b, roundedByte(std::clamp(opacity, 0.0f, 1.0f) * 255.0f)};

    const float angle = orbitAngleY();
    if (angle == 0) {
        // The corners (0,0), (w,0), (w,h), (0,h) through `world`, with the zero terms left out: the same
        // sums in the same order as Affine::apply.
        const float aw = world.a * w, bw = world.b * w, ch = world.c * h, dh = world.d * h;
        const Vertex v[4] = {{{world.tx, world.ty}, vc, {u0, vBottom}},
                             {{aw + world.tx, bw + world.ty}, vc, {u1, vBottom}},
                             {{aw + ch + world.tx, bw + dh + world.ty}, vc, {u1, vTop}},
                             {{ch + world.tx, dh + world.ty}, vc, {u0, vTop}}};
        r.drawQuad(t, v, blend_);
        return;
    }

    // The node's transform already narrows the width by the cosine of the turn; the picture adds the
    // depth: the edge that swings away is drawn shorter, as a camera in front of it would see it. Upright
    // strips keep the picture from bending along the triangles' shared edge.
    constexpr int kStrips = 8;
    const float sn = std::sin(angle * float(M_PI) / 180.0f);
    const Vec2 pivot = anchorInPoints();
    const float eye = 2.0f * std::max(w, h);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve((kStrips + 1) * 2);
    idx.reserve(kStrips * 6);
    for (int i = 0; i <= kStrips; ++i) {
        const float k = float(i) / kStrips;
        const float dx = k * w - pivot.x;
        const float f = eye / (eye + dx * sn);
        const float x = pivot.x + dx * f;
        const float u = u0 + (u1 - u0) * k;
        v.push_back({world.apply({x, pivot.y - pivot.y * f}), vc, {u, vBottom}});
        v.push_back({world.apply({x, pivot.y + (h - pivot.y) * f}), vc, {u, vTop}});
        if (i > 0) {
            const int b = 2 * (i - 1);
            idx.insert(idx.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
    }
    r.drawTriangles(t, v, idx, blend_);
}

}  // namespace eng
