#pragma once
// Sprites: a picture (or part of one) drawn with the node's transform, colour and opacity.
// A picture's size in pixels is its size in design units; a sprite is anchored at its centre.
#include <engine/blend.h>
#include <engine/node.h>
#include <engine/texture.h>

#include <string>

namespace eng {

// A picture on screen. Its content size is the shown part of its picture.
class Sprite : public Node {
public:
    static Sprite* create(const std::string& picture);   // picture file through the resource lookup
    static Sprite* createWithTexture(Texture* t);        // the whole of a texture already loaded
    static Sprite* createWithTexture(Texture* t, Rect rect);   // part of one (pixels, origin top left)
    static Sprite* create();                              // empty, no picture
    Sprite();                                             // no picture, anchor (0.5, 0.5)
    ~Sprite() override;                                   // lets go of its texture
    const char* className() const override { return "Sprite"; }   // "Sprite"

    // Swaps the picture; the content size follows the new picture.
    void setTexture(const std::string& picture);
    void setTexture(Texture* t);                           // the whole texture; null shows nothing
    Texture* texture() const { return texture_.get(); }    // null when it has no picture
    // The file name it was made from (or the cache key); tests find sprites by it.
    const std::string& pictureName() const { return picture_; }
    void setTextureRect(Rect r);           // in the picture's pixels, origin top left
    Rect textureRect() const { return rect_; }             // the part of the picture shown
    void setFlipX(bool f) { flipX_ = f; }                  // mirrored left to right
    void setFlipY(bool f) { flipY_ = f; }                  // mirrored top to bottom
    bool isFlipX() const { return flipX_; }                // see setFlipX
    bool isFlipY() const { return flipY_; }                // see setFlipY
    void setBlend(BlendFunc b) { blend_ = b; }             // how it mixes with what is under it
    BlendFunc blend() const { return blend_; }             // BlendFunc::normal() unless set

    void draw(Renderer& r, const Affine& world, float opacity) override;   // the picture, tinted and faded

private:
    // What drawing reads first; the picture's name is only for look-ups.
    Strong<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
    std::string picture_;
};

}  // namespace eng
