// Touch and back-key delivery: priorities, claims and swallowing, a full-screen blocker over a
// screen, menu selection and activation, and layers that change while a touch is delivered.
#include "core_support.h"

#include <engine/node.h>
#include <engine/sprite.h>
#include <engine/texture.h>

#include "support/harness.h"

using namespace eng;
using namespace coretest;

namespace {

// Lower priority numbers are asked first. Swallowing matters only together with a claim: a layer
// that asks for swallowing but turns the touch down lets it go on.
LogLayer* single(std::vector<std::string>* log, const char* name, int priority, bool swallow) {
    LogLayer* l = LogLayer::make(log, name);
    l->setTouchMode(TouchMode::OneByOne);
    l->setTouchPriority(priority);
    l->setSwallowTouches(swallow);
    l->setTouchEnabled(true);
    return l;
}

// Leaves the touch mode at its default, which hands touches over as a list and logs them with the
// "all-" names. Such layers hear a touch after the one-by-one layers have been asked.
LogLayer* allAtOnce(std::vector<std::string>* log, const char* name) {
    LogLayer* l = LogLayer::make(log, name);
    l->setTouchEnabled(true);
    return l;
}

}  // namespace

using TouchDispatch = CoreTest;

// The two layers of priority 0 come before the one of 5, and between those two the one with the
// higher z is asked first. The all-at-once layer comes last although it was added first.
TEST_F(TouchDispatch, PriorityThenTopmostAsksFirstAndASwallowingClaimEndsTheRound) {
    Scene* s = runNewScene();
    LogLayer* low = single(&log, "low", 5, false);
    LogLayer* bottom = single(&log, "bottom", 0, false);
    LogLayer* top = single(&log, "top", 0, true);
    LogLayer* screen = allAtOnce(&log, "screen");
    s->addChild(screen);
    s->addChild(low);
    s->addChild(bottom);
    s->addChild(top, 1);
    top->claims = false;   // asks, does not claim
    bottom->claims = true; // claims without swallowing: others still hear of it
    // A press and release with no move. Turning down the press costs top its release, so no
    // "top:ended" appears; low keeps its default answer and does claim.
    tap(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "bottom:began", "low:began", "screen:all-began",
                                             "bottom:ended", "low:ended", "screen:all-ended"}));
    log.clear();
    top->claims = true;    // now it claims and swallows: nobody below sees the touch
    down(10, 10);
    move(20, 20);
    up(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

TEST_F(TouchDispatch, AllAtOnceLayersTopmostFirstAndTouchesCarryTheirHistory) {
    Scene* s = runNewScene();
    struct Recorder : Layer {
        std::vector<Touch> got;
        void onTouchesMoved(const std::vector<Touch>& t) override { got.insert(got.end(), t.begin(), t.end()); }
    };
    auto* r = new Recorder();
    // Made with new, so it has to be initialised and handed to the release pool by hand. The
    // scene's own reference then keeps it after the pool is drained.
    r->init();
    r->autorelease();
    r->setTouchEnabled(true);
    s->addChild(r);
    LogLayer* under = allAtOnce(&log, "under");
    LogLayer* over = allAtOnce(&log, "over");
    // The layer called over has z 0 itself and gets its height from its parent's 2. Topmost
    // therefore means last in the drawing order of the whole tree, not the highest z of its own.
    Node* holder = Node::create();
    holder->addChild(over);
    s->addChild(under, -3);
    s->addChild(holder, 2);
    // The last argument is the finger's id, which has to come back in each touch. The recorder
    // sits between the other two layers but writes nothing to the log, so the log's first two
    // entries are theirs.
    down(100, 200, 3);
    move(110, 190, 3);
    move(130, 170, 3);
    up(130, 170, 3);
    EXPECT_EQ(log[0], "over:all-began");
    EXPECT_EQ(log[1], "under:all-began");
    // Two moves give two records. The second holds (130, 170) as its location, (110, 190) as the
    // place before it and (100, 200) as the start; the start stays that of the press, not of the
    // first move.
    ASSERT_EQ(r->got.size(), 2u);
    EXPECT_EQ(r->got[1].id, 3);
    EXPECT_NEAR(r->got[1].location.x, 130, 1e-3);
    EXPECT_NEAR(r->got[1].location.y, 170, 1e-3);
    EXPECT_NEAR(r->got[1].previous.x, 110, 1e-3);
    EXPECT_NEAR(r->got[1].start.y, 200, 1e-3);
}

TEST_F(TouchDispatch, WindowPixelsBecomeDesignUnitsUnderAnyWindowSize) {
    Scene* s = runNewScene();
    struct Recorder : Layer {
        std::vector<Vec2> got;
        void onTouchesBegan(const std::vector<Touch>& t) override { got.push_back(t[0].location); }
    };
    auto* r = new Recorder();
    r->init();
    r->autorelease();
    r->setTouchEnabled(true);
    s->addChild(r);
    Director::get().setFrameSize(512, 1536);
    // Passed to the director in window pixels. Across, 256 of 512 is half of 1024, giving 512. Up,
    // 384 from the top leaves 1152 of 1536 below, and 1152 * 768 / 1536 = 576. Each axis has its
    // own scale, and y turns over.
    Director::get().touchesBegan({{0, Vec2{256, 384}}});
    ASSERT_EQ(r->got.size(), 1u);
    EXPECT_FLOAT_EQ(r->got[0].x, 512);
    EXPECT_FLOAT_EQ(r->got[0].y, 576);
}

TEST_F(TouchDispatch, LayersRemovedOrDisabledDuringDispatchGetNothingMore) {
    Scene* s = runNewScene();
    LogLayer* a = single(&log, "a", 0, false);
    LogLayer* b = single(&log, "b", 1, false);
    LogLayer* c = allAtOnce(&log, "c");
    LogLayer* d = allAtOnce(&log, "d");
    s->addChild(d);
    s->addChild(c);
    s->addChild(b);
    s->addChild(a);
    // Runs in the middle of the round, with b next in the one-by-one order and d after c among the
    // all-at-once layers. Both changes must count at once: a list of receivers taken at the start
    // has to be checked again before each delivery.
    a->onBegan = [&] {
        b->removeFromParent();
        d->setTouchEnabled(false);
    };
    tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "c:all-began", "a:ended", "c:all-ended"}));
}

TEST_F(TouchDispatch, ALayerOnlyHearsTouchesWhileInTheRunningSceneAndFollowsItsFlags) {
    Scene* s = runNewScene();
    // The handle keeps the layer alive while it has no parent, both before it is added and after
    // it is removed.
    Strong<LogLayer> l(allAtOnce(&log, "l"));
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    s->addChild(l.get());
    tap(1, 1);
    // One press and one release. The size then stays at 2 through the later taps, each of which
    // lacks one condition: first the flag, then the place in the running scene.
    EXPECT_EQ(log.size(), 2u);
    l->setTouchEnabled(false);
    tap(1, 1);
    EXPECT_EQ(log.size(), 2u);
    l->setTouchEnabled(true);
    // Without cleanup and with its touch flag still on, so leaving the scene is the one reason
    // left for its silence.
    l->removeFromParent(false);
    tap(1, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TouchDispatch, BackKeyGoesToEveryBackEnabledLayerTopmostFirst) {
    Scene* s = runNewScene();
    LogLayer* screen = LogLayer::make(&log, "screen");
    LogLayer* popup = LogLayer::make(&log, "popup");
    LogLayer* deaf = LogLayer::make(&log, "deaf");
    screen->setBackKeyEnabled(true);
    popup->setBackKeyEnabled(true);
    s->addChild(screen);
    // Above its parent, so it hears the key first; the key still goes on to the screen, as no
    // layer swallows it. The layer deaf is higher still but did not ask for the key.
    screen->addChild(popup, 1000);
    screen->addChild(deaf, 2000);
    Director::get().backKey();
    EXPECT_EQ(log, (std::vector<std::string>{"popup:back", "screen:back"}));
}

using MenuTouches = CoreTest;

namespace {
// A screen (all at once), its menu with a button, and a pop-up whose full-screen blocker item covers both.
struct ScreenWithPopup {
    // Plain pointers into the tree under the scene; they are good only as long as that scene keeps
    // the tree.
    LogLayer* screen;
    Menu* menu;
    Menu* popupMenu;
    MenuItem* blocker;
    MenuItem* close;
};

// An item's two pairs are its centre and its size, so the blocker at (512, 384) with 1024 by 768
// covers the canvas exactly. The z values put the pop-up's menu above the screen's own menu.
ScreenWithPopup buildScreenWithPopup(Scene* s, std::vector<std::string>* log) {
    ScreenWithPopup w{};
    w.screen = allAtOnce(log, "screen");
    s->addChild(w.screen);
    w.menu = Menu::create({makeItem(log, "button", {100, 100}, {80, 40})});
    w.screen->addChild(w.menu, 10);
    Layer* popup = Layer::create();
    w.blocker = makeItem(log, "blocker", {512, 384}, {1024, 768});
    w.close = makeItem(log, "close", {900, 700}, {60, 60});
    // The order counts: of two items that overlap, the later one is on top. With the blocker last,
    // the close button could not be reached.
    w.popupMenu = Menu::create({w.blocker, w.close});
    popup->addChild(w.popupMenu);
    w.screen->addChild(popup, 100000);
    return w;
}
}  // namespace

TEST_F(MenuTouches, AFullScreenBlockerKeepsTouchesFromTheScreenBelow) {
    Scene* s = runNewScene();
    ScreenWithPopup w = buildScreenWithPopup(s, &log);
    // An item logs its name when it is activated. That neither "button" nor a "screen:" line
    // appears shows that the pop-up's menu claimed the touch and swallowed it.
    tap(100, 100);   // on the screen's button, under the blocker
    tap(900, 700);   // the pop-up's close button, above the blocker
    EXPECT_EQ(log, (std::vector<std::string>{"blocker", "close"}));
    // A transparent blocker still blocks; a hidden or disabled one does not.
    log.clear();
    w.blocker->setOpacity(0);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"blocker"}));
    log.clear();
    // Hides the whole pop-up menu, so the touch falls through to the menu below. That one claims
    // it in turn, and the screen stays silent.
    w.popupMenu->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"button"}));
    log.clear();
    // Shown again, so that being disabled is the one thing that keeps this menu from claiming.
    w.popupMenu->setVisible(true);
    w.popupMenu->setEnabled(false);
    // The button covers 60 to 140 across and 80 to 120 up, so this point misses it as well.
    tap(300, 300);   // no menu claims it: the screen gets it
    EXPECT_EQ(log, (std::vector<std::string>{"screen:all-began", "screen:all-ended"}));
}

TEST_F(MenuTouches, ActivationOnlyOnReleaseInsideTheItem) {
    Scene* s = runNewScene();
    // With their centres at 100 and 300 and a width of 80, a covers 60 to 140 and b covers 260 to
    // 340. The points (500, 500) and (700, 700) used below lie on neither.
    MenuItem* a = makeItem(&log, "a", {100, 100}, {80, 40});
    MenuItem* b = makeItem(&log, "b", {300, 100}, {80, 40});
    Menu* m = Menu::create({a, b});
    s->addChild(m);

    down(100, 100);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(log.empty()) << "nothing happens on the press itself";
    // Leaving the item drops the selection, but the menu goes on following the finger, as the
    // slide from one item to the other below relies on.
    move(500, 500);
    EXPECT_FALSE(a->isSelected());
    up(500, 500);
    EXPECT_TRUE(log.empty());

    down(100, 100);
    move(300, 100);   // slides onto the other item
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    // The item under the finger at the release is activated, not the one that was pressed.
    up(300, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(b->isSelected());

    // Released outside without a move in between: still nothing.
    log.clear();
    down(100, 100);
    // The place of the release itself has to be tested. A menu that trusted the selection left by
    // the press would activate a here.
    up(700, 700);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(m->isTracking());

    // Disabled and invisible items are passed over; the topmost of two overlapping items wins.
    MenuItem* overA = makeItem(&log, "overA", {110, 100}, {80, 40});
    m->addChild(overA);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"overA"}));
    overA->setEnabled(false);
    tap(100, 100);
    // Enabled again before it is hidden, so each of the last two taps tests one condition alone.
    // The log is not cleared between them and collects all three results.
    overA->setEnabled(true);
    overA->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"overA", "a", "a"}));
}

TEST_F(MenuTouches, AnInvisibleAncestorOrAnotherFingerIsIgnored) {
    Scene* s = runNewScene();
    Node* holder = Node::create();
    s->addChild(holder);
    Menu* m = Menu::create({makeItem(&log, "a", {100, 100}, {80, 40})});
    holder->addChild(m);
    // The menu and its item still count as visible themselves; it is the parent that hides them,
    // so the check has to go up the tree.
    holder->setVisible(false);
    tap(100, 100);
    EXPECT_TRUE(log.empty());
    holder->setVisible(true);
    down(100, 100, 1);
    // The second finger presses and releases on the item without effect. Its release must not end
    // the first finger's touch, which still activates the item afterwards.
    down(100, 100, 2);   // the menu is already tracking the first finger
    up(100, 100, 2);
    EXPECT_TRUE(log.empty());
    up(100, 100, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(MenuTouches, ACallBackThatRemovesTheMenuOrReplacesTheSceneIsSafe) {
    Scene* s = runNewScene();
    Menu* m = Menu::create();
    Weak<Menu> wm(m);
    MenuItem* item = makeItem(&log, "x", {100, 100}, {80, 40});
    // The item's parent is the menu that is delivering this very touch. Removing it takes away the
    // scene's reference while the menu's own code is still running.
    item->setCallback([&](MenuItem* self) {
        self->parent()->removeFromParent();
        log.push_back("removed");
    });
    m->addChild(item);
    s->addChild(m);
    // Drains the release pool, so that the scene holds the only lasting reference. Without this
    // frame the pool would keep the menu alive and the removal would test nothing.
    frames(1);
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
    // No frame has run since the tap, so whatever kept the menu alive during the delivery has let
    // go by the time the tap returns.
    EXPECT_EQ(wm.get(), nullptr);

    Menu* m2 = Menu::create({makeItem(&log, "y", {100, 100}, {80, 40})});
    s->addChild(m2);
    Scene* next = nullptr;
    // Takes the place of the call-back that makeItem set, so "y" is not logged. It stores the new
    // scene in the outer variable for the last check.
    static_cast<MenuItem*>(m2->children()[0])->setCallback([&](MenuItem*) {
        next = Scene::create();   // built in the call-back, as the screens do
        Director::get().replaceScene(next);
        log.push_back(Director::get().runningScene() == next ? "replaced" : "not yet");
    });
    frames(1);
    tap(100, 100);
    frames(2);
    EXPECT_EQ(log.back(), "replaced");
    EXPECT_EQ(Director::get().runningScene(), next);
}

// Pop-up rows grow in from scale 0: until they have grown, no tap reaches them, neither on their
// place nor where the unscaled picture would lie in world space (the lower left of the canvas).
TEST_F(MenuTouches, AnItemShrunkToNothingIsNeverHit) {
    struct Case {
        const char* name;
        std::function<void(Node* holder, MenuItem* item)> shrink;
    };
    // A zero scale on either axis has no inverse, so a point cannot be taken back into the item's
    // own space. The hit test has to answer no there, whether the zero is the item's own or its
    // parent's.
    const Case cases[] = {
        {"item scale 0", [](Node*, MenuItem* item) { item->setScale(0); }},
        {"item width 0", [](Node*, MenuItem* item) { item->setScaleX(0); }},
        {"holder scale 0", [](Node* holder, MenuItem*) { holder->setScale(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Scene* s = runNewScene();
        Node* holder = Node::create();
        s->addChild(holder);
        MenuItem* row = makeItem(&log, "row", {500, 400}, {300, 200});
        holder->addChild(Menu::create({row}));
        c.shrink(holder, row);
        // The row's own place, a point inside a 300 by 200 picture laid at the origin, and the
        // origin itself.
        for (Vec2 p : {Vec2{500, 400}, Vec2{100, 100}, Vec2{0, 0}}) tap(p.x, p.y);
        EXPECT_TRUE(log.empty());
        // Both nodes are scaled up, so one piece of code serves the three cases; the one already
        // at 1 stays as it is. 0.2 seconds is 12 frames, which is what runs next.
        holder->runAction(act::scaleTo(0.2f, 1));
        row->runAction(act::scaleTo(0.2f, 1));
        frames(12);
        // Once grown, the row covers 350 to 650 across and 300 to 500 up. This tap still misses,
        // and only the next one activates it.
        tap(100, 100);
        tap(500, 400);
        EXPECT_EQ(log, (std::vector<std::string>{"row"}));
    }
}

// A row of thumbnails 10 apart, a column of tabs 20 apart: each item is hit where it was lined up.
TEST_F(MenuTouches, ItemsLinedUpInARowOrAColumnAroundTheMenu) {
    Scene* s = runNewScene();
    MenuItem* a = makeItem(&log, "a", {0, 0}, {100, 40});
    MenuItem* b = makeItem(&log, "b", {0, 0}, {60, 40});
    MenuItem* c = makeItem(&log, "c", {0, 0}, {100, 40});
    // Lining up has to use the scaled width: c takes 50 of the row, not 100.
    c->setScale(0.5f);
    Menu* row = Menu::create({a, b, c});
    row->setPosition(500, 300);
    s->addChild(row);
    row->alignItemsHorizontally(10);
    // 100 + 10 + 60 + 10 + 50 = 230 wide, from -115 to 115.
    EXPECT_EQ(a->position(), Vec2(-65, 0));
    // From the left edge at -115, a ends at -15, b runs from -5 to 55 and c from 65 to 115. The
    // middles of these are -65, 25 and 90.
    EXPECT_EQ(b->position(), Vec2(25, 0));
    EXPECT_EQ(c->position(), Vec2(90, 0));
    for (float x : {500 - 65, 500 + 25, 500 + 90}) tap(x, 300);
    // Ten left of the menu's origin, between the end of a at -15 and the start of b at -5.
    tap(490, 300);   // in the gap between a and b
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    log.clear();
    MenuItem* top = makeItem(&log, "top", {0, 0}, {80, 60});
    MenuItem* bottom = makeItem(&log, "bottom", {0, 0}, {80, 40});
    Menu* column = Menu::create({top, bottom});
    column->setPosition(800, 400);
    s->addChild(column);
    column->alignItemsVertically(20);
    // 60 + 20 + 40 = 120 high, from 60 down to -60.
    EXPECT_EQ(top->position(), Vec2(0, 30));
    // The first item is the upper one: it runs from 60 down to 0, and after the gap the second
    // runs from -20 to -60. Their middles are 30 and -40, which the menu at y = 400 puts at 430
    // and 360.
    EXPECT_EQ(bottom->position(), Vec2(0, -40));
    tap(800, 430);
    tap(800, 360);
    tap(800, 390);   // between them
    EXPECT_EQ(log, (std::vector<std::string>{"top", "bottom"}));

    // Lining up a menu without items has to be harmless.
    Menu* empty = Menu::create();
    empty->alignItemsHorizontally(10);
    empty->alignItemsVertically(10);
    EXPECT_TRUE(empty->children().empty());
}

TEST_F(MenuTouches, AMenuCoveredMidTouchComesBackReady) {
    Scene* s = runNewScene();
    Menu* m = Menu::create({makeItem(&log, "a", {100, 100}, {80, 40})});
    s->addChild(m);
    down(100, 100);
    // The menu leaves the running scene while it tracks a finger, so it does not hear the release.
    // It must forget the finger by itself; still tracking, it could not take a new press as it
    // should.
    Director::get().pushScene(Scene::create());
    up(100, 100);
    Director::get().popScene();
    EXPECT_FALSE(m->isTracking());
    EXPECT_TRUE(log.empty());
    tap(100, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

// Image items need pictures, so this runs on a booted engine.
TEST(MenuItemImages, SizeFromTheNormalPictureAndTheSelectedPictureWhilePressed) {
    mgtest::Harness h;
    Image img;
    img.width = 80;
    img.height = 40;
    // Four bytes a pixel. Put in the cache under the two names below, the picture is found there
    // when the item is created.
    img.rgba.assign(80 * 40 * 4, 200);
    TextureCache::get().add("core_btn.png", img);
    TextureCache::get().add("core_btn_on.png", img);
    Scene* s = Scene::create();
    Director::get().replaceScene(s);
    int presses = 0;
    MenuItemImage* item = MenuItemImage::create("core_btn.png", "core_btn_on.png", [&](MenuItem*) { ++presses; });
    item->setPosition(200, 200);
    EXPECT_EQ(item->contentSize(), Size(80, 40));
    EXPECT_EQ(item->anchor(), Vec2(0.5f, 0.5f));
    // The item is anchored at its centre but its pictures at their corner, so a picture placed at
    // (0, 0) fills the item exactly.
    EXPECT_EQ(item->normalImage()->anchor(), Vec2(0, 0));
    EXPECT_EQ(item->normalImage()->position(), Vec2(0, 0));
    s->addChild(Menu::create({item}));
    // The item covers 160 to 240 across and 180 to 220 up; this point is in its lower left part,
    // away from the centre.
    h.down(170, 190);
    h.frames(1);
    EXPECT_FALSE(item->normalImage()->isVisible());
    EXPECT_TRUE(item->selectedImage()->isVisible());
    h.up(170, 190);
    h.frames(1);
    EXPECT_TRUE(item->normalImage()->isVisible());
    EXPECT_FALSE(item->selectedImage()->isVisible());
    EXPECT_EQ(presses, 1);

    // Without pictures the item has no size, so it could not be hit until it is given one. It also
    // has no call-back, and its tap has to pass without one.
    MenuItemImage* empty = MenuItemImage::create();
    EXPECT_EQ(empty->contentSize(), Size(0, 0));
    EXPECT_EQ(empty->normalImage(), nullptr);
    empty->setContentSize({1024, 768});   // how the screens make a blocker of it
    empty->setPosition(512, 384);
    s->addChild(Menu::create({empty}), 10);
    // Lands on the first item's place, but the blocker's menu at z 10 takes it, so the count of
    // presses stays at 1.
    h.tap(200, 200);
    EXPECT_EQ(presses, 1);
}
