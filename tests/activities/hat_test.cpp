// Hat decoration played as a child plays it: the friends arrive at the table, the bubble and the hand,
// the hat panel with its tabs, colours and ribbons, a cap for each friend in turn, the celebration; the
// caps seen again on coming back and on the screens after it; the lock.
#include "party_fixture.h"

#include "frame/LabelCoins.h"

#include <engine/label.h>

#include <cmath>

using mgtest::PartyTest;
using namespace hat;

namespace {

// open() or openSettled() puts the screen into v and the other helpers read it from there, so
// rig() and capOn() may be called only after one of the two has succeeded.
class HatDecorationTest : public PartyTest {
protected:
    // atLevels lets a test fill the party globals before the screen is built, which is when the
    // caps made earlier are put on.
    HatDecoration_View* open(const std::function<void()>& atLevels = {}) {
        v = openHat(true, atLevels);
        // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // has to return one. The callers assert on the result.
        EXPECT_NE(v, nullptr);
        return v;
    }
    // The friends are in and the bubble is open.
    HatDecoration_View* openSettled() {
        if (!open()) return nullptr;
        // 2.3 s cover the whole arrival: the friends take 1.5 s, the bubble opens from 1.8 s and
        // the hand has grown by 2.3 s. The sounds of the entry are then dropped, so a test hears
        // its own.
        h().step(2.3f);
        h().clearSounds();
        return v;
    }
    Characters* rig(int n) const { return v->table().guest(n); }
    // A cap consists of two nodes, the tinted one and the one that goes with the ribbon. With one
    // of them hidden it does not count as worn.
    bool capOn(int n) const { return rig(n)->tintedCap()->isVisible() && rig(n)->ribbonCap()->isVisible(); }
    // Looks at the direct children and gives the first label, or null when there is none.
    static eng::Label* textOf(const eng::Node* bubble) {
        for (eng::Node* c : bubble->children())
            if (auto* l = dynamic_cast<eng::Label*>(c)) return l;
        return nullptr;
    }
    static bool near(eng::Vec2 a, eng::Vec2 b, float eps) {
        return std::abs(a.x - b.x) <= eps && std::abs(a.y - b.y) <= eps;
    }
    // A plain pointer to the screen that is up. It goes stale when another screen takes over, so
    // the test that reopens the activity sets it anew.
    HatDecoration_View* v = nullptr;
};

// Indexed by the number of the colour thumbnail, 1 to 8; thumbnail 4 gives (145, 8, 65). Entry 0
// is the untinted white that stands for no colour.
constexpr eng::Color3 kColour[9] = {{255, 255, 255}, {36, 44, 185}, {84, 37, 156}, {117, 30, 129}, {145, 8, 65},
                                    {47, 82, 29},    {102, 35, 3},  {54, 57, 148},  {117, 41, 173}};

}  // namespace

TEST_F(HatDecorationTest, TheFriendsArriveAtTheTableAndTheBubbleOpensAfterThem) {
    ASSERT_NE(open(), nullptr);
    // Every item on the table, whatever the marks say; the left chair lower; the tea set at z 0.
    EXPECT_FALSE(gameState().party.var_chk_kettle);
    EXPECT_FALSE(gameState().party.var_chk_flower);
    const PartyTable& table = v->table();
    EXPECT_TRUE(table.teaSet()->isVisible());
    EXPECT_EQ(table.teaSet()->zOrder(), 0);
    for (auto* s : table.dishes()) EXPECT_TRUE(s->isVisible());
    for (auto* s : table.spoons()) EXPECT_TRUE(s->isVisible());
    for (auto* s : table.vases()) EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(table.chairs()[2]->position(), (eng::Vec2{320, 313}));
    EXPECT_TRUE(table.chairs()[2]->isFlipX());
    EXPECT_EQ(v->faceRig(), nullptr) << "the friends are whole rigs of their own";
    // The friends sit between the chairs and the tablecloth.
    const auto& kids = v->children();
    // The place in the child list decides what is drawn over what among siblings of equal z. A
    // node that is not a child gets kids.size(), so a friend missing from the screen would fail
    // the check against the cloth.
    auto index = [&](const eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    for (int n = 1; n <= 3; ++n) {
        ASSERT_NE(rig(n), nullptr);
        EXPECT_EQ(rig(n)->friendNumber(), n);
        EXPECT_GT(index(rig(n)), index(table.chairs()[2]));
        EXPECT_LT(index(rig(n)), index(table.cloth()));
        EXPECT_FALSE(rig(n)->tintedCap()->isVisible());
        EXPECT_TRUE(rig(n)->isScheduled("RandomExpression"));
    }
    EXPECT_EQ(rig(1)->position(), (eng::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(rig(2)->rotation(), -4);
    EXPECT_FLOAT_EQ(rig(3)->rotation(), 5);
    EXPECT_LT(rig(2)->x(), -600) << "friend 2 comes from the left";
    EXPECT_GT(rig(3)->x(), 900) << "friend 3 from the right";

    // Halfway through their 1.5 s.
    h().step(0.75f);
    // Asks for bounds between start and end and not for exact places, so the easing of the way in
    // stays free.
    EXPECT_GT(rig(2)->x(), -1000);
    EXPECT_LT(rig(2)->x(), 0);
    EXPECT_GT(rig(3)->x(), -10);
    EXPECT_LT(rig(3)->x(), 1500);
    // 0.75 + 0.8 = 1.55 s, just past the 1.5 s of the way in, so the places must now be exact.
    h().step(0.8f);
    EXPECT_EQ(rig(2)->position(), (eng::Vec2{0, -50}));
    EXPECT_EQ(rig(3)->position(), (eng::Vec2{-10, 50}));

    // The bubble at (630, 559) by its lower left corner, shut until 1.8 s; the hand grows at 2.0 s.
    eng::Sprite* bubble = v->bubble();
    EXPECT_EQ(bubble->position(), (eng::Vec2{630, 559}));
    EXPECT_EQ(bubble->anchor(), (eng::Vec2{0, 0}));
    EXPECT_EQ(bubble->scaleX(), 0);
    eng::Label* text = textOf(bubble);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "lets make hat!");
    EXPECT_EQ(text->fontName(), "Arial");
    // 30 where it fits; shrunk into the bubble otherwise (bubble_fit_test.cpp holds every language).
    EXPECT_LE(text->fontSize(), 30);
    EXPECT_GE(text->fontSize(), 24) << "one short line loses little";
    EXPECT_EQ(text->color(), (eng::Color3{255, 0, 0}));
    EXPECT_NEAR(text->x(), bubble->contentSize().width * 0.5f, 0.01f);
    // The label is placed by its middle, so half its height comes off to give the lower edge. The
    // tail takes up the lowest 36 units of the bubble, and text below that line would run out of
    // the body.
    EXPECT_GT(text->y() - text->contentSize().height / 2, 36) << "above the bubble's tail";
    h().step(0.2f);   // 1.75 s
    EXPECT_EQ(bubble->scaleX(), 0);
    EXPECT_EQ(v->hintHand()->scaleX(), 0);
    h().step(0.3f);   // 2.05 s
    EXPECT_NEAR(bubble->scaleX(), 1, 0.01f);
    EXPECT_GT(v->hintHand()->scaleX(), 0);
    h().step(0.25f);
    EXPECT_NEAR(v->hintHand()->scaleX(), 1, 0.01f);
    EXPECT_TRUE(v->hintHand()->isVisible());
    // It bobs in place below the bubble's body, pointing up at it, right of the tail.
    const Range bob = over(60, [&] { return v->hintHand()->y(); });
    EXPECT_FLOAT_EQ(v->hintHand()->x(), 780);
    EXPECT_LT(bob.low, 525.5f);
    EXPECT_GT(bob.high, 531);
    // The hand's highest middle plus half its height is the fingertip. The bubble's body begins at
    // 559 + 36 = 595, its foot plus the tail, and half a unit more is allowed. The two checks
    // before this prove that the hand travels more than 5.5 units.
    EXPECT_LE(bob.high + v->hintHand()->contentSize().height / 2, 559 + 36 + 0.5f) << "the finger reaches the body";
}

// Turned by -4 and 5 degrees about their lower left corners, friends 2 and 3 sit on their chairs with
// their mouths where the eating screen brings their food.
TEST_F(HatDecorationTest, FriendsTwoAndThreeLeanInAboutTheirLowerLeftCorners) {
    ASSERT_NE(open(), nullptr);
    h().step(1.6f);
    for (int n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        // A node's own (0, 0) lands on its position only if it turns about its lower left corner.
        // With the pivot elsewhere the turn would swing that corner away and shift the whole
        // friend off her chair.
        EXPECT_TRUE(near(rig(n)->toWorldSpace({0, 0}), rig(n)->position(), 0.01f));
    }
    // Starts from the place of the lips at rest and carries it through the rig's turn and offset,
    // so an expression that happens to be running does not disturb the result.
    const eng::Vec2 mouth2 = rig(2)->toWorldSpace(rig(2)->restPosition(Characters::Part::Lips));
    const eng::Vec2 mouth3 = rig(3)->toWorldSpace(rig(3)->restPosition(Characters::Part::Lips));
    EXPECT_TRUE(near(mouth2, {304, 395}, 4)) << mouth2.x << ", " << mouth2.y;
    EXPECT_TRUE(near(mouth3, {890, 396}, 12)) << mouth3.x << ", " << mouth3.y;
    // Each friend's head stands above her chair.
    EXPECT_NEAR(rig(2)->toWorldSpace(rig(2)->restPosition(Characters::Part::Face)).x, 320, 40);
    EXPECT_NEAR(rig(3)->toWorldSpace(rig(3)->restPosition(Characters::Part::Face)).x, 872, 40);
}

TEST_F(HatDecorationTest, TheBubbleBringsInThePanelWithItsTabsAndThumbnails) {
    ASSERT_NE(openSettled(), nullptr);
    eng::Layer* panel = v->hatPanel();
    EXPECT_EQ(panel->position(), (eng::Vec2{-1100, 0}));
    EXPECT_EQ(v->friendNumber(), 0);
    EXPECT_EQ(v->previewCap()->position(), (eng::Vec2{257, 510}));
    EXPECT_EQ(v->previewCap()->anchor(), (eng::Vec2{0.5f, 0.8f}));
    EXPECT_FALSE(v->previewRibbon()->isVisible());
    EXPECT_EQ(v->doneButton()->position(), (eng::Vec2{76, 153}));
    EXPECT_EQ(v->doneButton()->scaleX(), 0);
    EXPECT_EQ(v->doneButton()->zOrder(), 100);
    // The tabs have a parking place of their own, far off the canvas. The tap on the bubble brings
    // them to (950, 410) at once, while the panel that holds the thumbnails waits half a second
    // before it slides.
    EXPECT_EQ(v->tab(Colours)->parent()->position(), (eng::Vec2{94467, 410}));

    tapNode(v->bubble());
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(v->friendNumber(), 1);
    EXPECT_FALSE(h().isOnScreen(v->bubble()));
    EXPECT_FALSE(h().isOnScreen(v->hintHand()));
    EXPECT_EQ(v->tab(Colours)->parent()->position(), (eng::Vec2{950, 410}));
    // Colours above ribbons, 20 apart.
    EXPECT_NEAR(v->tab(Colours)->boundingBox().minY() - v->tab(Ribbons)->boundingBox().maxY(), 20, 0.01f);
    EXPECT_EQ(v->tab(Colours)->tag(), 701);
    EXPECT_EQ(v->tab(Ribbons)->tag(), 702);
    // Two columns, read from left to right and from top to bottom. Thumbnails count from 1 and the
    // array from 0, so thumbnail 3 is at[2], (625, 490).
    const eng::Vec2 at[8] = {{625, 638}, {790, 638}, {625, 490}, {790, 490}, {625, 339}, {790, 339}, {625, 189}, {790, 189}};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(v->thumbnail(i)->position(), at[i - 1]);
        EXPECT_EQ(v->thumbnail(i)->pictureName(), "hat_color_thumb_" + std::to_string(i) + ".png");
    }
    h().step(0.45f);
    EXPECT_EQ(panel->position(), (eng::Vec2{-1100, 0})) << "the panel waits 0.5 s";
    // 0.45 + 0.6 = 1.05 s after the tap, by which time both the wait of 0.5 s and the slide must
    // be over.
    h().step(0.6f);
    EXPECT_EQ(panel->position(), (eng::Vec2{0, 0}));

    // The ribbons tab: every thumbnail shows a ribbon; the colours tab brings the colours back.
    h().clearSounds();
    // The same eight nodes serve both tabs. A tab changes their pictures and the mode, and the
    // mode decides whether a pick is a colour or a ribbon.
    tapNode(v->tab(Ribbons));
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(v->mode(), Ribbons);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(v->thumbnail(i)->pictureName(), "hat_flower_thumb_" + std::to_string(i) + ".png");
    h().step(0.2f);
    EXPECT_NEAR(v->tab(Ribbons)->scaleX(), 1.1f, 0.02f);
    tapNode(v->tab(Colours));
    EXPECT_EQ(v->mode(), Colours);
    EXPECT_EQ(v->thumbnail(5)->pictureName(), "hat_color_thumb_5.png");
}

// The first touch on the bubble only opens the panel, even where a thumbnail is about to slide in.
TEST_F(HatDecorationTest, TheTouchThatOpensThePanelPicksNothing) {
    ASSERT_NE(openSettled(), nullptr);
    // The touch must end at the bubble. If it were passed on to the thumbnails as well, colour 2
    // would be chosen before the panel has come in.
    h().tap(790, 638);   // on the bubble, and where thumbnail 2 will be
    EXPECT_EQ(v->friendNumber(), 1);
    EXPECT_EQ(v->colour(), 0);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
}

TEST_F(HatDecorationTest, PicksShowOnThePreviewWithTheirSoundsCheersAndSparkles) {
    ASSERT_NE(openSettled(), nullptr);
    openPanel(v);
    h().clearSounds();
    // Before any tab the thumbnails are colours.
    pickThumb(v, 3, {1});
    // The pick above was made with the random draw fixed to 1, which brings no cheer, so the
    // single sound is the pick's own. With a free draw the check on the sounds would fail now and
    // then.
    EXPECT_EQ(v->colour(), 3);
    EXPECT_EQ(v->previewCap()->color(), kColour[3]);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Card taking.mp3"});
    EXPECT_EQ(particles(v->hatPanel(), "Hat_particale.plist"), 1);
    EXPECT_NE(particleAt(v->hatPanel(), "Hat_particale.plist", {245, 384}), nullptr);
    EXPECT_EQ(particleAt(v->hatPanel(), "Hat_particale.plist", {245, 384})->zOrder(), 200);
    EXPECT_GT(v->doneButton()->scaleX(), 0) << "the done button grows with the first colour";
    auto doneScale = [&] { return v->doneButton()->scaleX(); };
    EXPECT_NEAR(over(36, doneScale).high, 1.5f, 0.02f) << "it bounces";
    h().step(0.5f);
    const Range pulse = over(30, doneScale);
    EXPECT_NEAR(pulse.low, 1.0f, 0.02f) << "then pulses";
    EXPECT_NEAR(pulse.high, 1.1f, 0.02f);

    tapNode(v->tab(Ribbons));
    h().step(0.7f);
    h().clearSounds();
    pickThumb(v, 6, {1});
    EXPECT_EQ(v->ribbon(), 6);
    EXPECT_EQ(v->colour(), 3) << "a ribbon keeps the colour";
    EXPECT_TRUE(v->previewRibbon()->isVisible());
    EXPECT_EQ(v->previewRibbon()->pictureName(), "hat_ribbion_6.png");
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Ribbon taking.mp3"});
    // The colour's sparkle was a child of the panel, while this one belongs to the screen. The
    // panel stands at (0, 0) by now, so both show in the same place.
    eng::ParticleSystem* s = particleAt(v, "curedParticles.plist", {245, 384});
    ASSERT_NE(s, nullptr) << "the ribbon's sparkle is on the screen";
    EXPECT_EQ(s->zOrder(), 200);
    // Both caps of the preview wobble.
    EXPECT_NEAR(over(36, [&] { return v->previewRibbonCap()->rotation(); }).high, 20, 0.01f);
    EXPECT_NEAR(v->previewCap()->rotation(), 0, 0.01f);

    // The cheers: one draw in six, for either kind, before the sound.
    struct Case { int mode; const char* cheer; const char* sound; };
    for (const Case& c : {Case{Ribbons, "Lets decorate them.mp3", "Ribbon taking.mp3"},
                          Case{Colours, "Wow beautiful colour.mp3", "Card taking.mp3"}}) {
        SCOPED_TRACE(c.cheer);
        tapNode(v->tab(c.mode));
        h().step(0.7f);
        int cheers = 0;
        // Draws 0 to 11 are two rounds of six, so exactly two of them must cheer. The thumbnails
        // run from 1 to 8 and then from 1 to 4, so no pick repeats the one before it.
        for (uint32_t draw = 0; draw < 12; ++draw) {
            h().clearSounds();
            pickThumb(v, 1 + int(draw % 8), {draw});
            const auto played = h().effectsPlayed();
            // Two sounds mean that a cheer was drawn. Comparing the whole list fixes the order as
            // well: the cheer first, then the sound of the pick.
            if (played.size() == 2) {
                ++cheers;
                EXPECT_EQ(played, (std::vector<std::string>{c.cheer, c.sound}));
            } else {
                EXPECT_EQ(played, std::vector<std::string>{c.sound});
            }
            h().step(0.5f);
        }
        EXPECT_EQ(cheers, 2);
    }
}

TEST_F(HatDecorationTest, TheDoneButtonCannotBeHitBeforeTheFirstColour) {
    ASSERT_NE(openSettled(), nullptr);
    openPanel(v);
    h().clearSounds();
    // Tapped by its coordinates, because a button at scale 0 has no area that could be aimed at.
    h().tap(76, 153);
    EXPECT_TRUE(h().effectsPlayed().empty());
    // A ribbon alone does not grow it.
    tapNode(v->tab(Ribbons));
    h().step(0.7f);
    pickThumb(v, 2);
    h().clearSounds();
    h().tap(76, 153);
    EXPECT_TRUE(h().effectsPlayed().empty());
    // A pick stays on the preview until done is pressed: ribbon 2 is chosen, yet the globals still
    // hold 0 for friend 1.
    EXPECT_EQ(gameState().party.var_cap_flower[1], 0);
    EXPECT_EQ(v->hatPanel()->position(), (eng::Vec2{0, 0}));

    tapNode(v->tab(Colours));
    h().step(0.7f);
    pickThumb(v, 7);
    h().step(0.5f);
    h().clearSounds();
    h().tap(76, 153);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
    EXPECT_EQ(gameState().party.var_cap_color[1], 7);
    // The ribbon picked before the colour has outlived the change of tab, so one press of done
    // stores both, colour 7 and ribbon 2.
    EXPECT_EQ(gameState().party.var_cap_flower[1], 2);
}

TEST_F(HatDecorationTest, EachDoneCapsItsFriendAndTheBubbleMovesToTheNext) {
    ASSERT_NE(openSettled(), nullptr);
    struct Case {
        int colour, ribbon;
        eng::Vec2 bubble;   // where the bubble asks next
        bool mirrored;
        eng::Vec2 hand;
    };
    // cases[n - 1] holds the picks for friend n, but its bubble and hand are the places where
    // friend n + 1 is asked about. The last entry leaves them empty, and the checks below skip
    // them for n = 3.
    const Case cases[] = {
        // The hand points up at the body from below, right of the tail (left of it when mirrored).
        {2, 4, {322, 555}, false, {472, 521}},
        {5, 1, {669, 555}, true, {735, 521}},
        {8, 8, {}, false, {}},
    };
    for (int n = 1; n <= 3; ++n) {
        const Case& c = cases[n - 1];
        SCOPED_TRACE(n);
        openPanel(v);
        EXPECT_EQ(v->friendNumber(), n);
        // The tab stays as the friend before left it, on ribbons, so the colours tab is pressed
        // before each colour. Without this, thumbnail 5 would give friend 2 ribbon 5 and leave her
        // colour as it was.
        tapNode(v->tab(Colours));
        h().step(0.7f);
        pickThumb(v, c.colour);
        tapNode(v->tab(Ribbons));
        h().step(0.7f);
        pickThumb(v, c.ribbon);
        h().step(0.6f);
        h().clearSounds();
        tapNode(v->doneButton());
        EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"Other button.mp3"});
        // Her caps, tinted, with the ribbon; the globals hold them.
        EXPECT_TRUE(capOn(n));
        EXPECT_EQ(rig(n)->tintedCap()->color(), kColour[c.colour]);
        EXPECT_TRUE(rig(n)->ribbon()->isVisible());
        EXPECT_EQ(rig(n)->ribbon()->pictureName(), "hat_ribbion_" + std::to_string(c.ribbon) + ".png");
        EXPECT_EQ(gameState().party.var_cap_color[n], c.colour);
        EXPECT_EQ(gameState().party.var_cap_flower[n], c.ribbon);
        // The globals keep the tint as three separate numbers, which are narrowed to bytes here.
        // The entries of kColour fit a byte, so nothing is lost when they match.
        EXPECT_EQ((eng::Color3{uint8_t(gameState().party.R[n]), uint8_t(gameState().party.G[n]), uint8_t(gameState().party.B[n])}), kColour[c.colour]);
        for (int other = n + 1; other <= 3; ++other) EXPECT_FALSE(capOn(other));
        if (n < 3) {
            EXPECT_EQ(v->bubble()->position(), c.bubble);
            EXPECT_EQ(v->bubble()->isFlipX(), c.mirrored);
            EXPECT_EQ(v->bubble()->scaleX(), 0);
            EXPECT_FLOAT_EQ(v->hintHand()->x(), c.hand.x);
            EXPECT_NEAR(v->hintHand()->y(), c.hand.y, 1) << "it hops from there";
            EXPECT_EQ(v->hintHand()->scaleX(), 0);
        }
        h().step(1.1f);
        // The panel leaves on the other side: it came in from -1100 on the left and stops at 1124,
        // beyond the right edge at 1024.
        EXPECT_EQ(v->hatPanel()->position(), (eng::Vec2{1124, 0}));
        // 1.1 + 1.2 = 2.3 s after done, the same time that the first bubble and hand need from the
        // entry.
        h().step(1.2f);
        if (n < 3) {
            EXPECT_NEAR(v->bubble()->scaleX(), 1, 0.01f) << "open again 1.8 s after done";
            EXPECT_NEAR(v->hintHand()->scaleX(), 1, 0.01f);
        }
    }
}

TEST_F(HatDecorationTest, ARibbonAloneForFriendTwoKeepsFriendOnesColour) {
    ASSERT_NE(openSettled(), nullptr);
    // dress() takes the colour first and then the ribbon; 0 means that none is picked.
    dress(v, 4, 0);
    EXPECT_EQ(gameState().party.var_cap_color[1], 4);
    EXPECT_EQ(gameState().party.var_cap_flower[1], 0);
    EXPECT_FALSE(rig(1)->ribbon()->isVisible());
    // The choice is not cleared between friends, so colour 4 goes on to friend 2, and with ribbon
    // 5 on to friend 3. Done can be pressed without a new colour, because it has already grown for
    // friend 1.
    dress(v, 0, 5);
    EXPECT_EQ(gameState().party.var_cap_color[2], 4);
    EXPECT_EQ(gameState().party.var_cap_flower[2], 5);
    EXPECT_TRUE(capOn(2));
    EXPECT_EQ(rig(2)->tintedCap()->color(), kColour[4]);
    EXPECT_EQ((eng::Color3{uint8_t(gameState().party.R[2]), uint8_t(gameState().party.G[2]), uint8_t(gameState().party.B[2])}), kColour[4]);
    EXPECT_EQ(rig(2)->ribbon()->pictureName(), "hat_ribbion_5.png");
    // Friend 3, with nothing new picked, gets both.
    openPanel(v);
    h().step(0.2f);
    pressDone(v);
    EXPECT_EQ(gameState().party.var_cap_color[3], 4);
    EXPECT_EQ(gameState().party.var_cap_flower[3], 5);
}

TEST_F(HatDecorationTest, TheThirdDoneCelebratesAndNoFourthFriendCanBeDressed) {
    ASSERT_NE(openSettled(), nullptr);
    dress(v, 1, 1);
    dress(v, 2, 2);
    openPanel(v);
    // Thumbnail 3 is therefore ribbon 3, while the colour stays the 2 picked for friend 2. That is
    // why the globals of friend 3 end as 2 and 3.
    pickThumb(v, 3);   // the ribbons tab is still on
    h().step(0.6f);
    h().clearSounds();
    tapNode(v->doneButton());
    // The cheer is due 2 s after done: silent at 1.9 s, heard by 2.1 s.
    h().step(1.9f);
    EXPECT_FALSE(h().effectPlayed("Ahaa they look so cool.mp3"));
    h().step(0.2f);
    EXPECT_EQ(h().effectsPlayed(), (std::vector<std::string>{"Other button.mp3", "Ahaa they look so cool.mp3"}));
    eng::ParticleSystem* confetti = particleAt(v, "fallingConfeti.plist", {512, 768});
    ASSERT_NE(confetti, nullptr);
    EXPECT_EQ(confetti->zOrder(), 200);
    const Range pulse = over(20, [&] { return v->nextButton()->scaleX(); });
    EXPECT_NEAR(pulse.low, 0.9f, 0.02f) << "the next button pulses";
    EXPECT_NEAR(pulse.high, 1.0f, 0.02f);

    // The bubble stays away and the parked panel answers nothing.
    EXPECT_FALSE(h().isOnScreen(v->bubble()));
    EXPECT_EQ(v->hatPanel()->position(), (eng::Vec2{1124, 0}));
    h().clearSounds();
    // The first three points are where the done button and thumbnails 1 and 8 stood, the last two
    // lie where the bubble was for friends 1 and 2. If one of them still answered, the party
    // globals could be changed after the celebration.
    for (eng::Vec2 p : {eng::Vec2{76, 153}, eng::Vec2{625, 638}, eng::Vec2{790, 189}, eng::Vec2{700, 600},
                        eng::Vec2{400, 600}})
        h().tap(p.x, p.y);
    EXPECT_TRUE(h().effectsPlayed().empty());
    EXPECT_EQ(v->friendNumber(), 3);
    EXPECT_EQ(gameState().party.var_cap_color[3], 2);
    EXPECT_EQ(gameState().party.var_cap_flower[3], 3);
}

// Coming back, a friend wears her cap where a colour was made and her tint is not the untinted 255.
TEST_F(HatDecorationTest, ComingBackShowsTheCapsMade) {
    struct Friend { int colour, ribbon, r, g, b; bool cap; };
    // Entry 0 is unused, as the friends count from 1. Friend 1 has a colour and a tint, so her cap
    // shows. Friend 2 has colour 6, but her red of 255 alone is enough to keep the cap hidden.
    // Friend 3 has no colour and is wholly untinted.
    const Friend friends[4] = {{}, {3, 2, 117, 30, 129, true}, {6, 0, 255, 35, 3, false}, {0, 7, 255, 255, 255, false}};
    ASSERT_NE(open([&] {
        for (int n = 1; n <= 3; ++n) {
            gameState().party.var_cap_color[n] = friends[n].colour;
            gameState().party.var_cap_flower[n] = friends[n].ribbon;
            gameState().party.R[n] = friends[n].r;
            gameState().party.G[n] = friends[n].g;
            gameState().party.B[n] = friends[n].b;
        }
    }), nullptr);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Friend& f = friends[n];
        EXPECT_EQ(rig(n)->tintedCap()->isVisible(), f.cap);
        EXPECT_EQ(rig(n)->ribbonCap()->isVisible(), f.cap);
        EXPECT_EQ(rig(n)->tintedCap()->color(), (eng::Color3{uint8_t(f.r), uint8_t(f.g), uint8_t(f.b)}));
        // The ribbon goes by its own number and not by the cap. Friend 3 has ribbon 7 switched on
        // although her cap is hidden; friend 2 has number 0, whose picture is set but not shown.
        EXPECT_EQ(rig(n)->ribbon()->isVisible(), f.ribbon > 0);
        EXPECT_EQ(rig(n)->ribbon()->pictureName(), "hat_ribbion_" + std::to_string(f.ribbon) + ".png");
    }
}

// What is made here is worn on every later screen that seats the friends: coming back here, and the
// seated table that eating and the photo booth draw.
TEST_F(HatDecorationTest, TheCapsMadeAreWornOnTheScreensAfter) {
    ASSERT_NE(openSettled(), nullptr);
    dress(v, 2, 3);
    dress(v, 5, 6);
    dress(v, 7, 1);

    // 6 is the place of hat decoration in the chain, counted from 1. The cast gives null if
    // another screen came up, so the assert tells that apart from caps that are wrong.
    auto* again = dynamic_cast<HatDecoration_View*>(reopen(v, 6));
    ASSERT_NE(again, nullptr);
    // rig() and capOn() read through v, which must point to the new screen before they are used
    // again.
    v = again;
    const int colours[4] = {0, 2, 5, 7}, ribbons[4] = {0, 3, 6, 1};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(capOn(n));
        EXPECT_EQ(rig(n)->tintedCap()->color(), kColour[colours[n]]);
        EXPECT_EQ(rig(n)->ribbon()->pictureName(), "hat_ribbion_" + std::to_string(ribbons[n]) + ".png");
        EXPECT_TRUE(rig(n)->ribbon()->isVisible());
    }

    // A bare layer takes the part of a later screen. The table is built on it with no hat screen
    // around, so the caps it shows have to come from the party globals.
    auto* later = mgtest::showScreen<eng::Layer>(h());
    PartyTable seated;
    seated.build(later, party::kSeatedTable);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Characters* friendRig = seated.guest(n);
        ASSERT_NE(friendRig, nullptr);
        EXPECT_TRUE(friendRig->tintedCap()->isVisible());
        EXPECT_EQ(friendRig->tintedCap()->color(), kColour[colours[n]]);
        EXPECT_TRUE(friendRig->ribbon()->isVisible());
        EXPECT_EQ(friendRig->ribbon()->pictureName(), "hat_ribbion_" + std::to_string(ribbons[n]) + ".png");
    }
    // No time has been stepped since the table was built, yet the friends are already at the
    // places they reach after 1.5 s on the hat screen.
    EXPECT_EQ(seated.guest(2)->position(), (eng::Vec2{0, -50})) << "seated at once";
    EXPECT_EQ(seated.guest(3)->position(), (eng::Vec2{-10, 50}));
}

TEST_F(HatDecorationTest, TheBackKeyWorksAtOnce) {
    ASSERT_NE(open(), nullptr);
    // No step comes before the key. Tea making would ignore a press this early, but the hat's row
    // has backKeyAtOnce set.
    h().back();
    h().frames(1);
    EXPECT_EQ(h().screenName(), "LevelSelection");
}

TEST_F(HatDecorationTest, TheBubbleSpeaksTheChosenLanguage) {
    // The language is a boot option, so the game that is already running has to go and a new one
    // is started in French.
    mgtest::BootOptions o;
    o.language = "fr";
    harness.reset();   // one engine at a time
    boot(o);
    ASSERT_NE(open(), nullptr);
    eng::Label* text = textOf(v->bubble());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->string(), "Faisons des chapeaux !");
    // The French line has 22 characters against 14 in English and has to fit into the same bubble,
    // so its size falls below the 24 to 30 expected there.
    EXPECT_LE(text->fontSize(), 20) << "smaller than in English, and fitted";
}

// Both screens stay shut behind their 200 coins; the hat's hand waits hidden for the unlock.
TEST_F(PartyTest, BothScreensOpenForTwoHundredCoins) {
    // hand says whether the test looks for a hint hand. Where it is false, hintHand() is not
    // called at all.
    struct Case { int picture; const char* key; bool hand; };
    for (const Case& c : {Case{5, "isPurchase4", false}, Case{6, "isPurchase5", true}}) {
        SCOPED_TRACE(c.key);
        harness.reset();
        boot({});
        // The lock is decided when the screen is built, so the key and the 199 coins, one below
        // the price, are set before openActivity(). The new game for each case keeps the first
        // purchase out of the second.
        h().store().setBool(c.key, false);
        h().store().setInt(keys::TotalCoinsInGame, 199);
        ActivityFrame* screen = openActivity(c.picture);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->lockItem(), nullptr);
        EXPECT_EQ(screen->badge()->pictureName(), "coin_200.png");
        if (c.hand) {
            EXPECT_FALSE(screen->hintHand()->isVisible());
        }
        // Longer than the frame's two-second wait for the back key, so the press that closes the
        // popup does not depend on it.
        h().step(2.5f);
        tapNode(screen->lockItem());
        EXPECT_NE(screen->coinPopup(), nullptr) << "199 coins are too few";
        EXPECT_EQ(gameState().overlays.top(), screen->coinPopup());
        h().back();
        EXPECT_EQ(screen->coinPopup(), nullptr);
        // The coins go straight into the store while the screen is up. The lock that refused 199
        // now opens for exactly the price, and 200 - 200 leaves 0.
        h().store().setInt(keys::TotalCoinsInGame, 200);
        h().frames(1);   // the counter reads the bank
        tapNode(screen->lockItem());
        EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
        EXPECT_TRUE(h().store().getBool(c.key));
        EXPECT_FALSE(h().isOnScreen(screen->lockItem()));
        if (c.hand) {
            EXPECT_TRUE(screen->hintHand()->isVisible());
        }
    }
}
