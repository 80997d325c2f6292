#pragma once
// The short on-screen "saved" a child sees when the game keeps a picture (the drawing pad's drawings,
// the main screen's share): a white flash, the camera's click and a line over a dark band that fades
// after a moment, with the folder named under it for the parent when the host keeps a copy there. It
// lies over whatever screen runs once the picture is on disk, above everything, and takes no touches.
#include <engine/math.h>

#include <string>

namespace eng {
class Node;
}

namespace notice {

inline constexpr const char* kName = "saved-notice";   // the node's name (tests, reports)
inline constexpr const char* kSavedText = "Picture saved!";   // translated
inline constexpr const char* kSound = "Screen shot.mp3";
inline constexpr const char* kFont = "Carter One";
inline constexpr float kTextSize = 40, kWhereSize = 18;
inline constexpr eng::Vec2 kTextAt{512, 96}, kWhereAt{512, 52};
inline constexpr float kBandHeight = 130;
inline constexpr eng::Color4 kBand{40, 20, 70, 170};
inline constexpr uint8_t kFlashOpacity = 200;
inline constexpr float kFlashFade = 0.35f, kShown = 1.8f, kFade = 0.4f;
inline constexpr int kZ = 1000000;   // over every screen's own layers

// Shows the notice over the running scene; `where` names the folder ("" names none). Returns the notice
// (it removes itself when it has faded), or null when no scene runs.
eng::Node* pictureSaved(const std::string& where);

}  // namespace notice
