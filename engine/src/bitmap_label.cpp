/*
 * Parses text bitmap fonts, lays strings out against their metrics and draws the result as
 * textured quads. Labels share fonts through a cache that also remembers failures. Layout turns
 * text, width and alignment into quads in label coordinates with y upwards, and drawing only
 * transforms and batches those quads. A change of text, width or alignment therefore has to run
 * the layout again before it shows.
 */
#include <engine/files.h>
#include <engine/label.h>
#include <engine/log.h>
#include <engine/numbers.h>
#include <engine/texture.h>
#include <engine/utf8.h>

#include "renderer.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace eng {
namespace {

// Limits that no real font comes near; a file beyond them is broken, and we never allocate by it.
constexpr int kMaxPages = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxMetric = 8192;
constexpr size_t kMaxChars = 70000;
constexpr size_t kMaxKernings = 200000;

// One line cut into its leading word and its fields, all still text: char id=65 x=10 gives the tag
// char and the values id -> 65 and x -> 10. A key given twice keeps its last value.
struct Fields {
    std::string tag;
    std::map<std::string, std::string> values;
};

// "tag key=value key="quoted value" ..." -> tag and fields; false on an unterminated quote.
bool splitLine(const std::string& line, Fields& out) {
    size_t i = 0, n = line.size();
    auto skip = [&] { while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i; };
    skip();
    size_t t = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    out.tag = line.substr(t, i - t);
    // Each round starts on a non-blank character and consumes at least one, so the loop ends with
    // the line.
    while (true) {
        skip();
        if (i >= n) return true;
        size_t k = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(k, i - k);
        if (i >= n || line[i] != '=') {
            out.values[key] = "";
            continue;
        }
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            // Quotes let a value hold spaces, as file names may. There is no escape, so the next
            // quote ends the value.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t v = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(v, i - v);
        }
        out.values[key] = value;
    }
}

// Reads checked numbers from one line and puts the line number and tag into its errors. It holds
// references, so it must not outlive the fields and the error string it was made with.
struct Reader {
    const Fields& f;
    std::string& error;
    int lineNo;
    // Reads an integer field within [lo, hi]; a missing optional field gives `def`.
    bool get(const char* key, int& out, int lo, int hi, bool required, int def = 0) {
        auto it = f.values.find(key);
        if (it == f.values.end()) {
            if (required) return fail(std::string("missing ") + key);
            out = def;
            return true;
        }
        const std::string& s = it->second;
        long long v = 0;
        if (!parseInteger(s, v)) return fail(std::string("bad number for ") + key);
        // Compared as a long long and narrowed only afterwards, so a huge value is refused instead
        // of wrapping into the range.
        if (v < lo || v > hi) return fail(std::string(key) + " out of range");
        out = int(v);
        return true;
    }
    bool fail(const std::string& why) {
        error = "line " + std::to_string(lineNo) + " (" + f.tag + "): " + why;
        return false;
    }
};

// Packs two ids into one key, the first in the high half: (65, 86) gives 65 * 2^32 + 86. The inner
// casts keep a negative b from spreading its sign bits over a.
uint64_t pairKey(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

}  // namespace

// Binary search, so chars must be sorted by id without duplicates; parse ensures that by
// collecting through a map. The result points into chars and holds only while that vector is
// unchanged.
const BitmapFontInfo::Char* BitmapFontInfo::find(int id) const {
    auto it = std::lower_bound(chars.begin(), chars.end(), id, [](const Char& c, int v) { return c.id < v; });
    return it != chars.end() && it->id == id ? &*it : nullptr;
}

// Walks the list in file order and takes the first match. Layout asks for a pair at nearly every
// glyph, so it uses the hashed table in Font instead.
int BitmapFontInfo::kerning(int first, int second) const {
    for (const auto& [a, b, amount] : kernings)
        if (a == first && b == second) return amount;
    return 0;
}

// Stops at the first error and returns a fresh result carrying only the message, never a half-read
// font. The common line must come before page and char lines, since it sets the page count they
// are checked against. Unknown tags are ignored.
BitmapFontInfo BitmapFontInfo::parse(const std::string& text) {
    BitmapFontInfo info;
    auto failed = [&](std::string why) {
        BitmapFontInfo bad;
        bad.error = std::move(why);
        return bad;
    };
    bool haveCommon = false;
    int pageCount = 0;
    size_t pos = 0;
    int lineNo = 0;
    std::map<int, Char> chars;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // After the last line pos becomes size + 1, which ends the loop. A text ending in a
        // newline yields one more empty line, skipped below for its empty tag.
        pos = nl == std::string::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (line.find('\0') != std::string::npos) return failed("line " + std::to_string(lineNo) + ": binary data");
        Fields f;
        if (!splitLine(line, f)) return failed("line " + std::to_string(lineNo) + ": unterminated quote");
        if (f.tag.empty()) continue;
        Reader r{f, info.error, lineNo};
        if (f.tag == "info") {
            continue;
        } else if (f.tag == "common") {
            if (!r.get("lineHeight", info.lineHeight, 1, kMaxMetric, true) ||
                !r.get("base", info.base, -kMaxMetric, kMaxMetric, false) ||
                !r.get("scaleW", info.scaleW, 1, kMaxSide, true) || !r.get("scaleH", info.scaleH, 1, kMaxSide, true) ||
                !r.get("pages", pageCount, 1, kMaxPages, false, 1))
                return failed(info.error);
            haveCommon = true;
            info.pages.assign(size_t(pageCount), std::string());
        } else if (f.tag == "page") {
            int id = 0;
            if (!haveCommon) return failed("line " + std::to_string(lineNo) + ": page before common");
            if (!r.get("id", id, 0, pageCount - 1, true)) return failed(info.error);
            auto file = f.values.find("file");
            if (file == f.values.end() || file->second.empty()) return failed("line " + std::to_string(lineNo) + ": page without a file");
            info.pages[size_t(id)] = file->second;
        } else if (f.tag == "char") {
            if (!haveCommon) return failed("line " + std::to_string(lineNo) + ": char before common");
            if (chars.size() >= kMaxChars) return failed("too many characters");
            Char c{};
            if (!r.get("id", c.id, 0, 0x10FFFF, true) || !r.get("x", c.x, 0, kMaxSide, true) ||
                !r.get("y", c.y, 0, kMaxSide, true) || !r.get("width", c.width, 0, kMaxMetric, true) ||
                !r.get("height", c.height, 0, kMaxMetric, true) ||
                !r.get("xoffset", c.xoffset, -kMaxMetric, kMaxMetric, false) ||
                !r.get("yoffset", c.yoffset, -kMaxMetric, kMaxMetric, false) ||
                !r.get("xadvance", c.xadvance, -kMaxMetric, kMaxMetric, true) ||
                !r.get("page", c.page, 0, pageCount - 1, false))
                return failed(info.error);
            // A repeated id replaces the earlier glyph, and the map keeps the ids ascending for
            // the binary search in find.
            chars[c.id] = c;
        } else if (f.tag == "kerning") {
            if (info.kernings.size() >= kMaxKernings) return failed("too many kerning pairs");
            int a = 0, b = 0, amount = 0;
            if (!r.get("first", a, 0, 0x10FFFF, true) || !r.get("second", b, 0, 0x10FFFF, true) ||
                !r.get("amount", amount, -kMaxMetric, kMaxMetric, true))
                return failed(info.error);
            info.kernings.emplace_back(a, b, amount);
        }
        // "chars" and "kernings" only announce counts; we never trust them for allocation.
    }
    if (!haveCommon) return failed("no common line");
    for (size_t i = 0; i < info.pages.size(); ++i)
        if (info.pages[i].empty()) return failed("page " + std::to_string(i) + " has no file");
    info.chars.reserve(chars.size());
    for (auto& [id, c] : chars) info.chars.push_back(c);
    info.ok = true;
    return info;
}

// A parsed font shared by every label that uses the file, with its kerning table for fast lookup.
struct BitmapLabel::Font {
    BitmapFontInfo info;
    std::unordered_map<uint64_t, int> kern;
    int spaceAdvance = 0;
};

// Returns null for a missing or malformed font and caches that answer too, so later labels do not
// read the file again. The cache is never emptied, so a loaded font stays until exit.
std::shared_ptr<const BitmapLabel::Font> BitmapLabel::loadFont(const std::string& file) {
    static std::map<std::string, std::shared_ptr<const BitmapLabel::Font>> cache;
    std::string path = Files::get().resolve(file);
    // An unresolved name is cached under a key of its own. If it resolves later, the key becomes
    // the path and the file is read then.
    std::string key = path.empty() ? "?" + file : path;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const BitmapLabel::Font> result;
    auto bytes = path.empty() ? std::nullopt : Files::read(path);
    if (!bytes) {
        logOnce("fnt-missing:" + file, "bitmap font not found: " + file);
    } else {
        auto font = std::make_shared<BitmapLabel::Font>();
        font->info = BitmapFontInfo::parse(*bytes);
        if (!font->info.ok) {
            logOnce("fnt-bad:" + file, "bitmap font " + file + " is malformed: " + font->info.error);
        } else {
            for (const auto& [a, b, amount] : font->info.kernings) font->kern[pairKey(a, b)] = amount;
            const auto* sp = font->info.find(' ');
            // Without a space glyph a quarter of the line height stands in: 32 gives 8, while 3
            // would give 0 and is raised to 1.
            font->spaceAdvance = sp ? sp->xadvance : std::max(1, font->info.lineHeight / 4);
            result = font;
        }
    }
    cache[key] = result;
    return result;
}

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, float width, TextAlign align) {
    auto* l = new BitmapLabel();
    l->text_ = text;
    l->fnt_ = fntFile;
    l->width_ = std::max(0.0f, width);
    l->align_ = align;
    l->setAnchor({0.5f, 0.5f});
    // The order matters: loadPages and layout both read font_, and layout also needs the width and
    // alignment set above. With a null font the label exists but has no quads.
    l->font_ = loadFont(fntFile);
    l->loadPages();
    l->layout();
    l->autorelease();
    return l;
}

// Keeps textures in page order, so a quad can name its page by index, and notes the renderer
// generation they belong to. draw fetches them again when that number differs.
void BitmapLabel::loadPages() {
    pages_.clear();
    Renderer* r = Renderer::active();
    pagesGen_ = r ? r->generation() : 0;
    if (font_)
        for (const auto& page : font_->info.pages) pages_.emplace_back(TextureCache::get().load(page));
}

void BitmapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setWidth(float w) {
    width_ = std::max(0.0f, w);
    layout();
}

void BitmapLabel::setAlignment(TextAlign a) {
    align_ = a;
    layout();
}

// Cuts the text into lines, measures each to find the box, and only then places glyphs, because
// alignment needs the box width. The measuring lambda and the placing loop must treat kerning,
// spaces and missing glyphs alike, or centred and right-aligned lines drift off their place.
void BitmapLabel::layout() {
    quads_.clear();
    if (!font_) {
        setContentSize({width_, 0});
        return;
    }
    const Font& font = *font_;
    const BitmapFontInfo& info = font.info;
    std::vector<uint32_t> cps = media::decodeUtf8(text_);

    // Advance of cps[a, b) laid out on one line, kerning included.
    auto advance = [&](size_t a, size_t b) {
        // Ids are never negative, so prev = -1 means there is nothing to kern against: at the line
        // start and after a character without a glyph.
        int pen = 0, prev = -1;
        for (size_t i = a; i < b; ++i) {
            const auto* c = info.find(int(cps[i]));
            if (!c) {
                if (cps[i] == ' ') pen += font.spaceAdvance;
                prev = -1;
                continue;
            }
            if (prev >= 0)
                if (auto k = font.kern.find(pairKey(prev, c->id)); k != font.kern.end()) pen += k->second;
            pen += c->xadvance;
            prev = c->id;
        }
        return pen;
    };

    // Lines as ranges of cps; with a width, words wrap at spaces.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // One round per newline-separated line. An empty text or a closing newline still yields an
    // empty line, which counts in the height.
    while (true) {
        size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        if (width_ <= 0) {
            lines.emplace_back(start, end);
        } else {
            size_t a = start;
            // Takes as many words as fit, then skips the spaces at the break. With 10 units per
            // character, no kerning and width 120, "hello brave world" measures 110 for two words
            // and 170 for three, so the lines are [0, 11) and [12, 17).
            while (true) {
                size_t fit = a, i = a;
                bool any = false;
                while (i < end) {
                    size_t j = i;
                    while (j < end && cps[j] == ' ') ++j;
                    while (j < end && cps[j] != ' ') ++j;
                    // The first word is taken even when too wide; otherwise fit would stay at a
                    // and the outer loop would never advance.
                    if (any && advance(a, j) > width_) break;
                    fit = j;
                    any = true;
                    i = j;
                }
                lines.emplace_back(a, fit);
                a = fit;
                while (a < end && cps[a] == ' ') ++a;
                if (a >= end) break;
            }
        }
        if (end >= cps.size()) break;
        start = end + 1;
    }

    std::vector<int> widths;
    int blockW = 0;
    for (auto [a, b] : lines) {
        widths.push_back(advance(a, b));
        blockW = std::max(blockW, widths.back());
    }
    float boxW = width_ > 0 ? width_ : float(blockW);
    float height = float(lines.size()) * float(info.lineHeight);
    for (size_t li = 0; li < lines.size(); ++li) {
        auto [a, b] = lines[li];
        float slack = boxW - float(widths[li]);
        float pen = align_ == TextAlign::Left ? 0 : align_ == TextAlign::Center ? slack / 2 : slack;
        float top = height - float(li) * float(info.lineHeight);
        int prev = -1;
        for (size_t i = a; i < b; ++i) {
            const auto* c = info.find(int(cps[i]));
            if (!c) {
                if (cps[i] == ' ') pen += float(font.spaceAdvance);
                prev = -1;
                continue;
            }
            if (prev >= 0)
                if (auto k = font.kern.find(pairKey(prev, c->id)); k != font.kern.end()) pen += float(k->second);
            if (c->width > 0 && c->height > 0) {
                Rect dest(pen + float(c->xoffset), top - float(c->yoffset) - float(c->height), float(c->width),
                          float(c->height));
                quads_.push_back({dest, Rect(float(c->x), float(c->y), float(c->width), float(c->height)), c->page});
            }
            pen += float(c->xadvance);
            prev = c->id;
        }
    }
    setContentSize({boxW, height});
}

void BitmapLabel::draw(Renderer& r, const Affine& world, float opacity) {
    if (quads_.empty()) return;
    // Pages from an earlier renderer are gone with it: fetch them again.
    if (pagesGen_ != r.generation()) loadPages();
    Color3 c = color();
    Color4 col{c.r, c.g, c.b, uint8_t(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f)};
    // One batch per page picture.
    for (size_t page = 0; page < pages_.size(); ++page) {
        Texture* t = pages_[page].get();
        // Glyphs of a page that did not load are left out while the other pages still draw. The
        // size check also keeps the divisions below off zero.
        if (!t || t->width() <= 0 || t->height() <= 0) continue;
        float tw = float(t->width()), th = float(t->height());
        std::vector<Vertex> v;
        std::vector<int> idx;
        for (const auto& q : quads_) {
            if (q.page != int(page)) continue;
            float u0 = q.src.minX() / tw, u1 = q.src.maxX() / tw;
            // Picture rows count down from the top, so the quad's lower edge takes src.maxY.
            float vTop = q.src.minY() / th, vBottom = q.src.maxY() / th;
            int base = int(v.size());
            v.push_back({world.apply({q.dest.minX(), q.dest.minY()}), col, {u0, vBottom}});
            v.push_back({world.apply({q.dest.maxX(), q.dest.minY()}), col, {u1, vBottom}});
            v.push_back({world.apply({q.dest.maxX(), q.dest.maxY()}), col, {u1, vTop}});
            v.push_back({world.apply({q.dest.minX(), q.dest.maxY()}), col, {u0, vTop}});
            // Two triangles share four corners. base skips the earlier quads, so the third quad
            // uses 8, 9, 10 and 8, 10, 11.
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
        if (!v.empty()) r.drawTriangles(t, v, idx, BlendFunc::normal());
    }
}

}  // namespace eng
