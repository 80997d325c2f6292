#pragma once
// Particle systems from description files (XML property lists of our own keys; see resources/).
#include <engine/node.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <string>

namespace eng {

struct ParticleDescription {
    std::string texture;              // picture file
    int maxParticles = 100;
    float emissionRate = 10;          // particles per second
    float duration = -1;              // seconds; -1 = forever
    float life = 1, lifeVariance = 0;
    float speed = 100, speedVariance = 0;
    float angle = 90, angleVariance = 0;          // degrees, counter-clockwise from +x
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 32, startSizeVariance = 0, endSize = -1;   // -1: same as the start
    float startSpin = 0, endSpin = 0;
    Color4 startColor{255, 255, 255, 255}, endColor{255, 255, 255, 0};
    BlendFunc blend = BlendFunc::additive();
    // Reads a description; false with a reason for a malformed file (never throws).
    static bool parse(const std::string& xml, ParticleDescription& out, std::string* error);
};

class ParticleSystem : public Node {
public:
    // A missing or malformed file is logged once and gives an empty system that emits nothing.
    static ParticleSystem* create(const std::string& descriptionFile);
    static ParticleSystem* createWithDescription(const ParticleDescription& d);
    const char* className() const override { return "ParticleSystem"; }
    const std::string& file() const { return file_; }
    void resetSystem();               // restarts emission from the beginning
    void stopSystem();                // stops emitting; living particles fade out
    bool isActive() const { return active_; }
    int particleCount() const { return int(particles_.size()); }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    void setDuration(float d) { desc_.duration = d; }
    const ParticleDescription& description() const { return desc_; }
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    struct Particle { Vec2 pos, vel; float life, total, size0, size1, spin0, spin1; Color4 c0, c1; };
    ParticleDescription desc_;
    std::string file_;
    Strong<Texture> texture_;
    std::vector<Particle> particles_;
    float emitAccum_ = 0, elapsed_ = 0;
    bool active_ = true, autoRemove_ = false;
};

}  // namespace eng
