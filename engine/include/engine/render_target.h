#pragma once
// Off-screen render targets: draw node trees into a picture, read it back, save it as PNG. A target's
// pixels hold colour already multiplied by alpha (what normal blending onto a transparent target gives),
// and its sprite draws them that way, so translucent strokes look on screen as they did going in.
#include <engine/image.h>
#include <engine/sprite.h>

#include <string>

namespace eng {

// A picture the game draws into (the drawing pad, photos). Anchored at its centre; its child sprite
// shows what has been drawn.
class RenderTarget : public Node {
public:
    // A target of w x h pixels covering w x h design units (1..8192 a side, else clamped and logged).
    static RenderTarget* create(int w, int h);
    ~RenderTarget() override;                        // frees its picture
    const char* className() const override { return "RenderTarget"; }   // "RenderTarget"
    void clear(Color4 c);                            // fills the whole picture with c (alpha included)
    // Draws `tree` with its current world transform (design units map 1:1 onto the target's pixels).
    void render(Node* tree);
    // Draws one node with its anchor at world point `at`, the node itself left where it is (one brush dot).
    void renderAt(Node* node, Vec2 at);
    // The target held open for a run of draws, such as the dots of a brush stroke: while a pass lives the
    // renderer stays pointed at the target, so the dots reach SDL together instead of switching targets
    // for every dot. Passes nest; the renderer goes back where it was as each one ends.
    class Pass {
    public:
        explicit Pass(RenderTarget& target);   // points the renderer at the target
        ~Pass();                               // points it back where it was
        Pass(const Pass&) = delete;            // one pass, one scope
        Pass& operator=(const Pass&) = delete;   // one pass, one scope
        // As renderAt, inside the pass.
        void stamp(Node* node, Vec2 at);
        bool isOpen() const { return renderer_ != nullptr; }   // false when the target has no texture

    private:
        Renderer* renderer_ = nullptr;
        SDL_Texture* previous_ = nullptr;
        int previousW_ = 0, previousH_ = 0;
        Size previousDesign_;
    };
    Image readImage() const;                         // normal orientation: top row first; colour premultiplied
    bool savePNG(const std::string& path, bool withAlpha) const;   // the contents as PNG; false on failure
    Sprite* sprite() const { return sprite_; }       // child sprite showing the target
    Texture* texture() const { return texture_.get(); }   // the picture drawn into; null without a renderer
    // Gives the picture drawn so far away to be shown as any picture is (straight alpha, linear
    // filtering), with no copy: the target forgets it and draws into a fresh one if used again.
    // Autoreleased; null without a texture. Not kept across a renderer switch, as images added are not.
    Texture* handOver();
    int pixelWidth() const { return w_; }            // pixels (= design units)
    int pixelHeight() const { return h_; }           // pixels (= design units)
    void draw(Renderer& r, const Affine& world, float opacity) override {}   // nothing: its sprite shows it

    // Target textures belong to one SDL renderer. Before the director's renderer is destroyed,
    // `suspendAll` copies every live target's picture into memory and frees its texture;
    // `resumeAll` rebuilds them on the current renderer with their pictures. A target that finds
    // itself on a new renderer without that rebuilds itself (empty) the next time it is used.
    static void suspendAll();
    static void resumeAll();                         // see suspendAll
    static size_t liveCount();                       // render targets alive now

private:
    bool ensureTexture();
    void makeTexture(const Image* contents);
    Strong<Texture> texture_;
    Sprite* sprite_ = nullptr;
    int w_ = 0, h_ = 0;
    unsigned rendererGen_ = 0;         // generation of the renderer that owns texture_
    Image saved_;                      // contents kept across a renderer switch
};

// A picture revealed horizontally from the left (or as midpoint and change rate say) by a percentage.
class ProgressBar : public Node {
public:
    static ProgressBar* create(const std::string& picture);   // empty (0 %), the picture's size, centred
    const char* className() const override { return "ProgressBar"; }   // "ProgressBar"
    void setPercentage(float p);                      // clamped to 0..100
    float percentage() const { return percent_; }    // 0..100
    // Where the fill starts (0..1 of the picture) and which axes it grows along (1 = grows, 0 = full).
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }     // see setMidpoint; (1, 0) unless set
    Sprite* sprite() const { return sprite_; }       // the child sprite with the picture (tint it here)
    void draw(Renderer& r, const Affine& world, float opacity) override;   // the revealed part of the picture
    void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity) override;   // the fill, not the sprite
    // The drawn part as fractions of the picture: x0, y0 (bottom left) to x1, y1 (top right).
    Rect revealedFraction() const;

private:
    Sprite* sprite_ = nullptr;
    float percent_ = 0;
    Vec2 midpoint_{0, 0}, rate_{1, 0};
};

}  // namespace eng
