#pragma once
// A number box of the number-sums game: a sprite that shows its Box2D body. Its place and turn are
// taken from the body every time it is drawn, so nothing else has to move it.
#include "minigames/PhysicsWorld.h"

#include <engine/sprite.h>

class AddBox : public eng::Sprite {
public:
    static AddBox* create(const std::string& picture);
    const char* className() const override { return "AddBox"; }

    // Makes the box's body at (x, y) design units in the world, gives it the number and makes it alive.
    void setBody(physics::PhysicsWorld& world, float x, float y, int number);
    b2Body* getBody() const { return body_; }
    // Takes the body out of its world; the box stays where it was last drawn.
    void destroyBody();
    // Forgets the body without touching its world (the world is going away).
    void forgetBody() { body_ = nullptr; world_ = nullptr; }

    int value() const { return number_; }
    void replaceValue(int number) { number_ = number; }
    bool isExist() const { return alive_; }
    void death() { alive_ = false; }

    // Follows the body first, whatever moved it since the last frame.
    void visit(eng::Renderer& r, const eng::Affine& parentToWorld, float parentOpacity) override;

private:
    physics::PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int number_ = 0;
    bool alive_ = false;
};
