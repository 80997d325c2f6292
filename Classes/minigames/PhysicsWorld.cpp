#include "minigames/PhysicsWorld.h"

#include <engine/node.h>

#include <cmath>

namespace physics {

namespace {
// Frame times come as floats; this keeps a frame of 1/60 s one step whichever way its float rounds.
constexpr double kStepSlack = 1e-6;
constexpr float kDegreesPerRadian = 180.0f / float(M_PI);

void fill(b2FixtureDef& out, const b2Shape* shape, const FixtureDef& f) {
    out.shape = shape;
    out.friction = f.friction;
    out.restitution = f.restitution;
    out.density = f.density;
    out.isSensor = f.sensor;
    out.filter.categoryBits = f.category;
    out.filter.maskBits = f.mask;
    out.filter.groupIndex = f.group;
}

// Box2D 2.4 leaves a dynamic body whose fixtures have no density without mass, and such a body never
// falls. It weighs 1 kg and does not spin instead, as in Box2D 2.3, which the number boxes rely on.
b2Fixture* weighed(b2Body* body, b2Fixture* f) {
    if (body->GetType() == b2_dynamicBody && body->GetMass() == 0) {
        b2MassData m;
        m.mass = 1;
        m.center.SetZero();
        m.I = 0;
        body->SetMassData(&m);
    }
    return f;
}
}  // namespace

PhysicsWorld::PhysicsWorld(const WorldDef& def)
    : def_(def), world_(std::make_unique<b2World>(b2Vec2(def.gravity.x, def.gravity.y))) {
    world_->SetContinuousPhysics(def.continuous);
    world_->SetAllowSleeping(def.allowSleeping);
}

PhysicsWorld::~PhysicsWorld() {
    // The nodes may outlive the world by a moment; none may point back into it.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->GetUserData().pointer = 0;
}

b2Body* PhysicsWorld::addBody(const BodyDef& def, eng::Vec2 at) {
    b2BodyDef bd;
    bd.type = def.type;
    bd.position = toMetres(at);
    bd.angle = 0;
    bd.bullet = def.bullet;
    bd.fixedRotation = def.fixedRotation;
    bd.allowSleep = def.allowSleep;
    bd.awake = true;
    bd.enabled = true;
    bd.gravityScale = 1;
    bd.linearDamping = def.linearDamping;
    return world_->CreateBody(&bd);
}

b2Fixture* PhysicsWorld::addEdge(b2Body* body, eng::Vec2 a, eng::Vec2 b, const FixtureDef& f) {
    b2EdgeShape edge;
    edge.SetTwoSided(toMetres(a), toMetres(b));
    b2FixtureDef fd;
    fill(fd, &edge, f);
    return weighed(body, body->CreateFixture(&fd));
}

b2Fixture* PhysicsWorld::addBox(b2Body* body, eng::Size halfSize, float skinRadius, const FixtureDef& f) {
    b2PolygonShape box;
    box.SetAsBox(toMetres(halfSize.width), toMetres(halfSize.height));
    box.m_radius = skinRadius;
    b2FixtureDef fd;
    fill(fd, &box, f);
    return weighed(body, body->CreateFixture(&fd));
}

void PhysicsWorld::destroyBody(b2Body* body) {
    if (!body) return;
    body->GetUserData().pointer = 0;
    world_->DestroyBody(body);
}

int PhysicsWorld::advance(float dt) {
    pending_ += double(dt);
    int taken = 0;
    while (pending_ + kStepSlack >= double(def_.step) && taken < def_.maxStepsPerAdvance) {
        stepOnce();
        pending_ -= double(def_.step);
        ++taken;
    }
    if (taken == def_.maxStepsPerAdvance) pending_ = 0;
    return taken;
}

void PhysicsWorld::stepOnce() {
    world_->Step(def_.step, def_.velocityIterations, def_.positionIterations);
    ++steps_;
}

void PhysicsWorld::syncNodes() const {
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (eng::Node* n = nodeOf(b)) followBody(n, b);
}

void PhysicsWorld::attach(b2Body* body, eng::Node* node) { body->GetUserData().pointer = reinterpret_cast<uintptr_t>(node); }

eng::Node* PhysicsWorld::nodeOf(const b2Body* body) {
    // Box2D offers the user data only on a mutable body; reading it changes nothing.
    return body ? reinterpret_cast<eng::Node*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}

void followBody(eng::Node* node, const b2Body* body) {
    if (!node || !body) return;
    node->setPosition(toPoints(body->GetPosition()));
    const float degrees = body->GetAngle() * kDegreesPerRadian;
    node->setRotation(degrees == 0 ? 0 : -degrees);
}

}  // namespace physics
