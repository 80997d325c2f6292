#pragma once
// Touches and the back key. Locations are in design units (origin bottom left, y up).
#include <engine/math.h>

#include <vector>

namespace eng {

// One finger on the screen, as the handlers receive it.
struct Touch {
    int id = 0;           // which finger, as the host numbers them (the desktop: 0 the mouse, 1, 2, ... fingers)
    Vec2 location;        // current point
    Vec2 previous;        // point of the previous event
    Vec2 start;           // point where the touch began
};

// How a layer takes touches.
enum class TouchMode {
    AllAtOnce,   // the layer gets every touch that no single-touch handler swallowed
    OneByOne,    // the layer may claim a touch at its beginning (priority decides who asks first)
};

// Lower numbers ask first. Menus use this value; equal priorities ask the topmost drawn node first.
constexpr int kMenuTouchPriority = -128;

}  // namespace eng
