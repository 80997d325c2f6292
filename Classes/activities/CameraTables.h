#pragma once
// What the photo booth is made of besides the table (PartyTables.h): the camera button, the flash, the
// black backdrop, the photo frame, and the printed photo's flight.
#include "activities/ActivityTable.h"

#include <engine/math.h>

#include <array>

namespace camera {

enum State { NoPhoto = 1, PhotoShown = 2 };

inline constexpr eng::Vec2 kCentre{512, 384};
// Seen only in the photos themselves.
inline constexpr const char* kPhotoFrame = "Main_Photo_Frame.png";
inline constexpr int kPhotoFrameZ = 500;
inline constexpr const char* kFlash = "Flash_White.png";
inline constexpr int kFlashZ = 550;
inline constexpr float kFlashIn = 0.2f, kFlashOut = 0.3f;
inline constexpr const char* kBackdrop = "Flash_Black.png";
inline constexpr int kBackdropZ = 520;

// The camera button squashes as it is pressed, and the photo is taken half a second later.
inline constexpr const char* kCameraButton = "Camera.png";
inline constexpr eng::Vec2 kCameraAt{91, 211};
inline constexpr std::array<eng::Vec2, 5> kSquash{{{1.1f, 1}, {1, 1.1f}, {1.1f, 1}, {1, 1.1f}, {1, 1}}};
inline constexpr float kSquashStep = 0.1f;
inline constexpr const char* kShutter = "Screen shot.mp3";
inline constexpr float kPhotoAfter = 0.5f;

// The photo: kept in the texture cache under this key, and printed with confetti.
inline constexpr const char* kPhotoKey = activity::kCaptureKey;
inline constexpr const char* kConfetti = "Libbi_end10.plist";
inline constexpr eng::Vec2 kConfettiAt{512, 768};
inline constexpr int kConfettiZ = 2000;
inline constexpr int kPhotoZ = 1040;

// The flight: out of the camera to the lower right, then flipping over as it grows and swings up to
// hang beside the table, turning a little all the while.
inline constexpr eng::Vec2 kPrintedAt{300, 234};
inline constexpr float kPrintedScale = 0.13f;
inline constexpr float kFlightWait = 0.6f;
inline constexpr eng::Vec2 kSlideTo{906.67f, 33.75f};
inline constexpr float kSlide = 1.0f;
inline constexpr float kFlip = 1.0f, kShownScale = 0.75f;
inline constexpr float kOrbitRadius = 1, kOrbitFrom = 180, kOrbitTurn = 180;
inline constexpr eng::Vec2 kSwingLow{506.67f, 60};
inline constexpr eng::Vec2 kHangAt{645.33f, 384};
inline constexpr float kSwingStep = 0.5f;
inline constexpr float kTurn = 32, kTurnTime = 1.5f;
// The next touch sends the photo out of view.
inline constexpr eng::Vec2 kPhotoAway{7878787, 787877};

}  // namespace camera
