/*
 * Plays a short timed scene and then leads to level selection. build places the room and three
 * rigs, opens the first bubble at once and schedules the three speeches; each speech plays a voice
 * and moves one friend's lips. The speeches share a single bubble and label, so their times and
 * the bubble's stay depend on one another. Meanwhile a dragged finger steers the friends' eyes and
 * faces, and the next button or the back key leaves.
 */
#include "hub/Story_View.h"

#include "Routes.h"
#include "frame/ByNumber.h"
#include "frame/GameState.h"
#include "frame/LabelCoins.h"
#include "frame/ScreenFactory.h"
#include "frame/ZelMultiLanguage.h"
#include "frame/ZelToolkit.h"
#include "host/GoogleAnalytics.h"
#include "rig/Characters.h"

#include <engine/actions.h>
#include <engine/director.h>

#include <cstdio>

using eng::Vec2;
namespace act = eng::act;

namespace {

constexpr int kCoinsZ = 1000000;
constexpr int kForegroundZ = 10;
constexpr int kLastBubbleZ = 25;
constexpr float kRigScale = 0.8f;

// Where each friend stands, which body picture it wears in this room and how far that body moves.
struct StoryFriend {
    Vec2 offset;
    int z;
    const char* body;
    Vec2 bodyShift;
};
// In speaking order: entry 0 is friend 1. The first two stand behind the foreground picture, while
// the third shares its z.
constexpr StoryFriend kFriends[3] = {
    {{-320, 70}, 0, "stor_char_1.png", {0, 55}},
    {{590, 180}, 0, "story_char_2.png", {5, 35}},
    {{-130, -70}, kForegroundZ, "story_char_3.png", {0, 35}},
};
constexpr const char* kStoryDress = "cookie_egg_04.png";

// One speech: when, the voice, who speaks and how long the bubble stays open.
struct Speech {
    float at;
    const char* voice;
    int speaker;
    int cycles;
    Vec2 bubbleAt;
    float stay;
};
// Speakers count from 1. The second bubble opens at 4.0 and needs 0.2 + 1.5 + 0.2 seconds, so it
// would close at 5.9, after the third speech starts at 5.0; lipAnimation3 relies on stopping it.
// The first, opened in build, is gone by 3.2.
constexpr Speech kSpeeches[3] = {
    {1.0f, "Hi I want to invite you in my tea party.mp3", 1, 4, {219, 496}, 2.8f},
    {4.0f, "Thats lovely.mp3", 2, 2, {806, 622}, 1.5f},
    {5.0f, "We will be there in an hour.mp3", 3, 3, {603, 358}, 2.0f},
};
constexpr float kBubbleOpen = 0.2f;

// One lip cycle while a friend speaks.
constexpr int kLipCycle[] = {14, 15, 16, 17, 17, 16, 15, 14};
constexpr float kLipFrameTime = 0.05f;

constexpr Vec2 kNextFrom{800, 855};
constexpr Vec2 kNextTo{800, 712};   // all of the button on the canvas
constexpr float kNextDelay = 1.2f;
constexpr float kNextDrop = 1.0f;
constexpr float kLeaveTransition = 0.1f;

constexpr eng::Color3 kTextColour{255, 0, 0};
constexpr int kEnglish = 10;

// The stay counts only the time at full size; opening and closing add 0.4 seconds. It ends at
// scale 0, hidden but still in the tree for the next speech.
eng::TimedAction* bubbleOpenStayClose(float stay) {
    return act::sequence({act::ease(act::scaleTo(kBubbleOpen, 1.0f), eng::Ease::BackInOut), act::delay(stay),
                          act::ease(act::scaleTo(kBubbleOpen, 0.0f), eng::Ease::BackInOut)});
}

float bubbleFontSize() { return gameState().LanguageID == kEnglish ? 20.0f : 15.0f; }

void goToLevelSelection(eng::Transition t) { eng::Director::get().replaceScene(routes::levelSelection(), t); }

}  // namespace

eng::Scene* Story_View::scene() { return sceneOf<Story_View>(); }

Story_View* Story_View::create() { return createScreen<Story_View>(); }

bool Story_View::init() {
    if (!eng::Layer::init()) return false;
    build();
    return true;
}

void Story_View::build() {
    GoogleAnalytics::sendScreen("Marbleglen_Story_View");
    setBackKeyEnabled(true);
    coins_ = LabelCoins::create();
    addChild(coins_, kCoinsZ);
    setTouchEnabled(true);

    background_ = ZelImage::imageAdd(this, "story_bg.png", 512, 384);
    foreground_ = ZelImage::imageAdd(this, "story_bg_01.png", 511, 383);
    foreground_->setZOrder(kForegroundZ);

    for (int i = 0; i < 3; ++i) {
        const StoryFriend& f = kFriends[i];
        Characters* rig = Characters::create();
        rig->placeAt(f.offset, kRigScale);
        rig->Character_Create(i + 1);
        rig->Character_Position();
        rig->Character_Breathing();
        addChild(rig, f.z);
        // The room's own pictures go on after the rig is created; only the first friend also
        // changes its dress.
        rig->body()->setTexture(f.body);
        if (i == 0) rig->dress()->setTexture(kStoryDress);
        rig->movePart(Characters::Part::Body, f.bodyShift);
        rigs_[size_t(i)] = rig;
    }
    // Frame 14 is the resting mouth, and the lip cycle starts and ends on it.
    for (Characters* rig : rigs_) rig->lips()->setTexture(rig->framePicture("lips_%d.png", 14));

    scheduleOnce("lipAnimation1", [this](float dt) { lipAnimation1(dt); }, kSpeeches[0].at);
    scheduleOnce("lipAnimation2", [this](float dt) { lipAnimation2(dt); }, kSpeeches[1].at);
    scheduleOnce("lipAnimation3", [this](float dt) { lipAnimation3(dt); }, kSpeeches[2].at);

    bubble_ = ZelImage::imageAdd(this, "hat_popup.png");
    bubble_->setAnchor({0, 0});
    bubble_->setPosition(kSpeeches[0].bubbleAt);
    bubble_->setScale(0);
    // Runs from the start of the scene, so the words show a second before the voice is heard.
    bubble_->runAction(bubbleOpenStayClose(kSpeeches[0].stay));

    char text[512];
    // Copied into a string, so the first line doesn't depend on its pointer surviving the second
    // lookup. Text beyond 511 bytes is cut off.
    std::string first = ZelMultiLanguageString("hi, i want to invite you");
    std::snprintf(text, sizeof text, "%s \n%s", first.c_str(), ZelMultiLanguageString("to my tea party."));
    bubbleText_ = eng::Label::create("", "Arial", bubbleFontSize());
    bubbleText_->setColor(kTextColour);
    ZelText::fit(bubbleText_, text, bubbleFontSize(), ZelText::bubbleTextArea(bubble_));
    bubble_->addChild(bubbleText_);

    next_ = ZelImage::imageAdd(this, "Setting_next-button.png", kNextFrom.x, kNextFrom.y);
    next_->setScale(0.8f, 1.0f);
    // Comes to rest after 2.2 seconds, but can be pressed while falling, since the touch test uses
    // its current box.
    next_->runAction(
        act::sequence({act::delay(kNextDelay), act::ease(act::moveTo(kNextDrop, kNextTo), eng::Ease::BounceOut)}));
}

void Story_View::say(const char* key) {
    // The bubble must fit above friend 2, in the canvas's top right corner: its words fit inside it.
    ZelText::fit(bubbleText_, ZelMultiLanguageString(key), bubbleFontSize(), ZelText::bubbleTextArea(bubble_));
}

void Story_View::speak(int friendNumber, int cycles) {
    Characters* rig = byNumber(rigs_, friendNumber);
    std::vector<std::string> frames;
    for (int f : kLipCycle) frames.push_back(rig->framePicture("lips_%d.png", f));
    rig->lips()->stopAllActions();
    rig->lips()->runAction(act::repeat(act::animate(frames, kLipFrameTime), unsigned(cycles)));
}

void Story_View::lipAnimation1(float) {
    const Speech& s = kSpeeches[0];
    ZelSound::playEffect(s.voice);
    speak(s.speaker, s.cycles);
}

void Story_View::lipAnimation2(float) {
    const Speech& s = kSpeeches[1];
    ZelSound::playEffect(s.voice);
    // The first bubble has already closed, so the move isn't seen and there is no action to stop.
    bubble_->setPosition(s.bubbleAt);
    bubble_->runAction(bubbleOpenStayClose(s.stay));
    say("thats lovely!");
    speak(s.speaker, s.cycles);
}

void Story_View::lipAnimation3(float) {
    const Speech& s = kSpeeches[2];
    ZelSound::playEffect(s.voice);
    // The second bubble is still open: take it over rather than let it close under the new line.
    bubble_->stopAllActions();
    // Lifts the bubble above the foreground and the third friend, both at z 10. It is still at
    // full size when taken over, so it jumps to the new place without growing and closes at 7.4
    // seconds.
    bubble_->setZOrder(kLastBubbleZ);
    bubble_->setPosition(s.bubbleAt);
    bubble_->runAction(bubbleOpenStayClose(s.stay));
    say("we will be there in an hour.");
    speak(s.speaker, s.cycles);
}

// Keeps the first finger only, in the layer's space, where the button's box also lies. An empty
// list leaves the last point as it was.
void Story_View::keepTouch(const std::vector<eng::Touch>& touches) {
    if (!touches.empty()) lastTouch_ = toNodeSpace(touches.front().location);
}

void Story_View::onTouchesBegan(const std::vector<eng::Touch>& touches) {
    keepTouch(touches);
    // The empty test comes first, so an old point left over the button can't count as a new press.
    if (touches.empty() || !next_->boundingBox().contains(lastTouch_)) return;
    ZelSound::playEffect("Other button.mp3");
    goToLevelSelection(eng::Transition::progressInOut(kLeaveTransition));
}

void Story_View::onTouchesMoved(const std::vector<eng::Touch>& touches) {
    keepTouch(touches);
    if (touches.empty()) return;
    for (Characters* rig : rigs_) {
        rig->fun_eyeRotateStart(lastTouch_);
        rig->fun_faceRotateStart(lastTouch_);
    }
}

void Story_View::onTouchesEnded(const std::vector<eng::Touch>& touches) {
    keepTouch(touches);
    // Runs even for an empty list, so the eyes and faces are told to stop whichever finger was
    // lifted.
    for (Characters* rig : rigs_) {
        rig->fun_eyeRotateStop();
        rig->fun_faceRotateStop();
    }
}

// Back skips ahead to the same place as the next button, without the transition.
void Story_View::onBackKey() { goToLevelSelection(eng::Transition::none()); }
