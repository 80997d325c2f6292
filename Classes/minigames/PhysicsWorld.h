#pragma once
// The physics seam of the two mini-games that use Box2D (number sums, matching). Everything here speaks
// design units on the way in and out; metres stay inside. Nothing outside Classes/minigames/ sees Box2D.
//
// Determinism: a world only ever advances in whole fixed steps, counted from the frame times it is
// given (never from a clock), so the same bodies, made in the same order and stepped the same number of
// times, land in the same places on every run.
#include <engine/math.h>

#include <box2d/box2d.h>

#include <memory>

namespace eng {
class Node;
}

namespace physics {

// Design units per metre: the one place the scale lives.
inline constexpr float kPointsPerMetre = 32;

// A length or point in design units, in metres.
constexpr float toMetres(float points) { return points / kPointsPerMetre; }
inline b2Vec2 toMetres(eng::Vec2 p) { return {toMetres(p.x), toMetres(p.y)}; }
// A point in metres, in design units.
inline eng::Vec2 toPoints(const b2Vec2& m) { return {m.x * kPointsPerMetre, m.y * kPointsPerMetre}; }

// A world's constants.
struct WorldDef {
    eng::Vec2 gravity{0, -10};    // metres per second squared
    bool continuous = true;       // continuous collision for fast bodies
    bool allowSleeping = true;    // resting bodies stop being simulated
    float step = 1.0f / 60;       // seconds of one fixed step
    int velocityIterations = 8;
    int positionIterations = 3;
    int maxStepsPerAdvance = 8;   // after a long frame the rest of the time is dropped, not caught up
};

// What a body is.
struct BodyDef {
    b2BodyType type = b2_dynamicBody;
    bool bullet = false;          // continuous collision against other moving bodies too
    bool fixedRotation = false;
    bool allowSleep = true;
    float linearDamping = 0;      // per second
};

// A fixture's material and filter.
struct FixtureDef {
    float friction = 0.2f;
    float restitution = 0;
    float density = 0;            // kilograms per square metre; a dynamic body of density 0 weighs 1 kg and never spins
    bool sensor = false;
    uint16 category = 1;
    uint16 mask = 0xFFFF;
    int16 group = 0;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    b2World& world() { return *world_; }
    const WorldDef& def() const { return def_; }

    // A body with its origin at a point in design units, angle 0.
    b2Body* addBody(const BodyDef& def, eng::Vec2 at);
    // An edge between two points in design units, relative to the body's origin.
    b2Fixture* addEdge(b2Body* body, eng::Vec2 a, eng::Vec2 b, const FixtureDef& f);
    // A box centred on the body's origin; half sizes in design units, the skin radius in metres.
    b2Fixture* addBox(b2Body* body, eng::Size halfSize, float skinRadius, const FixtureDef& f);
    void destroyBody(b2Body* body);

    // Advances by dt seconds in whole fixed steps; what is left over waits for the next call. Returns
    // the steps taken.
    int advance(float dt);
    // One fixed step, whatever time has passed.
    void stepOnce();
    // Fixed steps taken since the world was made.
    long steps() const { return steps_; }

    // Every node attached to a body takes the body's place and turn.
    void syncNodes() const;

    // The node that shows a body (its user data), or none.
    static void attach(b2Body* body, eng::Node* node);
    static eng::Node* nodeOf(const b2Body* body);

private:
    WorldDef def_;
    std::unique_ptr<b2World> world_;
    double pending_ = 0;   // seconds not yet stepped
    long steps_ = 0;
};

// Puts a node where its body is: the anchor point at the body's origin, turned with the body (Box2D
// turns counter-clockwise in radians, nodes clockwise in degrees). The node's own transform pivots the
// picture about its anchor, so the anchor offset turns with the body.
void followBody(eng::Node* node, const b2Body* body);

}  // namespace physics
