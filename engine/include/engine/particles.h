#pragma once
// Particle systems from description files: an XML property list whose root is a <dict>. Every key is
// optional (defaults below, in ParticleDescription); numbers may be <integer> or <real>.
//   texture            string   picture file of one particle (none: a soft white dot)
//   maxParticles       integer  most particles alive at once (0..20000)
//   emissionRate       real     particles emitted per second
//   duration           real     seconds of emission; -1 = forever
//   life               real     seconds a particle lives
//   lifeVariance       real     +/- random spread of life
//   speed              real     start speed, units per second
//   speedVariance      real     +/- random spread of speed
//   angle              real     direction of travel, degrees counter-clockwise from +x
//   angleVariance      real     +/- random spread of angle
//   gravityX           real     acceleration along x, units per second squared
//   gravityY           real     acceleration along y, units per second squared
//   positionVarianceX  real     +/- random spread of the start x around the emitter
//   positionVarianceY  real     +/- random spread of the start y around the emitter
//   startSize          real     side of a particle at birth, units
//   startSizeVariance  real     +/- random spread of startSize
//   endSize            real     side at death; -1 = same as the start
//   startSpin          real     rotation at birth, degrees clockwise
//   endSpin            real     rotation at death, degrees clockwise
//   startColor         array    4 reals 0..1: r g b a at birth
//   endColor           array    4 reals 0..1: r g b a at death
//   blend              string   "additive" or "normal"
#include <engine/node.h>
#include <engine/blend.h>
#include <engine/texture.h>

#include <optional>
#include <string>

namespace eng {

// What a particle system emits, as read from a description file (the keys above).
struct ParticleDescription {
    std::string texture;              // picture file
    int maxParticles = 100;           // most alive at once
    float emissionRate = 10;          // particles per second
    float duration = -1;              // seconds; -1 = forever
    float life = 1, lifeVariance = 0;             // seconds, +/- spread
    float speed = 100, speedVariance = 0;         // units per second, +/- spread
    float angle = 90, angleVariance = 0;          // degrees, counter-clockwise from +x
    Vec2 gravity;                                 // units per second squared, in the system's space
    Vec2 positionVariance;                        // +/- spread of the start point around the emitter, units
    float startSize = 32, startSizeVariance = 0, endSize = -1;   // units; -1: same as the start
    float startSpin = 0, endSpin = 0;             // degrees clockwise at birth and at death
    Color4 startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};   // at birth and at death, 0..255
    BlendFunc blend = BlendFunc::additive();      // additive glows; normal for solid bits
    // Reads a description; false with a reason for a malformed file (never throws).
    static bool parse(const std::string& xml, ParticleDescription& out, std::string* error);
};

// An emitter at the node's position: particles move in the system's own space and fade as they age.
// A system with a finite duration is a one-shot (a sparkle, a burst of confetti): once it has stopped
// emitting and its last particle has died it removes itself from its parent, and is freed unless
// something holds it strongly. A screen that keeps one to fire again with resetSystem() turns that off
// with setAutoRemoveOnFinish(false); one that only remembers the last one holds it by a Weak handle.
// Systems that emit for ever stay until they are removed.
class ParticleSystem : public Node {
public:
    // A missing or malformed file is logged once and gives an empty system that emits nothing.
    static ParticleSystem* create(const std::string& descriptionFile);
    static ParticleSystem* createWithDescription(const ParticleDescription& d);   // from a description in code
    const char* className() const override { return "ParticleSystem"; }   // "ParticleSystem"
    const std::string& file() const { return file_; }   // the description file; "" when made in code
    void resetSystem();               // restarts emission from the beginning
    void stopSystem();                // stops emitting; living particles fade out
    bool isActive() const { return active_; }             // still emitting
    int particleCount() const { return int(particles_.size()); }   // alive now
    // Overrides the one-shot rule above, in either direction, for this system.
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    bool autoRemovesOnFinish() const { return autoRemove_.value_or(desc_.duration >= 0); }   // the rule in force
    void setDuration(float d) { desc_.duration = d; }              // seconds of emission; -1 = forever
    const ParticleDescription& description() const { return desc_; }   // what it emits
    int emittedCount() const { return emitted_; }          // since the last reset
    float elapsed() const { return elapsed_; }             // seconds since the last reset
    void update(float dt) override;                        // emits and ages particles by dt seconds
    void onEnter() override;                               // also starts its per-frame update
    void draw(Renderer& r, const Affine& world, float opacity) override;   // every particle, as a quad

private:
    struct Particle { Vec2 pos, vel; float life, total, size0, size1, spin0, spin1; Color4 c0, c1; };
    ParticleDescription desc_;
    std::string file_;
    Strong<Texture> texture_;
    unsigned textureGen_ = 0;                 // renderer generation texture_ belongs to
    void loadTexture();
    std::vector<Particle> particles_;
    float emitAccum_ = 0, elapsed_ = 0;
    int emitted_ = 0;
    bool active_ = true;
    std::optional<bool> autoRemove_;          // unset: one-shots remove themselves
    void emitOne();
};

}  // namespace eng
