// Eating played as a child plays it: the table with the food out of view, the start bubble and the hand,
// the requests every 4 s with their bubbles, voices and time bar, food dragged into the asking friend's
// mouth and chewed, the wrong food and the wrong mouth, a food that has run out, a piece held when the
// request changes, the whole meal to the confetti, the lock and the way on to the photo booth.
#include "meal_fixture.h"

#include <engine/label.h>

#include <cmath>

using mgtest::MealTest;
using namespace eating;

namespace {

class EatingTest : public MealTest {
protected:
    Eating_View* open(const std::function<void()>& atLevels = {}) {
        Eating_View* e = openEating(true, atLevels);
        EXPECT_NE(e, nullptr);
        return e;
    }
    // Open, and the meal started with friend n asking for food f.
    Eating_View* openStarted(int n, Food f) {
        if (!open()) return nullptr;
        startMeal(request(n, f));
        h().clearSounds();
        return eating_;
    }
    Characters* rig(int n) const { return eating_->table().guest(n); }
    int piecesOf(Food f) const {
        int n = 0;
        for (const auto& p : eating_->pieces()) n += p.food == f;
        return n;
    }
    bool atHome(const Eating_View::Piece* p) const { return p->sprite->position() == p->home && !p->held; }
    static eng::Label* textOf(const eng::Node* bubble) {
        for (eng::Node* c : bubble->children())
            if (auto* l = dynamic_cast<eng::Label*>(c)) return l;
        return nullptr;
    }
};

}  // namespace

TEST_F(EatingTest, BeforeTheMealTheFoodWaitsOutOfViewAndTheStartBubbleOpens) {
    // Caps made for friends 1 and 3 show at the table.
    ASSERT_NE(open([] {
                  gameState().party.var_cap_color[1] = 2, gameState().party.R[1] = 84, gameState().party.G[1] = 37, gameState().party.B[1] = 156, gameState().party.var_cap_flower[1] = 3;
                  gameState().party.var_cap_color[3] = 5, gameState().party.R[3] = 47, gameState().party.G[3] = 82, gameState().party.B[3] = 29;
              }),
              nullptr);
    EXPECT_EQ(eating_->faceRig(), nullptr) << "the friends are whole rigs of their own";
    EXPECT_TRUE(rig(1)->tintedCap()->isVisible());
    EXPECT_TRUE(rig(1)->ribbon()->isVisible());
    EXPECT_FALSE(rig(2)->tintedCap()->isVisible());
    EXPECT_TRUE(rig(3)->tintedCap()->isVisible());
    EXPECT_FALSE(rig(3)->ribbon()->isVisible());
    const eng::Vec2 seats[3] = {{0, 0}, {0, -50}, {-10, 50}};
    const float turns[3] = {0, -4, 5};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(rig(n)->position(), seats[n - 1]);
        EXPECT_FLOAT_EQ(rig(n)->rotation(), turns[n - 1]);
    }
    EXPECT_EQ(eating_->coins()->background()->position(), (eng::Vec2{214, 718}));

    // 3 burgers, 3 cakes, 3 portions of chips and 10 cookies, out of view, between dishes and spoons.
    EXPECT_EQ(piecesOf(Burger), 3);
    EXPECT_EQ(piecesOf(Cake), 3);
    EXPECT_EQ(piecesOf(Chips), 3);
    EXPECT_EQ(piecesOf(Cookie), 10);
    const auto& kids = eating_->children();
    auto index = [&](const eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    for (const auto& p : eating_->pieces()) {
        EXPECT_EQ(p.sprite->position(), (eng::Vec2{52296, 342}));
        EXPECT_GT(index(p.sprite), index(eating_->table().dishes()[2]));
        EXPECT_LT(index(p.sprite), index(eating_->table().spoons()[0]));
    }
    EXPECT_EQ(eating_->pieces().front().sprite->pictureName(), "chips.png") << "chips are laid first";
    EXPECT_EQ(eating_->pieces().back().sprite->pictureName(), "cookie.png") << "cookies last";
    EXPECT_EQ(eating_->left(Cookie), 10);

    // The request bubble waits shut; the time bar is empty.
    EXPECT_EQ(eating_->requestBubble()->position(), (eng::Vec2{723, 693}));
    EXPECT_EQ(eating_->requestBubble()->scaleX(), 0);
    EXPECT_EQ(eating_->requestBubble()->pictureName(), "burger_popup.png");
    EXPECT_EQ(eating_->timeBar()->position(), (eng::Vec2{488, 732}));
    EXPECT_FLOAT_EQ(eating_->timeBar()->percentage(), 0);
    ASSERT_NE(h().firstByPicture("progressBar_01.png", eating_), nullptr);
    EXPECT_EQ(h().firstByPicture("progressBar_03.png", eating_)->position(), (eng::Vec2{488, 732}));

    // The start bubble opens after 1.8 s, the hand grows at 2.0 s; a touch before does nothing.
    eng::Sprite* bubble = eating_->startBubble();
    EXPECT_EQ(bubble->position(), (eng::Vec2{630, 559}));
    EXPECT_EQ(bubble->scaleX(), 0);
    eng::Label* text = textOf(bubble);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "lets eat some cookies!!");
    EXPECT_LE(text->fontSize(), 20) << "fitted into the bubble";
    EXPECT_EQ(text->color(), (eng::Color3{255, 0, 0}));
    h().tap(700, 600);
    EXPECT_FALSE(eating_->started());
    h().step(1.8f);
    EXPECT_NE(bubble->scaleX(), 0) << "opening";
    EXPECT_EQ(eating_->hintHand()->scaleX(), 0);
    h().step(0.5f);
    EXPECT_NEAR(bubble->scaleX(), 1, 0.01f);
    EXPECT_NEAR(eating_->hintHand()->scaleX(), 1, 0.01f);
    EXPECT_EQ(eating_->hintHand()->x(), 780) << "below the bubble, clear of its words";
    EXPECT_FALSE(eating_->started());
    EXPECT_EQ(eating_->requestedFood(), 0);
}

// Smaller outside English, as fitting allows; Japanese no longer shrinks below what a child reads.
TEST_F(EatingTest, TheStartBubblesTextIsSmallerInOtherLanguagesAndJapaneseStaysReadable) {
    struct Case {
        const char* lang;
        float most, least;
    };
    for (const Case& c : {Case{"fr", 15, 13}, Case{"ja", 16, 16}, Case{"de", 15, 13}}) {
        SCOPED_TRACE(c.lang);
        mgtest::BootOptions o;
        o.language = c.lang;
        harness.reset();
        boot(o);
        ASSERT_NE(open(), nullptr);
        eng::Label* text = textOf(eating_->startBubble());
        ASSERT_NE(text, nullptr);
        EXPECT_LE(text->fontSize(), c.most);
        EXPECT_GE(text->fontSize(), c.least);
        EXPECT_NE(text->string(), "lets eat some cookies!!") << "translated";
    }
}

TEST_F(EatingTest, TheStartBubbleLaysTheTableAndTheFirstRequestComesAtOnce) {
    ASSERT_NE(open(), nullptr);
    // Friend 2 asks for cake, and says so.
    startMeal(request(2, Cake, true));
    EXPECT_TRUE(eating_->started());
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Lets enjoy our tea party.mp3", "HAve some cake.mp3"}));
    for (const auto& p : eating_->pieces()) EXPECT_TRUE(atHome(&p));
    EXPECT_FALSE(h().isOnScreen(eating_->startBubble()));
    EXPECT_FALSE(h().isOnScreen(eating_->hintHand()));
    EXPECT_EQ(eating_->requestedFood(), Cake);
    EXPECT_EQ(eating_->askingFriend(), 2);
    EXPECT_EQ(eating_->requestBubble()->position(), (eng::Vec2{404, 592}));
    EXPECT_EQ(eating_->requestBubble()->pictureName(), "cake_popup.png");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(rig(n)->lips()->pictureName(), rig(n)->framePicture("lips_%d.png", 14));

    // The bubble opens in 0.2 s, stays 2 s and shuts in 0.2 s; the bar is full after 2 s and stays so.
    playFor(0.25f - 2.0f / 60);
    EXPECT_NEAR(eating_->requestBubble()->scaleX(), 1, 0.01f);
    EXPECT_NEAR(eating_->timeBar()->percentage(), 12.5f, 0.5f);
    playFor(0.75f);
    EXPECT_NEAR(eating_->timeBar()->percentage(), 50, 0.5f);
    playFor(1.2f);
    EXPECT_NEAR(eating_->requestBubble()->scaleX(), 1, 0.01f);
    EXPECT_FLOAT_EQ(eating_->timeBar()->percentage(), 100);
    playFor(0.25f);
    EXPECT_FLOAT_EQ(eating_->requestBubble()->scaleX(), 0);
    playFor(1.0f);
    EXPECT_FLOAT_EQ(eating_->timeBar()->percentage(), 100);

    // Four seconds after the start the next request: friend 3, french fries, without a word; the bar empties.
    h().clearSounds();
    nextRequest(request(3, Chips));
    EXPECT_EQ(eating_->requestedFood(), Chips);
    EXPECT_EQ(eating_->askingFriend(), 3);
    EXPECT_EQ(eating_->requestBubble()->position(), (eng::Vec2{944, 584}));
    EXPECT_EQ(eating_->requestBubble()->pictureName(), "ff_popup.png");
    EXPECT_LT(eating_->timeBar()->percentage(), 1);
    EXPECT_TRUE(h().effectsPlayed().empty());
}

TEST_F(EatingTest, TheAskingFriendEatsTheRequestedFoodAndChews) {
    ASSERT_NE(openStarted(1, Burger), nullptr);
    const Eating_View::Piece* burger = pieceOf(Burger);
    carry(burger, (burger->home + mouth(1)) * 0.5f, false, 2);
    EXPECT_FALSE(eating_->nextButton()->isVisible()) << "the buttons hide while food is carried";
    EXPECT_FALSE(eating_->homeButton()->isVisible());
    EXPECT_FALSE(burger->eaten) << "half way";
    EXPECT_EQ(burger->sprite->zOrder(), 50);
    slide(mouth(1));
    ASSERT_TRUE(burger->eaten);

    EXPECT_EQ(eating_->left(Burger), 2);
    EXPECT_EQ(eating_->requestedFood(), kNone);
    EXPECT_EQ(eating_->askingFriend(), kNone);
    EXPECT_EQ(eating_->chewingFriend(), 1);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Eating_1.mp3"});
    ASSERT_NE(eating_->lastCrumbs(), nullptr);
    EXPECT_EQ(eating_->lastCrumbs()->file(), "eating_particale.plist");
    EXPECT_EQ(eating_->lastCrumbs()->position(), mouth(1));
    EXPECT_TRUE(rig(1)->isPaused());
    EXPECT_FALSE(rig(2)->isPaused());
    EXPECT_FALSE(rig(3)->isPaused());

    // She chews three times while the piece goes into her mouth and shrinks away in 1 s.
    std::vector<std::string> chews{rig(1)->lips()->pictureName()};
    for (int f = 0; f < 80; ++f) {
        play(1);
        if (rig(1)->lips()->pictureName() != chews.back()) chews.push_back(rig(1)->lips()->pictureName());
        if (f == 29) {
            EXPECT_GT(burger->sprite->scaleX(), 0.3f);
            EXPECT_LT(burger->sprite->scaleX(), 0.7f);
        }
    }
    std::vector<std::string> want{"char1_lips_14.png"};
    for (int round = 0; round < 3; ++round)
        for (int f : {15, 16, 17, 16, 15, 14}) want.push_back("char1_lips_" + std::to_string(f) + ".png");
    EXPECT_EQ(chews, want);
    EXPECT_EQ(burger->sprite->position(), mouth(1));
    EXPECT_EQ(burger->sprite->scaleX(), 0);

    // Moving on finds no request to answer; the lifted finger brings the buttons back.
    slide({500, 500});
    EXPECT_EQ(eating_->left(Burger), 2);
    release({500, 500});
    EXPECT_TRUE(eating_->nextButton()->isVisible());
    EXPECT_TRUE(eating_->homeButton()->isVisible());
    EXPECT_EQ(effectCount("Eating_1.mp3"), 1);
}

TEST_F(EatingTest, OtherFoodCannotBeGrabbed) {
    ASSERT_NE(openStarted(1, Burger), nullptr);
    // A cookie and a cake taken towards friend 1's mouth stay where they lie.
    for (Food other : {Cookie, Cake, Chips}) {
        SCOPED_TRACE(other);
        const Eating_View::Piece* p = pieceOf(other);
        carry(p, mouth(1), false);
        EXPECT_TRUE(atHome(p));
        EXPECT_FALSE(p->eaten);
        release(mouth(1));
    }
    EXPECT_EQ(eating_->left(Cookie), 10);
    EXPECT_TRUE(h().effectsPlayed().empty());
    EXPECT_EQ(eating_->requestedFood(), Burger);
    carry(pieceOf(Burger), mouth(1));
    EXPECT_EQ(eating_->left(Burger), 2);
}

TEST_F(EatingTest, FoodBroughtToAnotherFriendsMouthIsNotEatenAndGoesHomeWhenDropped) {
    ASSERT_NE(openStarted(2, Cake), nullptr);
    const Eating_View::Piece* cake = pieceOf(Cake);
    for (int n : {1, 3}) {
        SCOPED_TRACE(n);
        carry(cake, mouth(n), false);
        EXPECT_FALSE(cake->eaten);
        EXPECT_EQ(cake->sprite->position(), mouth(n)) << "the piece follows the finger";
        release(mouth(n));
        EXPECT_TRUE(atHome(cake)) << "dropped, it goes back home";
        EXPECT_EQ(cake->sprite->zOrder(), 0);
    }
    EXPECT_EQ(eating_->left(Cake), 3);
    EXPECT_FALSE(rig(1)->isPaused());
    EXPECT_FALSE(rig(3)->isPaused());
    // Friend 2 sits turned and lower: her mouth takes it.
    carry(cake, mouth(2));
    EXPECT_TRUE(cake->eaten);
    EXPECT_EQ(eating_->left(Cake), 2);
    EXPECT_EQ(eating_->chewingFriend(), 2);
}

TEST_F(EatingTest, EveryFriendEatsFromHerOwnMouth) {
    ASSERT_NE(openStarted(3, Cookie), nullptr);
    carry(pieceOf(Cookie), mouth(3));
    EXPECT_EQ(eating_->left(Cookie), 9);
    nextRequest(request(2, Chips));
    carry(pieceOf(Chips), mouth(2));
    EXPECT_EQ(eating_->left(Chips), 2);
    nextRequest(request(1, Cookie));
    carry(pieceOf(Cookie), mouth(1));
    EXPECT_EQ(eating_->left(Cookie), 8);
    EXPECT_EQ(effectCount("Eating_1.mp3"), 3);
}

TEST_F(EatingTest, AFoodThatHasRunOutMakesAnImmediateNewDraw) {
    ASSERT_NE(openStarted(1, Burger), nullptr);
    carry(pieceOf(Burger), mouth(1));
    for (int n : {2, 3}) {
        nextRequest(request(n, Burger));
        carry(pieceOf(Burger), mouth(n));
    }
    ASSERT_EQ(eating_->left(Burger), 0);

    // Friend 2 would ask for a burger: none is left, so friend 3 is drawn asking for cake, with her voice.
    h().clearSounds();
    std::vector<uint32_t> draws = request(2, Burger);
    draws.pop_back();   // no voice draw for a food that is gone
    for (uint32_t d : request(3, Cake, true)) draws.push_back(d);
    nextRequest(draws);
    EXPECT_EQ(eating_->requestedFood(), Cake);
    EXPECT_EQ(eating_->askingFriend(), 3);
    EXPECT_EQ(eating_->requestBubble()->position(), (eng::Vec2{944, 584}));
    EXPECT_EQ(eating_->requestBubble()->pictureName(), "cake_popup.png");
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"HAve some cake.mp3"});
}

TEST_F(EatingTest, APieceHeldWhenTheRequestChangesGoesHome) {
    ASSERT_NE(openStarted(3, Cookie), nullptr);
    const Eating_View::Piece* cookie = pieceOf(Cookie);
    carry(cookie, {512, 600}, false);
    ASSERT_TRUE(cookie->held);
    // The finger stays down while friend 1 asks for a burger.
    nextRequest(request(1, Burger));
    EXPECT_TRUE(atHome(cookie));
    EXPECT_EQ(cookie->sprite->zOrder(), 0);
    slide(mouth(3));
    EXPECT_TRUE(atHome(cookie)) << "released: the finger no longer carries it";
    release(mouth(3));
    EXPECT_EQ(eating_->left(Cookie), 10);
}

TEST_F(EatingTest, AFriendWhoHasEatenMakesNoFacesUntilTheNextRequest) {
    ASSERT_NE(openStarted(1, Burger), nullptr);
    carry(pieceOf(Burger), mouth(1));
    ASSERT_TRUE(rig(1)->isPaused());
    play(20);   // the crumbs have drawn their randomness
    // Friends 1 and 2 are due a face in half a second: friend 2 glances right (her face grows to 1.05
    // high), friend 1, who has just eaten, keeps still.
    for (int n : {1, 2}) {
        rig(n)->unschedule("RandomExpression");
        rig(n)->scheduleRandomExpression(0.5f);
    }
    eng::random::script({0});
    play(45);
    EXPECT_NEAR(rig(2)->face()->scaleY(), 1.05f, 0.005f);
    EXPECT_FLOAT_EQ(rig(1)->face()->scaleY(), 1.0f);
    EXPECT_TRUE(rig(1)->isPaused());
    rig(2)->unschedule("RandomExpression");
    // The next request lets her face come again, half a second of her own time later.
    nextRequest(request(2, Cake));
    EXPECT_FALSE(rig(1)->isPaused());
    eng::random::script({0});
    play(45);
    EXPECT_NEAR(rig(1)->face()->scaleY(), 1.05f, 0.005f);
}

// A piece still shrinking in a mouth when the same friend asks for the same food again is not eaten
// twice (the counters would pass 0 and the meal would never end), and cannot be taken out of the mouth.
TEST_F(EatingTest, AnEatenPieceCanNeverBeGrabbedOrEatenAgain) {
    ASSERT_NE(openStarted(1, Burger), nullptr);
    play(kRequestFrames - 30);   // half a second before the next request
    const Eating_View::Piece* burger = pieceOf(Burger);
    carry(burger, mouth(1));
    ASSERT_TRUE(burger->eaten);
    nextRequest(request(1, Burger));
    ASSERT_GT(burger->sprite->scaleX(), 0.3f) << "still shrinking in her mouth";
    const eng::Vec2 inMouth = burger->sprite->position();
    EXPECT_NE(inMouth, burger->home) << "an eaten piece is not laid back";
    press(inMouth);
    slide(inMouth + eng::Vec2{2, 2});
    EXPECT_FALSE(burger->held);
    EXPECT_EQ(eating_->left(Burger), 2);
    EXPECT_EQ(eating_->requestedFood(), Burger) << "the request is still open";
    release(inMouth);
    EXPECT_EQ(effectCount("Eating_1.mp3"), 1);
}

TEST_F(EatingTest, AScriptedChildFeedsAllNineteenPiecesAndTheConfettiFallsAtTheNextTickPlusASecond) {
    ASSERT_NE(open(), nullptr);
    struct Ask {
        int n;
        Food f;
        bool voice;
    };
    const Ask meal[19] = {
        {1, Burger, true}, {2, Cake, false},   {3, Cookie, true},  {1, Chips, false}, {2, Cookie, false},
        {3, Burger, false}, {1, Cake, true},   {2, Chips, false},  {3, Cookie, false}, {1, Cookie, false},
        {2, Burger, false}, {3, Cake, false},  {1, Chips, true},   {2, Cookie, false}, {3, Cookie, false},
        {1, Cookie, false}, {2, Cookie, false}, {3, Cookie, false}, {1, Cookie, false},
    };
    startMeal(request(meal[0].n, meal[0].f, meal[0].voice));
    for (int i = 0; i < 19; ++i) {
        SCOPED_TRACE(i);
        if (i > 0) nextRequest(request(meal[i].n, meal[i].f, meal[i].voice));
        ASSERT_EQ(eating_->requestedFood(), meal[i].f);
        ASSERT_EQ(eating_->askingFriend(), meal[i].n);
        const int before = eating_->left(meal[i].f);
        carry(pieceOf(meal[i].f), mouth(meal[i].n));
        EXPECT_EQ(eating_->left(meal[i].f), before - 1);
    }
    for (Food f : {Burger, Cake, Cookie, Chips}) EXPECT_EQ(eating_->left(f), 0);
    EXPECT_EQ(effectCount("Eating_1.mp3"), 19);
    EXPECT_EQ(effectCount("there is burger also.mp3"), 1);
    EXPECT_EQ(effectCount("Lets have some cookies.mp3"), 1);
    EXPECT_EQ(effectCount("HAve some cake.mp3"), 1);
    EXPECT_EQ(effectCount("HAve some french fries.mp3"), 1);

    // Nothing happens until the next tick; the confetti falls one second after it, and no request comes.
    h().clearSounds();
    nextRequest({});
    EXPECT_FALSE(eating_->isScheduled("openHint"));
    play(59);
    EXPECT_TRUE(particlesOf(eating_, "fallingConfeti.plist").empty());
    play(1);
    const auto confetti = particlesOf(eating_, "fallingConfeti.plist");
    ASSERT_EQ(confetti.size(), 1u);
    EXPECT_EQ(confetti[0]->position(), (eng::Vec2{512, 768}));
    EXPECT_EQ(confetti[0]->zOrder(), 200);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Ribbon taking.mp3", "wow.mp3"}));
    const Range pulse = over(30, [&] { return eating_->nextButton()->scaleX(); });
    EXPECT_LT(pulse.low, 0.92f);
    EXPECT_GT(pulse.high, 0.98f);
    h().step(5.0f);
    EXPECT_EQ(eating_->requestedFood(), kNone);
    EXPECT_EQ(effectCount("wow.mp3"), 1);
}

TEST_F(EatingTest, BehindItsHundredCoinLockTheHandWaits) {
    h().store().setInt(keys::TotalCoinsInGame, 99);
    Eating_View* e = openEating(false);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->lockItem(), nullptr);
    EXPECT_EQ(e->badge()->pictureName(), "coin_100.png");
    EXPECT_FALSE(e->hintHand()->isVisible());
    h().step(2.5f);
    tapNode(e->startBubble());
    EXPECT_FALSE(e->started()) << "the lock takes every touch";
    EXPECT_NE(e->coinPopup(), nullptr);
    h().back();
    h().store().setInt(keys::TotalCoinsInGame, 100);
    h().frames(1);
    tapNode(e->lockItem());
    EXPECT_TRUE(h().store().getBool("isPurchase6"));
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
    EXPECT_TRUE(e->hintHand()->isVisible());
    tapNode(e->startBubble());
    EXPECT_TRUE(e->started());
}

TEST_F(EatingTest, TheNextButtonMovesThePhotoBoothInOverSevenTenthsOfASecond) {
    ASSERT_NE(open(), nullptr);
    tapNode(eating_->nextButton());
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "Lets take some pictures.mp3"}));
    h().step(0.65f);
    EXPECT_TRUE(eng::Director::get().inTransition());
    h().step(0.1f);
    EXPECT_FALSE(eng::Director::get().inTransition());
    EXPECT_EQ(h().screenName(), "Camera_View");
}
