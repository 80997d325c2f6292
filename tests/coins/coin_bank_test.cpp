// The coin bank, the live coin counter and the one-line picture and sound helpers.
#include "coins_fixture.h"

#include "frame/LabelCoins.h"
#include "popups/ZelRewards.h"
#include "frame/ZelToolkit.h"

#include <engine/audio.h>

#include <fstream>
#include <iterator>
#include <map>

using coinstest::CoinsTest;

namespace {

// What a restarted game would read: the store file as it is on disk.
int coinsOnDisk() {
    // Reads the file itself and not the live store, so a balance that was set but never flushed
    // doesn't count. Returns -1 when the bytes don't parse and 0 when the key is absent, which
    // keeps a broken file apart from an empty bank.
    std::ifstream f(eng::Store::get().path(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them C++ reads this line
    // as the declaration of a function.
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::map<std::string, eng::Store::Value> values;
    if (!eng::Store::parse(bytes, values)) return -1;
    auto it = values.find(keys::TotalCoinsInGame);
    return it == values.end() ? 0 : std::get<int>(it->second);
}

}  // namespace

TEST_F(CoinsTest, EarningShowsOnALiveCounterAtOnce) {
    // Set before the counter is created, because the counter takes its first text from the balance
    // it finds while it is built.
    store().setInt(keys::TotalCoinsInGame, 40);
    coinstest::ProbeScreen* screen = showScreen();
    LabelCoins* counter = LabelCoins::create();
    screen->addChild(counter, 1000000);
    EXPECT_EQ(counter->label()->string(), "40");   // shown from the first build, before any frame

    // 40 + 25 = 65. No frame runs between this call and the label check, so the text must change
    // inside earn and not on a later update.
    gameState().coins.earn(25);
    EXPECT_EQ(gameState().coins.balance(), 65);
    EXPECT_EQ(counter->label()->string(), "65") << "the bank tells its counters";

    // The file is written at the end of a frame, so the disk can't be checked before one has run.
    h().frames(1);
    EXPECT_EQ(coinsOnDisk(), 65) << "earning flushes: the store is written at the frame's end";
    EXPECT_EQ(counter->label()->string(), "65");
    EXPECT_TRUE(h().isOnScreen(counter->label()));
}

TEST_F(CoinsTest, CounterSitsOnItsBackgroundAtTheTopOfTheScreen) {
    coinstest::ProbeScreen* screen = showScreen();
    LabelCoins* counter = LabelCoins::create();
    screen->addChild(counter, 1000000);
    h().frames(1);
    ASSERT_NE(counter->background(), nullptr);
    EXPECT_EQ(counter->background()->pictureName(), "shop_Coin_back.png");
    EXPECT_EQ(counter->background()->position(), eng::Vec2(512, 720));
    EXPECT_EQ(counter->label()->parent(), counter->background());
    EXPECT_EQ(counter->label()->fontName(), "Arial Rounded MT Bold");
    EXPECT_EQ(counter->label()->fontSize(), 30);

    // A screen that moves the background takes the number with it.
    counter->background()->setPosition(251, 718);
    h().frames(1);
    // The height may differ by up to one background height and x just has to lie to the right of
    // 251. The check is that the number follows the background, not where exactly it sits on it.
    EXPECT_NEAR(h().worldPosition(counter->label()).y, 718, counter->background()->contentSize().height);
    EXPECT_GT(h().worldPosition(counter->label()).x, 251);
}

TEST_F(CoinsTest, DeductingSpendsExactlyThePrice) {
    struct Case { int coins, price, left; };
    // The first three rows spend the whole balance, the edge where price equals coins and 0 is
    // left. The last keeps a remainder: 230 - 100 = 130.
    const Case cases[] = {{50, 50, 0}, {100, 100, 0}, {200, 200, 0}, {230, 100, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, price " << c.price);
        store().setInt(keys::TotalCoinsInGame, c.coins);
        EXPECT_TRUE(gameState().coins.spend(c.price));
        EXPECT_EQ(gameState().coins.balance(), c.left);
        h().frames(1);   // the frame's flushes are written at its end
        EXPECT_EQ(coinsOnDisk(), c.left);
    }
}

TEST_F(CoinsTest, APriceAboveTheBalanceSpendsNothing) {
    // One coin short of the price of 50. Both refusals must leave balance and label at 49, and the
    // last spend of exactly 49 shows that a refused purchase doesn't block the next one.
    store().setInt(keys::TotalCoinsInGame, 49);
    coinstest::ProbeScreen* screen = showScreen();
    LabelCoins* counter = LabelCoins::create();
    screen->addChild(counter, 1000000);
    EXPECT_FALSE(gameState().coins.spend(50));
    EXPECT_FALSE(gameState().coins.spend(-10)) << "a negative price would be a gift";
    EXPECT_EQ(gameState().coins.balance(), 49);
    EXPECT_EQ(counter->label()->string(), "49");
    EXPECT_TRUE(gameState().coins.spend(49));
    EXPECT_EQ(counter->label()->string(), "0");
}

TEST_F(CoinsTest, ACounterThatIsGoneIsNoLongerTold) {
    coinstest::ProbeScreen* screen = showScreen();
    LabelCoins* counter = LabelCoins::create();
    screen->addChild(counter, 1000000);
    eng::Label* kept = counter->label();
    // The counter owns the label and would take it along when it is freed. This extra reference
    // keeps the label readable afterwards and is given back by the release at the end.
    kept->retain();
    screen->removeChild(counter);   // freed at the frame's end
    h().frames(1);
    gameState().coins.earn(10);   // a freed counter here would be a use after free
    // The label was built on an empty bank and shows 0. Had the bank still told the removed
    // counter, it would read 10.
    EXPECT_EQ(kept->string(), "0");
    kept->release();
}

TEST_F(CoinsTest, AbsentBankReadsZeroAndCountsUpFromIt) {
    // Makes sure the key is really absent, so the 0 below is the default and not a stored value.
    // The two earnings then add up to 10 + 150 = 160.
    EXPECT_FALSE(store().has(keys::TotalCoinsInGame));
    EXPECT_EQ(gameState().coins.balance(), 0);
    gameState().coins.earn(10);
    gameState().coins.earn(150);
    EXPECT_EQ(gameState().coins.balance(), 160);
}

TEST_F(CoinsTest, ImageAddFormsBuildOneSpriteEach) {
    eng::Node* parent = showScreen();
    // The screen may have children of its own, so the test counts from here: one more for each
    // form that takes a parent, none for the form without.
    const size_t before = parent->children().size();

    eng::Sprite* placed = ZelImage::imageAdd(parent, "shop_Coin_back.png", 100, 200);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(parent->children().size(), before + 1);
    EXPECT_EQ(placed->parent(), parent);
    EXPECT_EQ(placed->position(), eng::Vec2(100, 200));
    EXPECT_EQ(placed->pictureName(), "shop_Coin_back.png");

    eng::Sprite* origin = ZelImage::imageAdd(parent, "shop_Coin_back.png");
    EXPECT_EQ(parent->children().size(), before + 2);
    EXPECT_EQ(origin->position(), eng::Vec2(0, 0));

    eng::Sprite* loose = ZelImage::imageAdd("shop_Coin_back.png");
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(parent->children().size(), before + 2);

    ZelImage::applyScale(placed, 0.5f);
    EXPECT_EQ(placed->scaleX(), 0.5f);
    EXPECT_EQ(placed->scaleY(), 0.5f);
    // Different factors for the two axes, both unlike the 0.5 set before, show that each call
    // changes its own axis and leaves the other alone.
    ZelImage::applyScaleX(placed, 2);
    ZelImage::applyScaleY(placed, 3);
    EXPECT_EQ(placed->scaleX(), 2);
    EXPECT_EQ(placed->scaleY(), 3);
    ZelImage::applyPosition(placed, 7, 8);
    EXPECT_EQ(placed->position(), eng::Vec2(7, 8));
}

TEST_F(CoinsTest, PlayEffectLoopsOnlyWhenAsked) {
    h().clearSounds();
    // The call without a flag must behave like the one with false. Other kinds of audio event are
    // filtered out below, and the order of the calls is kept.
    ZelSound::playEffect("Other button.mp3");
    ZelSound::playEffect("Other button.mp3", false);
    ZelSound::playEffect("Other button.mp3", true);
    std::vector<bool> loops;
    for (const eng::AudioEvent& e : h().sounds())
        if (e.kind == eng::AudioEvent::Kind::PlayEffect) loops.push_back(e.loop);
    EXPECT_EQ(loops, (std::vector<bool>{false, false, true}));
}

TEST_F(CoinsTest, EarningANegativeAmountIsAProgrammersMistakeAndStops) {
    // In this style the death test starts the test program again for the dying statement instead
    // of only forking, which is the dependable way once other threads may be running. The text in
    // EXPECT_DEATH is matched against what the child writes to stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(gameState().coins.earn(-5), "the bank earns what the game pays");
}
