/*
 * Turns property-list text into checked emitter settings, then simulates and draws the particles
 * they describe. ParticleSystem::create() reads and parses a file, and falls back to a silent
 * system when either step fails. Each update() ages and moves the living particles before adding
 * those now due, and draw() turns the survivors into one batch of textured quads. The births
 * depend on elapsed_ and emitted_ counting from the same start, which resetSystem() restores.
 */
#include <engine/device.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/plist.h>

#include <algorithm>
#include <cmath>

#include "renderer.h"

namespace eng {
namespace {

constexpr int kMaxParticles = 20000;
constexpr double kMaxMagnitude = 1e6;   // any larger number in a description is a typo

// A soft white dot for systems that name no picture.
Texture* defaultDot() {
    // The fixed key makes the dot a cached texture: it is built once and found again while the
    // cache still holds it.
    const std::string key = "particle-default-dot";
    if (Texture* t = TextureCache::get().find(key)) return t;
    Image img;
    img.width = img.height = 32;
    img.rgba.assign(32 * 32 * 4, 255);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The half pixel measures from pixel centres, so the dot is symmetric about 16. At x =
            // y = 15 the distance is about 0.044 and alpha is 243; at the corner it is about 1.37,
            // clamped to alpha 0.
            float dx = (x + 0.5f - 16) / 16, dy = (y + 0.5f - 16) / 16;
            float d = std::sqrt(dx * dx + dy * dy);
            img.at(x, y)[3] = uint8_t(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
        }
    return TextureCache::get().add(key, img);
}

float spread(float variance) {
    // Only spend a random draw where there is something to vary: scripted draws stay predictable.
    return variance == 0 ? 0.0f : variance * float(random::unit() * 2 - 1);
}

// t must lie in 0..1, as draw() ensures, or the result could leave the byte range. Halfway from 0
// to 255 rounds to 128.
uint8_t lerp8(uint8_t a, uint8_t b, float t) { return uint8_t(std::lround(a + (float(b) - float(a)) * t)); }

}  // namespace

// All or nothing: values gather in a local description, and `out` is written only once every check
// has passed. An absent key keeps its default, and an unknown key is ignored.
bool ParticleDescription::parse(const std::string& xml, ParticleDescription& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    PlistValue root;
    std::string perr;
    if (!PlistValue::parse(xml, root, &perr)) return fail("not a property list: " + perr);
    if (!root.isDict()) return fail("the root is not a dict");
    ParticleDescription d;
    // Returns true for an absent key, leaving dst as it was. The type is tested first because
    // asReal() would turn a bool or a string into a number without complaint.
    auto number = [&](const char* key, float& dst, double lo, double hi) -> bool {
        const PlistValue* v = root.find(key);
        if (!v) return true;
        if (v->type() != PlistValue::Type::Integer && v->type() != PlistValue::Type::Real)
            return fail(std::string(key) + " is not a number");
        double x = v->asReal();
        if (!std::isfinite(x) || x < lo || x > hi) return fail(std::string(key) + " is out of range");
        dst = float(x);
        return true;
    };
    // Components run from 0 to 1, and finite values outside that are clamped rather than refused:
    // 0.5 gives 128 and 1.5 gives 255.
    auto colour = [&](const char* key, Color4& dst) -> bool {
        const PlistValue* v = root.find(key);
        if (!v) return true;
        if (!v->isArray() || v->items().size() != 4) return fail(std::string(key) + " is not 4 numbers");
        uint8_t c[4];
        for (int i = 0; i < 4; ++i) {
            const PlistValue& e = v->items()[size_t(i)];
            if (e.type() != PlistValue::Type::Integer && e.type() != PlistValue::Type::Real)
                return fail(std::string(key) + " is not 4 numbers");
            double x = e.asReal();
            if (!std::isfinite(x)) return fail(std::string(key) + " is not 4 numbers");
            c[i] = uint8_t(std::lround(std::clamp(x, 0.0, 1.0) * 255));
        }
        dst = {c[0], c[1], c[2], c[3]};
        return true;
    };
    const double M = kMaxMagnitude;
    float maxP = float(d.maxParticles);
    if (!number("maxParticles", maxP, 0, kMaxParticles)) return false;
    if (maxP != std::floor(maxP)) return fail("maxParticles is not a whole number");
    d.maxParticles = int(maxP);
    // The chain stops at the first bad key, so the error names that one. A negative duration means
    // emission without end, as update() reads it.
    if (!number("emissionRate", d.emissionRate, 0, M) || !number("duration", d.duration, -1, M) ||
        !number("life", d.life, 0, M) || !number("lifeVariance", d.lifeVariance, 0, M) ||
        !number("speed", d.speed, -M, M) || !number("speedVariance", d.speedVariance, 0, M) ||
        !number("angle", d.angle, -M, M) || !number("angleVariance", d.angleVariance, 0, M) ||
        !number("gravityX", d.gravity.x, -M, M) || !number("gravityY", d.gravity.y, -M, M) ||
        !number("positionVarianceX", d.positionVariance.x, 0, M) ||
        !number("positionVarianceY", d.positionVariance.y, 0, M) || !number("startSize", d.startSize, 0, M) ||
        !number("startSizeVariance", d.startSizeVariance, 0, M) || !number("endSize", d.endSize, -1, M) ||
        !number("startSpin", d.startSpin, -M, M) || !number("endSpin", d.endSpin, -M, M) ||
        !colour("startColor", d.startColor) || !colour("endColor", d.endColor))
        return false;
    // The range above lets in everything from -1 up, but only exactly -1 has a meaning below zero:
    // keep the starting size. A value such as -0.5 is refused here.
    if (d.endSize < 0 && d.endSize != -1) return fail("endSize is out of range");
    if (const PlistValue* t = root.find("texture")) {
        if (!t->isString()) return fail("texture is not a string");
        d.texture = t->asString();
    }
    if (const PlistValue* b = root.find("blend")) {
        if (!b->isString()) return fail("blend is not a string");
        if (b->asString() == "additive") d.blend = BlendFunc::additive();
        else if (b->asString() == "normal") d.blend = BlendFunc::normal();
        else return fail("blend is neither \"additive\" nor \"normal\"");
    }
    out = std::move(d);
    return true;
}

// Gives back a system even when the file is missing or broken, so callers need no failure path;
// the reason goes to the log.
ParticleSystem* ParticleSystem::create(const std::string& descriptionFile) {
    ParticleDescription d;
    std::string path = Files::get().resolve(descriptionFile);
    auto xml = path.empty() ? std::nullopt : Files::read(path);
    std::string why;
    bool ok = false;
    if (!xml) why = "not found";
    else ok = ParticleDescription::parse(*xml, d, &why);
    ParticleSystem* ps = createWithDescription(ok ? d : ParticleDescription{});
    ps->file_ = descriptionFile;
    if (!ok) {
        logOnce("particles:" + descriptionFile, "particle description " + descriptionFile + ": " + why);
        // Broken: an empty system that never emits, so the screen carries on without it.
        ps->desc_.maxParticles = 0;
        // Clearing active_ alone would not last: resetSystem() works it out again from these two
        // limits, and zeros keep it false.
        ps->desc_.emissionRate = 0;
        ps->active_ = false;
    }
    return ps;
}

ParticleSystem* ParticleSystem::createWithDescription(const ParticleDescription& d) {
    auto* ps = new ParticleSystem();
    ps->desc_ = d;
    // A description built in code has not been through parse(), so the limit is applied again
    // here.
    ps->desc_.maxParticles = std::clamp(d.maxParticles, 0, kMaxParticles);
    ps->loadTexture();
    // Reserves at most 1024 places up front; a system with a higher limit grows only if it fills.
    ps->particles_.reserve(size_t(std::min(ps->desc_.maxParticles, 1024)));
    // The release pool will drop one reference when it drains, so whoever keeps the system must
    // hold a reference of their own by then.
    ps->autorelease();
    return ps;
}

// Records which renderer the texture was fetched under, so draw() can tell when it must be fetched
// again.
void ParticleSystem::loadTexture() {
    Renderer* r = Renderer::active();
    textureGen_ = r ? r->generation() : 0;
    texture_ = desc_.texture.empty() ? defaultDot() : TextureCache::get().load(desc_.texture);
}

// The counters must be cleared together. If emitted_ stayed at 500 while elapsed_ went back to 0,
// nothing would be born until 500 births were due again.
void ParticleSystem::resetSystem() {
    particles_.clear();
    emitAccum_ = 0;
    elapsed_ = 0;
    emitted_ = 0;
    active_ = desc_.maxParticles > 0 && desc_.emissionRate > 0;
}

// Ends births only; living particles play out in update().
void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emitOne() {
    const ParticleDescription& d = desc_;
    Particle p;
    // Variance can push the life below zero; such a particle counts as having none.
    p.total = std::max(0.0f, d.life + spread(d.lifeVariance));
    p.life = p.total;
    p.pos = {spread(d.positionVariance.x), spread(d.positionVariance.y)};
    // Degrees become radians for cos and sin: angle 90 with speed 100 gives a velocity of about
    // (0, 100).
    float angle = (d.angle + spread(d.angleVariance)) * float(M_PI) / 180.0f;
    float speed = d.speed + spread(d.speedVariance);
    p.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.size0 = std::max(0.0f, d.startSize + spread(d.startSizeVariance));
    // Uses the size after variance, so a particle with no end size of its own keeps the size it
    // was born with.
    p.size1 = d.endSize < 0 ? p.size0 : d.endSize;
    p.spin0 = d.startSpin;
    p.spin1 = d.endSpin;
    p.c0 = d.startColor;
    p.c1 = d.endColor;
    // Counted even when the life is zero and nothing is stored; otherwise the birth loop in
    // update() would never finish.
    ++emitted_;
    if (p.total > 0) particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Age and move what is alive (in the system's own space, so particles travel with the node).
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // The last particle fills the gap, which avoids shifting the rest but changes their
            // order. i stays put because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity acts within the same step: from rest,
        // gravity -10 and dt 0.1 give velocity -1 and a move of -0.1.
        p.vel += desc_.gravity * dt;
        p.pos += p.vel * dt;
        ++i;
    }
    if (active_) {
        elapsed_ += dt;
        // Time past the end earns no births: with duration 1 and rate 10, a frame ending at 1.3
        // still makes 10 in total, not 13. The small addition below keeps a product such as 2.9999
        // from losing its third birth.
        float emitTime = desc_.duration >= 0 ? std::min(elapsed_, desc_.duration) : elapsed_;
        // Births due by now; those that find the system full are skipped, not saved up for a burst.
        emitAccum_ = std::floor(emitTime * desc_.emissionRate + 1e-3f);
        while (float(emitted_) < emitAccum_) {
            if (int(particles_.size()) >= desc_.maxParticles) {
                emitted_ = int(emitAccum_);
                break;
            }
            emitOne();
        }
        // Tested after the births, so those due in the final frame still happen.
        if (desc_.duration >= 0 && elapsed_ >= desc_.duration) active_ = false;
    }
    // This also holds for a system that never emitted, which is removed on its first update if it
    // has a parent and removes itself on finish.
    if (!active_ && particles_.empty() && autoRemovesOnFinish() && parent()) {
        // Keep ourselves alive until the frame ends: the scheduler is still inside this call.
        retain();
        removeFromParent();
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world, float opacity) {
    if (particles_.empty()) return;
    // A picture from an earlier renderer is gone with it: fetch it again.
    if (textureGen_ != r.generation()) loadTexture();
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(particles_.size() * 4);
    idx.reserve(particles_.size() * 6);
    Color3 tint = color();
    float alpha = std::clamp(opacity, 0.0f, 1.0f);
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to 1 at death: 0.5 seconds left of 2 gives 0.75.
        float t = p.total > 0 ? std::clamp(1 - p.life / p.total, 0.0f, 1.0f) : 1.0f;
        float half = (p.size0 + (p.size1 - p.size0) * t) / 2;
        float spin = (p.spin0 + (p.spin1 - p.spin0) * t) * float(M_PI) / 180.0f;
        Color4 c{lerp8(p.c0.r, p.c1.r, t), lerp8(p.c0.g, p.c1.g, t), lerp8(p.c0.b, p.c1.b, t),
                 lerp8(p.c0.a, p.c1.a, t)};
        // The node's colour scales red, green and blue, while opacity scales alpha alone.
        c = {uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255),
             uint8_t(std::lround(c.a * alpha))};
        // Clockwise spin in a y-up space.
        float cs = std::cos(spin), sn = std::sin(spin);
        // Rotates about the particle's centre, adds its position, then applies the node's
        // transform. At 90 degrees the point (half, 0) lands at (0, -half).
        auto corner = [&](float x, float y) { return world.apply({p.pos.x + x * cs + y * sn, p.pos.y - x * sn + y * cs}); };
        int base = int(v.size());
        v.push_back({corner(-half, -half), c, {0, 1}});
        v.push_back({corner(half, -half), c, {1, 1}});
        v.push_back({corner(half, half), c, {1, 0}});
        v.push_back({corner(-half, half), c, {0, 0}});
        // Two triangles share four corners; for the second particle base is 4, giving 4 5 6 and 4
        // 6 7.
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    r.drawTriangles(texture_.get(), v, idx, desc_.blend);
}

}  // namespace eng
