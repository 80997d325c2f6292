#include "media_fonts.h"

#include <engine/files.h>
#include <engine/log.h>
#include <engine/utf8.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace eng::media {
namespace {

namespace fs = std::filesystem;

// Used when the pack has no font map (or its entries are all missing): the system copies of the
// fonts the pack bundles, so text in every language still shows.
const char* const kSystemFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

constexpr Script kLatin{"Latn", false}, kArabic{"Arab", true}, kDevanagari{"Deva", false},
    kHan{"Hani", false}, kHangul{"Hang", false}, kKatakana{"Kana", false}, kHiragana{"Hira", false},
    kCyrillic{"Cyrl", false};

void ensureTtf() {
    if (TTF_WasInit()) return;
    if (TTF_Init() != 0) logOnce("ttf-init", std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

// Opened fonts by (file, pixel size); a file that would not open is kept as null, so it is tried once.
std::map<std::pair<std::string, int>, TTF_Font*>& fontCache() {
    static std::map<std::pair<std::string, int>, TTF_Font*> cache;
    return cache;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Where Debian's font packages put their files, and the fontconfig folders searched after them.
const char* const kFontDirs[] = {
    "/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/dejavu",
    "/usr/share/fonts/truetype/comfortaa",
};

// A font file by its file name anywhere under the system's and the user's font folders (as fontconfig
// looks), found once and remembered.
std::string systemFontFile(const std::string& file) {
    static std::map<std::string, std::string> found;
    if (auto it = found.find(file); it != found.end()) return it->second;
    std::string& path = found[file];
    for (const char* dir : kFontDirs)
        if (Files::exists(std::string(dir) + "/" + file)) return path = std::string(dir) + "/" + file;
    std::vector<std::string> roots = {"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* home = std::getenv("HOME"); home && *home) roots.push_back(std::string(home) + "/.local/share/fonts");
    for (const std::string& root : roots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec))
            if (it->path().filename() == file && it->is_regular_file(ec)) return path = it->path().string();
    }
    return path;
}

// A font file named in the map ("fonts/NotoSans-Bold.ttf"): the artwork folders' or the pack's copy
// if there is one, else the system's (the pack carries no copies of the fonts Debian installs), or
// (for the default entry) a system path.
std::string resolveFontFile(const std::string& name) {
    std::string p = Files::get().resolve(name);
    if (!p.empty()) return p;
    if (!name.empty() && name[0] == '/' && Files::exists(name)) return name;
    if (!name.empty() && name[0] != '/') {
        p = systemFontFile(fs::path(name).filename().string());
        if (!p.empty()) return p;
    }
    logOnce("font-missing:" + name, "font file not found: " + name);
    return {};
}

struct FontMap {
    std::string path;
    fs::file_time_type stamp{};
    std::map<std::string, std::vector<std::string>> entries;   // name -> file names as written
    bool loaded = false;
};

FontMap& fontMap() {
    static FontMap map;
    std::string path = Files::get().resolve("fonts.map");
    std::error_code ec;
    auto stamp = path.empty() ? fs::file_time_type{} : fs::last_write_time(path, ec);
    if (map.loaded && map.path == path && map.stamp == stamp) return map;
    map = FontMap{};
    map.path = path;
    map.stamp = stamp;
    map.loaded = true;
    if (path.empty()) {
        logOnce("fonts-map-missing", "fonts.map not found; using the system fonts");
        return map;
    }
    auto text = Files::read(path);
    if (!text) return map;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::stringstream ls(line);
        std::string part;
        while (std::getline(ls, part, '|')) parts.push_back(trim(part));
        if (parts.size() < 2 || parts[0].empty()) {
            logOnce("fonts-map-line:" + line, "fonts.map: ignoring line \"" + line + "\"");
            continue;
        }
        std::vector<std::string> files;
        for (size_t i = 1; i < parts.size(); ++i)
            if (!parts[i].empty()) files.push_back(parts[i]);
        if (!files.empty()) map.entries[parts[0]] = std::move(files);
    }
    return map;
}

std::vector<std::string> resolveAll(const std::vector<std::string>& names, bool* incomplete) {
    std::vector<std::string> out;
    for (const auto& n : names) {
        std::string p = resolveFontFile(n);
        if (p.empty() && incomplete) *incomplete = true;
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

std::vector<std::string> systemChain() {
    std::vector<std::string> out;
    for (const char* f : kSystemFonts)
        if (Files::exists(f)) out.push_back(f);
    return out;
}

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }

// True for characters after which a line may break even without a space (CJK writing).
bool breaksAnywhere(uint32_t cp) {
    const Script* s = scriptOf(cp);
    return s == &kHan || s == &kKatakana || s == &kHiragana || (cp >= 0x3000 && cp <= 0x303F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

int providedCount(TTF_Font* f, const std::vector<uint32_t>& cps, size_t a, size_t b) {
    int n = 0;
    for (size_t i = a; i < b; ++i)
        if (isSpace(cps[i]) || TTF_GlyphIsProvided32(f, cps[i])) ++n;
    return n;
}

void prepare(TTF_Font* f, const Script& s) {
    TTF_SetFontScriptName(f, s.tag);
    TTF_SetFontDirection(f, s.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Splits one line (no "\n") into runs of a script and font, measured; visual order for RTL lines.
TextLine shapeLine(const std::vector<uint32_t>& cps, size_t a, size_t b, const std::vector<std::string>& chain,
                   int size) {
    TextLine line;
    // The chain's fonts open as a run first needs them: a line the first font sets whole never opens
    // the large fallbacks (CJK, Arabic, Devanagari).
    std::vector<TTF_Font*> opened(chain.size(), nullptr);
    std::vector<bool> tried(chain.size(), false);
    auto font = [&](size_t i) {
        if (!tried[i]) {
            tried[i] = true;
            opened[i] = openFont(chain[i], size);
        }
        return opened[i];
    };
    TTF_Font* primary = nullptr;
    for (size_t i = 0; i < chain.size() && !primary; ++i) primary = font(i);
    if (!primary) return line;

    // Script runs: neutral characters join the run they sit in (or the first strong one after them).
    struct Span { size_t a, b; const Script* script; };
    std::vector<Span> spans;
    for (size_t i = a; i < b; ++i) {
        const Script* s = scriptOf(cps[i]);
        if (spans.empty()) {
            spans.push_back({i, i + 1, s});
        } else if (!s || spans.back().script == s || !spans.back().script) {
            spans.back().b = i + 1;
            if (!spans.back().script) spans.back().script = s;
        } else {
            spans.push_back({i, i + 1, s});
        }
    }
    bool rtlLine = false;
    for (const auto& sp : spans)
        if (sp.script) { rtlLine = sp.script->rtl; break; }

    line.ascent = TTF_FontAscent(primary);
    line.descent = -TTF_FontDescent(primary);
    for (const auto& sp : spans) {
        const Script& script = sp.script ? *sp.script : kLatin;
        // The first font that has every glyph of the run; failing that, the one that has the most.
        TTF_Font* best = primary;
        int bestCount = -1;
        for (size_t i = 0; i < chain.size(); ++i) {
            TTF_Font* f = font(i);
            if (!f) continue;
            int n = providedCount(f, cps, sp.a, sp.b);
            if (n == int(sp.b - sp.a)) { best = f; break; }
            if (n > bestCount) { best = f; bestCount = n; }
        }
        TextRun run;
        run.utf8 = encodeUtf8(cps, sp.a, sp.b);
        run.font = best;
        run.script = script;
        prepare(best, script);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(best, run.utf8.c_str(), &w, &h) == 0) run.width = w;
        line.width += run.width;
        line.ascent = std::max(line.ascent, TTF_FontAscent(best));
        line.descent = std::max(line.descent, -TTF_FontDescent(best));
        line.runs.push_back(std::move(run));
    }
    if (rtlLine) std::reverse(line.runs.begin(), line.runs.end());
    line.height = std::max(TTF_FontLineSkip(primary), line.ascent + line.descent);
    line.skip = TTF_FontLineSkip(primary);
    return line;
}

}  // namespace

const Script* scriptOf(uint32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) ||
        (cp >= 0x1E00 && cp <= 0x1EFF))
        return &kLatin;
    if ((cp >= 0x0600 && cp <= 0x06FF && !(cp >= 0x0660 && cp <= 0x0669)) || (cp >= 0x0750 && cp <= 0x077F) ||
        (cp >= 0x08A0 && cp <= 0x08FF) || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF))
        return &kArabic;
    if ((cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF)) return &kDevanagari;
    if (cp >= 0x0400 && cp <= 0x052F) return &kCyrillic;
    if (cp >= 0x3040 && cp <= 0x309F) return &kHiragana;
    if ((cp >= 0x30A0 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F))
        return &kKatakana;
    if ((cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xAC00 && cp <= 0xD7AF))
        return &kHangul;
    if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0x20000 && cp <= 0x2FFFF))
        return &kHan;
    return nullptr;
}

std::vector<std::string> fontChain(const std::string& fontName, bool* incomplete) {
    if (incomplete) *incomplete = false;
    const FontMap& map = fontMap();
    auto lookup = [&](const std::string& name) -> const std::vector<std::string>* {
        auto it = map.entries.find(name);
        return it == map.entries.end() ? nullptr : &it->second;
    };
    std::string bare = fontName;
    if (auto dot = bare.rfind('.'); dot != std::string::npos) {
        std::string ext = bare.substr(dot);
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") bare = bare.substr(0, dot);
    }
    std::vector<std::string> chain;
    if (const auto* e = lookup(fontName)) chain = resolveAll(*e, incomplete);
    else if (const auto* e2 = lookup(bare)) chain = resolveAll(*e2, incomplete);
    else if (bare != fontName && !Files::get().resolve(fontName).empty()) chain.push_back(Files::get().resolve(fontName));

    // The default entry supplies the fallbacks after a font's own files, and replaces an unknown name.
    std::vector<std::string> defaults;
    if (const auto* d = lookup("*")) defaults = resolveAll(*d, incomplete);
    if (defaults.empty()) defaults = systemChain();
    if (chain.empty() && !fontName.empty() && !lookup(fontName) && !lookup(bare))
        logOnce("font-unknown:" + fontName, "unknown font \"" + fontName + "\"; using the default");
    for (const auto& d : defaults)
        if (std::find(chain.begin(), chain.end(), d) == chain.end()) chain.push_back(d);
    return chain;
}

TTF_Font* openFont(const std::string& path, int pixelSize) {
    ensureTtf();
    auto& cache = fontCache();
    auto key = std::make_pair(path, pixelSize);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) logOnce("font-open:" + path, "cannot open font " + path + ": " + TTF_GetError());
    cache[key] = f;
    return f;
}

void closeFonts() {
    for (auto& [key, font] : fontCache())
        if (font) TTF_CloseFont(font);
    fontCache().clear();
    while (TTF_WasInit()) TTF_Quit();
}

size_t openFontCount() {
    size_t n = 0;
    for (auto& [key, font] : fontCache()) n += font != nullptr;
    return n;
}

std::vector<TextLine> layoutText(const std::string& text, const std::vector<std::string>& chain, int size,
                                 int wrapWidth) {
    std::vector<TextLine> lines;
    if (chain.empty() || size <= 0) return lines;
    std::vector<uint32_t> cps = decodeUtf8(text);
    size_t start = 0;
    while (start <= cps.size()) {
        size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        size_t a = start, b = end;
        if (b > a && cps[b - 1] == '\r') --b;
        if (wrapWidth <= 0 || b == a) {
            lines.push_back(shapeLine(cps, a, b, chain, size));
        } else {
            // Tokens: a word with the spaces after it; each CJK character is a token of its own.
            std::vector<size_t> breaks;   // token ends
            for (size_t i = a; i < b;) {
                size_t j = i + 1;
                if (!breaksAnywhere(cps[i]))
                    while (j < b && !isSpace(cps[j - 1]) && !isSpace(cps[j]) && !breaksAnywhere(cps[j])) ++j;
                while (j < b && isSpace(cps[j])) ++j;
                breaks.push_back(j);
                i = j;
            }
            auto trimEnd = [&](size_t from, size_t to) {
                while (to > from && isSpace(cps[to - 1])) --to;
                return to;
            };
            size_t lineStart = a, t = 0;
            while (t < breaks.size()) {
                // Take tokens while the line (without its trailing spaces) fits; at least one.
                size_t take = t + 1;
                while (take < breaks.size() &&
                       shapeLine(cps, lineStart, trimEnd(lineStart, breaks[take]), chain, size).width <= wrapWidth)
                    ++take;
                size_t lineEnd = trimEnd(lineStart, breaks[take - 1]);
                if (take == t + 1 && shapeLine(cps, lineStart, lineEnd, chain, size).width > wrapWidth) {
                    // A single word wider than the box: break it between characters.
                    size_t fit = lineStart + 1;
                    while (fit < lineEnd && shapeLine(cps, lineStart, fit + 1, chain, size).width <= wrapWidth) ++fit;
                    if (fit < lineEnd) {
                        lines.push_back(shapeLine(cps, lineStart, fit, chain, size));
                        lineStart = fit;
                        continue;
                    }
                }
                lines.push_back(shapeLine(cps, lineStart, lineEnd, chain, size));
                lineStart = breaks[take - 1];
                t = take;
            }
        }
        if (end >= cps.size()) break;
        start = end + 1;
    }
    return lines;
}

Image renderLines(const std::vector<TextLine>& lines, int boxW, int boxH, Align align, VAlign valign,
                  int outline, uint32_t outlineRGB) {
    // Bound the picture so an absurd size or text never asks for a huge allocation.
    constexpr int kMaxSide = 8192;

    // Every run rasterised first: where its ink really reaches decides where its line sits. A font's
    // ascent makes room for its tallest glyph (accents, Arabic marks, CJK), which these words may not
    // have; measured by it, text sits low in a button.
    struct Piece {
        SDL_Surface* surface;   // ARGB8888
        SDL_Surface* rim;       // the glyphs' outline, `outline` pixels bigger on every side (or null)
        int x;                  // left edge within the line
        int ascent;             // the font's ascent: the baseline's row in the surface
    };
    auto rasterise = [](TTF_Font* font, const std::string& utf8) -> SDL_Surface* {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        return c;
    };
    struct Placed {
        std::vector<Piece> pieces;
        int inkAbove = 0, inkBelow = 0;   // how far the ink reaches above and below the baseline
    };
    std::vector<Placed> placed(lines.size());
    int blockW = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& l = lines[li];
        blockW = std::max(blockW, l.width);
        Placed& p = placed[li];
        int top = INT_MAX, bottom = INT_MIN, x = 0;
        for (const auto& run : l.runs) {
            SDL_Surface* c = nullptr;
            SDL_Surface* rim = nullptr;
            if (!run.utf8.empty() && run.font) {
                prepare(run.font, run.script);
                c = rasterise(run.font, run.utf8);
                if (c && outline > 0) {
                    // The fonts are shared: the outline setting lasts only for this picture.
                    TTF_SetFontOutline(run.font, outline);
                    rim = rasterise(run.font, run.utf8);
                    TTF_SetFontOutline(run.font, 0);
                }
            }
            if (c) {
                const int ascent = TTF_FontAscent(run.font);
                SDL_LockSurface(c);
                for (int sy = 0; sy < c->h; ++sy) {
                    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + sy * c->pitch);
                    bool ink = false;
                    for (int sx = 0; sx < c->w && !ink; ++sx) ink = (row[sx] >> 24) != 0;
                    if (!ink) continue;
                    top = std::min(top, sy - ascent);
                    bottom = std::max(bottom, sy + 1 - ascent);
                }
                SDL_UnlockSurface(c);
                p.pieces.push_back({c, rim, x, ascent});
            } else if (rim) {
                SDL_FreeSurface(rim);
            }
            x += run.width;
        }
        if (top <= bottom) {
            p.inkAbove = -top;
            p.inkBelow = bottom;
        } else {
            // Nothing visible (spaces): the line keeps the room its fonts give.
            p.inkAbove = l.ascent;
            p.inkBelow = l.descent;
        }
    }
    // Baselines: as far apart as the label's own font spaces its lines, and never so close that one
    // line's ink meets the next (a fallback's roomy metrics, Arabic's or CJK's, do not spread them).
    std::vector<int> baseline(lines.size());
    int blockH = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        if (li == 0) {
            baseline[0] = placed[0].inkAbove;
        } else {
            const int gap = std::max(2, lines[li - 1].skip / 8);
            baseline[li] = baseline[li - 1] + std::max(lines[li - 1].skip,
                                                       placed[li - 1].inkBelow + placed[li].inkAbove + gap);
        }
        blockH = baseline[li] + placed[li].inkBelow;
    }
    auto freePieces = [&] {
        for (auto& p : placed)
            for (auto& piece : p.pieces) {
                SDL_FreeSurface(piece.surface);
                if (piece.rim) SDL_FreeSurface(piece.rim);
            }
    };

    const int rim = std::max(0, outline);
    Image img;
    img.width = std::min(boxW > 0 ? boxW : blockW + 2 * rim, kMaxSide);
    img.height = std::min(boxH > 0 ? boxH : blockH + 2 * rim, kMaxSide);
    if (img.width <= 0 || img.height <= 0 || blockW <= 0) {
        freePieces();
        return Image{};
    }
    // Coverage of the glyphs and of their rims, blended into colour at the end.
    std::vector<uint8_t> fill(size_t(img.width) * img.height, 0), edge(rim > 0 ? fill.size() : 0, 0);
    auto blit = [&](SDL_Surface* c, int left, int top, std::vector<uint8_t>& into) {
        SDL_LockSurface(c);
        for (int sy = 0; sy < c->h; ++sy) {
            int dy = top + sy;
            if (dy < 0 || dy >= img.height) continue;
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + sy * c->pitch);
            for (int sx = 0; sx < c->w; ++sx) {
                int dx = left + sx;
                if (dx < 0 || dx >= img.width) continue;
                uint8_t& d = into[size_t(dy) * img.width + dx];
                d = std::max(d, uint8_t(row[sx] >> 24));
            }
        }
        SDL_UnlockSurface(c);
    };
    const int innerW = img.width - 2 * (boxW > 0 ? 0 : rim), innerH = img.height - 2 * (boxH > 0 ? 0 : rim);
    const int offX = boxW > 0 ? 0 : rim, offY = boxH > 0 ? 0 : rim;
    const int y0 = offY + (valign == VAlign::Top ? 0 : valign == VAlign::Center ? (innerH - blockH) / 2 : innerH - blockH);
    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& l = lines[li];
        const int x0 = offX + (align == Align::Left ? 0 : align == Align::Center ? (innerW - l.width) / 2 : innerW - l.width);
        for (const Piece& piece : placed[li].pieces) {
            const int left = x0 + piece.x, top = y0 + baseline[li] - piece.ascent;
            blit(piece.surface, left, top, fill);
            if (piece.rim) blit(piece.rim, left - rim, top - rim, edge);
        }
    }
    freePieces();

    img.rgba.assign(size_t(img.width) * img.height * 4, 0);
    const float orgb[3] = {float((outlineRGB >> 16) & 0xFF), float((outlineRGB >> 8) & 0xFF), float(outlineRGB & 0xFF)};
    for (size_t i = 0; i < fill.size(); ++i) {
        uint8_t* d = &img.rgba[i * 4];
        const float af = fill[i] / 255.0f, ao = edge.empty() ? 0.0f : edge[i] / 255.0f * (1 - af);
        const float a = af + ao;
        for (int k = 0; k < 3; ++k) d[k] = a > 0 ? uint8_t(std::lround((255.0f * af + orgb[k] * ao) / a)) : 255;
        d[3] = uint8_t(std::lround(a * 255.0f));
    }
    return img;
}

}  // namespace eng::media
