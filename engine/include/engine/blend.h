#pragma once
// How a picture is mixed with what is already drawn under it (sprites, particles, render targets).

namespace eng {

// One factor of a blend: what the source (new) or destination (already drawn) colour is multiplied by.
enum class BlendFactor {
    Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha, SrcColor, OneMinusSrcColor
};

// result = source * src + destination * dst, per channel.
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;           // multiplies the colour being drawn
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;   // multiplies the colour already there
    // Ordinary see-through drawing by the picture's alpha (the default).
    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    // Adds light: sparkles and glows brighten what is under them.
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // For pictures whose colour is already multiplied by their alpha: what render targets hold.
    static constexpr BlendFunc premultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    // Clears what it is drawn onto, in proportion to the source's alpha.
    static constexpr BlendFunc eraser() { return {BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha}; }
    constexpr bool operator==(const BlendFunc&) const = default;   // same factors
};

}  // namespace eng
