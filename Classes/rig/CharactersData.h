#pragma once
// The numbers the friends' face rig is made of: part positions per friend, frame lists and timings.
#include <engine/math.h>

#include <array>

namespace rig {

// Where every part of one friend stands once the rig is positioned (rig layer coordinates).
struct CharacterLayout {
    eng::Vec2 body, dress;
    eng::Vec2 earL, earR, face;
    eng::Vec2 whiteL, whiteR, eyeballL, eyeballR, eyelidL, eyelidR;
    eng::Vec2 nose, lips, eyebrowL, eyebrowR, hair, caps, backHair;
    float capRotation = 0;

    // The same layout with every part moved by d (activity screens draw friend 1 elsewhere).
    constexpr CharacterLayout shifted(eng::Vec2 d) const {
        CharacterLayout o = *this;
        for (eng::Vec2* p : {&o.body, &o.dress, &o.earL, &o.earR, &o.face, &o.whiteL, &o.whiteR, &o.eyeballL,
                             &o.eyeballR, &o.eyelidL, &o.eyelidR, &o.nose, &o.lips, &o.eyebrowL, &o.eyebrowR,
                             &o.hair, &o.caps, &o.backHair})
            *p = *p + d;
        return o;
    }
};

// The dress of friends 2 and 3 exists but is parked where nobody sees it.
inline constexpr eng::Vec2 kOffScreen{454545440.0f, 45454.0f};
// Where Character_Create first puts friend 1's dress.
inline constexpr eng::Vec2 kDressAtCreate{580, 165};

inline constexpr std::array<CharacterLayout, 3> kLayouts{{
    {.body = {580, 157}, .dress = {580, 165}, .earL = {465, 464}, .earR = {689, 464}, .face = {576, 478},
     .whiteL = {528, 499}, .whiteR = {627, 499}, .eyeballL = {529, 492}, .eyeballR = {626, 492},
     .eyelidL = {527, 500}, .eyelidR = {629, 500}, .nose = {577, 495}, .lips = {577, 419},
     .eyebrowL = {530, 526}, .eyebrowR = {624, 526}, .hair = {567, 518}, .caps = {575, 590},
     .backHair = {574, 492}, .capRotation = 0},
    {.body = {336, 226}, .dress = kOffScreen, .earL = {252, 459}, .earR = {424, 459}, .face = {338, 472},
     .whiteL = {300, 484}, .whiteR = {375, 484}, .eyeballL = {300, 477}, .eyeballR = {375, 477},
     .eyelidL = {300, 484}, .eyelidR = {377, 484}, .nose = {336, 478}, .lips = {337, 424},
     .eyebrowL = {302, 505}, .eyebrowR = {374, 505}, .hair = {330, 490}, .caps = {330, 560},
     .backHair = {330, 485}, .capRotation = -15},
    // Friend 3's back hair sits behind her own head, between her hair and her face.
    {.body = {863, 222}, .dress = kOffScreen, .earL = {777, 443}, .earR = {940, 445}, .face = {863, 464},
     .whiteL = {822, 477}, .whiteR = {896, 477}, .eyeballL = {822, 473}, .eyeballR = {895, 473},
     .eyelidL = {821, 477}, .eyelidR = {898, 477}, .nose = {860, 468}, .lips = {862, 413},
     .eyebrowL = {821, 498}, .eyebrowR = {897, 499}, .hair = {860, 516}, .caps = {877, 556},
     .backHair = {862, 490}, .capRotation = 15},
}};

constexpr const CharacterLayout& layoutFor(int friendNumber) {
    return kLayouts[friendNumber >= 1 && friendNumber <= 3 ? friendNumber - 1 : 0];
}

// Sub-layers pivot about the bottom centre of the window.
inline constexpr eng::Vec2 kSubLayerPivot{512, 0};
// A whole rig scales about its lower left corner: the story's friends and bubbles are laid out for it
// (about the centre, the bubbles would cover the speakers' faces and friend 2 would leave the screen).
inline constexpr eng::Vec2 kRigPivot{0, 0};

// Lip frames.
inline constexpr int kLipsRest = 14;
inline constexpr int kLipsSmile = 15;
inline constexpr int kLipsSad = 5;

// Idle blink: closes and opens, then rests.
inline constexpr std::array<int, 12> kIdleBlinkFrames{5, 6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
inline constexpr float kIdleBlinkFrameTime = 0.1f;
inline constexpr float kIdleBlinkPause = 3.0f;
// The neutral pose opens the eyelids quickly.
inline constexpr std::array<int, 4> kOpenFrames{2, 3, 4, 5};
inline constexpr float kOpenFrameTime = 0.01f;
// The double blink of BlinkingEyeExpression.
inline constexpr std::array<int, 22> kDoubleBlinkFrames{6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5,
                                                       6, 7, 8, 9, 10, 10, 9, 8, 7, 6, 5};
inline constexpr float kDoubleBlinkFrameTime = 0.03f;
// The half-closed look of SadExpression.
inline constexpr std::array<int, 6> kSadFrames{1, 2, 3, 4, 5, 6};
inline constexpr float kSadFrameTime = 0.01f;

// Breathing: rise and swell, then sink back.
inline constexpr eng::Vec2 kBreathRise{0, 3};
inline constexpr float kBreathSwell = 1.01f;
inline constexpr float kBreathInTime = 2.0f;
inline constexpr float kBreathOutTime = 3.0f;

// Timers.
inline constexpr float kBreathingRestartInterval = 3.0f;   // after a touch end
inline constexpr float kNeutralDelay = 1.0f;               // from an expression to the neutral pose
inline constexpr float kEyeReturnTime = 0.2f;
inline constexpr float kFaceReturnTime = 1.0f;
inline constexpr float kHeadParallax = 0.005f;
inline constexpr float kDefaultEyeFollow = 0.015f;

// Caps.
inline constexpr float kCapScale = 0.4f;

}  // namespace rig
