#pragma once
// TrueType text for labels: the font map (font name -> font files), opened fonts by (file, size),
// splitting text into script runs, choosing a font per run, shaping and rasterising lines.
#include <engine/image.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng::media {

// Which writing system a run belongs to, with the HarfBuzz script tag and direction it is shaped with.
struct Script {
    const char* tag;   // "Latn", "Arab", ...
    bool rtl;
};

// The font files (full paths, in order of preference) that a font name maps to. Never empty unless no
// font at all can be found on the machine. `incomplete` tells whether a file the map names is not there
// (yet: a browser brings the fonts while the game runs).
std::vector<std::string> fontChain(const std::string& fontName, bool* incomplete = nullptr);

// An opened font, cached by (file, size); null (logged once) when the file cannot be opened.
TTF_Font* openFont(const std::string& path, int pixelSize);
// Closes every cached font and SDL_ttf with them (the engine's shutdown); the next label opens afresh.
void closeFonts();
size_t openFontCount();

// One shaped piece of a line: consecutive characters of one script set in one font.
struct TextRun {
    std::string utf8;
    TTF_Font* font = nullptr;
    Script script{"Latn", false};
    int width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;     // in visual order, left to right
    int width = 0, ascent = 0, descent = 0, height = 0;
    int skip = 0;                  // the primary font's distance from one baseline to the next
};

// Lays out text in the given font chain at a pixel size: "\n" breaks lines and, with wrapWidth > 0,
// words wrap inside it (CJK may break between any two characters).
std::vector<TextLine> layoutText(const std::string& text, const std::vector<std::string>& chain, int pixelSize,
                                 int wrapWidth);

enum class Align { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Rasterises laid-out lines into a white picture whose alpha carries the glyphs. The text block reaches
// from the first line's highest ink to the last line's lowest (not the fonts' full ascent and descent),
// so text centred in a box or on a button looks centred in every script. The picture is boxW x boxH
// when those are positive, otherwise the text block's size (grown by the outline on every side). With
// outline > 0 every glyph gets a rim that many pixels wide in the colour outlineRGB (0xRRGGBB).
Image renderLines(const std::vector<TextLine>& lines, int boxW, int boxH, Align align, VAlign valign,
                  int outline = 0, uint32_t outlineRGB = 0);

// The script of a character, or null for characters that belong to any script (spaces, digits, marks).
const Script* scriptOf(uint32_t cp);

}  // namespace eng::media
