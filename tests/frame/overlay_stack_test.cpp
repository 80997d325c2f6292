// The overlay stack the back key pops: newest first, and never a pop-up that is gone.
#include "frame/GameState.h"
#include "support/game_harness.h"

#include <engine/layer.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using mgtest::GameHarness;

// A pop-up added to the running screen and pushed; closing it writes its name into `log`.
eng::Layer* open(GameHarness& h, Overlay kind, const char* name, std::string& log) {
    eng::Layer* l = eng::Layer::create();
    h.screen()->addChild(l);
    gameState().overlays.push(l, kind, [&log, name, l] {
        log += name;
        l->removeFromParent();
    });
    return l;
}

TEST(OverlayStack, TheBackKeyClosesTheNewestFirstThenReportsNoneOpen) {
    GameHarness h;
    OverlayStack& s = gameState().overlays;
    std::string log;
    open(h, Overlay::CoinPopup, "popup ", log);
    eng::Layer* picker = open(h, Overlay::Picker, "picker ", log);
    EXPECT_EQ(s.top(), picker);
    EXPECT_TRUE(s.isOpen(Overlay::CoinPopup));
    EXPECT_TRUE(s.closeTop());
    EXPECT_TRUE(s.closeTop());
    EXPECT_FALSE(s.closeTop());
    EXPECT_EQ(log, "picker popup ");
    EXPECT_EQ(s.top(), nullptr);
}

TEST(OverlayStack, OnesThatClosedThemselvesOrWentWithTheirParentAreSkipped) {
    GameHarness h;
    OverlayStack& s = gameState().overlays;
    std::string log;
    eng::Layer* popup = open(h, Overlay::CoinPopup, "popup ", log);
    // A picker inside the popup, and the popup taken out of the tree by its own close button.
    eng::Layer* inner = eng::Layer::create();
    popup->addChild(inner);
    s.push(inner, Overlay::Picker, [&log] { log += "inner "; });
    popup->retain();
    popup->removeFromParent();
    EXPECT_FALSE(s.isOpen(Overlay::Picker)) << "still a child of a pop-up that left the scene";
    EXPECT_FALSE(s.closeTop());
    popup->release();

    // Freed with the frame: the weak entry reads null and is dropped.
    eng::Layer* gone = open(h, Overlay::LanguagePopup, "gone ", log);
    h.screen()->removeChild(gone);
    h.frames(1);
    EXPECT_FALSE(s.isOpen(Overlay::LanguagePopup));

    // One that says it closed leaves at once, whatever is above or below it.
    eng::Layer* a = open(h, Overlay::Picker, "a ", log);
    open(h, Overlay::LanguagePopup, "b ", log);
    s.remove(a);
    EXPECT_TRUE(s.closeTop());
    EXPECT_FALSE(s.closeTop());
    EXPECT_EQ(log, "b ");
}

}  // namespace
