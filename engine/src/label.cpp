#include <engine/director.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/texture.h>

#include "media_fonts.h"
#include "renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Sizes beyond this are a typo, not a design; keep the glyph rasteriser and the picture bounded.
constexpr float kMaxFontSize = 512;

unsigned gFontArrivals = 0;

unsigned currentGeneration() {
    Renderer* r = Renderer::active();
    return r ? r->generation() : 0;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& font, float size, Size box, TextAlign align,
                     VerticalAlign valign) {
    auto* l = new Label();
    l->text_ = text;
    l->font_ = font;
    l->size_ = size;
    l->box_ = box;
    l->align_ = align;
    l->valign_ = valign;
    l->setAnchor({0.5f, 0.5f});
    l->render();
    l->autorelease();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    render();
}

void Label::setDimensions(Size box) {
    if (box == box_) return;
    box_ = box;
    render();
}

void Label::setAlignment(TextAlign a) {
    if (a == align_) return;
    align_ = a;
    render();
}

void Label::setOutline(float width, Color3 colour) {
    width = std::clamp(width, 0.0f, kMaxFontSize / 4);
    if (width == outline_ && colour == outlineColour_) return;
    outline_ = width;
    outlineColour_ = colour;
    render();
}

void Label::fontFilesArrived() { ++gFontArrivals; }

void Label::render() {
    ++renders_;
    renderedOn_ = currentGeneration();
    fontsSeen_ = gFontArrivals;
    lacksFont_ = false;
    int px = int(std::lround(std::clamp(size_, 0.0f, kMaxFontSize)));
    int boxW = int(std::max(0.0f, box_.width)), boxH = int(std::max(0.0f, box_.height));
    Image img;
    if (!text_.empty() && px > 0) {
        bool missing = false;
        auto chain = media::fontChain(font_, &missing);
        // Plain ASCII sets in the first font of every chain: only other text waits for a late fallback.
        lacksFont_ = missing && std::any_of(text_.begin(), text_.end(), [](char c) { return (unsigned char)c >= 0x80; });
        auto lines = media::layoutText(text_, chain, px, boxW);
        auto align = align_ == TextAlign::Left ? media::Align::Left
                     : align_ == TextAlign::Right ? media::Align::Right
                                                  : media::Align::Center;
        auto valign = valign_ == VerticalAlign::Top ? media::VAlign::Top
                      : valign_ == VerticalAlign::Bottom ? media::VAlign::Bottom
                                                         : media::VAlign::Center;
        const uint32_t rimRGB = uint32_t(outlineColour_.r) << 16 | uint32_t(outlineColour_.g) << 8 | outlineColour_.b;
        img = media::renderLines(lines, boxW, boxH, align, valign, int(std::lround(outline_)), rimRGB);
    }
    if (img.empty()) {
        // Nothing to show: an empty text (or no font at all) is a zero-width label.
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize({0, boxH > 0 ? float(boxH) : 0.0f});
        return;
    }
    if (!Renderer::active()) {
        // No renderer yet: keep the size; the first draw rasterises again on the renderer it meets.
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize({float(img.width), float(img.height)});
        return;
    }
    // The picture lives with the label, not in the texture cache.
    static unsigned serial = 0;
    setTexture(Texture::fromImage(img, "label#" + std::to_string(++serial)));
}

void Label::draw(Renderer& r, const Affine& world, float opacity) {
    if (text_.empty()) return;
    // Not rasterised on this renderer yet (none was up, or the surface was recreated), or drawn without
    // a font that has come since: do it now.
    if (renderedOn_ != r.generation() || (lacksFont_ && fontsSeen_ != gFontArrivals)) render();
    if (texture()) Sprite::draw(r, world, opacity);
}

}  // namespace eng
