#pragma once
// Text labels: TrueType text by font name (mapped to bundled font files) and bitmap-font labels.
#include <engine/sprite.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

enum class TextAlign { Left, Center, Right };          // where lines sit across the box (or the text block)
enum class VerticalAlign { Top, Center, Bottom };      // where the text block sits down a taller box

// A TrueType label. Font names ("Babycakes", "Cars", ...) map to bundled font files through the font map;
// text is shaped (Arabic right to left, Devanagari) and falls back to a CJK font for glyphs the font lacks.
// "\n" breaks lines. With a box width the text wraps inside it.
class Label : public Sprite {
public:
    // UTF-8 text in a font at `size` pixels (= design units, up to 512); box {0, 0} fits the text.
    static Label* create(const std::string& text, const std::string& font, float size,
                         Size box = {0, 0}, TextAlign align = TextAlign::Center,
                         VerticalAlign valign = VerticalAlign::Top);
    const char* className() const override { return "Label"; }   // "Label"
    void setString(const std::string& text);     // re-renders when it differs
    const std::string& string() const { return text_; }   // the UTF-8 text shown
    void setFontSize(float size);                // pixels (= design units); re-renders when it differs
    float fontSize() const { return size_; }     // pixels
    const std::string& fontName() const { return font_; }   // the name it was made with
    void setDimensions(Size box);                // the box to wrap and align in; {0, 0} fits the text
    void setAlignment(TextAlign a);              // horizontal alignment; re-renders when it differs
    VerticalAlign verticalAlignment() const { return valign_; }   // as made
    TextAlign alignment() const { return align_; }                // horizontal alignment
    Size dimensions() const { return box_; }                      // the box; {0, 0} when it fits the text
    // Text colour (labels render white and tint with the node colour).
    void setColor(Color3 c) override { Node::setColor(c); }
    // A rim around every glyph, `width` units wide (0: none), so text reads on a busy or pale picture.
    // Like the glyphs, the rim is tinted by the label's colour: a dark rim stays dark.
    void setOutline(float width, Color3 colour = {40, 25, 60});
    float outlineWidth() const { return outline_; }   // the rim's width in units; 0 when there is none
    // How many times the text was rasterised (a label re-renders only when something changed).
    unsigned renderCount() const { return renders_; }
    void draw(Renderer& r, const Affine& world, float opacity) override;   // the text (re-rendered on a new renderer)
    // A font file has come into the pack (a browser brings them while the game runs): every label drawn
    // without one of its fonts draws again on its next frame; the others keep their pictures.
    static void fontFilesArrived();

private:
    void render();
    std::string text_, font_;
    unsigned renders_ = 0;
    unsigned renderedOn_ = 0;            // generation of the renderer that owns the current texture
    bool lacksFont_ = false;             // a file of its font chain was not there when it rendered
    unsigned fontsSeen_ = 0;             // font arrivals counted when it rendered
    float size_ = 12;
    float outline_ = 0;
    Color3 outlineColour_{40, 25, 60};
    Size box_;
    TextAlign align_ = TextAlign::Center;
    VerticalAlign valign_ = VerticalAlign::Top;
};

struct BitmapFontInfo;

// A label drawn from an AngelCode BMFont text file (.fnt and its page pictures). Content size is the
// text block; anchor (0.5, 0.5). Characters the font lacks are skipped; a space always advances.
class BitmapLabel : public Node {
public:
    // UTF-8 text in the font of a .fnt file; with a width > 0 (design units) words wrap at spaces.
    static BitmapLabel* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextAlign align = TextAlign::Left);
    const char* className() const override { return "BitmapLabel"; }   // "BitmapLabel"
    void setString(const std::string& text);          // lays the text out again when it differs
    const std::string& string() const { return text_; }   // the UTF-8 text shown
    const std::string& fontFile() const { return fnt_; }  // the .fnt file it was made with
    void setWidth(float w);                           // the wrapping width; 0 = no wrapping
    void setAlignment(TextAlign a);                   // where lines sit across the block
    void draw(Renderer& r, const Affine& world, float opacity) override;   // the glyphs, tinted and faded
    bool hasFont() const { return font_ != nullptr; }   // false when the file was missing or malformed

private:
    void layout();
    struct Glyph;
    struct Font;
    static std::shared_ptr<const Font> loadFont(const std::string& file);
    std::shared_ptr<const Font> font_;
    std::vector<Strong<Texture>> pages_;
    unsigned pagesGen_ = 0;                  // renderer generation the page textures belong to
    void loadPages();
    std::string text_, fnt_;
    float width_ = 0;
    TextAlign align_ = TextAlign::Left;
    struct Quad { Rect dest; Rect src; int page; };
    std::vector<Quad> quads_;
};

// Parsed BMFont metrics (exposed for tests and tools). A malformed file gives ok = false.
struct BitmapFontInfo {
    // One glyph: its code point, where it sits on its page (pixels), how it is placed and advanced.
    struct Char { int id, x, y, width, height, xoffset, yoffset, xadvance, page; };
    bool ok = false;                                   // the file parsed
    std::string error;                                 // why it did not (ok = false)
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;   // pixels: line spacing, baseline, page size
    std::vector<std::string> pages;                    // page picture file names, by page number
    std::vector<Char> chars;                             // sorted by id, one per id
    std::vector<std::tuple<int, int, int>> kernings;   // first, second, amount
    const Char* find(int id) const;                      // the glyph of a code point; null when absent
    int kerning(int first, int second) const;            // 0 when the pair has none
    static BitmapFontInfo parse(const std::string& text);   // reads a .fnt text file's contents
};

}  // namespace eng
