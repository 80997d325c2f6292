// The invitation story, watched and touched as a child would.
#include "frame/GameState.h"
#include "frame/LabelCoins.h"
#include "rig/Characters.h"
#include "hub/Story_View.h"
#include "support/game_harness.h"

#include <engine/device.h>
#include <engine/director.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

using mgtest::BootOptions;
using mgtest::GameHarness;
using eng::Vec2;

namespace {

// The one frame run here lets the new scene take over before the screen is looked up. It is spent
// before a caller counts any of its own, so times measured afterwards can be about one frame (1/60
// s) off.
Story_View* openStory(GameHarness& h) {
    eng::Director::get().replaceScene(Story_View::scene());
    h.frames(1);
    return h.screenAs<Story_View>();
}

// Matches the whole file name exactly, so a caller passes the name just as the sound is recorded,
// with its spaces and extension.
int timesPlayed(const GameHarness& h, const std::string& file) {
    const auto e = h.effectsPlayed();
    return int(std::count(e.begin(), e.end(), file));
}

// The lip frame number a friend shows ("char2_lips_16.png" -> 16).
int lipFrame(const Characters* rig) {
    const std::string& p = rig->lips()->pictureName();
    // std::stoi stops at the dot, so "16.png" reads as 16. A name without digits after its last
    // underscore makes it throw, which fails the test.
    return std::stoi(p.substr(p.rfind('_') + 1));
}

}  // namespace

TEST(Story, IsBuiltAsLaidOut) {
    GameHarness h;
    // Calls made while booting are dropped, so a "sendScreen" found below belongs to the story.
    h.clearHostCalls();
    Story_View* story = openStory(h);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(h.screenName(), "Story_View");
    ASSERT_TRUE(h.hostCalled("sendScreen"));
    // back() needs a non-empty list, which the ASSERT above has made sure of. It also requires the
    // screen report to be the last call made, not just one among several.
    EXPECT_EQ(h.hostCalls().back().args, std::vector<std::string>{"Marbleglen_Story_View"});
    EXPECT_TRUE(story->isBackKeyEnabled());
    EXPECT_TRUE(story->isTouchEnabled());
    EXPECT_EQ(story->coins()->zOrder(), 1000000);
    EXPECT_EQ(story->background()->position(), (Vec2{512, 384}));
    // One unit left of and below the canvas centre (512, 384) where the background sits, so the
    // two positions are not interchangeable.
    EXPECT_EQ(story->foreground()->position(), (Vec2{511, 383}));
    EXPECT_EQ(story->foreground()->zOrder(), 10);

    // The offset is where the rig's own origin lands in world space, not where the figure is seen.
    // It may lie off the canvas, as friend 1's x of -320 does, while the face is still on screen.
    struct Case { int n; Vec2 offset; int z; const char* body; Vec2 bodyAt; };
    const Case cases[] = {
        {1, {-320, 70}, 0, "stor_char_1.png", {580, 212}},
        {2, {590, 180}, 0, "story_char_2.png", {341, 261}},
        {3, {-130, -70}, 10, "story_char_3.png", {863, 257}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("friend " + std::to_string(c.n));
        Characters* rig = story->friendRig(c.n);
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->friendNumber(), c.n);
        EXPECT_EQ(rig->zOrder(), c.z);
        EXPECT_FLOAT_EQ(rig->scaleX(), 0.8f);
        EXPECT_EQ(rig->toWorldSpace({0, 0}), c.offset);
        // The whole face stands on the canvas.
        const eng::Rect face = rig->headLayer()->nodeToWorld().applyRect(rig->face()->boundingBox());
        // Both rectangles are upright, so if two opposite corners of the face are inside, the rest
        // of it is too.
        EXPECT_TRUE(eng::Rect(0, 0, 1024, 768).contains(face.origin));
        EXPECT_TRUE(eng::Rect(0, 0, 1024, 768).contains({face.maxX(), face.maxY()}));
        EXPECT_EQ(rig->body()->pictureName(), c.body);
        EXPECT_EQ(rig->body()->position(), c.bodyAt);
        // Lip frame 14 is the mouth at rest. The timing test below counts any other frame as
        // speaking.
        EXPECT_EQ(rig->lips()->pictureName(), "char" + std::to_string(c.n) + "_lips_14.png");
        EXPECT_TRUE(h.isOnScreen(rig->face()));
    }
    EXPECT_EQ(story->friendRig(1)->dress()->pictureName(), "cookie_egg_04.png");

    eng::Sprite* bubble = story->bubble();
    EXPECT_EQ(bubble->anchor(), (Vec2{0, 0}));
    EXPECT_EQ(bubble->position(), (Vec2{219, 496}));
    // Only one frame has run, so the bubble is still opening. It reaches scale 1 later, as the
    // timing test checks at 2 s.
    EXPECT_LT(bubble->scaleX(), 0.5f);
    eng::Label* text = story->bubbleText();
    EXPECT_EQ(text->string(), "hi, i want to invite you \nto my tea party.");
    EXPECT_EQ(text->fontName(), "Arial");
    // 20, fitted into the bubble on its two lines.
    EXPECT_LE(text->fontSize(), 20);
    // The floor keeps the fitting from shrinking the words too far: the English line has to end up
    // between 16 and 20.
    EXPECT_GE(text->fontSize(), 16);
    EXPECT_EQ(text->color(), (eng::Color3{255, 0, 0}));
    EXPECT_FLOAT_EQ(text->x(), bubble->contentSize().width * 0.5f);

    // The next button waits above the top edge, then drops in.
    EXPECT_EQ(story->nextButton()->position(), (Vec2{800, 855}));
    EXPECT_FLOAT_EQ(story->nextButton()->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(story->nextButton()->scaleY(), 1.0f);
    EXPECT_FALSE(h.isOnScreen(story->nextButton()));
    // At 1.1 s the button has not moved yet, and 1.2 s later, at 2.3 s, it already rests at 712.
    // The whole drop has to fit between those two moments.
    h.step(1.1f);
    EXPECT_EQ(story->nextButton()->position(), (Vec2{800, 855}));
    h.step(1.2f);
    EXPECT_EQ(story->nextButton()->position(), (Vec2{800, 712}));
}

TEST(Story, SpeechesComeOnTimeWithTheirBubbleAndLips) {
    GameHarness h;
    // Cleared before the story opens, so the play counts checked at the end start from zero.
    h.clearSounds();
    Story_View* story = openStory(h);
    struct Voice { const char* file; float at; };
    const Voice voices[] = {{"Hi I want to invite you in my tea party.mp3", 1.0f},
                            {"Thats lovely.mp3", 4.0f},
                            {"We will be there in an hour.mp3", 5.0f}};
    std::map<std::string, float> heardAt;
    std::map<int, std::set<int>> framesSeen;
    std::map<int, std::pair<float, float>> moving;   // first and last time each friend's lips moved
    std::map<int, Vec2> bubbleAt;        // by frame
    std::map<int, float> bubbleScale;
    // Counted in frames at 60 a second: 195, 270, 330, 357, 420 and 450, which are 3.25, 4.5, 5.5,
    // 5.95, 7 and 7.5 s. The checks after the loop use the plain frame numbers as keys.
    const std::set<int> checkpoints = {60 * 3 + 15, 60 * 4 + 30, 60 * 5 + 30, 60 * 5 + 57, 60 * 7, 60 * 7 + 30};
    // The eight seconds run one frame at a time, so the start of a voice or a lip movement is
    // known to within a frame. Larger steps would blur the times compared below.
    for (int frame = 1; frame <= 60 * 8; ++frame) {
        h.frames(1);
        const float t = frame / 60.0f;
        for (const Voice& v : voices)
            if (!heardAt.count(v.file) && timesPlayed(h, v.file) > 0) heardAt[v.file] = t;
        for (int n = 1; n <= 3; ++n) {
            const int f = lipFrame(story->friendRig(n));
            framesSeen[n].insert(f);
            // The first non-rest frame sets both ends of the span and later ones push only the
            // end. A pause between cycles therefore does not split it, and a stray movement at any
            // time would widen it.
            if (f != 14) {
                if (!moving.count(n)) moving[n] = {t, t};
                moving[n].second = t;
            }
        }
        // Whoever speaks keeps the middle of the face out from under the bubble.
        if (frame == 60 * 2 || frame == 60 * 4 + 30 || frame == 60 * 6) {
            // Frames 120, 270 and 360 are 2, 4.5 and 6 s, each a moment when that friend's own
            // line is in the open bubble.
            const int speaker = frame == 120 ? 1 : frame == 270 ? 2 : 3;
            Characters* rig = story->friendRig(speaker);
            const Vec2 face = rig->headLayer()->toWorldSpace(rig->face()->position());
            EXPECT_FALSE(story->bubble()->boundingBox().contains(face)) << "friend " << speaker;
            EXPECT_FLOAT_EQ(story->bubble()->scaleX(), 1.0f);
        }
        if (checkpoints.count(frame)) {
            bubbleAt[frame] = story->bubble()->position();
            bubbleScale[frame] = story->bubble()->scaleX();
            if (frame == 60 * 4 + 30) {
                EXPECT_EQ(story->bubbleText()->string(), "thats lovely!");
            }
            if (frame == 60 * 5 + 30) {
                EXPECT_EQ(story->bubbleText()->string(), "we will be there in an hour.");
                // Above friend 3 and the foreground, which both have z-order 10.
                EXPECT_EQ(story->bubble()->zOrder(), 25);
            }
        }
    }
    for (const Voice& v : voices) {
        SCOPED_TRACE(v.file);
        // Has to come before heardAt[v.file] is read, because operator[] would add a missing line
        // with time 0 and hide that it was not heard.
        ASSERT_TRUE(heardAt.count(v.file));
        // The tolerance is just over one frame, 1/60 s being about 0.017 s.
        EXPECT_NEAR(heardAt[v.file], v.at, 0.02f);
        EXPECT_EQ(timesPlayed(h, v.file), 1);
    }
    // Each speaker's lips run whole cycles of 0.4 s: 4, 2 and 3 of them; nobody else's move meanwhile.
    const std::pair<float, float> spoken[] = {{1.0f, 1.6f}, {4.0f, 0.8f}, {5.0f, 1.2f}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("friend " + std::to_string(n));
        EXPECT_EQ(framesSeen[n], (std::set<int>{14, 15, 16, 17}));
        // The window runs from 0.01 to 0.09 s after the voice starts, so friend 1's lips must
        // first leave rest between 1.01 and 1.09 s.
        EXPECT_NEAR(moving[n].first, spoken[n - 1].first + 0.05f, 0.04f);
        // Friend 1 should stop near 1.0 + 1.6 - 0.05 = 2.55 s, friend 2 near 4.75 s and friend 3
        // near 6.15 s. These spans do not overlap, so meeting them also shows that the others keep
        // still while one speaks.
        EXPECT_NEAR(moving[n].second, spoken[n - 1].first + spoken[n - 1].second - 0.05f, 0.04f);
    }
    // A frame read here must be among the checkpoints: operator[] gives 0 for a missing key, and a
    // check for a closed bubble would then pass without having looked.
    EXPECT_FLOAT_EQ(bubbleScale[195], 0.0f);              // 3.25 s: the first line has closed
    EXPECT_EQ(bubbleAt[270], (Vec2{806, 622}));            // 4.5 s: the answer beside friend 2
    EXPECT_FLOAT_EQ(bubbleScale[270], 1.0f);
    EXPECT_EQ(bubbleAt[330], (Vec2{603, 358}));            // 5.5 s: friend 3 takes the open bubble
    EXPECT_FLOAT_EQ(bubbleScale[357], 1.0f);               // 5.95 s: past where the answer would close
    EXPECT_FLOAT_EQ(bubbleScale[420], 1.0f);
    EXPECT_FLOAT_EQ(bubbleScale[450], 0.0f);               // 7.5 s: closed at 7.4 s
}

TEST(Story, BubbleTextIsTranslatedAndSmallerOutsideEnglish) {
    // The size is an upper limit: 20 for English and 15 for the other language tried.
    struct Case { const char* lang; float size; };
    for (const Case& c : {Case{"en", 20}, Case{"fr", 15}}) {
        SCOPED_TRACE(c.lang);
        BootOptions o;
        o.language = c.lang;
        GameHarness h(o);
        Story_View* story = openStory(h);
        // At most that size: a long line shrinks into the bubble (bubble_fit_test.cpp).
        EXPECT_LE(story->bubbleText()->fontSize(), c.size);
        // Works both ways: the English words must be there in English and must be gone in French.
        EXPECT_EQ(story->bubbleText()->string().find("to my tea party.") != std::string::npos,
                  std::string(c.lang) == "en");
        // By 4.3 s the second line, which starts at 4 s, has replaced the first, so the size limit
        // is checked on a changed text too.
        h.step(4.3f);
        EXPECT_LE(story->bubbleText()->fontSize(), c.size);
        EXPECT_FALSE(story->bubbleText()->string().empty());
    }
}

TEST(Story, TheNextButtonLeadsToLevelSelectionWhereverItIs) {
    struct Case { float after; Vec2 tapAt; };
    // Before it drops the button is still above the top edge; a touch there counts.
    const Case cases[] = {{0.5f, {800, 820}}, {3.0f, {800, 712}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        GameHarness h;
        openStory(h);
        h.step(c.after);
        h.clearSounds();
        // Clearing the sounds and tapping elsewhere first shows that the click heard next comes
        // from the button.
        h.tap(300, 300);   // anywhere else does nothing
        EXPECT_EQ(h.screenName(), "Story_View");
        EXPECT_FALSE(h.effectPlayed("Other button.mp3"));
        h.tap(c.tapAt.x, c.tapAt.y);
        EXPECT_TRUE(h.effectPlayed("Other button.mp3"));
        // The button's change of screen gets 0.2 s to happen, while the back key test below allows
        // no time at all.
        h.step(0.2f);
        EXPECT_EQ(h.screenName(), "LevelSelection");
    }
}

TEST(Story, TheBackKeyLeadsToLevelSelectionAtOnce) {
    GameHarness h;
    openStory(h);
    h.step(0.5f);
    h.back();
    // No frame is run between the key and this check, so the screen has to change within the key
    // press itself.
    EXPECT_EQ(h.screenName(), "LevelSelection");
    EXPECT_FALSE(eng::Director::get().inTransition());
}

TEST(Story, AllEyesFollowTheFingerAndExpressionsStartWhenItLifts) {
    GameHarness h;
    Story_View* story = openStory(h);
    h.step(0.5f);
    const Vec2 finger{512, 200};
    h.down(finger.x, finger.y);
    h.move(finger.x, finger.y);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("friend " + std::to_string(n));
        Characters* rig = story->friendRig(n);
        const Vec2 rest = rig->restPosition(Characters::Part::EyeballL);
        // The eyeball moves from its rest position by 1.5% of the way to the finger: a finger 200
        // units to the right shifts it 3 units. Measuring from rest, not from where the eyeball is
        // now, keeps repeated moves from adding up.
        EXPECT_EQ(rig->part(Characters::Part::EyeballL)->position(), rest + (finger - rest) * 0.015f);
        EXPECT_FALSE(rig->isScheduled("RandomExpression"));
    }
    // Set before the finger lifts, so that random choices made on lifting come out the same in
    // every run.
    eng::random::script({0, 1, 2});
    h.up(finger.x, finger.y);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(story->friendRig(n)->isScheduled("RandomExpression"));
}

TEST(Story, Screenshots) {
    GameHarness h;
    openStory(h);
    h.step(1.5f);
    EXPECT_FALSE(h.saveShot("story_1_5s.png").empty());
    // 1.5 s and then 4 s more make 5.5 s, when friend 3 is speaking. The pictures are only saved,
    // not compared with anything.
    h.step(4.0f);
    EXPECT_FALSE(h.saveShot("story_5_5s.png").empty());
}

// Each speech bubble, wide open, lies wholly on the canvas (the second one sits in its top right corner),
// and its words stay inside it, in the longest of the languages as in English.
TEST(Story, SpeechBubblesAndTheirWordsStayOnTheCanvas) {
    for (const char* lang : {"en", "hi", "fr", "ja"}) {
        SCOPED_TRACE(lang);
        BootOptions o;
        o.language = lang;
        GameHarness h(o);
        Story_View* story = openStory(h);
        ASSERT_NE(story, nullptr);
        // Each bubble is wide open (scale 1) at these moments.
        for (float at : {1.5f, 4.5f, 5.5f}) {
            SCOPED_TRACE(at);
            // step() takes a duration, not a moment, so this is the gap since the previous stop:
            // 1.5, then 3, then 1 s. Another moment in the list needs its own gap here.
            h.step(at - (at == 1.5f ? 0 : at == 4.5f ? 1.5f : 4.5f));
            eng::Sprite* b = story->bubble();
            // Stops the test if the bubble is not fully open, since a smaller one could fit the
            // canvas without proving anything.
            ASSERT_FLOAT_EQ(b->scaleX(), 1.0f);
            const eng::Size s = b->contentSize();
            // Taken through nodeToWorld(), so the position and scale of the bubble and of its
            // parents count. The text's rectangle goes the same way, which makes the two
            // comparable.
            const eng::Rect r = b->nodeToWorld().applyRect({0, 0, s.width, s.height});
            EXPECT_GE(r.minX(), 0);
            EXPECT_GE(r.minY(), 0);
            EXPECT_LE(r.maxX(), 1024);
            EXPECT_LE(r.maxY(), 768);
            eng::Label* t = story->bubbleText();
            const eng::Size ts = t->contentSize();
            const eng::Rect tr = t->nodeToWorld().applyRect({0, 0, ts.width, ts.height});
            EXPECT_GE(tr.minX(), r.minX());
            EXPECT_LE(tr.maxX(), r.maxX());
            EXPECT_GE(tr.minY(), r.minY());
            EXPECT_LE(tr.maxY(), r.maxY());
        }
    }
}
