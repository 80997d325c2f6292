// The director's scene stack: run, replace (with and without a transition), push, pop and pop to
// root; what the covered and the leaving scenes still do; input during transitions; reset.
#include "core_support.h"

#include <engine/node.h>

#include "support/harness.h"

// A reset leaves nothing waiting in the release pool: the engine's private header.
#include "release_pool.h"

using namespace eng;
using namespace coretest;

namespace {

// A scene holding one screen layer that logs touches and the back key, with a per-frame counter.
struct Screen {
    // Plain pointers that hold no reference. A test that outlives the scene watches it through a
    // Weak handle and stops using these once that handle reads null.
    Scene* scene;
    LogLayer* layer;
    int* ticks;
};

// The tick is scheduled with interval 0, so it adds one in each frame that the layer runs. It
// writes through the pointer it captured, so the counter has to outlive the layer's schedule.
Screen makeScreen(std::vector<std::string>* log, const char* name, int* ticks) {
    Scene* s = Scene::create();
    LogLayer* l = LogLayer::make(log, name);
    l->setTouchEnabled(true);
    l->setBackKeyEnabled(true);
    s->addChild(l);
    l->schedule("tick", [ticks](float) { ++*ticks; }, 0);
    return {s, l, ticks};
}

}  // namespace

using SceneStack = CoreTest;

TEST_F(SceneStack, PushSuspendsTheCoveredSceneAndPopResumesIt) {
    int ticksA = 0, ticksB = 0;
    Screen a = makeScreen(&log, "a", &ticksA);
    Director::get().runScene(a.scene);
    Node* mover = Node::create();
    a.scene->addChild(mover);
    // Sixty units in one second is one unit a frame at 60 frames a second, so the x position
    // counts the frames the action has run.
    mover->runAction(act::moveBy(1, {60, 0}));
    frames(10);
    Screen b = makeScreen(&log, "b", &ticksB);
    Director::get().pushScene(b.scene);
    EXPECT_EQ(Director::get().runningScene(), b.scene);
    EXPECT_EQ(Director::get().sceneDepth(), 2u);
    EXPECT_FALSE(a.layer->isRunning());
    // Frames and input that only the pushed scene may notice: the tick count of a stays at 10 and
    // the mover stays at x = 10.
    frames(20);
    tap(5, 5);
    Director::get().backKey();
    EXPECT_EQ(ticksA, 10);
    EXPECT_EQ(ticksB, 20);
    EXPECT_NEAR(mover->x(), 10, 1e-3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:all-began", "b:all-ended", "b:back"}));

    // Taken before the pop, while the scene is alive; afterwards the plain pointer could not be
    // used to ask whether it has gone.
    Weak<Scene> wb(b.scene);
    Director::get().popScene();
    EXPECT_EQ(Director::get().runningScene(), a.scene);
    EXPECT_TRUE(a.layer->isRunning());
    // 10 frames before the push and 50 after it make 60, so the action ends at exactly 60 units.
    // It went on from where it was held, neither starting afresh nor jumping over the 20 covered
    // frames.
    frames(50);
    EXPECT_EQ(ticksA, 60);
    EXPECT_EQ(ticksB, 20);
    EXPECT_EQ(mover->x(), 60.0f);
    EXPECT_EQ(wb.get(), nullptr);
    Director::get().popScene();   // the last scene stays
    EXPECT_EQ(Director::get().runningScene(), a.scene);
}

TEST_F(SceneStack, PopToRootEndsEveryPushedScene) {
    int t0 = 0, t1 = 0, t2 = 0;
    Screen root = makeScreen(&log, "root", &t0);
    Director::get().runScene(root.scene);
    Screen s1 = makeScreen(&log, "s1", &t1);
    Director::get().pushScene(s1.scene);
    Screen s2 = makeScreen(&log, "s2", &t2);
    Director::get().pushScene(s2.scene);
    Weak<Scene> w1(s1.scene), w2(s2.scene);
    // One frame with s2 on top: it is the only tick t2 gets. s1 was covered before a frame had
    // run, so t1 stays 0.
    frames(1);
    Director::get().popToRootScene();
    EXPECT_EQ(Director::get().sceneDepth(), 1u);
    EXPECT_EQ(Director::get().runningScene(), root.scene);
    // Popping changes the stack at once, but the scenes may still have a reference waiting in the
    // release pool, which this frame drains. It also gives the root its single tick.
    frames(1);
    EXPECT_EQ(w1.get(), nullptr);
    EXPECT_EQ(w2.get(), nullptr);
    EXPECT_EQ(t0, 1);
    EXPECT_EQ(t1, 0);
    EXPECT_EQ(t2, 1);
}

TEST_F(SceneStack, ReplaceWithoutTransitionFreesTheOldSceneAtTheEndOfTheFrame) {
    int ta = 0, tb = 0;
    Screen a = makeScreen(&log, "a", &ta);
    Director::get().runScene(a.scene);
    frames(1);
    // Both the scene and its layer are watched, because the call-back below runs inside the layer
    // that it is replacing.
    Weak<Scene> wa(a.scene);
    Weak<LogLayer> wl(a.layer);
    bool layerAliveInCallBack = false;
    // The old screen replaces itself from its own call-back and then still reads its layer.
    a.layer->scheduleOnce("leave", [&](float) {
        Screen b = makeScreen(&log, "b", &tb);
        Director::get().replaceScene(b.scene);
        layerAliveInCallBack = wl.get() != nullptr && Director::get().runningScene() == b.scene;
    }, 0);
    // Runs the last tick of a and then the call-back. The new scene gets no tick in this frame: tb
    // counts just the three frames that follow.
    frames(1);
    EXPECT_TRUE(layerAliveInCallBack);
    EXPECT_EQ(wa.get(), nullptr);
    frames(3);
    EXPECT_EQ(ta, 2);   // its tick ran in both frames, before the call-back; never after
    EXPECT_EQ(tb, 3);
}

TEST_F(SceneStack, TransitionsHoldInputAndFreeTheOldSceneWhenTheyEnd) {
    // Half a second is 30 frames. The checks below stop at 10, at 29 and at 30 frames, so they
    // catch a transition that ends one frame early or late.
    for (Transition t : {Transition::fade(0.5f), Transition::progressInOut(0.5f), Transition::moveInRight(0.5f)}) {
        log.clear();
        int ta = 0, tb = 0;
        Screen a = makeScreen(&log, "a", &ta);
        // From the second turn on, the b of the turn before is still on the stack, so this
        // replaces it and the depth does not grow. It also happens before a frame runs, so the old
        // tick never writes to a counter that has gone out of scope.
        Director::get().replaceScene(a.scene);
        frames(1);
        Weak<Scene> wa(a.scene);
        Screen b = makeScreen(&log, "b", &tb);
        Director::get().replaceScene(b.scene, t);
        EXPECT_EQ(Director::get().runningScene(), b.scene);
        EXPECT_TRUE(Director::get().inTransition());
        // The old scene stops running the moment it is replaced, though it is kept and drawn until
        // the end. That is why ta is still 1 after 30 more frames.
        EXPECT_FALSE(a.layer->isRunning());
        frames(10);
        tap(5, 5);
        Director::get().backKey();
        EXPECT_TRUE(log.empty()) << "input during a transition";
        EXPECT_NE(wa.get(), nullptr) << "the old scene is still drawn";
        EXPECT_EQ(tb, 10) << "the new scene runs during the transition";
        // 10 + 19 = 29 frames, one short of the end.
        frames(19);
        EXPECT_TRUE(Director::get().inTransition());
        frames(1);
        EXPECT_FALSE(Director::get().inTransition());
        EXPECT_EQ(wa.get(), nullptr);
        EXPECT_EQ(ta, 1);
        tap(5, 5);
        EXPECT_EQ(log, (std::vector<std::string>{"b:all-began", "b:all-ended"}));
    }
}

TEST_F(SceneStack, ASceneChangeDuringATransitionEndsItFirst) {
    int t = 0;
    Screen a = makeScreen(&log, "a", &t);
    Director::get().runScene(a.scene);
    Screen b = makeScreen(&log, "b", &t);
    Weak<Scene> wa(a.scene);
    // A fade of 60 frames, interrupted after 5, so the end of the transition cannot come from time
    // running out.
    Director::get().replaceScene(b.scene, Transition::fade(1));
    frames(5);
    Screen c = makeScreen(&log, "c", &t);
    // Ending the fade lets go of a and leaves b as the scene to be covered, which gives a depth of
    // 2: b below and c on top.
    Director::get().pushScene(c.scene);
    EXPECT_FALSE(Director::get().inTransition());
    frames(1);
    EXPECT_EQ(wa.get(), nullptr);
    EXPECT_EQ(Director::get().sceneDepth(), 2u);
}

TEST_F(SceneStack, ATouchBegunOnAReplacedSceneIsNotFinishedOnTheNewOne) {
    int t = 0;
    Screen a = makeScreen(&log, "a", &t);
    Director::get().runScene(a.scene);
    down(5, 5);
    Screen b = makeScreen(&log, "b", &t);
    // The finger is still down when the scenes change. The old layer hears neither the move nor
    // the release, and the new one does not get the rest of a touch whose start it missed.
    Director::get().replaceScene(b.scene);
    move(6, 6);
    up(6, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"a:all-began"}));
}

TEST_F(SceneStack, ResetEndsEverythingSoTheEngineCanStartAgain) {
    std::vector<std::string> life;
    int t = 0;
    Screen a = makeScreen(&log, "a", &t);
    Director::get().runScene(a.scene);
    Screen b = makeScreen(&log, "b", &t);
    Director::get().pushScene(b.scene);
    Weak<Scene> wa(a.scene), wb(b.scene);
    // In no scene, and kept alive by the handle, so ending the scenes alone would not reach its
    // schedule. The handle also lets the test ask about the schedule after the reset.
    Strong<Node> outside(Node::create());
    int outsideCalls = 0;
    outside->schedule("t", [&](float) { ++outsideCalls; }, 0);
    frames(3);
    Director::get().reset();
    EXPECT_EQ(wa.get(), nullptr);
    EXPECT_EQ(wb.get(), nullptr);
    EXPECT_EQ(Director::get().runningScene(), nullptr);
    EXPECT_EQ(Director::get().sceneDepth(), 0u);
    EXPECT_EQ(Director::get().frameCount(), 0u);
    EXPECT_EQ(ReleasePool::pending(), 0u);
    EXPECT_FALSE(outside->isScheduled("t"));
    // And it runs again.
    int t2 = 0;
    Screen c = makeScreen(&log, "c", &t2);
    Director::get().runScene(c.scene);
    frames(2);
    EXPECT_EQ(t2, 2);
}

// Looks at the transitions drawn: the old scene red, the new one blue.
TEST(TransitionPictures, HalfwayThroughEachTransition) {
    mgtest::Harness h;
    // Takes a point on the 1024 by 768 canvas, with y upwards, to a pixel with rows counted from
    // the top, whatever the size of the picture. At full size y = 0 reads row 767 and y = 767
    // reads row 0.
    auto colourAt = [](const Image& img, int x, int y) { return img.pixel(x * img.width / 1024, (767 - y) * img.height / 768); };
    struct Case {
        Transition t;
        const char* shot;
        std::function<void(const Image&)> check;
    };
    // Packed with red in the top byte, then green, blue and alpha. The fade check shifts by 24 for
    // red and by 8 for blue.
    const uint32_t red = 0xff0000ff, blue = 0x0000ffff;
    // Half way, the incoming scene covers the canvas from x = 512 to the right, so 200 is still
    // red and 800 is blue. The progress picture opens from the middle, so the centre changes
    // before the corner. In the fade, full red is 255 and half of it about 128, between the two
    // limits, with no blue showing yet.
    std::vector<Case> cases = {
        {Transition::moveInRight(1), "core_move_in_right_half.png",
         [&](const Image& img) {
             EXPECT_EQ(colourAt(img, 200, 384), red);
             EXPECT_EQ(colourAt(img, 800, 384), blue);
         }},
        {Transition::progressInOut(1), "core_progress_in_out_half.png",
         [&](const Image& img) {
             EXPECT_EQ(colourAt(img, 512, 384), blue);
             EXPECT_EQ(colourAt(img, 30, 30), red);
         }},
        {Transition::fade(1), "core_fade_quarter.png",
         [&](const Image& img) {
             const uint32_t p = colourAt(img, 512, 384);
             EXPECT_GT(p >> 24, 0x40u);   // the old scene, half dark
             EXPECT_LT(p >> 24, 0xc0u);
             EXPECT_EQ((p >> 8) & 0xff, 0u);
         }},
    };
    for (auto& c : cases) {
        Scene* old = Scene::create();
        old->addChild(ColorLayer::create({255, 0, 0, 255}));
        Director::get().replaceScene(old);
        h.frames(1);
        Scene* fresh = Scene::create();
        fresh->addChild(ColorLayer::create({0, 0, 255, 255}));
        Director::get().replaceScene(fresh, c.t);
        // Each transition lasts 60 frames. The fade is caught at 15, while the old scene is still
        // partly lit; the others at 30.
        h.frames(c.t.kind == Transition::Kind::Fade ? 15 : 30);
        Image img = h.screenshot();
        ASSERT_FALSE(img.empty());
        h.saveShot(c.shot);
        c.check(img);
        h.frames(40);
    }
}
