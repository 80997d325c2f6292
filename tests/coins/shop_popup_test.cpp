// The coin popup as an activity opens it over a locked screen.
#include "coins_fixture.h"

#include "frame/LabelCoins.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "popups/Shop_Popup.h"
#include "frame/ZelMultiLanguage.h"
#include "popups/ZelRewards.h"

#include <engine/object.h>

using coinstest::CoinsTest;
using coinstest::ProbeScreen;

namespace {

// Drives the coin popup with stepped time, taps and back-key presses, and checks what it shows and
// what lies on top of the overlay stack. The tests that tap rows or press back start from
// openOverLockedScreen, which adds the counter and the popup to a ProbeScreen, pushes the popup on
// the stack with its closing call-back and waits until the rows are full size. Opening the picker
// puts it above the popup, and closing it uncovers the popup again. Weak handles taken before a
// close tell whether a node was freed, once a frame has run.
constexpr int kLockPopupZ = 1410065408;

class ShopPopupTest : public CoinsTest {
protected:
    explicit ShopPopupTest(mgtest::BootOptions o = {}) : CoinsTest(o) {}

    // What a lock check does when the child has too few coins: counter and popup over the screen.
    Shop_Popup* openOverLockedScreen(int coins) {
        store().setInt(keys::TotalCoinsInGame, coins);
        screen = showScreen();
        screen->addChild(LabelCoins::create(), 1000000);
        Shop_Popup* p = Shop_Popup::create();
        screen->addChild(p, kLockPopupZ);
        p->setX(0);
        // The call-back holds the popup weakly, so closing an entry whose popup is already gone
        // removes nothing. It reads screen when it runs, not when it is pushed, so screen must
        // still point to the popup's parent then.
        gameState().overlays.push(p, Overlay::CoinPopup, [this, w = eng::Weak<eng::Node>(p)] {
            if (eng::Node* n = w.get()) screen->removeChild(n);
        });   // as the locked screen does
        // One second is well past the 0.6 s the second row needs; a row still at scale 0 would
        // give a tap nothing to hit.
        h().step(1.0f);   // the rows have grown in
        return p;
    }

    ProbeScreen* screen = nullptr;
};

}  // namespace

TEST_F(ShopPopupTest, RowsGrowInOneAfterTheOtherAndShowTheTotal) {
    // Built by hand here, because openOverLockedScreen steps a whole second and would skip the
    // growth.
    store().setInt(keys::TotalCoinsInGame, 30);
    screen = showScreen();
    screen->addChild(LabelCoins::create(), 1000000);
    Shop_Popup* p = Shop_Popup::create();
    screen->addChild(p, kLockPopupZ);
    EXPECT_EQ(p->rowItem(0)->scale(), 0);
    EXPECT_EQ(p->rowItem(1)->scale(), 0);

    h().step(0.55f);   // row 0 has finished, row 1 is still 0.05 s from its end
    EXPECT_FLOAT_EQ(p->rowItem(0)->scale(), 1);
    EXPECT_LT(p->rowItem(1)->scale(), 1);
    // 0.55 + 0.1 = 0.65 s, past the end of row 1 at 0.6 s, so its scale has reached 1.
    h().step(0.1f);
    EXPECT_FLOAT_EQ(p->rowItem(1)->scale(), 1);

    EXPECT_EQ(p->rowItem(0)->normalImage()->pictureName(), "Shop_Popup_Totalcoins.png");
    EXPECT_EQ(p->rowItem(1)->normalImage()->pictureName(), "Shop_Popup_Restore.png");
    EXPECT_EQ(h().findByTag(450, p), p->rowLabel(0));
    EXPECT_EQ(h().findByTag(451, p), p->rowLabel(1));
    EXPECT_EQ(p->rowLabel(0)->string(), "30");
    EXPECT_EQ(p->rowLabel(1)->string(), std::string(ZelMultiLanguageString("PlayMiniGame")));
    EXPECT_EQ(p->rowLabel(1)->fontName(), "Cars");
    EXPECT_EQ(p->rowLabel(1)->fontSize(), 40);

    // Coins earned while the popup is up show on its coins row.
    gameState().coins.earn(25);
    // The total goes from 30 to 55, and the label has to follow within two frames, without the
    // popup being opened again.
    h().frames(2);
    EXPECT_EQ(p->rowLabel(0)->string(), "55");
    EXPECT_TRUE(h().isOnScreen(p->rowLabel(0)));
}

TEST_F(ShopPopupTest, BlockerKeepsTouchesFromTheScreenBelow) {
    openOverLockedScreen(10);
    h().tap(100, 100);
    h().tap(512, 60);
    EXPECT_EQ(screen->touches, 0);
}

TEST_F(ShopPopupTest, CloseTakesItOffTheOverlayStack) {
    Shop_Popup* p = openOverLockedScreen(10);
    // p must not be used once the popup is freed, so the check after the close goes through this
    // handle.
    eng::Weak<eng::Node> popup(p);
    ASSERT_EQ(gameState().overlays.top(), p);
    h().clearSounds();
    hostRec.calls.clear();

    tapNode(p->closeItem());
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    EXPECT_TRUE(h().effectPlayed("Other button.mp3"));
    EXPECT_EQ(hostCount("hideMore"), 1);
    h().frames(1);
    EXPECT_EQ(popup.get(), nullptr) << "removed and freed";

    // The screen below takes touches again.
    h().tap(100, 100);
    // The same tap at (100, 100) counts for nothing while the popup is up, so a count here shows
    // that the blocker went with it.
    EXPECT_GT(screen->touches, 0);
}

TEST_F(ShopPopupTest, CoinsRowDoesNothing) {
    Shop_Popup* p = openOverLockedScreen(10);
    h().clearSounds();
    tapNode(p->rowItem(0));
    EXPECT_EQ(gameState().overlays.top(), p);
    EXPECT_EQ(p->openPicker(), nullptr);
    EXPECT_TRUE(h().effectsPlayed().empty());
    EXPECT_EQ(p->parent(), screen);
}

TEST_F(ShopPopupTest, MiniGamesRowOpensThePickerInsideThePopup) {
    Shop_Popup* p = openOverLockedScreen(10);
    h().clearSounds();
    tapNode(p->rowItem(1));
    EXPECT_EQ(gameState().overlays.top(), p->openPicker());
    EXPECT_TRUE(h().effectPlayed("Other button.mp3"));

    eng::Node* picker = p->openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_STREQ(picker->className(), "MiniGame_LevelScreen");
    EXPECT_EQ(picker->parent(), p);
    EXPECT_EQ(picker->zOrder(), Shop_Popup::kPickerZ);
    auto* games = dynamic_cast<MiniGame_LevelScreen*>(picker);
    ASSERT_NE(games, nullptr);
    EXPECT_EQ(games->entry(), MiniGameEntry::CoinPopup) << "its games play for the coin reward";
}

TEST_F(ShopPopupTest, BackKeyClosesThePickerAndKeepsThePopup) {
    Shop_Popup* p = openOverLockedScreen(10);
    tapNode(p->rowItem(1));
    eng::Weak<eng::Node> picker(p->openPicker());
    ASSERT_TRUE(picker);

    h().back();
    EXPECT_EQ(p->openPicker(), nullptr);
    EXPECT_EQ(gameState().overlays.top(), p);
    h().frames(1);
    EXPECT_FALSE(picker) << "the removed picker is freed";
    EXPECT_EQ(p->parent(), screen);
    EXPECT_TRUE(h().isOnScreen(p->rowItem(1)));

    // The popup can open a new picker; then one back key closes the picker, the next the popup.
    tapNode(p->rowItem(1));
    EXPECT_NE(p->openPicker(), nullptr);
    eng::Weak<eng::Node> popup(p);
    h().back();
    EXPECT_EQ(p->openPicker(), nullptr);
    EXPECT_EQ(p->parent(), screen);
    h().back();
    h().frames(1);
    EXPECT_FALSE(popup) << "the second press closed the popup";
}

TEST_F(ShopPopupTest, BackKeyAfterThePickerClosedItselfTouchesNothing) {
    Shop_Popup* p = openOverLockedScreen(10);
    tapNode(p->rowItem(1));
    eng::Node* picker = p->openPicker();
    ASSERT_NE(picker, nullptr);
    eng::Weak<eng::Node> watch(picker);
    eng::Node* closeItem = h().findByTag(57, picker);
    ASSERT_NE(closeItem, nullptr);

    tapNode(closeItem);
    h().frames(2);
    // An ASSERT, since the back key below proves nothing unless the picker is really freed by now.
    ASSERT_FALSE(watch) << "the picker has removed itself and is gone";
    EXPECT_EQ(gameState().overlays.top(), p);

    eng::Weak<eng::Node> popup(p);
    h().back();   // must not reach the freed picker: it closes the popup
    h().frames(1);
    EXPECT_FALSE(popup);
}

TEST_F(ShopPopupTest, ThePopupHearsNoBackKeyOfItsOwn) {
    // With no screen rule to close it (the stack emptied under it), the back key leaves it be.
    Shop_Popup* p = openOverLockedScreen(10);
    // Empties the stack but leaves the popup in the scene, so the back key finds no entry whose
    // call-back could remove it.
    gameState().overlays.clear();
    h().back();
    EXPECT_EQ(p->parent(), screen);
    EXPECT_TRUE(h().isOnScreen(p->rowItem(0)));
}

class ShopPopupJapaneseTest : public ShopPopupTest {
protected:
    ShopPopupJapaneseTest() : ShopPopupTest(japanese()) {}
    // Static because it is called while the base class is still being built, before this object's
    // own part exists.
    static mgtest::BootOptions japanese() {
        mgtest::BootOptions o;
        o.language = "ja";
        return o;
    }
};

TEST_F(ShopPopupJapaneseTest, MiniGamesLabelIsSmallerInJapanese) {
    Shop_Popup* p = openOverLockedScreen(10);
    EXPECT_EQ(gameState().LanguageID, 6);
    EXPECT_EQ(p->rowLabel(1)->fontSize(), 30);
    // The smaller size, 30 instead of 40, is for the mini-games label; the coins row keeps 40 in
    // Japanese too.
    EXPECT_EQ(p->rowLabel(0)->fontSize(), 40);
    EXPECT_EQ(p->rowLabel(1)->string(), std::string(ZelMultiLanguageString("PlayMiniGame")));
}

TEST_F(ShopPopupTest, Screenshot) {
    openOverLockedScreen(120);
    h().step(0.5f);
    std::string path = h().saveShot("coins_shop_popup.png");
    EXPECT_FALSE(path.empty());
}
