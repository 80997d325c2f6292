#pragma once
// Engine internal: the device seams' feed from the frame loop.
namespace eng::device {

// The director calls it every frame with the frame's dt in seconds: a fixed date moves on with game time.
void advanceClock(double seconds);

}  // namespace eng::device
