// Actions as the screens use them: every action lands exactly on its end value at its duration,
// the compositions add up, and stopping or freeing never lets a step run late.
#include "core_support.h"

#include <engine/node.h>
#include <engine/render_target.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include "support/harness.h"

#include <functional>

using namespace eng;
using namespace coretest;

namespace {

// Checks actions frame by frame in a running scene: where they end, on which frame, in what order
// they write, and what stopping, pausing or freeing a node does to them. Each EndCase pairs a
// factory with a check of the end state; EndValue runs it on the node from startNode, which must
// still be busy after 59 frames and done after 60. The later tests mix actions with scheduled
// calls, and rely on a frame running the scheduler first and then the actions in the order they
// were run. The picture actions boot a Harness instead of using CoreTest.
struct EndCase {
    const char* name;
    // A factory, not a ready action: the table is filled during static initialisation, before
    // SetUp has reset the director.
    std::function<TimedAction*()> make;
    std::function<void(Node*)> expectEnd;
};

// The node every case starts from.
Node* startNode(Scene* s) {
    Node* n = Node::create();
    // Values away from zero make relative and absolute actions end in different places: moveBy
    // (5.5, 7.25) lands on (15.5, 27.25), while moveTo ignores the start. The scale is left alone,
    // so scaleBy (3, 0.5) ends on just those factors.
    n->setPosition(10, 20);
    n->setRotation(30);
    n->setOpacity(200);
    s->addChild(n);
    return n;
}

// Every row has to last one second in all, since the test counts 60 frames. The expected ends
// follow from startNode: rotateBy gives 30 + 370 = 400, the four quarter turns 30 + 4 * 90 = 390,
// jumpBy (10 + 50, 20 - 5) = (60, 15). A spawn lasts as long as its longest part.
const EndCase kEndCases[] = {
    {"moveTo", [] { return act::moveTo(1, {100, -50}); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(100, -50)); }},
    {"moveBy", [] { return act::moveBy(1, {5.5f, 7.25f}); },
     [](Node* n) { EXPECT_EQ(n->position(), Vec2(15.5f, 27.25f)); }},
    {"scaleTo", [] { return act::scaleTo(1, 2.5f); },
     [](Node* n) { EXPECT_EQ(n->scaleX(), 2.5f); EXPECT_EQ(n->scaleY(), 2.5f); }},
    {"scaleTo xy", [] { return act::scaleTo(1, 0.3f, 1.7f); },
     [](Node* n) { EXPECT_EQ(n->scaleX(), 0.3f); EXPECT_EQ(n->scaleY(), 1.7f); }},
    {"scaleBy", [] { return act::scaleBy(1, 3, 0.5f); },
     [](Node* n) { EXPECT_EQ(n->scaleX(), 3.0f); EXPECT_EQ(n->scaleY(), 0.5f); }},
    // No wrapping: from 30 straight to -400.
    {"rotateTo", [] { return act::rotateTo(1, -400); }, [](Node* n) { EXPECT_EQ(n->rotation(), -400.0f); }},
    {"rotateBy", [] { return act::rotateBy(1, 370); }, [](Node* n) { EXPECT_EQ(n->rotation(), 400.0f); }},
    {"jumpTo", [] { return act::jumpTo(1, {300, 20}, 80, 3); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(300, 20)); }},
    {"jumpBy", [] { return act::jumpBy(1, {50, -5}, 40, 2); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(60, 15)); }},
    {"fadeOut", [] { return act::fadeOut(1); }, [](Node* n) { EXPECT_EQ(n->opacity(), 0); }},
    {"fadeIn", [] { return act::fadeIn(1); }, [](Node* n) { EXPECT_EQ(n->opacity(), 255); }},
    {"fadeTo", [] { return act::fadeTo(1, 77); }, [](Node* n) { EXPECT_EQ(n->opacity(), 77); }},
    {"tintTo", [] { return act::tintTo(1, {10, 20, 30}); }, [](Node* n) { EXPECT_EQ(n->color(), (Color3{10, 20, 30})); }},
    {"orbit", [] { return act::orbit(1, 1, 0, 0, 180); }, [](Node* n) { EXPECT_EQ(n->orbitAngleY(), 180.0f); }},
    {"delay", [] { return act::delay(1); }, [](Node* n) { EXPECT_EQ(n->position(), Vec2(10, 20)); }},
    {"sequence of halves", [] { return act::sequence({act::moveBy(0.5f, {1, 2}), act::moveBy(0.5f, {3, 4})}); },
     [](Node* n) { EXPECT_EQ(n->position(), Vec2(14, 26)); }},
    {"spawn", [] { return act::spawn({act::moveTo(1, {7, 8}), act::rotateTo(0.3f, 90), act::fadeTo(0.7f, 5)}); },
     [](Node* n) {
         // The turn ended at 0.3 s and the fade at 0.7 s; both values must hold until the move
         // ends the spawn at 1 s.
         EXPECT_EQ(n->position(), Vec2(7, 8));
         EXPECT_EQ(n->rotation(), 90.0f);
         EXPECT_EQ(n->opacity(), 5);
     }},
    {"repeat", [] { return act::repeat(act::rotateBy(0.25f, 90), 4); }, [](Node* n) { EXPECT_EQ(n->rotation(), 390.0f); }},
    {"sequence with a delay and an instant", [] { return act::sequence({act::delay(0.4f), act::place({1, 1}), act::moveBy(0.6f, {2, 3})}); },
     [](Node* n) { EXPECT_EQ(n->position(), Vec2(3, 4)); }},
};

class EndValue : public CoreTest, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(EndValue, LandsExactlyOnItsEndAtTheSixtiethFrame) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    TimedAction* a = GetParam().make();
    ASSERT_FLOAT_EQ(a->duration(), 1.0f);
    n->runAction(a);
    frames(59);
    EXPECT_EQ(n->numberOfRunningActions(), 1) << "finished early";
    // Sixty float steps of 1/60 s need not add up to exactly 1, yet the action has to finish on
    // this frame and leave its end value, which most rows compare without a tolerance.
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0) << "not finished after 60 frames";
    GetParam().expectEnd(n);
}

// caseName turns "scaleTo xy" into "scaleTo_xy", because GoogleTest takes just letters, digits and
// underscores here. Two rows must not end up with the same name.
INSTANTIATE_TEST_SUITE_P(Actions, EndValue, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return caseName(info.param.name); });

// Every easing curve, wrapped round a move, still ends exactly on the target.
class EasedEnd : public CoreTest, public ::testing::WithParamInterface<Ease> {};

TEST_P(EasedEnd, EasedMoveEndsOnTarget) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    n->runAction(act::ease(act::moveTo(1, {123.4f, -56.7f}), GetParam(), 0.45f));
    frames(60);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_EQ(n->position(), Vec2(123.4f, -56.7f));
    // Curves such as BackOut leave the range 0 to 1 on the way, so landing on the target depends
    // on the curve being exactly 0 at the start and 1 at the end.
    EXPECT_EQ(easeValue(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(easeValue(GetParam(), 1.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Actions, EasedEnd,
                         ::testing::Values(Ease::Linear, Ease::BackIn, Ease::BackOut, Ease::BackInOut, Ease::BounceIn,
                                           Ease::BounceOut, Ease::BounceInOut, Ease::ElasticIn, Ease::ElasticOut,
                                           Ease::ElasticInOut, Ease::SineIn, Ease::SineOut, Ease::SineInOut));

TEST(EaseCurves, ShapesInsideTheRange) {
    EXPECT_NEAR(easeValue(Ease::SineOut, 0.5f), 0.70711f, 1e-4);
    EXPECT_NEAR(easeValue(Ease::SineIn, 0.5f), 1 - 0.70711f, 1e-4);
    EXPECT_NEAR(easeValue(Ease::BounceOut, 0.5f), 0.765625f, 1e-5);
    EXPECT_NEAR(easeValue(Ease::BounceIn, 0.5f), 1 - 0.765625f, 1e-5);
    EXPECT_LT(easeValue(Ease::BackIn, 0.2f), 0.0f);          // pulls back before it goes
    EXPECT_GT(easeValue(Ease::BackOut, 0.8f), 1.0f);         // overshoots before it settles
    EXPECT_NEAR(easeValue(Ease::BackInOut, 0.5f), 0.5f, 1e-5);
    EXPECT_GT(easeValue(Ease::ElasticOut, 0.1f, 0.3f), 1.0f);
    // The period changes the wobble.
    EXPECT_NE(easeValue(Ease::ElasticOut, 0.1f, 0.3f), easeValue(Ease::ElasticOut, 0.1f, 0.6f));
}

using ActionTiming = CoreTest;

TEST_F(ActionTiming, MovesAlongTheWayAndJumpsPeakHalfwayThroughAHop) {
    Scene* s = runNewScene();
    Node* a = startNode(s);
    Node* b = startNode(s);
    a->runAction(act::moveTo(1, {110, -80}));
    b->runAction(act::jumpBy(1, {0, 0}, 40, 1));
    // Half of the second: x is 10 + 100 / 2 = 60 and y is 20 - 100 / 2 = -30, while the single hop
    // is at its top, 20 + 40 = 60.
    frames(30);
    EXPECT_NEAR(a->x(), 60, 0.01);
    EXPECT_NEAR(a->y(), -30, 0.01);
    EXPECT_NEAR(b->y(), 60, 0.01);
}

TEST_F(ActionTiming, ActionRunDuringAFrameGetsItsFirstStepInTheNextFrame) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    // The move joins the node while the scheduler runs, ahead of this frame's action step, so it
    // could be stepped at once; it has to wait for the next frame.
    n->scheduleOnce("go", [n](float) { n->runAction(act::moveBy(1, {60, 0})); }, 0);
    frames(1);   // the call-back runs here; the move must not
    EXPECT_EQ(n->x(), 10.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_NEAR(n->x(), 11, 1e-3);
    frames(58);
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    EXPECT_EQ(n->x(), 70.0f);
}

TEST_F(ActionTiming, InstantActionsCompleteOnTheirFirstStep) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    int calls = 0;
    n->runAction(act::hide());
    n->runAction(act::place({3, 4}));
    n->runAction(act::call([&] { ++calls; }));
    Node* seen = nullptr;
    n->runAction(act::callWithNode([&](Node* x) { seen = x; }));
    frames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->position(), Vec2(3, 4));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, n);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    n->runAction(act::show());
    frames(3);
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTiming, LaterActionsRunAfterEarlierOnesEachFrame) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    n->runAction(act::moveTo(1, {500, 500}));
    n->runAction(act::moveTo(1, {-5, -5}));
    // Both moves end on this frame; the second writes after the first, so its target is the one
    // that stays.
    frames(60);
    EXPECT_EQ(n->position(), Vec2(-5, -5));
}

// Actions that end, are stopped from inside another's step, or are run from one keep the order of the
// rest: the later-run move's write is the one that shows.
TEST_F(ActionTiming, RunOrderHoldsWhileActionsEndStopAndStartDuringSteps) {
    Scene* s = runNewScene();
    Node* n = startNode(s);   // at (10, 20)
    Action* a = n->runAction(act::moveTo(2, {500, 500}));
    n->runAction(act::moveTo(2, {300, 300}));   // b: after a, so b's write shows while both run
    n->runAction(act::moveTo(0.25f, {1, 1}));   // ends at frame 15
    n->runAction(act::sequence({act::delay(0.5f), act::call([n, a] {
                                    n->stopAction(a);   // a stepped earlier in this very frame
                                    n->runAction(act::moveTo(1, {-7, -7}));   // d: after b from next frame
                                })}));
    frames(30);   // b at 30/120 of its way: (82.5, 90), where d starts from
    EXPECT_NEAR(n->x(), 82.5f, 1e-3);
    EXPECT_NEAR(n->y(), 90.0f, 1e-3);
    // d takes its start when it is run in frame 30. Had it waited for its first step in frame 31,
    // b would already have moved x to about 84.9, and the halfway point would not be (82.5 - 7) /
    // 2 = 37.75.
    frames(30);   // d halfway from (82.5, 90) to (-7, -7), written after b's (155, 160)
    EXPECT_NEAR(n->x(), 37.75f, 1e-3);
    EXPECT_NEAR(n->y(), 41.5f, 1e-3);
    EXPECT_EQ(n->numberOfRunningActions(), 2);
    frames(60);   // d ended at frame 90; b alone lands on its end, a stays stopped
    EXPECT_EQ(n->position(), Vec2(300, 300));
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, SpawnPartsFinishOnTheirOwnEndAndHold) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    n->runAction(act::spawn({act::moveTo(0.5f, {40, 41}), act::delay(1)}));
    frames(30);
    EXPECT_EQ(n->position(), Vec2(40, 41));
    n->setPosition(0, 0);   // a finished part no longer touches the node
    // 59 frames in all: the delay keeps the spawn alive, but the move that ended at frame 30 must
    // not write (40, 41) again.
    frames(29);
    EXPECT_EQ(n->position(), Vec2(0, 0));
    EXPECT_EQ(n->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, SequenceStepsSeeTheExactEndOfTheStepBefore) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    std::vector<Vec2> seen;
    n->runAction(act::sequence({act::moveTo(0.5f, {33, 44}), act::call([&] { seen.push_back(n->position()); }),
                                act::ease(act::moveTo(0.5f, {0, 0}), Ease::BounceOut),
                                act::call([&] { seen.push_back(n->position()); })}));
    frames(60);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(33, 44));
    EXPECT_EQ(seen[1], Vec2(0, 0));
}

TEST_F(ActionTiming, RepeatForeverKeepsItsBeatWithoutDrift) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    std::vector<unsigned> callFrames;
    // The frame count is not yet raised while the first frame's actions run, so + 1 numbers that
    // frame 1.
    n->runAction(act::repeatForever(act::sequence(
        {act::call([&] { callFrames.push_back(Director::get().frameCount() + 1); }), act::delay(0.5f)})));
    Node* spinner = startNode(s);
    spinner->runAction(act::repeatForever(act::rotateBy(1, 360)));
    frames(600);
    ASSERT_GE(callFrames.size(), 6u);
    // A round is 30 frames, so the calls fall on frames 1, 31, 61 and so on to 571, which makes 20
    // in 600 frames. Losing a frame per round would show here as 1, 32, 63.
    for (size_t i = 0; i < callFrames.size(); ++i) EXPECT_EQ(callFrames[i], 1 + 30 * i) << "call " << i;
    EXPECT_EQ(callFrames.size(), 20u);
    EXPECT_EQ(spinner->rotation(), 30.0f + 3600.0f);   // ten whole turns, exactly
    EXPECT_EQ(n->numberOfRunningActions(), 1);
}

TEST_F(ActionTiming, RepeatRestartsRelativeActionsFromWhereTheyEnded) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    int calls = 0;
    n->runAction(act::repeat(act::sequence({act::moveBy(0.2f, {10, 0}), act::call([&] { ++calls; })}), 3));
    // 0.2 s is 12 frames: the first round moves x from 10 to 20, and each later round adds 10 to
    // where the last one ended, up to 40 after 36 frames.
    frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->x(), 20.0f);
    frames(24);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->x(), 40.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(ActionTiming, CloneIsAFreshCopy) {
    Scene* s = runNewScene();
    Node* a = startNode(s);
    Node* b = startNode(s);
    TimedAction* seq = act::sequence({act::moveBy(0.5f, {10, 0}), act::rotateTo(0.5f, 0)});
    a->runAction(seq);
    frames(30);
    // seq is half done and still run by a, so the pointer is good. The copy takes neither its
    // progress nor a's start: it runs the full second on b, from x = 10 to 20 and from 30 degrees
    // to 0.
    b->runAction(seq->clone());
    frames(60);
    EXPECT_EQ(a->position(), Vec2(20, 20));
    EXPECT_EQ(b->position(), Vec2(20, 20));
    EXPECT_EQ(b->rotation(), 0.0f);
}

using StoppingActions = CoreTest;

TEST_F(StoppingActions, StopIsImmediateEvenEarlierInTheSameFrame) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    int calls = 0;
    n->runAction(act::moveBy(1, {60, 0}));
    n->runAction(act::sequence({act::delay(0.2f), act::call([&] { ++calls; })}));
    frames(10);
    const float x = n->x();
    // The scheduler runs before the actions: a stop from a scheduled call stops this frame's step too.
    s->scheduleOnce("stop", [n](float) { n->stopAllActions(); }, 0);
    frames(1);
    EXPECT_EQ(n->x(), x);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
    // The call was due at 0.2 s, frame 12, and the stop came in frame 11, so a sequence that lived
    // on would be counted here.
    frames(30);
    EXPECT_EQ(calls, 0);
}

// Pausing a node (the mini-games' pause button) holds its move and its timer from that very moment,
// whether the pause comes from a scheduled call or from an action stepped before the node's own.
TEST_F(StoppingActions, PauseIsImmediateEvenEarlierInTheSameFrame) {
    struct Case {
        const char* name;
        std::function<void(Node* pauser, Node* n)> arm;   // pauses n in the tenth frame
        int ticksBeforePause;                             // the scheduler runs before the actions
    };
    // A scheduled pause comes before n's own tick in frame 10, leaving 9 ticks. A pause from an
    // action comes after the scheduler has finished, so the tenth tick has already happened.
    const Case cases[] = {
        {"scheduled call", [](Node* pauser, Node* n) { pauser->scheduleOnce("pause", [n](float) { n->pause(); }, 10 * kFrame); }, 9},
        {"earlier action",
         [](Node* pauser, Node* n) { pauser->runAction(act::sequence({act::delay(10 * kFrame), act::call([n] { n->pause(); })})); },
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* s = runNewScene();
        Node* pauser = startNode(s);
        Node* n = startNode(s);
        // Armed before n gets its move and timer, so that the pauser's entries are ahead of them
        // and the pause comes before n's own step.
        c.arm(pauser, n);
        int ticks = 0;
        n->runAction(act::moveBy(1, {60, 0}));
        n->schedule("tick", [&](float) { ++ticks; }, 0);
        frames(10);
        EXPECT_TRUE(n->isPaused());
        // Nine steps of 1 from x = 10; the tenth is held back in both cases. After resume, 51 more
        // steps make the full 60.
        EXPECT_NEAR(n->x(), 19, 1e-3) << "stepped in the frame it was paused";
        EXPECT_EQ(ticks, c.ticksBeforePause);
        frames(20);
        EXPECT_NEAR(n->x(), 19, 1e-3);
        EXPECT_EQ(ticks, c.ticksBeforePause);
        n->resume();
        frames(51);
        EXPECT_EQ(n->x(), 70.0f);
    }
}

TEST_F(StoppingActions, ByTagAndByPointer) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    Action* a = n->runAction(act::moveBy(1, {60, 0}));
    Action* b = act::rotateBy(1, 90);
    b->setTag(7);
    n->runAction(b);
    EXPECT_EQ(n->actionByTag(7), b);
    EXPECT_EQ(n->actionByTag(8), nullptr);
    frames(6);
    n->stopActionByTag(7);
    EXPECT_EQ(n->actionByTag(7), nullptr);
    const float r = n->rotation();
    n->stopAction(a);
    const float x = n->x();
    frames(6);
    EXPECT_EQ(n->rotation(), r);
    EXPECT_EQ(n->x(), x);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(StoppingActions, ACallBackStoppingItsOwnNodeEndsTheRepeat) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    int calls = 0;
    n->runAction(act::repeatForever(act::sequence({act::delay(0.1f), act::call([&] {
        // Stops the very action that is making this call. The repeat around it must not begin a
        // fourth round afterwards; left alone it would make about 20 calls in 120 frames.
        if (++calls == 3) n->stopAllActions();
    })})));
    frames(120);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

TEST_F(StoppingActions, RemoveSelfFreesTheNodeSafely) {
    Scene* s = runNewScene();
    Node* n = startNode(s);
    Weak<Node> w(n);
    int after = 0;
    n->runAction(act::sequence({act::delay(0.1f), act::removeSelf(), act::call([&] { ++after; })}));
    frames(6);
    EXPECT_EQ(w.get(), nullptr);
    EXPECT_TRUE(s->children().empty());
    frames(5);
    // Whether the step after removeSelf still runs is left open; it may run once at most.
    EXPECT_LE(after, 1);
}

TEST_F(StoppingActions, ANodeFreedWhileItsActionsRunDoesNotCrash) {
    Scene* s = runNewScene();
    Node* victim = startNode(s);
    Weak<Node> w(victim);
    victim->runAction(act::repeatForever(act::rotateBy(1, 360)));
    victim->runAction(act::moveBy(2, {100, 0}));
    // Another node drops it from inside its own action, in the middle of the action step.
    Node* killer = startNode(s);
    // The scene holds the last strong reference to victim, so this removal frees it while its two
    // actions are still under way. The raw pointer is used just once, at 0.25 s, when victim is
    // still alive.
    killer->runAction(act::sequence({act::delay(0.25f), act::call([victim] { victim->removeFromParent(false); })}));
    frames(30);
    EXPECT_EQ(w.get(), nullptr);
    EXPECT_EQ(s->children().size(), 1u);
}

TEST_F(StoppingActions, ActionsWaitWhileTheNodeIsOutOfTheSceneOrPaused) {
    Scene* s = runNewScene();
    // Held strongly, because no scene owns the node at first, nor between the removal and the
    // second addChild below.
    Strong<Node> n(Node::create());
    n->runAction(act::moveBy(1, {60, 0}));
    frames(20);
    EXPECT_EQ(n->x(), 0.0f);
    s->addChild(n.get());
    frames(30);
    EXPECT_NEAR(n->x(), 30, 1e-3);
    n->pause();
    frames(30);
    EXPECT_NEAR(n->x(), 30, 1e-3);
    // Still paused after leaving and entering the scene again.
    n->removeFromParent(false);
    s->addChild(n.get());
    frames(10);
    // Leaving with false kept both the move and the pause, so the node comes back at 30 and still
    // waits.
    EXPECT_NEAR(n->x(), 30, 1e-3);
    n->resume();
    // 30 steps were made before the pause; the 20 frames outside the scene and the 40 paused ones
    // count for nothing, so these 30 finish the move.
    frames(30);
    EXPECT_EQ(n->x(), 60.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 0);
}

// Picture actions need the texture cache, so they run on a booted engine.
TEST(PictureActions, AnimateFlipAndProgressDriveTheirNodes) {
    mgtest::Harness h;
    for (const char* pic : {"core_a.png", "core_b.png", "core_c.png", "core_idle.png"}) {
        Image img;
        img.width = 4;
        img.height = 4;
        img.rgba.assign(64, 255);
        TextureCache::get().add(pic, img);
    }
    Scene* s = Scene::create();
    Director::get().replaceScene(s);
    Sprite* sp = Sprite::create("core_idle.png");
    s->addChild(sp);
    Node* plain = Node::create();
    s->addChild(plain);
    std::vector<std::string> seen;
    // The last argument puts the first picture back at the end: after three pictures of 6 frames
    // each, core_idle.png shows again.
    sp->runAction(act::animate({"core_a.png", "core_b.png", "core_c.png"}, 0.1f, true));
    sp->runAction(act::flipX(true));
    plain->runAction(act::flipX(true));   // ignored on a plain node
    plain->runAction(act::animate({"core_a.png"}, 0.1f));
    for (int i = 0; i < 18; ++i) {
        h.frames(1);
        // Records a picture when it differs from the last one, so the list gives the order of
        // changes and not one entry per frame.
        if (seen.empty() || seen.back() != sp->pictureName()) seen.push_back(sp->pictureName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"core_a.png", "core_b.png", "core_c.png", "core_idle.png"}));
    EXPECT_TRUE(sp->isFlipX());
    EXPECT_EQ(sp->numberOfRunningActions(), 0);

    ProgressBar* bar = ProgressBar::create("core_a.png");
    s->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(act::progressTo(1, 100));
    // Half of the way from 20 to 100 is 60; the full second then has to give exactly 100.
    h.frames(30);
    EXPECT_NEAR(bar->percentage(), 60, 0.1);
    h.frames(30);
    EXPECT_EQ(bar->percentage(), 100.0f);
}

TEST(ActionHelpers, FramesFromPattern) {
    // The numbers are used in the order given and without padding, so 10 comes out as eye_10.png.
    EXPECT_EQ(act::framesFromPattern("eye_%d.png", {1, 2, 10}),
              (std::vector<std::string>{"eye_1.png", "eye_2.png", "eye_10.png"}));
}
