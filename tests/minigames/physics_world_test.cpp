// The physics seam of the two Box2D games: the scale, fixtures from design units, the weight of a body
// without density, fixed steps, nodes following their bodies, and the same fall on every run.
#include "box2d_fixture.h"

#include "minigames/AddBox.h"
#include "minigames/PhysicsWorld.h"

#include <engine/layer.h>

#include <cmath>

using mgtest::Box2DGamesTest;

namespace {

class PhysicsWorldTest : public Box2DGamesTest {
protected:
    // Every body's place and turn, in the world's own order: equal only if the worlds are bit for bit alike.
    static std::vector<float> snapshot(physics::PhysicsWorld& w) {
        std::vector<float> out;
        for (const b2Body* b = w.world().GetBodyList(); b; b = b->GetNext()) {
            out.push_back(b->GetPosition().x);
            out.push_back(b->GetPosition().y);
            out.push_back(b->GetAngle());
        }
        return out;
    }

    // A world with one 64 x 64 box dropped from (100, 500).
    static b2Body* dropBox(physics::PhysicsWorld& w, float density = 1) {
        b2Body* b = w.addBody({}, {100, 500});
        w.addBox(b, {32, 32}, 0.01f, {.density = density});
        return b;
    }
};

}  // namespace

TEST_F(PhysicsWorldTest, ThirtyTwoDesignUnitsMakeAMetre) {
    EXPECT_EQ(physics::toMetres(32), 1);
    EXPECT_EQ(physics::toMetres(eng::Vec2{64, 16}).x, 2);
    EXPECT_EQ(physics::toMetres(eng::Vec2{64, 16}).y, 0.5f);
    EXPECT_EQ(physics::toPoints({1.5f, -2}), eng::Vec2(48, -64));
}

TEST_F(PhysicsWorldTest, BodiesAndFixturesAreMadeFromDesignUnits) {
    physics::PhysicsWorld w({.gravity = {0, -10}});
    b2Body* ground = w.addBody({.type = b2_staticBody}, {32, 64});
    EXPECT_EQ(ground->GetPosition(), b2Vec2(1, 2));
    const b2Fixture* edge = w.addEdge(ground, {0, 96}, {320, 96}, {.friction = 0.4f, .group = -1});
    const auto* e = static_cast<const b2EdgeShape*>(edge->GetShape());
    EXPECT_EQ(e->m_vertex1, b2Vec2(0, 3));
    EXPECT_EQ(e->m_vertex2, b2Vec2(10, 3));
    EXPECT_FLOAT_EQ(edge->GetFriction(), 0.4f);
    EXPECT_EQ(edge->GetFilterData().groupIndex, -1);

    b2Body* box = w.addBody({.bullet = true, .fixedRotation = true, .linearDamping = 2}, {160, 320});
    const b2Fixture* f = w.addBox(box, {44, 39}, 0.01f, {.friction = 0, .restitution = 0.5f, .density = 10});
    const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
    ASSERT_EQ(p->m_count, 4);
    float maxX = 0, maxY = 0;
    for (int k = 0; k < p->m_count; ++k) maxX = std::max(maxX, p->m_vertices[k].x), maxY = std::max(maxY, p->m_vertices[k].y);
    EXPECT_FLOAT_EQ(maxX, 44.0f / 32);
    EXPECT_FLOAT_EQ(maxY, 39.0f / 32);
    EXPECT_FLOAT_EQ(p->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
    EXPECT_TRUE(box->IsBullet());
    EXPECT_TRUE(box->IsFixedRotation());
    EXPECT_FLOAT_EQ(box->GetLinearDamping(), 2);
    EXPECT_FLOAT_EQ(box->GetMass(), 10 * (88.0f / 32) * (78.0f / 32));
}

TEST_F(PhysicsWorldTest, BodyWithoutDensityWeighsOneKiloFallsAndNeverSpins) {
    physics::PhysicsWorld w({.gravity = {0, -10}});
    b2Body* b = dropBox(w, 0);
    EXPECT_FLOAT_EQ(b->GetMass(), 1);
    EXPECT_EQ(b->GetInertia(), 0);
    b->ApplyTorque(100, true);
    for (int k = 0; k < 60; ++k) w.stepOnce();
    // One second of free fall at 10 m/s^2, in sixty steps of semi-implicit Euler.
    EXPECT_NEAR(b->GetLinearVelocity().y, -10, 1e-3);
    EXPECT_LT(b->GetPosition().y, physics::toMetres(500) - 4.9f);
    EXPECT_EQ(b->GetAngle(), 0);
}

TEST_F(PhysicsWorldTest, WorldAdvancesOnlyInWholeFixedSteps) {
    struct Case { float frame; int frames; long steps; };
    const Case cases[] = {
        {1.0f / 60, 60, 60},    // one step a frame
        {1.0f / 120, 120, 60},  // a step every other frame
        {1.0f / 30, 30, 60},    // two a frame
        {0.5f, 1, 8},           // a stall is not caught up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        physics::PhysicsWorld w({.gravity = {0, -10}, .step = 1.0f / 60});
        dropBox(w);
        for (int k = 0; k < c.frames; ++k) w.advance(c.frame);
        EXPECT_EQ(w.steps(), c.steps);
    }
    // However the second is cut into frames, the box ends in the same place to the bit.
    physics::PhysicsWorld a({.gravity = {0, -10}}), b({.gravity = {0, -10}});
    dropBox(a);
    dropBox(b);
    for (int k = 0; k < 60; ++k) a.advance(1.0f / 60);
    for (int k = 0; k < 120; ++k) b.advance(1.0f / 120);
    EXPECT_EQ(snapshot(a), snapshot(b));
}

TEST_F(PhysicsWorldTest, NodeTakesItsBodysPlaceAndTurnWithTheAnchorOffsetTurnedToo) {
    physics::PhysicsWorld w({});
    b2Body* b = w.addBody({}, {320, 160});
    b->SetTransform(b->GetPosition(), float(M_PI) / 2);   // a quarter turn counter-clockwise
    eng::Node* n = eng::Node::create();
    n->setContentSize({100, 50});
    n->setAnchor({0.2f, 0.5f});
    physics::PhysicsWorld::attach(b, n);
    EXPECT_EQ(physics::PhysicsWorld::nodeOf(b), n);
    w.syncNodes();
    EXPECT_EQ(n->position(), eng::Vec2(320, 160));
    EXPECT_FLOAT_EQ(n->rotation(), -90);   // nodes turn clockwise
    // The anchor sits on the body; the right edge, 80 units right of the anchor, is now 80 above it.
    const eng::Vec2 anchor = n->toWorldSpace({20, 25});
    const eng::Vec2 rightEdge = n->toWorldSpace({100, 25});
    EXPECT_NEAR(anchor.x, 320, 1e-3);
    EXPECT_NEAR(anchor.y, 160, 1e-3);
    EXPECT_NEAR(rightEdge.x, 320, 1e-3);
    EXPECT_NEAR(rightEdge.y, 240, 1e-3);

    // A body no node shows is left alone, and a destroyed one no longer names its node.
    b2Body* bare = w.addBody({}, {0, 0});
    EXPECT_EQ(physics::PhysicsWorld::nodeOf(bare), nullptr);
    w.destroyBody(b);
    EXPECT_EQ(w.world().GetBodyCount(), 1);
}

TEST_F(PhysicsWorldTest, NumberBoxIsDrawnWhereItsBodyIsWhateverMovedIt) {
    showHost();
    physics::PhysicsWorld w({.gravity = {0, 0}});
    AddBox* box = AddBox::create("Color_box1.png");
    hostScreen->addChild(box);
    box->setBody(w, 300, 200, 7);
    EXPECT_EQ(box->value(), 7);
    EXPECT_TRUE(box->isExist());
    EXPECT_EQ(physics::PhysicsWorld::nodeOf(box->getBody()), box);
    // The box's fixture: 2 x 2.35 m half sizes (128 x 150.4 units), friction 1, restitution 0.5.
    const b2Fixture* f = box->getBody()->GetFixtureList();
    ASSERT_NE(f, nullptr);
    const b2AABB bounds = f->GetAABB(0);
    EXPECT_NEAR((bounds.upperBound.x - bounds.lowerBound.x) * 32, 128 + 2 * 0.32f, 0.01f);
    EXPECT_NEAR((bounds.upperBound.y - bounds.lowerBound.y) * 32, 150.4f + 2 * 0.32f, 0.01f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 1);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(box->getBody()->GetMass(), 1);

    // Moved by hand, no step and no sync: the next frame draws it there.
    box->getBody()->SetTransform(physics::toMetres(eng::Vec2{500, 400}), 0);
    h().frames(1);
    EXPECT_EQ(box->position(), eng::Vec2(500, 400));

    box->replaceValue(3);
    EXPECT_EQ(box->value(), 3);
    box->death();
    EXPECT_FALSE(box->isExist());
    box->destroyBody();
    EXPECT_EQ(box->getBody(), nullptr);
    EXPECT_EQ(w.world().GetBodyCount(), 0);
    h().frames(1);   // still drawn, where it last was
    EXPECT_EQ(box->position(), eng::Vec2(500, 400));
    box->removeFromParent();
}

TEST_F(PhysicsWorldTest, NumberSumsFallsTheSameWayOnEveryRun) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        showHost();
        store().setBool("isRestartSum", false);
        SumOn_Playarea* g = playSums(board(true, {4, 4, 4, 4, 4, 4, 4, 4, 9, 3, 7, 1}));
        tapBox(g, 0);
        tapBox(g, 1);
        tapBox(g, 2);   // the boxes above fall into the gap
        h().step(1.5f);
        run = snapshot(g->physics());
        eng::Director::get().popScene();
        h().frames(1);
    }
    EXPECT_EQ(runs[0].size(), 3u * 10);   // nine boxes and the ground
    EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(PhysicsWorldTest, MatchingHeapFallsTheSameWayOnEveryRun) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        showHost();
        eng::random::seed(7);
        Matching* g = playMatching({});
        // The first group big enough to score, thrown back; then the heap settles again.
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j)
                if (g->score() == 0 && g->findGroup(i, j).size() >= 3) tapPiece(g, {i, j});
        ASSERT_GT(g->score(), 0);
        h().step(0.7f);
        run = snapshot(g->physics());
        eng::Director::get().popScene();
        h().frames(1);
    }
    EXPECT_EQ(runs[0].size(), 3u * 67);
    EXPECT_EQ(runs[0], runs[1]);
}
