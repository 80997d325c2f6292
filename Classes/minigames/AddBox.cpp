/*
 * Binds a sprite to a Box2D body for as long as the body exists: setting a body places the sprite
 * at once, and each draw copies the body's pose again before painting.
 */
#include "minigames/AddBox.h"

#include "frame/Canvas.h"
#include "minigames/SumOnTables.h"

AddBox* AddBox::create(const std::string& picture) {
    auto* box = new AddBox();
    box->setTexture(picture);
    box->autorelease();
    return box;
}

void AddBox::setBody(physics::PhysicsWorld& world, float x, float y, int number) {
    // Without this, a second call would leave the earlier body in its world with no box to remove
    // it.
    destroyBody();
    world_ = &world;
    body_ = world.addBody(sumon::kBoxBody, {x, y});
    const float perMetre = physics::kPointsPerMetre;
    world.addBox(body_, {sumon::kBoxHalfMetres.x * canvas::kSx * perMetre, sumon::kBoxHalfMetres.y * canvas::kSy * perMetre},
                 sumon::kSkinRadius, sumon::kBoxFixture);
    physics::PhysicsWorld::attach(body_, this);
    physics::followBody(this, body_);
    number_ = number;
    alive_ = true;
}

void AddBox::destroyBody() {
    if (world_ && body_) world_->destroyBody(body_);
    forgetBody();
}

void AddBox::visit(eng::Renderer& r, const eng::Affine& parentToWorld, float parentOpacity) {
    physics::followBody(this, body_);
    eng::Sprite::visit(r, parentToWorld, parentOpacity);
}
