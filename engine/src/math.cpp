/*
 * Maps a rectangle through an affine transform by its four corners and returns the upright box
 * around them; a unit square turned 45 degrees comes back about 1.41 wide.
 */
#include <engine/math.h>

#include <algorithm>

namespace eng {

Rect Affine::applyRect(const Rect& r) const {
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                             apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
