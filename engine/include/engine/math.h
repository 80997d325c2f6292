#pragma once
// Geometry and colour value types. Design units: 1024 x 768 canvas, origin bottom left, y up.
#include <cmath>
#include <cstdint>

namespace eng {

// A point or a direction in design units (or any 2D quantity: a scale pair, an anchor 0..1).
struct Vec2 {
    float x = 0, y = 0;                                                     // the two components
    constexpr Vec2() = default;                                             // (0, 0)
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}                    // (x_, y_)
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }   // component-wise sum
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }   // component-wise difference
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }      // both components times s
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }      // both components divided by s
    constexpr Vec2 operator-() const { return {-x, -y}; }                   // the opposite direction
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }          // adds o in place
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }          // subtracts o in place
    constexpr bool operator==(const Vec2&) const = default;                 // exact equality of both components
    float length() const { return std::sqrt(x * x + y * y); }               // distance from the origin
    float distance(Vec2 o) const { return (*this - o).length(); }           // distance to o
};

// A width and a height in design units.
struct Size {
    float width = 0, height = 0;                                            // both 0 by default
    constexpr Size() = default;                                             // 0 x 0
    constexpr Size(float w, float h) : width(w), height(h) {}               // w x h
    constexpr bool operator==(const Size&) const = default;                 // exact equality
};

// An axis-aligned rectangle: lower left corner and size, in design units (y up).
struct Rect {
    Vec2 origin;                                                            // lower left corner
    Size size;                                                              // width and height
    constexpr Rect() = default;                                             // empty, at the origin
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}   // corner (x, y), w x h
    constexpr float minX() const { return origin.x; }                       // left edge
    constexpr float maxX() const { return origin.x + size.width; }          // right edge
    constexpr float minY() const { return origin.y; }                       // bottom edge
    constexpr float maxY() const { return origin.y + size.height; }         // top edge
    constexpr float midX() const { return origin.x + size.width / 2; }      // horizontal centre
    constexpr float midY() const { return origin.y + size.height / 2; }     // vertical centre
    // Inclusive on every edge, as a finger on the border still hits the picture.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    // True when the two rectangles overlap or share an edge.
    constexpr bool intersects(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;                 // same corner and size
};

// An opaque colour, 0..255 per channel (white by default: a node's colour tints its picture).
struct Color3 {
    uint8_t r = 255, g = 255, b = 255;                                      // red, green, blue 0..255
    constexpr bool operator==(const Color3&) const = default;               // same channels
};

// A colour with alpha, 0..255 per channel (255 alpha = opaque).
struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;                             // red, green, blue, alpha 0..255
    constexpr bool operator==(const Color4&) const = default;               // same channels
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;                        // the identity by default
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }   // p transformed
    // this * o: applies o first, then this.
    constexpr Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False for a transform that flattens the plane (a scale of 0) or holds a NaN or an infinity: no
    // point can be taken back through it.
    bool invertible() const {
        const float det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return false;
        const Affine i = rawInverse();
        return std::isfinite(i.a) && std::isfinite(i.b) && std::isfinite(i.c) && std::isfinite(i.d) &&
               std::isfinite(i.tx) && std::isfinite(i.ty);
    }
    // The transform that undoes this one; the identity when this one cannot be inverted.
    Affine inverse() const { return invertible() ? rawInverse() : Affine{}; }
    // Axis-aligned bounds of a rectangle after this transform.
    Rect applyRect(const Rect& r) const;

private:
    // The inverse by the formula, whatever it gives (infinities for a flat transform).
    constexpr Affine rawInverse() const {
        const float id = 1.0f / (a * d - b * c);
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace eng
