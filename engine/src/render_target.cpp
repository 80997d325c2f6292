/*
 * Draws node trees into off-screen textures that a child sprite then shows, and draws a progress
 * bar as a cut-out of its picture. Drawing first passes ensureTexture, which remakes a texture
 * that is gone or belongs to an earlier renderer, then a scope that redirects the renderer and
 * puts it back. The pixels die with their renderer, so suspendAll must copy them into saved_ while
 * the old renderer still works; resumeAll refills the textures once a new one is active.
 */
#include <engine/director.h>
#include <engine/log.h>
#include <engine/render_target.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "renderer.h"
#include "texture_internal.h"

namespace eng {
namespace {

constexpr int kMaxSide = 8192;

// Plain pointers that hold no reference: create adds a target and the destructor removes it, so
// suspendAll and resumeAll do not meet a deleted one.
std::vector<RenderTarget*>& liveTargets() {
    static std::vector<RenderTarget*> targets;
    return targets;
}

// Points the renderer at a target texture for the lifetime of the scope, then back where it was.
class TargetScope {
public:
    // The old sizes are copied before the body runs, because setTarget overwrites them in the
    // renderer.
    TargetScope(Renderer& r, Texture* t, int w, int h)
        : r_(r), prevW_(r.outputWidth()), prevH_(r.outputHeight()), prevDesign_(r.designSize()) {
        prev_ = r.setTarget(TextureInternal::handle(*t), w, h, Size(float(w), float(h)));
    }
    ~TargetScope() { r_.setTarget(prev_, prevW_, prevH_, prevDesign_); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    Renderer& r_;
    SDL_Texture* prev_ = nullptr;
    int prevW_, prevH_;
    Size prevDesign_;
};

Renderer* currentRenderer() { return Renderer::active(); }

}  // namespace

RenderTarget* RenderTarget::create(int w, int h) {
    auto* rt = new RenderTarget();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        logOnce("render-target-size", "render target size " + std::to_string(w) + "x" + std::to_string(h) +
                                          " is out of range; clamped");
        w = std::clamp(w, 1, kMaxSide);
        h = std::clamp(h, 1, kMaxSide);
    }
    rt->w_ = w;
    rt->h_ = h;
    rt->setContentSize({float(w), float(h)});
    rt->setAnchor({0.5f, 0.5f});
    rt->sprite_ = Sprite::create();
    rt->sprite_->setAnchor({0.5f, 0.5f});
    // Drawing onto a transparent target leaves colours already multiplied by alpha: half-opaque
    // white is stored as about 128 with alpha 128. Normal blending would multiply again and show
    // it too dark, at 64.
    rt->sprite_->setBlend(BlendFunc::premultiplied());
    rt->sprite_->setPosition(float(w) / 2, float(h) / 2);
    rt->addChild(rt->sprite_);
    liveTargets().push_back(rt);
    rt->makeTexture(nullptr);
    rt->autorelease();
    return rt;
}

RenderTarget::~RenderTarget() {
    auto& v = liveTargets();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Notes the generation of the renderer it used, so ensureTexture can tell when that renderer has
// been replaced. On failure texture_ stays null and a later ensureTexture tries again.
void RenderTarget::makeTexture(const Image* contents) {
    texture_.reset();
    Renderer* r = currentRenderer();
    rendererGen_ = r ? r->generation() : 0;
    if (!r || !r->handle()) {
        logOnce("render-target-no-renderer", "render target created without a renderer");
        return;
    }
    SDL_Texture* tex = SDL_CreateTexture(r->handle(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w_, h_);
    if (!tex) {
        logOnce("render-target-create", std::string("cannot create a render target: ") + SDL_GetError());
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    static unsigned serial = 0;
    texture_ = TextureInternal::wrap(tex, w_, h_, "render-target#" + std::to_string(++serial));
    sprite_->setTexture(texture_.get());
    sprite_->setPosition(float(w_) / 2, float(h_) / 2);
    // Saved pixels are used only when their size matches; otherwise the texture is cleared, since
    // a fresh SDL target has undefined contents.
    if (contents && contents->width == w_ && contents->height == h_) {
        SDL_UpdateTexture(tex, nullptr, contents->rgba.data(), w_ * 4);
    } else {
        TargetScope scope(*r, texture_.get(), w_, h_);
        r->clear({0, 0, 0, 0});
    }
}

bool RenderTarget::ensureTexture() {
    Renderer* r = currentRenderer();
    if (!r) return false;
    if (!texture_ || rendererGen_ != r->generation()) {
        makeTexture(saved_.empty() ? nullptr : &saved_);
        saved_ = Image{};
    }
    return bool(texture_);
}

void RenderTarget::clear(Color4 c) {
    if (!ensureTexture()) return;
    Renderer& r = *currentRenderer();
    TargetScope scope(r, texture_.get(), w_, h_);
    r.clear(c);
}

// The tree is drawn where it stands in the world, and the target shows the area from 0,0 to w_,h_.
// The parent's transform is applied but its opacity is not.
void RenderTarget::render(Node* tree) {
    if (!tree || !ensureTexture()) return;
    Renderer& r = *currentRenderer();
    Affine parentWorld = tree->parent() ? tree->parent()->nodeToWorld() : Affine{};
    // A target inside the tree it renders must not draw its own picture into itself.
    bool shown = sprite_->isVisible();
    sprite_->setVisible(false);
    {
        TargetScope scope(r, texture_.get(), w_, h_);
        tree->visit(r, parentWorld, 1.0f);
    }
    sprite_->setVisible(shown);
}

// Each call redirects the renderer and back, flushing its batch both times; for many stamps, hold
// one Pass so that they can share a batch.
void RenderTarget::renderAt(Node* node, Vec2 at) {
    Pass pass(*this);
    pass.stamp(node, at);
}

// Without a texture this leaves before renderer_ is assigned, which stamp and the destructor test
// for. Nested passes must end in reverse order, as each restores what it found.
RenderTarget::Pass::Pass(RenderTarget& target) {
    if (!target.ensureTexture()) return;
    renderer_ = currentRenderer();
    previousW_ = renderer_->outputWidth();
    previousH_ = renderer_->outputHeight();
    previousDesign_ = renderer_->designSize();
    previous_ = renderer_->setTarget(TextureInternal::handle(*target.texture_), target.w_, target.h_,
                                     Size(float(target.w_), float(target.h_)));
}

RenderTarget::Pass::~Pass() {
    if (renderer_) renderer_->setTarget(previous_, previousW_, previousH_, previousDesign_);
}

void RenderTarget::Pass::stamp(Node* node, Vec2 at) {
    if (!node || !renderer_) return;
    // The parent's transform shifted so the node's anchor lands on `at`: the node keeps its place (and
    // its cached transform), and a dot costs one quad.
    const Node* parent = node->parent();
    // With an unrotated parent at 100,0 and the node at 20,30, the anchor falls on 120,30. A stamp
    // at 5,5 shifts the transform by -115,-25, which brings the node to 5,5.
    Affine shifted = parent ? parent->nodeToWorld() : Affine{};
    const Vec2 anchor = shifted.apply(node->position());
    shifted.tx += at.x - anchor.x;
    shifted.ty += at.y - anchor.y;
    node->visit(*renderer_, shifted, 1.0f);
}

Image RenderTarget::readImage() const {
    Image img;
    Renderer* r = currentRenderer();
    // A suspended target, or one whose renderer was replaced, answers with the saved copy, which
    // may be empty.
    if (!texture_ || !r || rendererGen_ != r->generation()) return saved_;
    img.width = w_;
    img.height = h_;
    img.rgba.assign(size_t(w_) * h_ * 4, 0);
    // Entering the scope flushes the batch, so drawing still queued is included in the pixels
    // read.
    TargetScope scope(*r, texture_.get(), w_, h_);
    SDL_Rect all{0, 0, w_, h_};
    if (SDL_RenderReadPixels(r->handle(), &all, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w_ * 4) != 0) {
        logOnce("render-target-read", std::string("cannot read a render target: ") + SDL_GetError());
        return Image{};
    }
    return img;
}

// Gives the texture away without copying it. The extra reference carries it past texture_.reset()
// until the release pool drains, so a caller that needs it longer must retain it. The next clear,
// render or pass starts on a new texture.
Texture* RenderTarget::handOver() {
    Renderer* r = currentRenderer();
    if (!texture_ || !r || rendererGen_ != r->generation()) return nullptr;
    Texture* picture = texture_.get();
    picture->retain();
    picture->autorelease();
    SDL_SetTextureScaleMode(TextureInternal::handle(*picture), SDL_ScaleModeLinear);
    sprite_->setTexture(static_cast<Texture*>(nullptr));
    texture_.reset();
    return picture;
}

bool RenderTarget::savePNG(const std::string& path, bool withAlpha) const {
    Image img = readImage();
    if (img.empty()) return false;
    return img.savePNG(path, withAlpha);
}

void RenderTarget::suspendAll() {
    for (RenderTarget* t : liveTargets()) {
        if (!t->texture_) continue;
        // The pixels can be read only through the renderer that owns the texture, so the copy
        // comes before the texture is let go.
        t->saved_ = t->readImage();
        t->sprite_->setTexture(static_cast<Texture*>(nullptr));
        t->texture_.reset();
    }
}

void RenderTarget::resumeAll() {
    for (RenderTarget* t : liveTargets()) t->ensureTexture();
}

size_t RenderTarget::liveCount() { return liveTargets().size(); }

// --- progress bar ---

ProgressBar* ProgressBar::create(const std::string& picture) {
    auto* bar = new ProgressBar();
    bar->sprite_ = Sprite::create(picture);
    bar->setAnchor({0.5f, 0.5f});
    bar->setContentSize(bar->sprite_->contentSize());
    bar->sprite_->setPosition(bar->contentSize().width / 2, bar->contentSize().height / 2);
    // A child so the tree (and tests) see the picture; visit draws only its revealed part.
    bar->addChild(bar->sprite_);
    bar->autorelease();
    return bar;
}

// NaN is tested for because clamp would let it through; it gives 0, as infinity does.
void ProgressBar::setPercentage(float p) { percent_ = std::isfinite(p) ? std::clamp(p, 0.0f, 100.0f) : 0.0f; }

Rect ProgressBar::revealedFraction() const {
    float p = percent_ / 100.0f;
    // Along a growing axis the shown span is p of the picture, spread around the midpoint.
    auto span = [p](float mid, float rate) {
        // At 25 percent with rate 1, shown is 0.25: midpoint 0 gives the span 0 to 0.25, and
        // midpoint 0.5 gives 0.375 to 0.625. Rate 0 makes shown 1, so that axis is revealed whole
        // at any percentage.
        float shown = 1 - std::clamp(rate, 0.0f, 1.0f) * (1 - p);
        float lo = std::clamp(mid, 0.0f, 1.0f) * (1 - shown);
        return std::pair<float, float>(lo, lo + shown);
    };
    auto [x0, x1] = span(midpoint_.x, rate_.x);
    auto [y0, y1] = span(midpoint_.y, rate_.y);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ProgressBar::visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    Affine world = parentToWorld * nodeToParent();
    float op = parentOpacity * float(opacity()) / 255.0f;
    sortChildren();
    bool drawn = false;
    for (Node* child : children()) {
        // The picture goes in just before the first child with a z order of 0 or more, so negative
        // ones lie beneath it. The check after the loop covers a bar whose children are all
        // negative.
        if (!drawn && child->zOrder() >= 0) {
            draw(r, world, op);
            drawn = true;
        }
        if (child != sprite_) child->visit(r, world, op);
    }
    if (!drawn) draw(r, world, op);
}

void ProgressBar::draw(Renderer& r, const Affine& world, float opacity) {
    if (!sprite_ || !sprite_->isVisible() || percent_ <= 0) return;
    Texture* t = sprite_->texture();
    if (!t || t->width() <= 0 || t->height() <= 0) return;
    Rect f = revealedFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    Size s = contentSize();
    Rect src = sprite_->textureRect();
    if (src.size.width <= 0 || src.size.height <= 0) src = Rect(0, 0, float(t->width()), float(t->height()));
    float tw = float(t->width()), th = float(t->height());
    // Local corners (y up) and the matching picture coordinates (v down).
    float x0 = f.minX() * s.width, x1 = f.maxX() * s.width, y0 = f.minY() * s.height, y1 = f.maxY() * s.height;
    float u0 = (src.minX() + f.minX() * src.size.width) / tw, u1 = (src.minX() + f.maxX() * src.size.width) / tw;
    // v runs down while local y runs up, so the bottom edge takes the larger v. For a whole
    // 64-pixel picture revealed from 0 to 0.25 in y, vb is 1 and vt is 0.75: its bottom quarter.
    float vb = (src.minY() + (1 - f.minY()) * src.size.height) / th;
    float vt = (src.minY() + (1 - f.maxY()) * src.size.height) / th;
    Color3 a = color(), b = sprite_->color();
    float alpha = std::clamp(opacity * float(sprite_->opacity()) / 255.0f, 0.0f, 1.0f);
    Color4 c{uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255),
             uint8_t(std::lround(alpha * 255))};
    Vertex v[4] = {{world.apply({x0, y0}), c, {u0, vb}},
                   {world.apply({x1, y0}), c, {u1, vb}},
                   {world.apply({x1, y1}), c, {u1, vt}},
                   {world.apply({x0, y1}), c, {u0, vt}}};
    r.drawQuad(t, v, sprite_->blend());
}

}  // namespace eng
