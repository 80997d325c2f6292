// The splash and the language pop-up, played as a child would.
#include "frame/GameState.h"
#include "popups/LanguageSelection.h"
#include "popups/SplashActivity.h"
#include "support/game_harness.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/engine.h>

#include <gtest/gtest.h>

#include <set>

using mgtest::GameHarness;

namespace {

// Looks for the background track being started in a loop; a single play of the same file does not
// count.
bool musicStarted(const GameHarness& h) {
    for (const auto& e : h.sounds())
        if (e.kind == eng::AudioEvent::Kind::PlayMusic && e.file == "BG.mp3" && e.loop) return true;
    return false;
}

// The volumes are compared exactly, which suits values passed on unchanged, such as 10, but not
// ones that were calculated.
bool musicVolumeSetTo(const GameHarness& h, float v) {
    for (const auto& e : h.sounds())
        if (e.kind == eng::AudioEvent::Kind::MusicVolume && e.volume == v) return true;
    return false;
}

// Distinct colours in a coarse sample: a blank or single-colour frame has one or two.
size_t coloursIn(const eng::Image& img) {
    // Takes one pixel in every 16 each way and ignores alpha. The set drops repeats, so its size
    // is the number of different colours met.
    std::set<uint32_t> colours;
    for (int y = 0; y < img.height; y += 16)
        for (int x = 0; x < img.width; x += 16) {
            // Pixels lie row by row with four bytes each: in an image 1024 wide, the one at x 16,
            // y 16 starts at byte (16 * 1024 + 16) * 4 = 65600.
            const size_t i = (size_t(y) * size_t(img.width) + size_t(x)) * 4;
            colours.insert(uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2]);
        }
    return colours.size();
}

// Pushes the pop-up on the overlay stack as well as into the tree, because the tests check that
// choosing or closing takes it off that stack. The frame lets it settle before it is touched. The
// close action is empty, so the back key would do nothing to it here.
LanguageSelection* openPopup(GameHarness& h) {
    auto* popup = LanguageSelection::create();
    h.screen()->addChild(popup, 100000);
    gameState().overlays.push(popup, Overlay::LanguagePopup, [] {});   // as its opener does
    h.frames(1);
    return popup;
}

// Uses the world position because the pop-up is scaled by 0.9: its buttons are drawn nearer the
// centre than their own coordinates say, and a tap at those could miss.
void tapNode(GameHarness& h, const eng::Node* n) {
    const eng::Vec2 p = h.worldPosition(n);
    h.tap(p.x, p.y);
}

}  // namespace

// Checks the positions that other tests rely on: taps on the play button are sent to its centre at
// (538, 203) as plain numbers, so moving the button means changing those too.
TEST(Splash, IsBuiltAsLaidOut) {
    GameHarness h;
    auto* splash = h.screenAs<SplashActivity>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(h.screenName(), "SplashActivity");
    EXPECT_TRUE(splash->isTouchEnabled());
    EXPECT_TRUE(splash->isBackKeyEnabled());
    EXPECT_TRUE(h.hostCalled("hideMore"));

    eng::Sprite* picture = h.firstByPicture("splash_tovrenta_landscape.png");
    eng::Sprite* play = h.firstByPicture("play_portrait.png");
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(picture->position(), (eng::Vec2{512, 384}));
    EXPECT_EQ(play->position(), (eng::Vec2{538, 203}));
    EXPECT_FLOAT_EQ(play->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(play->scaleY(), 1.0f);
    EXPECT_TRUE(h.isOnScreen(play));

    const std::string shot = h.saveShot("splash.png");
    EXPECT_FALSE(shot.empty());
    // A blank or single-colour frame yields at most two colours, so more than two shows that the
    // pictures were really drawn.
    EXPECT_GT(coloursIn(h.screenshot()), 2u);
}

namespace {
// A press point, a release point and whether that pair must start the game.
struct PlayTouch {
    const char* name;
    eng::Vec2 down, up;
    bool starts;
};
// The play button's centre is (538, 203); (120, 650) lies on the splash picture only.
const PlayTouch kPlayTouches[] = {
    {"tap_on_play", {538, 203}, {538, 203}, true},
    {"press_elsewhere_release_inside", {120, 650}, {538, 203}, true},
    {"press_inside_release_outside", {538, 203}, {120, 650}, false},
    {"tap_on_the_picture", {120, 650}, {120, 650}, false},
};
class SplashPlay : public ::testing::TestWithParam<PlayTouch> {};
}  // namespace

// Where the finger is lifted decides, not where it went down: a press on the picture that slides
// onto the button starts the game, and one that slides off it does not.
TEST_P(SplashPlay, OnlyAReleaseInsideThePlayButtonStartsTheMusic) {
    const PlayTouch& c = GetParam();
    GameHarness h;
    // A weak reference, because a successful touch replaces the splash and frees it; a plain
    // pointer could not be tested afterwards.
    eng::Weak<eng::Node> splash = h.screen();
    h.clearSounds();
    h.down(c.down.x, c.down.y);
    h.frames(1);
    // Passes through the midpoint, with a frame on either side, so the touch arrives as a drag and
    // not as two unrelated points. From (120, 650) to (538, 203) that is (329, 426.5).
    h.move((c.down.x + c.up.x) / 2, (c.down.y + c.up.y) / 2);
    h.frames(1);
    h.up(c.up.x, c.up.y);
    h.frames(2);
    EXPECT_EQ(musicStarted(h), c.starts);
    EXPECT_EQ(musicVolumeSetTo(h, 10.0f), c.starts);
    if (c.starts) {
        EXPECT_FALSE(splash) << "the splash was not replaced";
    } else {
        // A touch that starts nothing must be silent altogether, so the whole sound list is
        // checked and not only the music.
        EXPECT_TRUE(h.sounds().empty());
        EXPECT_EQ(h.screen(), splash.get());
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, SplashPlay, ::testing::ValuesIn(kPlayTouches),
                         [](const auto& info) { return std::string(info.param.name); });

// The sound setting does not hold back the start of the track. Only the request to play is checked
// here, not the volume.
TEST(Splash, MusicStartsEvenWithSoundOff) {
    GameHarness h;
    gameState().music = 0;
    h.tap(538, 203);
    EXPECT_TRUE(musicStarted(h));
}

// The game must not leave the splash by itself: the single host call is all that the key may
// cause. The launch's own calls are cleared first so that the list holds nothing else.
TEST(Splash, BackKeyOnlyAsksTheHost) {
    GameHarness h;
    eng::Node* splash = h.screen();
    h.clearHostCalls();
    h.back();
    EXPECT_EQ(h.hostMethods(), std::vector<std::string>{"getInstance"});
    EXPECT_EQ(h.screen(), splash);
}

// Positions are read from each item's parent, since it is the parent that is placed on the screen.
// Tags matter too: 0 to 10 are the languages, 1000 the background and 1001 the close button.
TEST(LanguagePopup, IsBuiltAsLaidOut) {
    GameHarness h;
    LanguageSelection* popup = openPopup(h);
    EXPECT_EQ(std::string(popup->className()), "LanguageSelection");
    EXPECT_TRUE(popup->isTouchEnabled());
    EXPECT_FLOAT_EQ(popup->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(popup->scaleY(), 0.9f);

    eng::MenuItemImage* bg = popup->backgroundItem();
    EXPECT_EQ(bg->tag(), 1000);
    EXPECT_EQ(bg->normalImage()->pictureName(), "Complete_PopupBg.png");
    EXPECT_EQ(bg->selectedImage()->pictureName(), "Complete_PopupBg.png");
    EXPECT_EQ(bg->parent()->position(), (eng::Vec2{512, 384}));
    eng::Sprite* box = h.firstByPicture("PopUp_Box.png", popup);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), bg);
    // The box is a child of the background item, so its centre is given in that item's own
    // coordinates, as half its size.
    EXPECT_EQ(box->position(), (eng::Vec2{bg->contentSize().width / 2, bg->contentSize().height / 2}));

    eng::MenuItemImage* close = popup->closeItem();
    EXPECT_EQ(close->tag(), 1001);
    EXPECT_FLOAT_EQ(close->scaleX(), 1.0f);
    EXPECT_EQ(close->parent()->position(), (eng::Vec2{815, 715}));

    // Listed by language number, three to a row at x 310, 510 and 710, with only two in the last
    // row. Language 7, for instance, is the middle of the third row, at (510, 320).
    const eng::Vec2 grid[11] = {{310, 640}, {510, 640}, {710, 640}, {310, 490}, {510, 490}, {710, 490},
                                {310, 320}, {510, 320}, {710, 320}, {310, 170}, {510, 170}};
    for (int id = 0; id < 11; ++id) {
        eng::MenuItemImage* item = popup->languageItem(id);
        EXPECT_EQ(item->tag(), id);
        EXPECT_EQ(item->normalImage()->pictureName(), "Language_" + std::to_string(id) + ".png");
        EXPECT_FLOAT_EQ(item->scaleX(), 0.5f);
        EXPECT_EQ(item->parent()->position(), grid[id]) << "language " << id;
        EXPECT_TRUE(h.isOnScreen(item));
    }
    // Scaled about its centre: the centre stays put, the corners move in.
    EXPECT_NEAR(h.worldPosition(bg).x, 512, 0.5);
    EXPECT_NEAR(h.worldPosition(bg).y, 384, 0.5);
    // The close button lies 303 to the right of the centre; scaled by 0.9 that is 272.7, so it
    // appears at about 784.7 and not at 815.
    EXPECT_NEAR(h.worldPosition(close).x, 512 + (815 - 512) * 0.9f, 0.5);

    const std::string shot = h.saveShot("language_popup.png");
    EXPECT_FALSE(shot.empty());
    EXPECT_GT(coloursIn(h.screenshot()), 2u);
}

namespace {
// device is the language the device reports at launch, and choice is the number of the language
// button tapped.
struct ChoiceCase {
    const char* name;
    const char* device;
    int choice;
};
class LanguageChoice : public ::testing::TestWithParam<ChoiceCase> {};
}  // namespace

// Follows one tap through its effects: the sound, the stored choice, the host call, the emptied
// overlay stack and the new screen. A language already in force must go the same way as a new one.
TEST_P(LanguageChoice, StoresBothKeysTellsTheHostAndAsksForTheMainScreen) {
    const ChoiceCase& c = GetParam();
    mgtest::BootOptions o;
    o.language = c.device;
    GameHarness h(o);
    // The choice destroys the old screen together with the pop-up, so a weak reference is held in
    // order to see it go.
    eng::Weak<LanguageSelection> popup = openPopup(h);
    h.clearHostCalls();
    h.clearSounds();
    tapNode(h, popup->languageItem(c.choice));
    h.frames(1);

    EXPECT_TRUE(h.effectPlayed("Other button.mp3"));
    EXPECT_TRUE(h.store().getBool(keys::IsLocalAppLanguage));
    EXPECT_TRUE(h.store().has(keys::MyMultiLanguageID));
    // Language 0 is a valid choice, so the key's presence is checked first and the default is -1;
    // otherwise a missing key would pass as 0.
    EXPECT_EQ(h.store().getInt(keys::MyMultiLanguageID, -1), c.choice);
    EXPECT_EQ(gameState().overlays.top(), nullptr);
    // The pop-up tells the host the choice; the new main screen tells it again as it is built.
    ASSERT_EQ(h.hostCallCount("call_multilang"), 2);
    for (const auto& call : h.hostCalls()) {
        if (call.method == "call_multilang") {
            EXPECT_EQ(call.args, std::vector<std::string>{std::to_string(c.choice)});
        }
    }
    // The old screen and its pop-up are gone: a new main screen took the scene.
    EXPECT_FALSE(popup);
    EXPECT_EQ(h.screenName(), "Main_screen");
}

INSTANTIATE_TEST_SUITE_P(Choices, LanguageChoice,
                         ::testing::Values(ChoiceCase{"french_on_english", "en", 1},
                                           ChoiceCase{"english_already_in_force", "en", 10},
                                           ChoiceCase{"chinese_from_other_language", "pt", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The phase decides which call follows showMore: 1 gives mainScreenTrue and 2 gives
// mainScreenFalse. It is set after the pop-up is built, so it must be read when the button is
// tapped.
TEST(LanguagePopup, CloseMovesItAwayAndTellsTheHost) {
    struct Case { int phase; const char* popupMethod; };
    for (const Case c : {Case{1, "mainScreenTrue"}, Case{2, "mainScreenFalse"}}) {
        GameHarness h;
        LanguageSelection* popup = openPopup(h);
        gameState().Which_Phase = c.phase;
        h.clearHostCalls();
        h.clearSounds();
        eng::Node* screen = h.screen();
        tapNode(h, popup->closeItem());

        EXPECT_TRUE(h.effectPlayed("Other button.mp3"));
        EXPECT_EQ(h.hostMethods(), (std::vector<std::string>{"showMore", c.popupMethod}));
        EXPECT_FALSE(gameState().overlays.isOpen(Overlay::LanguagePopup)) << "closed, though still attached";
        EXPECT_EQ(popup->parent(), screen);   // still attached, just out of sight
        EXPECT_FALSE(h.isOnScreen(popup->closeItem()));
        // Closing is not choosing: no language may be stored, and the screen underneath stays the
        // same one.
        EXPECT_FALSE(h.store().has(keys::IsLocalAppLanguage));
        EXPECT_EQ(h.screen(), screen);
    }
}

// Both a language choice and the close button play a sound and call the host, so two empty lists
// show that no button took the tap. The close button still being on screen shows that the pop-up
// was not moved away.
TEST(LanguagePopup, BackgroundSwallowsTouchesAndDoesNothing) {
    GameHarness h;
    LanguageSelection* popup = openPopup(h);
    h.clearHostCalls();
    h.clearSounds();
    eng::Node* screen = h.screen();
    h.tap(150, 80);   // on the background, away from every button
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_TRUE(h.hostCalls().empty());
    EXPECT_TRUE(h.isOnScreen(popup->closeItem()));
    EXPECT_EQ(h.screen(), screen);
}
