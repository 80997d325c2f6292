// Card making as a child plays it: the item panel and its categories, the card, the drags, the gift
// message, the chocolates and the closed bag, and the closing celebration.
#include "activities_fixture.h"

#include <engine/particles.h>

using mgtest::ActivitiesTest;

namespace {

// Starts each test on a settled card-making screen with an empty sound list, so the sounds a test
// reads are those of its own touches. Times are counted from that point, and the helpers work on
// the one screen held in `card`.
class CardTest : public ActivitiesTest {
protected:
    void SetUp() override {
        ActivitiesTest::SetUp();
        card = openCard();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `card`
        // without checking it again.
        ASSERT_NE(card, nullptr);
        h().step(2.2f);   // the panel is in and its buttons have wiggled
        h().clearSounds();
    }

    void tapCategory(int c) { tapNode(card->categoryButton(c)); }
    void tapItem(int k) { tapNode(card->itemButton(k)); }
    // Looks only at the screen's direct children and compares the position exactly, so an effect
    // placed even slightly elsewhere gives null.
    eng::ParticleSystem* particleAt(const std::string& file, eng::Vec2 at) const {
        for (eng::Node* n : card->children())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(n); p && p->file() == file && p->position() == at) return p;
        return nullptr;
    }
    // Counts the systems still attached. Finished ones remove themselves, so the number can fall
    // as time passes, and tests compare counts taken close together.
    int particles(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : card->children())
            if (auto* p = dynamic_cast<eng::ParticleSystem*>(c); p && p->file() == file) ++n;
        return n;
    }
    // The card decorated with one of each, sent, and the gift phase begun by a tap on the message.
    void toGiftPhase() {
        // The sticker has to come first: until one is placed the ribbon category ignores touches
        // and the done button is parked off the screen.
        tapItem(1);
        tapCategory(2);
        tapItem(2);
        tapNode(card->doneButton());
        h().step(1.6f);   // the card has flown out, the message and its tap area are in
        h().tap(300, 300);
        h().step(1.6f);   // the bag has come in
        ASSERT_EQ(card->phase(), 1);
        // Drops the sounds of the way here, among them the ribbon's "Ribbon taking.mp3", which the
        // chocolates play too and a test counts.
        h().clearSounds();
    }

    Card_View* card = nullptr;
};

}  // namespace

TEST_F(CardTest, TheScreenIsBuiltNarrowerWithOnlyStickersOpen) {
    EXPECT_EQ(card->category(), 1);
    EXPECT_EQ(card->phase(), 0);
    // Because the screen is scaled, a point in its own space is not the same point on the canvas;
    // raw coordinates go through at() or tapAt() before the finger uses them.
    EXPECT_FLOAT_EQ(card->scaleX(), 0.93f);
    EXPECT_EQ(card->anchor(), (eng::Vec2{1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(card->background()->scaleX(), 1.3f);
    EXPECT_EQ(card->categoryThumb(1)->pictureName(), "stickers_thumb_1.png");
    EXPECT_EQ(card->categoryThumb(2)->pictureName(), "Ribbon_thumb_1.png");
    EXPECT_EQ(card->categoryThumb(3)->pictureName(), "Toy_thumb_7.png");
    EXPECT_EQ(card->categoryThumb(4)->pictureName(), "Fontstyle_thumb_7.png");
    // Categories count from 1 and this array from 0, hence c - 1. A thumbnail at 155 marks a
    // category that is still closed, one at 255 an open category.
    const int opacities[4] = {255, 155, 155, 155};
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(card->categoryThumb(c)->opacity(), opacities[c - 1]) << c;
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(card->itemThumb(k)->pictureName(), "stickers_thumb_" + std::to_string(k) + ".png");
    for (eng::Sprite* s : {card->cardSticker(), card->cardRibbon(), card->cardToy(), card->cardLettering()})
        EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(card->doneButton()->position(), (eng::Vec2{-174, 149}));
    EXPECT_FALSE(h().isOnScreen(card->doneButton()));
    EXPECT_EQ(card->lockItem(), nullptr) << "card making is never locked";
    EXPECT_EQ(card->faceRig()->dress()->pictureName(), "dress_01.png");
}

TEST_F(CardTest, BeforeTheFirstStickerRibbonsToysAndLetteringsIgnoreTouches) {
    for (int c : {2, 3, 4}) {
        tapCategory(c);
        // Half a second passes before the checks, so a late reaction to the touch would be caught
        // as well as an immediate one.
        h().step(0.5f);
        EXPECT_EQ(card->category(), 1) << c;
    }
    EXPECT_TRUE(h().sounds().empty()) << "not even a click";
    EXPECT_FLOAT_EQ(card->categoryButton(2)->scaleX(), 1.0f) << "no bounce";
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(card->itemThumb(k)->pictureName(), "stickers_thumb_" + std::to_string(k) + ".png");
}

TEST_F(CardTest, TheFirstStickerAlsoPlacesTheLetteringAndOpensTheOtherCategories) {
    // Item 3 tells the two pictures apart: the sticker follows the tapped item, while the
    // lettering that comes with it starts at picture 1.
    tapItem(3);
    EXPECT_TRUE(card->cardSticker()->isVisible());
    EXPECT_EQ(card->cardSticker()->pictureName(), "stickers_03.png");
    EXPECT_TRUE(card->cardLettering()->isVisible());
    EXPECT_EQ(card->cardLettering()->pictureName(), "Aa_01.png");
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(card->categoryThumb(c)->opacity(), 255) << c;
    EXPECT_EQ(card->doneButton()->position(), (eng::Vec2{74, 149}));
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Card taking.mp3"});
    auto* sparkle = particleAt("Sunflower_done_paricale.plist", {313, 335});
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->zOrder(), 200);

    // Each category now shows its own thumbnails and places its own picture.
    struct Case {
        int category, item;
        const char* thumb;
        eng::Sprite* placed;
        const char* picture;
        const char* sound;
    };
    // The order makes every tap a real change of category: from stickers to 2, 3, 4 and back to 1.
    // The last two rows also replace pictures that the first sticker tap had already placed, Aa_01
    // by Aa_04 and stickers_03 by stickers_08.
    const Case cases[] = {
        {2, 2, "Ribbon_thumb_5.png", card->cardRibbon(), "ribbon_02.png", "Ribbon taking.mp3"},
        {3, 5, "Toy_thumb_5.png", card->cardToy(), "toy_05.png", "Clipart taking.mp3"},
        {4, 4, "Fontstyle_thumb_5.png", card->cardLettering(), "Aa_04.png", "Text changing.mp3"},
        {1, 8, "stickers_thumb_5.png", card->cardSticker(), "stickers_08.png", "Card taking.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        h().clearSounds();
        tapCategory(c.category);
        EXPECT_EQ(card->category(), c.category);
        EXPECT_EQ(card->itemThumb(5)->pictureName(), c.thumb);
        EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
        h().step(0.7f);   // the wiggle is over
        // Forgets the category's click, so that the list below holds the item's sound alone and
        // the one stop of all effects belongs to the placement.
        h().clearSounds();
        // Sparkles of earlier placements may still be alive, so the count just before the tap is
        // the base and the placement has to add exactly one.
        const int sparkles = particles("Sunflower_done_paricale.plist");
        tapItem(c.item);
        EXPECT_EQ(particles("Sunflower_done_paricale.plist"), sparkles + 1) << "each placement sparkles";
        EXPECT_TRUE(c.placed->isVisible());
        EXPECT_EQ(c.placed->pictureName(), c.picture);
        EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{c.sound});
        EXPECT_EQ(stopAllCount(), 1);
        h().step(0.5f);
    }
    h().step(2.0f);
    EXPECT_EQ(particles("Sunflower_done_paricale.plist"), 0) << "finished sparkles free themselves";
}

TEST_F(CardTest, DraggingTheToyOrTheRibbonHidesTheButtonsUntilTheTouchEnds) {
    // The sticker opens the toy category; without it the next tap would be ignored and no toy
    // would be placed.
    tapItem(1);
    tapCategory(3);
    h().step(0.7f);
    tapItem(1);
    h().step(0.5f);
    struct Case {
        eng::Sprite* dragged;
        eng::Vec2 to;
    };
    for (const Case& c : {Case{card->cardToy(), {420, 200}}, Case{card->cardRibbon(), {150, 250}}}) {
        const eng::Vec2 from = centreOf(c.dragged);
        h().down(from.x, from.y);
        h().frames(1);
        // The target is given in the screen's own space and turned into a canvas point for the
        // finger. As the picture is gripped at its centre, it should end on c.to itself, with no
        // offset from the grip.
        const eng::Vec2 to = at(card, c.to);
        moveTo(from, to);
        EXPECT_NEAR(c.dragged->x(), c.to.x, 0.01f);
        EXPECT_NEAR(c.dragged->y(), c.to.y, 0.01f);
        // Checked while the finger is still down, because lifting it brings both buttons back.
        EXPECT_FALSE(card->nextButton()->isVisible());
        EXPECT_FALSE(card->homeButton()->isVisible());
        lift(to);
        EXPECT_TRUE(card->nextButton()->isVisible());
        EXPECT_TRUE(card->homeButton()->isVisible());
        EXPECT_FALSE(card->isDraggingToy());
        EXPECT_FALSE(card->isDraggingRibbon());
    }
    // A drag that starts elsewhere moves nothing and hides nothing.
    const eng::Vec2 a = at(card, {300, 650}), b = at(card, {400, 600});
    // hold() leaves the finger down, so the buttons are looked at in the middle of the drag. The
    // toy must still be at x 420, where the first case above left it.
    hold(a, b);
    EXPECT_TRUE(card->nextButton()->isVisible());
    EXPECT_NEAR(card->cardToy()->x(), 420, 0.01f);
    lift(b);
}

TEST_F(CardTest, DoneSendsTheCardAndTheMessagesTapStartsTheGiftPhase) {
    tapItem(1);
    h().clearSounds();
    tapNode(card->doneButton());
    EXPECT_EQ(h().effectsPlayed(),
              (std::vector<std::string>{"Other button.mp3", "Great job now lets make gifys for my friends.mp3"}));
    // The waits add up from the tap on done: at 0.55 s both halves of the card are at the same
    // place, by 1.05 s the card's layer has gone to the left, and by 1.6 s the message and its tap
    // area are in. The phase stays 0 until that message is tapped.
    h().step(0.55f);
    EXPECT_EQ(card->cardBack()->position(), (eng::Vec2{313, 325}));
    EXPECT_EQ(card->cardFront()->position(), (eng::Vec2{313, 325}));
    h().step(0.5f);
    EXPECT_EQ(card->cardLayer()->position(), (eng::Vec2{-800, 0}));
    EXPECT_EQ(card->doneButton()->position(), (eng::Vec2{-500, 1}));
    h().step(0.55f);
    EXPECT_EQ(card->giftTapArea()->position(), (eng::Vec2{1, 1}));
    EXPECT_EQ(card->giftMessage()->position(), (eng::Vec2{512, 384}));
    EXPECT_EQ(card->phase(), 0);

    h().clearSounds();
    h().tap(900, 100);   // anywhere: the tap area covers the screen
    EXPECT_EQ(card->phase(), 1);
    EXPECT_EQ(card->category(), 3);
    EXPECT_EQ(stopAllCount(), 1);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"I shall send some choclates to them.mp3"});
    // Two opacities are at work: the button's own, lowered to 150 while chocolates are chosen, and
    // the thumbnail's, which stays at 255 because the category was already opened by the first
    // sticker.
    for (int c : {1, 2, 4}) {
        EXPECT_EQ(card->categoryButton(c)->opacity(), 150) << "dimmed " << c;
        EXPECT_EQ(card->categoryThumb(c)->opacity(), 255) << "still open " << c;
    }
    EXPECT_EQ(card->categoryThumb(3)->pictureName(), "chocolat_01.png");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(card->itemThumb(k)->pictureName(), "chocolat_0" + std::to_string(k) + ".png");
    EXPECT_EQ(card->doneButton()->position(), (eng::Vec2{-174, 149}));
    h().step(1.6f);
    EXPECT_EQ(card->giftLayer()->position(), (eng::Vec2{0, 0}));
    EXPECT_EQ(card->giftTapArea()->position(), (eng::Vec2{1524, 1}));
    EXPECT_EQ(card->giftMessage()->position(), (eng::Vec2{1524, 384}));
}

TEST_F(CardTest, TheFourthChocolateClosesTheBagAndSaysSoOnce) {
    toGiftPhase();
    const eng::Vec2 places[3] = {{266, 209}, {342, 215}, {413, 210}};
    // Slots fill in the order of the taps, whatever item is chosen: items 4, 5 and 6 go to slots
    // 0, 1 and 2, so slot 0 shows chocolat_04.png.
    for (int i = 0; i < 3; ++i) {
        tapItem(i + 4);
        EXPECT_TRUE(card->chocolate(i)->isVisible()) << i;
        EXPECT_EQ(card->chocolate(i)->pictureName(), "chocolat_0" + std::to_string(i + 4) + ".png");
        EXPECT_EQ(card->chocolate(i)->position(), places[i]);
        EXPECT_EQ(card->chocolateCount(), i + 1);
        h().step(0.5f);
    }
    EXPECT_EQ(effectCount("Ribbon taking.mp3"), 3);
    const int sparkles = particles("Sunflower_done_paricale.plist");

    h().clearSounds();
    // Three places are filled, so the fourth tap adds no chocolate: it raises the count to 4,
    // changes the bag's picture and brings back the done button and the dimmed categories. Unlike
    // a placement it neither sparkles nor stops the running effects.
    tapItem(1);
    EXPECT_EQ(card->chocolateCount(), 4);
    EXPECT_EQ(card->bag()->pictureName(), "plastic_bag_02.png");
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"I wish to decorate it.mp3"});
    EXPECT_EQ(stopAllCount(), 0);
    EXPECT_EQ(card->doneButton()->position(), (eng::Vec2{74, 149}));
    for (int c : {1, 2, 4}) EXPECT_EQ(card->categoryButton(c)->opacity(), 255) << c;
    EXPECT_EQ(particles("Sunflower_done_paricale.plist"), sparkles) << "no sparkle";
    EXPECT_EQ(card->chocolate(0)->pictureName(), "chocolat_04.png") << "no chocolate is replaced";

    h().step(0.5f);
    h().clearSounds();
    // A fifth tap leaves the count at 4, and the voice line must not be heard a second time.
    tapItem(2);
    EXPECT_TRUE(h().effectsPlayed().empty()) << "the closing repeats without the voice";
    EXPECT_EQ(card->chocolateCount(), 4);
}

TEST_F(CardTest, TheBagIsDecoratedThenFinishedWithConfetti) {
    toGiftPhase();
    // Three taps fill the bag and the fourth closes it, which brings the other categories back for
    // decorating.
    for (int k = 1; k <= 4; ++k) {
        tapItem(k);
        h().step(0.5f);
    }
    struct Case {
        int category, item;
        eng::Sprite* placed;
        const char* picture;
    };
    // Stickers and ribbons keep the item's number, but the bag's letterings are shifted by 8: item
    // 2 gives Aa_10 and item 7 gives Aa_15, where on the card item 4 gave Aa_04. The second
    // lettering also replaces the first on the same sprite.
    const Case cases[] = {
        {1, 6, card->bagSticker(), "small_stickers_06.png"},
        {2, 3, card->bagRibbon(), "ribbon_03.png"},
        {4, 2, card->bagLettering(), "Aa_10.png"},
        {4, 7, card->bagLettering(), "Aa_15.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        tapCategory(c.category);
        h().step(0.7f);
        tapItem(c.item);
        EXPECT_TRUE(c.placed->isVisible());
        EXPECT_EQ(c.placed->pictureName(), c.picture);
        h().step(0.5f);
    }

    h().clearSounds();
    tapNode(card->doneButton());
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "Wow thats so beautiful.mp3"}));
    h().step(1.05f);
    EXPECT_EQ(card->giftLayer()->position(), (eng::Vec2{-550, 1}));
    EXPECT_EQ(card->itemPanel()->position(), (eng::Vec2{650, 0}));
    auto* confetti = particleAt("fallingConfeti.plist", {512, 768});
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->zOrder(), 200);
    // The list was cleared just before done was tapped, so this sound belongs to the finish and
    // not to the ribbon placed earlier.
    EXPECT_TRUE(h().effectPlayed("Ribbon taking.mp3"));
    h().step(0.1f);
    // A pulse has no fixed value to compare with, so the scale is sampled twice, 0.1 s apart, and
    // has to differ.
    const float a = card->nextButton()->scaleX();
    h().step(0.1f);
    EXPECT_NE(card->nextButton()->scaleX(), a) << "the next button pulses";

    // The panel, parked to the right, no longer answers.
    h().clearSounds();
    // This is item 1's rest place. With the panel parked at 650 its x comes to 605 + 650 = 1255,
    // past the canvas width of 1024.
    tapAt(card, {605, 634});
    EXPECT_TRUE(h().sounds().empty());
}

// Built on ActivitiesTest because CardTest's SetUp waits until the panel is in, and this test
// needs it still moving. A button answers at its rest place once that x plus the panel's offset is
// on the canvas; at the start item 1 gives 605 + 500 = 1105, which is past 1024.
TEST_F(ActivitiesTest, CardPanelButtonsAnswerAtTheirRestPlacesWhileThePanelSlidesIn) {
    Card_View* card = openCard();
    ASSERT_NE(card, nullptr);
    // At the start the panel is 500 to the right: every button's rest place plus that is off the canvas.
    EXPECT_EQ(card->itemPanel()->position(), (eng::Vec2{500, 0}));
    tapAt(card, {605, 634});
    EXPECT_FALSE(card->cardSticker()->isVisible());

    // Part way in: item 1's rest place plus the offset is on the canvas, the buttons are drawn elsewhere.
    for (int i = 0; i < 120 && card->itemPanel()->x() > 350; ++i) h().frames(1);
    const float offset = card->itemPanel()->x();
    // These bounds make both taps below decisive: at an offset of 350 item 1 comes to 605 + 350 =
    // 955, still on the canvas, while even at 80 the stickers button's point comes to 995 + 80 =
    // 1075, outside it.
    ASSERT_GT(offset, 80);
    ASSERT_LE(offset, 350);
    // Item 1 answers at its rest place, where nothing of it is drawn yet.
    tapAt(card, {605, 634});
    EXPECT_TRUE(card->cardSticker()->isVisible()) << "offset " << offset;
    // A point of the stickers button's rest place whose x plus the offset is past 1024 does not.
    h().clearSounds();
    tapAt(card, {995, 594});
    EXPECT_TRUE(h().sounds().empty()) << "offset " << offset;
}
