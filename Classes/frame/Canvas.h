#pragma once
// The design canvas every screen lays out on. The engine fixes it at 1024 x 768 with exact fit (the
// window is stretched on each axis), so the window-over-design factors that the layout formulas carry,
// sx = width / 1024 and sy = height / 768, are 1 on every device. They are computed here once.
#include <engine/math.h>

namespace canvas {

inline constexpr eng::Size kSize{1024, 768};
inline constexpr eng::Vec2 kCentre{kSize.width / 2, kSize.height / 2};
inline constexpr float kSx = kSize.width / 1024;
inline constexpr float kSy = kSize.height / 768;
inline constexpr float kBaseScale = (kSx + kSy) / 2;

// A design point (x, y) on the canvas: (x * sx, y * sy).
constexpr eng::Vec2 at(float x, float y) { return {x * kSx, y * kSy}; }
constexpr eng::Vec2 at(eng::Vec2 p) { return at(p.x, p.y); }

}  // namespace canvas
