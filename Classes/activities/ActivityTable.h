#pragma once
// What the eight party activities are made of. The shared frame (ActivityFrame) reads one row; each
// activity only adds its own content. A row names its fields; what most activities share is the default.
#include "Routes.h"
#include "frame/ActivityLocks.h"
#include "rig/Characters.h"
#include "rig/CharactersData.h"

#include <engine/math.h>

#include <array>
#include <optional>
#include <span>

namespace activity {

// What the unlock shows besides the open screen.
enum class Reveal { Nothing, HintHand };
// The frame's build steps after the coin counter and the touches; a row may put them in its own order.
enum class Step {
    VoiceOver,     // the opening voice-over
    Content,       // the screen's own scene (buildContent)
    Lock,          // the coin lock and its badge, while the activity is closed
    Navigation,    // the next button
    Bookkeeping,   // MiniGameCounter once, then every frame
    Stages,        // content built after the bookkeeping (buildStages)
    Home,          // the home button and the back-key delay
};
inline constexpr std::array<Step, 7> kUsualOrder{Step::VoiceOver, Step::Content,     Step::Lock, Step::Navigation,
                                                 Step::Bookkeeping, Step::Stages, Step::Home};

// How friend 1 is drawn into an activity: the face rig with the activity's differences.
struct FaceRig {
    const char* body = "dress_cha_01.png";
    const char* dress = nullptr;              // null: "dress_0%d.png" with var_selected_dress
    float eyeFollow = 0.02f;
    float expressionEvery = 9.0f;             // RandomExpression from the entry on
    float expressionAfterTouch = 8.0f;        // ... and after every touch end
    std::span<const Expression> expressions;  // random mod size picks
    int leftGlanceEyebrow = 5;
    int rightGlanceEyebrow = 5;
    const rig::CharacterLayout* layout = nullptr;   // null: friend 1's own
};

struct ActivityRules {
    // --- the screen and its place in the chain ---
    const char* className = "";
    const char* analyticsName = "";
    const char* nextClass = "";
    routes::SceneFactory next = nullptr;     // the next screen's route; null until that screen is built
    float nextTransition = 0.5f;             // seconds of the move-in from the right
    bool captureBeforeNext = false;          // the photo booth saves the screen first
    bool stopEffectsOnButtons = false;       // card making stops every effect before a navigation click

    // --- the opening ---
    const char* voiceOver = nullptr;
    bool stopEffectsBeforeVoice = false;
    bool hostCallsFirst = false;             // the promotion calls go before the analytics report
    bool backKeyAtOnce = false;              // else the back key works 2.0 s after the entry
    std::array<Step, 7> order = kUsualOrder;

    // --- the coin lock ---
    int purchase = 0;                        // N of "isPurchase%d"; 0: never locked
    int price = 0;
    const char* badge = nullptr;
    Reveal reveal = Reveal::Nothing;

    // --- where the frame's parts stand ---
    eng::Vec2 nextAt{};                      // the next button on screen
    std::optional<eng::Vec2> coinCounterAt{};   // the counter's background; empty: where the counter puts it
    const FaceRig* rig = nullptr;            // friend 1 drawn by the frame; null: none (or the screen's own)

    // --- what the drawing pad, at the end of the chain, leaves out or sets otherwise ---
    bool nextButton = true;
    bool coinCounter = true;
    int whichLevel = 3;                      // var_which_level from the entry on
};

// --- the frame's parts ---

inline constexpr int kLockZ = 100000;
inline constexpr int kNavigationZ = 500000;
inline constexpr int kCoinCounterZ = 1000000;
inline constexpr int kCoinPopupZ = 1410065408;
inline constexpr int kCelebrationZ = 200;
inline constexpr int kNextTag = 504;
inline constexpr int kHomeTag = 1001;
inline constexpr const char* kNextButton = "Setting_next-button.png";
inline constexpr const char* kHomeButton = "Setting_menu-button.png";
inline constexpr const char* kLockPicture = "Lock_.png";
inline constexpr const char* kHintHand = "Indication_Hand.png";
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kCelebrationSound = "Ribbon taking.mp3";
inline constexpr const char* kConfetti = "fallingConfeti.plist";
inline constexpr eng::Vec2 kConfettiAt{512, 768};
inline constexpr eng::Vec2 kButtonScale{0.8f, 1.0f};
inline constexpr eng::Vec2 kHomeMenuAt{70, 700};
inline constexpr eng::Vec2 kBadgeAt{516, 238};
inline constexpr float kBadgeScale = 1.5f;
// Far outside the canvas: an opened lock stays in the tree where nobody sees or touches it.
inline constexpr eng::Vec2 kUnlockedAway{45454256, 4545454};
inline constexpr float kBackKeyAfter = 2.0f;
inline constexpr float kPressStep = 0.15f, kPressScale = 0.9f;
inline constexpr float kPulseStep = 0.1f, kPulseLow = 0.9f;
inline constexpr float kHopTime = 1.0f, kHopHeight = 10, kHandGrowTime = 0.2f;
inline constexpr float kWiggleTurns[] = {10, -10, 0};
inline constexpr const char* kCaptureFile = "Image_Save.png";
// The captured picture stays in the texture cache under this key, for the drawing pad.
inline constexpr const char* kCaptureKey = "key_name";

// The next button stands right of the screen centre by these offsets (written on a 1024 x 768 canvas in
// the 768 x 1024 units the layout was first drawn in), low enough that all of it is on the canvas.
inline constexpr eng::Vec2 kCentre{512, 384};
inline constexpr float kNextTopY = 712;   // the button is 100 tall: its top edge at 762
inline constexpr eng::Vec2 kNextUsual{kCentre.x + 290.0f * 1024 / 768, kNextTopY};    // (898.67, 712)
inline constexpr eng::Vec2 kNextDressup{kCentre.x + 80.0f * 1024 / 768, kNextTopY};   // (618.67, 712)
inline constexpr eng::Vec2 kNextTable = kCentre + eng::Vec2{350.0f * 1024 / 768, 175.0f * 768 / 1024};   // (978.67, 515.25)

// --- friend 1 in the activities ---

// Card and tea making draw her left of the work: every part moved by (-367, 53), her body at (213, 223).
constexpr rig::CharacterLayout withBody(rig::CharacterLayout l, eng::Vec2 body) {
    l.body = body;
    return l;
}
inline constexpr rig::CharacterLayout kWorkbenchLayout =
    withBody(rig::layoutFor(1).shifted({-367, 53}), {213, 223});
inline constexpr rig::CharacterLayout kDressupLayout{
    .body = {275, 286}, .dress = {275, 280}, .earL = {160, 579}, .earR = {384, 577}, .face = {271, 593},
    .whiteL = {223, 617}, .whiteR = {323, 616}, .eyeballL = {224, 607}, .eyeballR = {321, 607},
    .eyelidL = {222, 615}, .eyelidR = {324, 614}, .nose = {272, 610}, .lips = {272, 534},
    .eyebrowL = {225, 641}, .eyebrowR = {319, 641}, .hair = {262, 633},
    .caps = rig::layoutFor(1).caps, .backHair = {269, 607}};
// The table decoration's host keeps friend 1's places; only her body moves a little.
inline constexpr rig::CharacterLayout kTableHostLayout = withBody(rig::layoutFor(1), {577.986084f, 168.288788f});

inline constexpr Expression kCardExpressions[] = {Expression::RightEye, Expression::LeftEye, Expression::Smile,
                                                  Expression::Blinking};
inline constexpr Expression kTeaExpressions[] = {Expression::RightEye, Expression::LeftEye, Expression::Smile};
inline constexpr Expression kDressupExpressions[] = {Expression::RightEye, Expression::Custom, Expression::LeftEye};
inline constexpr Expression kEveryExpression[] = {Expression::RightEye, Expression::LeftEye, Expression::Smile,
                                                  Expression::Blinking, Expression::Sad};

inline constexpr FaceRig kCardRig{.dress = "dress_01.png", .expressions = kCardExpressions,
                                  .leftGlanceEyebrow = 6, .rightGlanceEyebrow = 5, .layout = &kWorkbenchLayout};
inline constexpr FaceRig kTeaRig{.dress = "dress_01.png", .expressions = kTeaExpressions,
                                 .layout = &kWorkbenchLayout};
inline constexpr FaceRig kDressupRig{.eyeFollow = 0.03f, .expressionEvery = 7.0f, .expressions = kDressupExpressions,
                                     .layout = &kDressupLayout};
inline constexpr FaceRig kTableRig{.expressions = kEveryExpression, .layout = &kTableHostLayout};

// --- the eight rows, in the order of the party ---

inline constexpr ActivityRules kCard{
    .className = "Card_View", .analyticsName = "Marbleglen_Card_View",
    .nextClass = "TeaMakeing_View", .next = routes::teaMaking, .stopEffectsOnButtons = true,
    .voiceOver = "Let me make a nice card for them.mp3", .stopEffectsBeforeVoice = true,
    .nextAt = kNextUsual, .coinCounterAt = eng::Vec2{251, 718}, .rig = &kCardRig,
};
inline constexpr ActivityRules kTea{
    .className = "TeaMakeing_View", .analyticsName = "Marbleglen_TeaMakeing_View",
    .nextClass = "CookieMaking_View", .next = routes::cookieMaking,
    .voiceOver = "Let me prepare tea for the friends.mp3", .hostCallsFirst = true,
    .purchase = locks::kTea.purchase, .price = locks::kTea.price, .badge = locks::kTea.badge, .reveal = Reveal::HintHand,
    .nextAt = kNextUsual, .coinCounterAt = eng::Vec2{251, 718}, .rig = &kTeaRig,
};
inline constexpr ActivityRules kCookie{
    .className = "CookieMaking_View", .analyticsName = "Marbleglen_CookieMaking_View",
    .nextClass = "Dressup_View", .next = routes::dressup,
    .voiceOver = "I wish to give them cookies.mp3", .stopEffectsBeforeVoice = true,
    .purchase = locks::kCookie.purchase, .price = locks::kCookie.price, .badge = locks::kCookie.badge, .reveal = Reveal::HintHand,
    .nextAt = kNextUsual,
};
inline constexpr ActivityRules kDressup{
    .className = "Dressup_View", .analyticsName = "Marbleglen_Dressup_View",
    .nextClass = "TableDecorate_View", .next = routes::tableDecoration,
    .voiceOver = "Change my clothes plz.mp3", .stopEffectsBeforeVoice = true,
    .order = {Step::VoiceOver, Step::Lock, Step::Content, Step::Navigation, Step::Bookkeeping, Step::Stages,
              Step::Home},
    .purchase = locks::kDressup.purchase, .price = locks::kDressup.price, .badge = locks::kDressup.badge,
    .nextAt = kNextDressup, .coinCounterAt = eng::Vec2{799, 718}, .rig = &kDressupRig,
};
inline constexpr ActivityRules kTable{
    .className = "TableDecorate_View", .analyticsName = "Marbleglen_TableDecorate_View",
    .nextClass = "HatDecoration_View", .next = routes::hatDecoration,
    .voiceOver = "Let me decorate for the tea party.mp3",
    .order = {Step::Lock, Step::VoiceOver, Step::Content, Step::Navigation, Step::Bookkeeping, Step::Stages,
              Step::Home},
    .purchase = locks::kTable.purchase, .price = locks::kTable.price, .badge = locks::kTable.badge,
    .nextAt = kNextTable, .coinCounterAt = eng::Vec2{367, 593}, .rig = &kTableRig,
};
inline constexpr ActivityRules kHat{
    .className = "HatDecoration_View", .analyticsName = "Marbleglen_HatDecoration_View",
    .nextClass = "Eating_View", .next = routes::eating, .backKeyAtOnce = true,
    .purchase = locks::kHat.purchase, .price = locks::kHat.price, .badge = locks::kHat.badge, .reveal = Reveal::HintHand,
    .nextAt = kNextUsual,
};
inline constexpr ActivityRules kEating{
    .className = "Eating_View", .analyticsName = "Marbleglen_Eating_View",
    .nextClass = "Camera_View", .next = routes::camera, .nextTransition = 0.7f,
    .voiceOver = "Welcome friends.mp3",
    .purchase = locks::kEating.purchase, .price = locks::kEating.price, .badge = locks::kEating.badge, .reveal = Reveal::HintHand,
    .nextAt = kNextUsual, .coinCounterAt = eng::Vec2{214, 718},
};
inline constexpr ActivityRules kCamera{
    .className = "Camera_View", .analyticsName = "Marbleglen_Camera_View",
    .nextClass = "Design_Lanscape", .next = routes::drawingPad, .captureBeforeNext = true,
    .voiceOver = "Lets take some pictures.mp3",
    .order = {Step::VoiceOver, Step::Lock, Step::Content, Step::Navigation, Step::Bookkeeping, Step::Stages,
              Step::Home},
    .purchase = locks::kCamera.purchase, .price = locks::kCamera.price, .badge = locks::kCamera.badge,
    .nextAt = kNextUsual,
};

inline constexpr std::array<const ActivityRules*, 8> kActivities{&kCard, &kTea,   &kCookie,  &kDressup,
                                                                 &kTable, &kHat, &kEating, &kCamera};

}  // namespace activity
