#include "frame/ZelToolkit.h"

#include "frame/GameState.h"

#include <engine/audio.h>
#include <engine/director.h>
#include <engine/menu.h>

#include <algorithm>
#include <cmath>
#include <vector>

eng::Sprite* ZelImage::imageAdd(eng::Node* parent, const std::string& picture, float x, float y) {
    eng::Sprite* s = imageAdd(parent, picture);
    if (s) s->setPosition(x, y);
    return s;
}

eng::Sprite* ZelImage::imageAdd(eng::Node* parent, const std::string& picture) {
    eng::Sprite* s = eng::Sprite::create(picture);
    if (parent && s) parent->addChild(s);
    return s;
}

eng::Sprite* ZelImage::imageAdd(const std::string& picture) { return eng::Sprite::create(picture); }

void ZelImage::applyPosition(eng::Node* sprite, float x, float y) { sprite->setPosition(x, y); }
void ZelImage::applyScale(eng::Node* sprite, float factor) { sprite->setScale(factor); }
void ZelImage::applyScaleX(eng::Node* sprite, float factor) { sprite->setScaleX(factor); }
void ZelImage::applyScaleY(eng::Node* sprite, float factor) { sprite->setScaleY(factor); }

bool ZelImage::coverCanvas(eng::Node* blocker) {
    eng::Node* parent = blocker ? blocker->parent() : nullptr;
    const eng::Size pic = blocker ? blocker->contentSize() : eng::Size{};
    if (!parent || pic.width <= 0 || pic.height <= 0) return false;
    const eng::Size win = eng::Director::get().winSize();
    const eng::Vec2 a = parent->toNodeSpace({0, 0});
    const eng::Vec2 b = parent->toNodeSpace({win.width, win.height});
    const float kx = std::abs(b.x - a.x) / pic.width, ky = std::abs(b.y - a.y) / pic.height;
    if (!(kx > 0) || !(ky > 0) || !std::isfinite(kx) || !std::isfinite(ky)) return false;
    // Only the blocker spreads: what sits on it keeps its place and size on screen. A child at p shows
    // at position + scale * (p - anchor) in the parent; that point is kept as position and scale change.
    const float rx = blocker->scaleX() / kx, ry = blocker->scaleY() / ky;
    const eng::Vec2 from = blocker->position();
    eng::Vec2 to{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Rounding alone must not nudge a blocker that already sits at the canvas centre, nor what is on it.
    if (std::abs(to.x - from.x) < 1e-3f) to.x = from.x;
    if (std::abs(to.y - from.y) < 1e-3f) to.y = from.y;
    const eng::Vec2 pivot = blocker->anchorInPoints();
    const auto* item = dynamic_cast<eng::MenuItemImage*>(blocker);
    for (eng::Node* child : blocker->children()) {
        if (item && (child == item->normalImage() || child == item->selectedImage())) continue;   // they fill it
        const eng::Vec2 p = child->position();
        child->setScale(child->scaleX() * rx, child->scaleY() * ry);
        child->setPosition(pivot.x + ((from.x - to.x) + blocker->scaleX() * (p.x - pivot.x)) / kx,
                           pivot.y + ((from.y - to.y) + blocker->scaleY() * (p.y - pivot.y)) / ky);
    }
    blocker->setPosition(to);
    blocker->setScale(kx, ky);
    return true;
}

int ZelSound::playEffect(const std::string& file) { return playEffect(file, false); }

int ZelSound::playEffect(const std::string& file, bool loop) { return eng::Audio::get().playEffect(file, loop); }

// --- text that fits ---

namespace {

constexpr float kMinReadable = 13, kMinReadableSigns = 16;
constexpr float kMostShrinkUnwrapped = 0.75f;
// The bubble's body fills its top (height - 36) / height; the words keep clear of its rim and corners.
constexpr float kBubbleTailHeight = 36, kBubbleSideInset = 20, kBubbleRimInset = 7;

// Words of a text that must not be cut: runs between spaces, except where signs that may break
// anywhere (U+3000 and above: the Chinese, Japanese and Korean ones) let the line break between them.
std::vector<std::string> wholeWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool breaksAnywhere = false;
    auto flush = [&] {
        if (!word.empty() && !breaksAnywhere) words.push_back(word);
        word.clear();
        breaksAnywhere = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\n') {
            flush();
            continue;
        }
        // A three-byte lead of E3 or more starts a sign at U+3000 or above.
        if (c >= 0xE3) breaksAnywhere = true;
        word += text[i];
    }
    flush();
    return words;
}

}  // namespace

float ZelText::minReadableSize() {
    const int id = gameState().LanguageID == 11 ? 10 : gameState().LanguageID;
    return (id == 0 || id == 5 || id == 6) ? kMinReadableSigns : kMinReadable;
}

void ZelText::fit(eng::Label* label, const std::string& text, float size, eng::Rect box) {
    if (!label) return;
    const float floor = minReadableSize();
    size = std::max(size, floor);
    label->setString(text);
    label->setPosition(box.midX(), box.midY());
    // One line, as it is, when it fits.
    label->setDimensions({0, 0});
    label->setFontSize(size);
    const eng::Size natural = label->contentSize();
    if (natural.width <= box.size.width && natural.height <= box.size.height) return;
    // A little smaller on the lines it has reads better than a word or a sign left alone on a new line.
    const float unwrapped = size * std::min(box.size.width / natural.width, box.size.height / natural.height);
    if (unwrapped >= size * kMostShrinkUnwrapped && unwrapped >= floor) {
        label->setFontSize(std::floor(unwrapped));
        if (label->contentSize().width <= box.size.width && label->contentSize().height <= box.size.height) return;
    }

    const std::vector<std::string> words = wholeWords(text);
    eng::Label* probe = eng::Label::create("", label->fontName(), size);
    label->setDimensions({box.size.width, 0});
    for (float s = size; s >= floor; s -= 1) {
        label->setFontSize(s);
        bool whole = label->contentSize().height <= box.size.height;
        probe->setFontSize(s);
        for (size_t i = 0; whole && i < words.size(); ++i) {
            probe->setString(words[i]);
            whole = probe->contentSize().width <= box.size.width;
        }
        if (whole) return;
    }
    // Nothing fits above the floor: the floor, wrapped, is still read.
    label->setFontSize(floor);
}

eng::Rect ZelText::bubbleTextArea(const eng::Sprite* bubble) {
    const eng::Size s = bubble ? bubble->contentSize() : eng::Size{};
    const float bottom = kBubbleTailHeight + kBubbleRimInset;
    return {kBubbleSideInset, bottom, std::max(0.0f, s.width - 2 * kBubbleSideInset),
            std::max(0.0f, s.height - bottom - kBubbleRimInset - 5)};
}
