/*
 * Builds layers and scenes sized to a fixed canvas and keeps the director's list of input layers
 * in step with them. Entering, leaving and switching touches or the back key all end in
 * refreshRegistration, which registers or unregisters the layer only when its need changes.
 * ColorLayer draws itself as one untextured quad.
 */
#include <engine/director.h>
#include <engine/layer.h>

#include "director_internal.h"
#include "renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr Size kCanvas{1024, 768};
}

// If init fails the object is deleted and null returned; otherwise the release pool takes over, so
// a caller that wants to keep it has to retain it.
Layer* Layer::create() {
    auto* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// Set here as well as in init, so a subclass that forgets the base init still covers the canvas.
Layer::Layer() {
    setContentSize(kCanvas);
    setIgnoreAnchorForPosition(true);
}

Layer::~Layer() {
    // The director must not be left with a pointer to a destroyed layer.
    if (registered_) DirectorInternal::unregisterLayer(this);
}

bool Layer::init() {
    setContentSize(kCanvas);
    setIgnoreAnchorForPosition(true);
    return true;
}

void Layer::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    refreshRegistration();
}

void Layer::setTouchMode(TouchMode m) { touchMode_ = m; }
void Layer::setTouchPriority(int p) { touchPriority_ = p; }
void Layer::setSwallowTouches(bool s) { swallow_ = s; }

void Layer::setBackKeyEnabled(bool on) {
    backEnabled_ = on;
    refreshRegistration();
}

void Layer::onEnter() {
    // The base call comes first because refreshRegistration reads isRunning.
    Node::onEnter();
    refreshRegistration();
}

void Layer::onExit() {
    Node::onExit();
    refreshRegistration();
}

void Layer::refreshRegistration() {
    const bool want = isRunning() && (touchEnabled_ || backEnabled_);
    // With touches already on, turning on the back key changes nothing here, so a layer isn't
    // registered twice.
    if (want == registered_) return;
    registered_ = want;
    if (want)
        DirectorInternal::registerLayer(this);
    else
        DirectorInternal::unregisterLayer(this);
}

Scene* Scene::create() {
    auto* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

Scene::Scene() {
    setContentSize(kCanvas);
    setAnchor({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
}

bool Scene::init() {
    setContentSize(kCanvas);
    setAnchor({0.5f, 0.5f});
    setIgnoreAnchorForPosition(true);
    return true;
}

ColorLayer* ColorLayer::create(Color4 c, float width, float height) {
    auto* l = new ColorLayer();
    l->init();
    // Set after init, which would otherwise put the canvas size back.
    l->setContentSize({width, height});
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    l->autorelease();
    return l;
}

void ColorLayer::draw(Renderer& r, const Affine& world, float opacity) {
    const Size s = contentSize();
    const Color3 c = color();
    // Alpha comes from the opacity passed in, not from the layer's own: 0.5 gives 127.5, rounded
    // to 128.
    const Color4 col{c.r, c.g, c.b, uint8_t(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255))};
    // The corners run around the rectangle, and the y = 0 edge takes texture v = 1.
    Vertex v[4] = {{world.apply({0, 0}), col, {0, 1}},
                   {world.apply({s.width, 0}), col, {1, 1}},
                   {world.apply({s.width, s.height}), col, {1, 0}},
                   {world.apply({0, s.height}), col, {0, 0}}};
    r.drawQuad(nullptr, v, BlendFunc::normal());
}

}  // namespace eng
