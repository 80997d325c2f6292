// The friends' face rig on a bare screen: parts, the finger, breathing and expressions.
#include "frame/GameState.h"
#include "rig/Characters.h"
#include "support/game_harness.h"

#include <engine/device.h>
#include <engine/director.h>
#include <engine/layer.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using mgtest::GameHarness;
using Part = Characters::Part;
using eng::Vec2;

namespace {

// Positions worked out in floats are held to a fiftieth of a unit. Values that must not have moved
// at all are compared with EXPECT_EQ instead.
constexpr float kTol = 0.02f;

// The test's own formatter, so the picture names it expects do not come from the game's helper under test.
std::string pic(const char* pattern, int n) {
    // The pattern must hold one integer conversion: "char%d_body.png" with 2 gives
    // "char2_body.png". A name longer than 95 characters would be cut short, not written past the
    // buffer.
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

// A null node ends just this helper, before x() is read; the calling test goes on to its next
// line.
void expectAt(const eng::Node* n, Vec2 at, float tol = kTol) {
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->x(), at.x, tol);
    EXPECT_NEAR(n->y(), at.y, tol);
}

// A screen holding nothing but the rigs asked for, each at scale 1 where the rig table puts it.
struct RigScreen {
    // Globals that a rig shows, such as the chosen dress or the cap colours, must be set before
    // this runs, because the rigs are built here. One frame passes before the constructor returns,
    // so the test looks at the new scene and not at the one it replaced.
    explicit RigScreen(GameHarness& h, std::vector<int> friends, CharacterOptions options = {}) {
        eng::Scene* scene = eng::Scene::create();
        screen = eng::ColorLayer::create({255, 255, 255, 255});
        scene->addChild(screen);
        for (int n : friends) {
            Characters* rig = Characters::create(options);
            rig->Character_Create(n);
            rig->Character_Position();
            rig->Character_Breathing();
            screen->addChild(rig);
            rigs.push_back(rig);
        }
        eng::Director::get().replaceScene(scene);
        h.frames(1);
    }
    // The index counts along the list given to the constructor and is not the friend number: with
    // {1, 2, 3} friend 3 is rig(2), with {3} it is rig(0).
    Characters* rig(size_t i = 0) const { return rigs[i]; }
    eng::Layer* screen = nullptr;
    std::vector<Characters*> rigs;
};

// Everything a part shows, so a test can tell what an expression changed.
struct PartState {
    // Equality is exact, floats included, and covers picture, position, scale and rotation.
    // Compare snapshots of parts at rest; a part caught in the middle of a movement would differ
    // from itself a frame later.
    std::string picture;
    Vec2 position;
    float sx, sy, rotation;
    bool operator==(const PartState&) const = default;
};

std::vector<PartState> snapshot(const Characters* rig) {
    std::vector<PartState> out;
    for (int i = 0; i < Characters::kPartCount; ++i) {
        const eng::Sprite* s = rig->part(Part(i));
        // Missing parts are left out, so an entry's index equals its Part value only while no
        // earlier part is missing. A rig made without caps has null ones and could shift the
        // entries behind them.
        if (!s) continue;
        out.push_back({s->pictureName(), s->position(), s->scaleX(), s->scaleY(), s->rotation()});
    }
    return out;
}

// Starts the rig's timers the way a screen does after a finger lifts, with the random draws given.
void fingerLiftsWith(GameHarness& h, std::vector<uint32_t> draws, Vec2 at = {700, 300}) {
    // The draws are scripted before the touch because lifting the finger may already take the
    // first one, for the interval; later ones go to the expressions. The move to the same point is
    // needed: it is the move, not the press, that makes a FollowingLayer start the eyes and head.
    eng::random::script(std::move(draws));
    h.down(at.x, at.y);
    h.move(at.x, at.y);
    h.up(at.x, at.y);
}

// A screen that forwards the finger to its rigs, as every screen with friends does.
class FollowingLayer : public eng::ColorLayer {
public:
    std::vector<Characters*> rigs;
    void onTouchesMoved(const std::vector<eng::Touch>& t) override {
        for (Characters* r : rigs) {
            // Just the first touch is followed, turned into this layer's coordinates. Pressing
            // down has no handler here, so a test must also move the finger before the eyes react.
            r->fun_eyeRotateStart(toNodeSpace(t.front().location));
            r->fun_faceRotateStart(toNodeSpace(t.front().location));
        }
    }
    void onTouchesEnded(const std::vector<eng::Touch>&) override {
        for (Characters* r : rigs) {
            r->fun_eyeRotateStop();
            r->fun_faceRotateStop();
        }
    }
};

struct FollowScreen {
    // The layer is built by hand with new, init and autorelease, since the inherited create would
    // be expected to give a plain ColorLayer without the forwarding. It gets no callbacks until
    // touch is enabled.
    FollowScreen(GameHarness& h, int friendNumber, CharacterOptions options = {}) {
        eng::Scene* scene = eng::Scene::create();
        layer = new FollowingLayer();
        layer->init();
        layer->setColor({255, 255, 255});
        layer->autorelease();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        rig = Characters::create(std::move(options));
        rig->Character_Create(friendNumber);
        rig->Character_Position();
        rig->Character_Breathing();
        layer->addChild(rig);
        // Being a child makes the rig draw; being in this list makes it hear the finger. Both are
        // needed.
        layer->rigs.push_back(rig);
        eng::Director::get().replaceScene(scene);
        h.frames(1);
    }
    FollowingLayer* layer = nullptr;
    Characters* rig = nullptr;
};

}  // namespace

// The three rigs share one screen in the order 1, 2, 3, which is why friend n is found at index n
// - 1. Breathing moves the layers and leaves the parts' own positions alone, so the table values
// still hold after the first frame.
TEST(Rig, PartsStandWhereTheTableSaysForEachFriend) {
    GameHarness h;
    RigScreen s(h, {1, 2, 3});
    struct Case { int n; Part part; Vec2 at; };
    const Case cases[] = {
        {1, Part::Body, {580, 157}},    {1, Part::Dress, {580, 165}},   {1, Part::Face, {576, 478}},
        {1, Part::EyeballR, {626, 492}}, {1, Part::Lips, {577, 419}},   {1, Part::BackHair, {574, 492}},
        {1, Part::TintedCap, {575, 590}}, {2, Part::Body, {336, 226}},  {2, Part::EarL, {252, 459}},
        {2, Part::EyelidR, {377, 484}}, {2, Part::RibbonCap, {330, 560}}, {3, Part::Body, {863, 222}},
        {3, Part::EyebrowR, {897, 499}}, {3, Part::Hair, {860, 516}},   {3, Part::Nose, {860, 468}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("friend " + std::to_string(c.n) + " part " + std::to_string(int(c.part)));
        Characters* rig = s.rig(size_t(c.n - 1));
        expectAt(rig->part(c.part), c.at);
        EXPECT_EQ(rig->restPosition(c.part), c.at);
    }
    // Indexed by friend number less one: friend 2's caps turn by -15 and friend 3's by 15. The
    // caps exist from the start but stay hidden, and the ribbon is hidden along with the cap it
    // hangs on.
    const float capTurn[] = {0, -15, 15};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("friend " + std::to_string(n));
        Characters* rig = s.rig(size_t(n - 1));
        EXPECT_FLOAT_EQ(rig->tintedCap()->rotation(), capTurn[n - 1]);
        EXPECT_FLOAT_EQ(rig->ribbonCap()->rotation(), capTurn[n - 1]);
        EXPECT_FALSE(h.isOnScreen(rig->tintedCap()));
        EXPECT_FALSE(h.isOnScreen(rig->ribbonCap()));
        EXPECT_FALSE(h.isOnScreen(rig->ribbon()));
        EXPECT_FLOAT_EQ(rig->tintedCap()->scaleX(), 0.4f);
        EXPECT_EQ(rig->ribbon()->parent(), rig->ribbonCap());
        // Later layers draw on top: body, then head, then the features.
        ASSERT_EQ(rig->children().size(), 3u);
        EXPECT_EQ(rig->children()[0], rig->bodyLayer());
        EXPECT_EQ(rig->children()[1], rig->headLayer());
        EXPECT_EQ(rig->children()[2], rig->featuresLayer());
        EXPECT_TRUE(h.isOnScreen(rig->face()));
    }
    const std::string shot = h.saveShot("rig_all_friends.png");
    EXPECT_FALSE(shot.empty());
}

TEST(Rig, OnlyFriendOneWearsTheDress) {
    GameHarness h;
    gameState().party.var_selected_dress = 4;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("friend " + std::to_string(n));
        RigScreen s(h, {n});
        EXPECT_EQ(s.rig()->dress()->pictureName(), "dress_04.png");
        EXPECT_EQ(h.isOnScreen(s.rig()->dress()), n == 1);
        EXPECT_EQ(s.rig()->body()->pictureName(), pic("char%d_body.png", n));
        h.saveShot(pic("rig_friend%d.png", n));
    }
}

TEST(Rig, CapsTakeTheFriendsColourAndRibbonWhenCreated) {
    GameHarness h;
    gameState().party.R[2] = 10, gameState().party.G[2] = 20, gameState().party.B[2] = 30;
    gameState().party.var_cap_flower[2] = 6;
    RigScreen s(h, {2});
    EXPECT_EQ(s.rig()->tintedCap()->color(), (eng::Color3{10, 20, 30}));
    EXPECT_EQ(s.rig()->ribbon()->pictureName(), "hat_ribbion_6.png");
    const eng::Size cap = s.rig()->ribbonCap()->contentSize();
    expectAt(s.rig()->ribbon(), {cap.width / 1.7f, cap.height * 0.5f});
}

TEST(Rig, EyesFollowAndHeadLeansByTheFactors) {
    GameHarness h;
    struct Case { int n; float eyeFactor; Vec2 finger; };
    // The last case doubles the eye factor while the head's 0.005 below stays the same, which
    // shows that the option reaches the eyes alone.
    const Case cases[] = {{1, 0.015f, {900, 100}}, {3, 0.015f, {100, 700}}, {1, 0.03f, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("friend " + std::to_string(c.n) + " factor " + std::to_string(c.eyeFactor));
        CharacterOptions o;
        o.eyeFollowFactor = c.eyeFactor;
        FollowScreen s(h, c.n, o);
        Characters* rig = s.rig;
        const Vec2 rightEar = rig->part(Part::EarR)->position();
        h.down(c.finger.x, c.finger.y);
        h.move(c.finger.x, c.finger.y);
        for (Part eye : {Part::EyeballL, Part::EyeballR}) {
            const Vec2 rest = rig->restPosition(eye);
            // Friend 1's right eye rests at (626, 492). With the finger at (900, 100) the way
            // there is (274, -392), and 0.015 of it moves the eye to (630.11, 486.12).
            expectAt(rig->part(eye), rest + (c.finger - rest) * c.eyeFactor);
        }
        for (Part away : {Part::Face, Part::BackHair, Part::EarL}) {
            const Vec2 rest = rig->restPosition(away);
            // These parts go the other way, which gives the head its turn. For the same finger the
            // face at (576, 478) moves by (-1.62, 1.89) to (574.38, 479.89).
            expectAt(rig->part(away), rest - (c.finger - rest) * 0.005f);
        }
        // The features layer leans toward the finger from its rest at the window's bottom centre.
        expectAt(rig->featuresLayer(), rig->layerRest(rig->featuresLayer()) + c.finger * 0.005f);
        // Unlike the left ear, the right one takes no part in the lean, so it must match its
        // earlier position exactly.
        EXPECT_EQ(rig->part(Part::EarR)->position(), rightEar);

        // Lifting the finger brings everything home: the eyes in 0.2 s, the head in 1.0 s.
        h.up(c.finger.x, c.finger.y);
        // A quarter of a second lies between the two return times, so the eyes are home while the
        // face is still on its way.
        h.step(0.25f);
        expectAt(rig->part(Part::EyeballL), rig->restPosition(Part::EyeballL));
        EXPECT_NE(rig->part(Part::Face)->position(), rig->restPosition(Part::Face));
        // Now 1.05 s after the lift, past the head's return but before breathing restarts at 3 s,
        // so the features layer can be compared with its plain rest position.
        h.step(0.8f);
        expectAt(rig->part(Part::Face), rig->restPosition(Part::Face));
        expectAt(rig->part(Part::EarL), rig->restPosition(Part::EarL));
        expectAt(rig->featuresLayer(), rig->layerRest(rig->featuresLayer()));
    }
}

TEST(Rig, AHeldFingerStopsBreathingAndExpressions) {
    GameHarness h;
    FollowScreen s(h, 1);
    Characters* rig = s.rig;
    rig->scheduleRandomExpression(6.0f);
    h.step(1.0f);
    // Proves that breathing was under way; without this the zero counts further down would say
    // nothing.
    EXPECT_GT(rig->bodyLayer()->numberOfRunningActions(), 0);
    h.down(300, 300);
    h.move(320, 310);
    // Taken in the middle of a breath. A held finger freezes the body and head where they are and
    // does not send them back to rest, so these values must still hold at the end.
    const Vec2 body = rig->bodyLayer()->position(), head = rig->headLayer()->position();
    // More than three times the 6 s interval set above, so an expression timer that survived the
    // touch would have fired and changed the pictures.
    h.step(20.0f);
    EXPECT_FALSE(rig->isScheduled("RandomExpression"));
    EXPECT_FALSE(rig->isScheduled("Character_Breathing"));
    for (eng::Node* l : {rig->bodyLayer(), rig->headLayer(), rig->featuresLayer()})
        EXPECT_EQ(l->numberOfRunningActions(), 0);
    EXPECT_EQ(rig->bodyLayer()->position(), body);
    EXPECT_EQ(rig->headLayer()->position(), head);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_14.png");
    EXPECT_EQ(rig->part(Part::EyebrowR)->pictureName(), "char1_eyebrow_R_5.png");
}

TEST(Rig, AfterTheFingerLiftsBreathingRestartsEveryThreeSeconds) {
    GameHarness h;
    FollowScreen s(h, 2);
    Characters* rig = s.rig;
    // A draw of 2 picks the longest interval, 9 s, and the test ends 8.0 s after the lift.
    fingerLiftsWith(h, {2});   // expressions every 9 s, out of the way
    const float base = rig->layerRest(rig->bodyLayer()).y;
    EXPECT_TRUE(rig->isScheduled("Character_Breathing"));
    // Held still until the first restart, then up for 2 s and down for 1 s, again and again.
    h.step(2.9f);
    EXPECT_NEAR(rig->bodyLayer()->y(), base, 0.1f);
    h.step(2.1f);   // 5.0 s: the top of the rise
    EXPECT_NEAR(rig->bodyLayer()->y(), base + 3.0f, 0.1f);
    EXPECT_NEAR(rig->bodyLayer()->scaleX(), 1.01f, 0.001f);
    h.step(1.0f);   // 6.0 s: a third of the way down, and rising again
    EXPECT_NEAR(rig->bodyLayer()->y(), base + 2.0f, 0.1f);
    h.step(2.0f);   // 8.0 s: a full 5 s cycle would be back at rest; the restart is at the top
    // Restarting part way down does not add up: rising by 3 from base + 2 would give base + 5, yet
    // the top is base + 3 again.
    EXPECT_NEAR(rig->bodyLayer()->y(), base + 3.0f, 0.1f);
    EXPECT_NEAR(rig->headLayer()->y(), base + 3.0f, 0.1f);
    EXPECT_NEAR(rig->featuresLayer()->y(), base + 3.0f, 0.1f);
}

TEST(Rig, AfterTheFingerLiftsExpressionsComeEverySevenToNineSeconds) {
    GameHarness h;
    struct Case { uint32_t draw; float seconds; };
    // The interval is 7 s plus the draw modulo 3: 0 gives 7, 4 leaves 1 and gives 8, 5 leaves 2
    // and gives 9.
    const Case cases[] = {{0, 7}, {4, 8}, {5, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("draw " + std::to_string(c.draw));
        FollowScreen s(h, 1);
        Characters* rig = s.rig;
        // If this 2 s timer lived on beside the new one, the lips would already have changed by
        // the first check, at 6.9 s or later.
        rig->scheduleRandomExpression(2.0f);   // the screen's timer is replaced
        // The interval draw, then expression 2 (the smile) twice.
        fingerLiftsWith(h, {c.draw, 2, 7});
        // For the 7 s case the checks fall at 6.9, 7.05, 8.05 and 14.05 s. The second smile is due
        // 7 s after the first one began, not after it ended. The draw of 7 is also a smile, as 7
        // modulo the five default expressions is 2.
        h.step(c.seconds - 0.1f);
        EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_14.png");
        h.step(0.15f);
        EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_15.png");
        h.step(1.0f);
        EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_14.png");
        h.step(c.seconds - 1.0f);
        EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_15.png");
    }
}

TEST(Rig, TheSmileChangesOnlyTheLipsAndTheNeutralPoseRestoresThem) {
    GameHarness h;
    RigScreen s(h, {1});
    Characters* rig = s.rig();
    // Gives breathing time to lift the layers off their rest, so that finding them back there
    // below means something.
    h.step(0.5f);
    const std::vector<PartState> before = snapshot(rig);
    eng::random::script({2});
    rig->RandomExpression();
    h.frames(1);
    std::vector<PartState> after = snapshot(rig);
    const size_t lips = size_t(Part::Lips);
    EXPECT_EQ(after[lips].picture, "char1_lips_15.png");
    // With the one expected difference undone, the whole snapshots can be compared, and a change
    // to any other recorded value of any part fails the test.
    after[lips].picture = before[lips].picture;
    EXPECT_EQ(after, before);
    // The blink was stopped and the layers put back at rest.
    for (eng::Node* l : {rig->bodyLayer(), rig->headLayer(), rig->featuresLayer()})
        EXPECT_EQ(l->position(), rig->layerRest(l));
    // With the single frame above, about 0.92 s have passed and then 1.07 s; the neutral pose
    // comes one second after the expression starts.
    h.step(0.9f);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_15.png");
    h.step(0.15f);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_14.png");
    EXPECT_GT(rig->bodyLayer()->numberOfRunningActions(), 0);   // breathing again
    EXPECT_GT(rig->part(Part::EyelidL)->numberOfRunningActions(), 0);   // blinking again
}

TEST(Rig, GlancesMoveEyesAndBrowsExceptFriendThrees) {
    GameHarness h;
    struct Case { int n; uint32_t draw; const char* brow; Vec2 lookL; Vec2 lookR; };
    // The look vectors are added to the eyes' rest positions: for friend 1 glancing right, the
    // right eye goes from (626, 492) to (631, 495). Friend 3 keeps eyes and brows still, but the
    // lips, lids and head turn are checked for all friends alike.
    const Case cases[] = {
        {1, 1, "char1_eyebrow_L_5.png", {-5, 3}, {-5, 3}},   // left glance
        {1, 0, "char1_eyebrow_L_6.png", {5, 4}, {5, 3}},     // right glance
        {2, 0, "char2_eyebrow_L_6.png", {5, 4}, {5, 3}},
        {3, 1, "char3_eyebrow_L_5.png", {0, 0}, {0, 0}},
        {3, 0, "char3_eyebrow_L_5.png", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("friend " + std::to_string(c.n) + " draw " + std::to_string(c.draw));
        RigScreen s(h, {c.n});
        Characters* rig = s.rig();
        eng::random::script({c.draw});
        rig->RandomExpression();
        // Late enough for the eyes to have arrived, and early enough to come before the neutral
        // pose at one second.
        h.step(0.35f);
        EXPECT_EQ(rig->part(Part::EyebrowL)->pictureName(), c.brow);
        expectAt(rig->part(Part::EyeballL), rig->restPosition(Part::EyeballL) + c.lookL);
        expectAt(rig->part(Part::EyeballR), rig->restPosition(Part::EyeballR) + c.lookR);
        EXPECT_EQ(rig->part(Part::EyelidL)->pictureName(), pic("char%d_eye_ani_L_1.png", c.n));
        EXPECT_EQ(rig->lips()->pictureName(), pic("char%d_lips_15.png", c.n));
        EXPECT_NE(rig->headLayer()->rotation(), 0.0f);
        h.step(0.7f);   // the neutral pose
        EXPECT_EQ(rig->part(Part::EyebrowL)->pictureName(), pic("char%d_eyebrow_L_5.png", c.n));
        expectAt(rig->part(Part::EyeballL), rig->restPosition(Part::EyeballL));
        EXPECT_FLOAT_EQ(rig->part(Part::EyeballR)->scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(rig->headLayer()->rotation(), 0.0f);
        EXPECT_EQ(rig->lips()->pictureName(), pic("char%d_lips_14.png", c.n));
    }
}

TEST(Rig, BlinkAndSadFaces) {
    GameHarness h;
    RigScreen s(h, {2});
    Characters* rig = s.rig();
    eng::random::script({3});
    rig->RandomExpression();   // the double blink: 22 frames of 0.03 s
    // Five frames of 0.03 s in, the lids show picture 10 while the face is slightly squashed and
    // the hair sits 5 lower. The frames last 0.66 s in all, so at 0.70 s the lids are back on
    // picture 5.
    h.step(0.15f);
    EXPECT_EQ(rig->part(Part::EyelidR)->pictureName(), "char2_eye_ani_R_10.png");
    expectAt(rig->part(Part::Hair), rig->restPosition(Part::Hair) - Vec2{0, 5});
    EXPECT_NEAR(rig->face()->scaleY(), 0.99f, 1e-4f);
    h.step(0.55f);
    EXPECT_EQ(rig->part(Part::EyelidR)->pictureName(), "char2_eye_ani_R_5.png");
    // Brings the total to 1.10 s, past the neutral pose, so the sad face does not start on top of
    // the blink.
    h.step(0.4f);   // neutral

    eng::random::script({4});
    rig->RandomExpression();
    h.step(0.3f);
    EXPECT_EQ(rig->lips()->pictureName(), "char2_lips_5.png");
    EXPECT_EQ(rig->part(Part::EyelidL)->pictureName(), "char2_eye_ani_L_6.png");
    expectAt(rig->part(Part::EyeballL), rig->restPosition(Part::EyeballL) - Vec2{0, 5});
    expectAt(rig->part(Part::EarR), rig->restPosition(Part::EarR) - Vec2{0, 5});
    EXPECT_NEAR(rig->face()->scaleY(), 1.015f, 1e-4f);
    h.saveShot("rig_friend2_sad.png");
}

TEST(Rig, AScreenOwnVariantOfFriendOne) {
    GameHarness h;
    CharacterOptions o;
    o.bodyPicture = "dress_cha_01.png";
    o.dressPicture = "dress_01.png";
    o.caps = false;
    o.eyeFollowFactor = 0.02f;
    o.expressionIntervalAfterTouch = 8.0f;
    // The draw is taken modulo the length of this list, so the scripted 4 picks entry 1, the
    // custom one; among the five default expressions it would be the sad face.
    o.expressions = {Expression::RightEye, Expression::Custom, Expression::LeftEye};
    o.rightGlanceEyebrow = 5;
    int custom = 0;
    // The counter is captured by reference and has to outlive the rig, so it is declared before
    // the screen. The callback changes the lips and never puts them back; the neutral pose a
    // second later does that.
    o.customExpression = [&custom](Characters& c) { ++custom; c.lips()->setTexture("char1_lips_15.png"); };
    o.layout = rig::layoutFor(1).shifted({-367, 53});
    // Set after the shift, so this is a final position. The shift alone would take the body from
    // (580, 157) to (213, 210), while the face goes from (576, 478) to (209, 531).
    o.layout->body = {213, 223};
    FollowScreen s(h, 1, o);
    Characters* rig = s.rig;
    EXPECT_EQ(rig->body()->pictureName(), "dress_cha_01.png");
    EXPECT_EQ(rig->dress()->pictureName(), "dress_01.png");
    EXPECT_EQ(rig->tintedCap(), nullptr);
    EXPECT_EQ(rig->ribbonCap(), nullptr);
    expectAt(rig->body(), {213, 223});
    expectAt(rig->face(), {209, 531});
    expectAt(rig->lips(), {210, 472});
    expectAt(rig->dress(), {213, 218});

    // No draw for the interval: the next expression comes 8 s after the finger lifts, picked mod 3.
    fingerLiftsWith(h, {4}, {500, 500});
    h.step(7.9f);
    EXPECT_EQ(custom, 0);
    h.step(0.15f);
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_15.png");
    h.step(1.0f);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_14.png");

    // Entry 0 is the right glance, which normally shows eyebrow picture 6; the option set above
    // makes it 5.
    eng::random::script({0});
    rig->RandomExpression();
    h.step(0.1f);
    EXPECT_EQ(rig->part(Part::EyebrowR)->pictureName(), "char1_eyebrow_R_5.png");
}
