#pragma once
// Sprites: a picture (or part of one) drawn with the node's transform, colour and opacity.
#include <engine/node.h>
#include <engine/blend.h>
#include <engine/texture.h>

#include <string>

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create(const std::string& picture);   // picture file through the resource lookup
    static Sprite* createWithTexture(Texture* t);
    static Sprite* createWithTexture(Texture* t, Rect rect);
    static Sprite* create();                              // empty, no picture
    Sprite();
    ~Sprite() override;
    const char* className() const override { return "Sprite"; }

    // Swaps the picture; the content size follows the new picture.
    void setTexture(const std::string& picture);
    void setTexture(Texture* t);
    Texture* texture() const { return texture_.get(); }
    // The file name it was made from (or the cache key); tests find sprites by it.
    const std::string& pictureName() const { return picture_; }
    void setTextureRect(Rect r);           // in the picture's pixels, origin top left
    Rect textureRect() const { return rect_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setBlend(BlendFunc b) { blend_ = b; }
    BlendFunc blend() const { return blend_; }

    void draw(Renderer& r, const Affine& world, float opacity) override;

private:
    Strong<Texture> texture_;
    std::string picture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace eng
