// The generated resource pack: everything the game names is listed and generated, pictures decode at
// their listed sizes, the translation table, font map, bitmap fonts, particle files and sounds are sound,
// and every voice line is translated and spoken in all eleven languages.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "support/wav.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Holds a generated resource pack against what describes it: the manifest, the voice texts and the
// string literals in the game's code. Many tests loop over manifest(), which is parsed once and
// shared by the whole process, pick entries by kind and decode the matching files under kPack with
// SDL, tinyxml2 or a small parser kept here. kSource supplies the inputs and the Python tools,
// which some tests run as child processes with their own files in the temp directory. Counts
// checked at the end of a loop keep a shrunken manifest from passing with nothing compared.
const fs::path kPack = MG_TEST_PACK_DIR;
const fs::path kSource = MG_TEST_SOURCE_DIR;

std::string trim(const std::string& s) {
    // The carriage return is in the set so that files with Windows line ends parse alike. For "
    // ab " a is 2 and b is 3, giving a length of 2; a blank string has no first character and
    // returns empty before b - a is used.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Reads the bytes unchanged, which the byte for byte comparison of generator runs needs. A file
// that cannot be opened gives an empty string and no error, so callers notice it through a failed
// search or comparison.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// One manifest row. The numbers w and h are filled for pictures and font pages and stay 0 for
// other kinds; for a voice line, look holds the English words that are spoken.
struct Entry {
    std::string name, kind, size, look;
    int w = 0, h = 0;
};

const std::vector<Entry>& manifest() {
    // Built on the first call and kept, so a malformed row is reported once, against whichever
    // test asks first. The rows after it are still read.
    static std::vector<Entry> entries = [] {
        std::vector<Entry> out;
        std::ifstream f(kSource / "resources" / "manifest.txt");
        std::string line;
        while (std::getline(f, line)) {
            std::string t = trim(line);
            if (t.empty() || t[0] == '#') continue;
            std::vector<std::string> cols;
            // The untrimmed line is split on purpose. In "a|b|c| " the last column is a blank that
            // trims to empty and still counts as the fourth, while the trimmed "a|b|c|" would end
            // at the bar and getline would deliver three columns.
            std::stringstream ss(line);
            std::string c;
            while (std::getline(ss, c, '|')) cols.push_back(trim(c));
            if (cols.size() != 4) {
                ADD_FAILURE() << "manifest line without four columns: " << line;
                continue;
            }
            Entry e{cols[0], cols[1], cols[2], cols[3]};
            // A size that does not parse leaves 0, which the decoding test then reports as a
            // mismatch with the real picture.
            if (e.kind == "picture" || e.kind == "font page") sscanf(e.size.c_str(), "%dx%d", &e.w, &e.h);
            out.push_back(e);
        }
        return out;
    }();
    return entries;
}

std::set<std::string> manifestNames() {
    std::set<std::string> s;
    for (auto& e : manifest()) s.insert(e.name);
    return s;
}

// String literals in the game's own sources (Classes/ and host/) that name a resource file.
std::set<std::string> sourceLiterals(const std::regex& want) {
    std::set<std::string> out;
    // Group 1 is the text between the quotes. The escape branch steps over \" inside a literal,
    // and newlines are excluded so that a stray quote cannot swallow the following lines. Escapes
    // stay as written, and adjacent literals that the compiler would join are seen as separate
    // ones.
    static const std::regex lit(R"lit("((?:[^"\\\n]|\\.)*)")lit");
    for (const char* dir : {"Classes", "host"}) {
        // Without this check the directory iterator would throw when a source folder does not
        // exist.
        if (!fs::exists(kSource / dir)) continue;
        for (auto& f : fs::recursive_directory_iterator(kSource / dir)) {
            auto ext = f.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".hpp") continue;
            std::string text = readFile(f.path());
            // The matches point into text, so it has to stay alive and unchanged until the loop
            // ends.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), lit); it != std::sregex_iterator(); ++it) {
                std::string s = (*it)[1];
                if (std::regex_search(s, want)) out.insert(s);
            }
        }
    }
    return out;
}

// A printf pattern as a regular expression over file names ("char%d_lips_%d.png" -> char\d+_lips_\d+\.png).
std::regex patternRegex(const std::string& p) {
    std::string r;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '%' && i + 1 < p.size()) {
            // j skips width, precision and minus signs, so "%02d" is treated like "%d" and becomes
            // one or more digits, while another conversion such as "%s" becomes one or more
            // characters of any kind. Setting i to j leaves it on the conversion letter, which the
            // loop's own increment then passes. A percent sign that ends the string is copied as a
            // plain character.
            size_t j = i + 1;
            while (j < p.size() && (isdigit(static_cast<unsigned char>(p[j])) || p[j] == '-' || p[j] == '.')) ++j;
            if (j < p.size() && (p[j] == 'd' || p[j] == 'i' || p[j] == 'u')) r += "[0-9]+";
            else r += ".+";
            i = j;
            continue;
        }
        // Without the escape, the brackets of "Stickers (%d).png" would form a group and its dot
        // would match any character. Escaped, it becomes Stickers \([0-9]+\)\.png.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) r += '\\';
        r += c;
    }
    return std::regex(r);
}

// Files the game writes itself rather than loads from the pack.
const std::set<std::string> kWrittenAtRunTime = {"Image_Save.png", "gallery/Drawing %d.png"};

// Starts the SDL libraries for one test and stops them in reverse order, also when an ASSERT
// leaves the test early. SDL_Init(0) starts no subsystem, so these tests need neither a display
// nor an audio device.
struct Sdl {
    Sdl() {
        SDL_Init(0);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
    }
    ~Sdl() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// ------------------------------------------------------------------------------------- manifest

TEST(PackManifest, ListsEveryResourceTheGameNames) {
    const auto names = manifestNames();
    std::vector<std::string> missing;
    int literals = 0;
    for (auto& s : sourceLiterals(std::regex(R"(\.(png|mp3|m4a|plist|fnt)$)"))) {
        // ".png" alone is the tail of a name put together in code; only whole names can be checked
        if (kWrittenAtRunTime.count(s) || s[0] == '.') continue;
        // Counted before the lookup, so the skip at the end depends on whether the sources name a
        // resource, not on whether the names were found.
        ++literals;
        if (names.count(s)) continue;
        // A literal may also be the tail of a name the code puts together ("char%d_" + "face.png").
        const std::regex whole = patternRegex(s);
        bool any = false;
        for (auto& n : names) {
            // The whole name is tried first, then what follows each underscore. For the literal
            // "face.png" and the entry "char1_face.png", the cut at index 5 leaves "face.png",
            // which matches. Cutting at underscores alone keeps a literal from matching in the
            // middle of a word.
            if (std::regex_match(n, whole)) { any = true; break; }
            for (size_t cut = n.find('_'); cut != std::string::npos && !any; cut = n.find('_', cut + 1))
                any = std::regex_match(n.substr(cut + 1), whole);
            if (any) break;
        }
        if (!any) missing.push_back(s + (s.find('%') == std::string::npos ? "" : "  (no expansion listed)"));
    }
    // The lambda that joins the names runs only when the expectation fails, since gtest evaluates
    // the streamed message on failure.
    EXPECT_TRUE(missing.empty()) << "named in the game but not in resources/manifest.txt:\n  " << [&] {
        std::string m;
        for (auto& x : missing) m += x + "\n  ";
        return m;
    }();
    if (literals == 0) GTEST_SKIP() << "no game sources name a resource yet";
}

TEST(PackManifest, PatternExpansionsAreListedForEveryNumberUsed) {
    // The numbered families the screens step through; a gap would show a placeholder in play.
    struct Family { const char* pattern; int from, to; };
    // Both bounds are inclusive. The leading zero in patterns such as "dress_0%d.png" is plain
    // text, so those families have to stay within one digit.
    const Family families[] = {
        {"char%d_eye_ani_L_%d.png", 1, 10}, {"char%d_eye_ani_R_%d.png", 1, 10}, {"dress_0%d.png", 1, 9},
        {"table_0%d.png", 1, 6}, {"Language_%d.png", 0, 10}, {"main_star_%d.png", 1, 8}, {"phase%d.png", 1, 8},
        {"countDown%d.png", 1, 4}, {"CountDown_SOund%d.m4a", 1, 4}, {"Pencil_Color_%d.png", 1, 24},
        {"Stickers (%d).png", 1, 24}, {"Stickers_Thumbs (%d).png", 1, 24}, {"jellie_%d.png", 1, 11},
        {"hat_ribbion_%d.png", 0, 8}, {"cookie_dish_%d.png", 1, 12}, {"cookie_egg_0%d.png", 0, 4},
        {"L10_Hurdle_%d.png", 1, 4}, {"Boo_Stop_%d.png", 1, 4}, {"Aa_%d.png", 9, 16},
    };
    const auto names = manifestNames();
    for (auto& f : families) {
        for (int n = f.from; n <= f.to; ++n) {
            std::string p = f.pattern;
            auto at = p.find("%d");
            std::string name = p.substr(0, at) + std::to_string(n) + p.substr(at + 2);
            // The name was made by putting n in the first place. If a %d is left over, the pattern
            // has two numbers and that name is dropped, because n belongs in the second place.
            if (name.find("%d") != std::string::npos) {
                // two numbers: the friend (1..3) first, then the frame
                for (int friendNo = 1; friendNo <= 3; ++friendNo) {
                    // Starts again from the untouched pattern, so the position found earlier is
                    // still right. With friend 2 and frame 4, "char%d_eye_ani_L_%d.png" becomes
                    // "char2_eye_ani_L_%d.png" and then "char2_eye_ani_L_4.png".
                    std::string both = p.substr(0, at) + std::to_string(friendNo) + p.substr(at + 2);
                    both.replace(both.find("%d"), 2, std::to_string(n));
                    EXPECT_TRUE(names.count(both)) << both;
                }
                continue;
            }
            EXPECT_TRUE(names.count(name)) << name;
        }
    }
}

TEST(PackManifest, EveryEntryIsGenerated) {
    ASSERT_FALSE(manifest().empty());
    for (auto& e : manifest()) {
        if (e.kind == "font") continue;   // font names live in fonts.map (checked below)
        fs::path p = kPack / e.name;
        // A file that does not exist has to stop the test here, as file_size on the next line
        // would throw for it.
        ASSERT_TRUE(fs::exists(p)) << e.name << " (" << e.kind << ") was not generated";
        EXPECT_GT(fs::file_size(p), 0u) << e.name;
    }
}

// -------------------------------------------------------------------------------------- pictures

TEST(PackPictures, DecodeAtTheirListedSize) {
    Sdl sdl;
    int pictures = 0;
    for (auto& e : manifest()) {
        if (e.kind != "picture" && e.kind != "font page") continue;
        ++pictures;
        // IMG_Load recognises PNG by content and returns null on failure. The assert is needed
        // before s is read, and it ends the test at the first picture that does not decode.
        SDL_Surface* s = IMG_Load((kPack / e.name).string().c_str());
        ASSERT_NE(s, nullptr) << e.name << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e.w) << e.name;
        EXPECT_EQ(s->h, e.h) << e.name;
        SDL_FreeSurface(s);
    }
    // The loop alone would pass if the manifest lost its picture rows, so a floor on the count is
    // checked as well.
    EXPECT_GT(pictures, 600);
}

// Returns a converted copy that the caller must free, or null if the file does not load.
// SDL_PIXELFORMAT_RGBA32 means the byte order red, green, blue, alpha in memory on every platform,
// which pixelAt relies on when it reads single bytes.
SDL_Surface* loadRGBA(const std::string& name) {
    SDL_Surface* s = IMG_Load((kPack / name).string().c_str());
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// Rows are pitch bytes apart, which can be more than four times the width. Nothing checks the
// coordinates, so callers must stay inside a surface that came from loadRGBA.
SDL_Color pixelAt(SDL_Surface* s, int x, int y) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(PackPictures, SizesThatPlayDependsOn) {
    struct Want { const char* name; int w, h; };
    // These sizes are written out instead of taken from the manifest, so changing a manifest row
    // and its picture together still fails here.
    const Want wants[] = {
        {"Lock_.png", 1024, 768}, {"Complete_PopupBg.png", 1024, 768}, {"Shop_bg.png", 1024, 768},
        {"Pausegame_Bg.png", 1024, 768}, {"SemiBackground.png", 1024, 768}, {"Popup_Transperent.png", 1024, 768},
        {"main_bg.png", 1024, 768}, {"level_bg.png", 1024, 768}, {"Bicycle_bg.png", 1024, 768},
        {"slidiing_box.png", 1024, 768}, {"Color_box1.png", 128, 150}, {"collecting chart.png", 88, 78},
    };
    Sdl sdl;
    for (auto& w : wants) {
        SDL_Surface* s = loadRGBA(w.name);
        ASSERT_NE(s, nullptr) << w.name;
        EXPECT_EQ(s->w, w.w) << w.name;
        EXPECT_EQ(s->h, w.h) << w.name;
        SDL_FreeSurface(s);
    }
}

TEST(PackPictures, BlockersAreTranslucentDarkAllOver) {
    Sdl sdl;
    for (const char* name : {"Complete_PopupBg.png", "Shop_bg.png", "Pausegame_Bg.png", "SemiBackground.png"}) {
        SDL_Surface* s = loadRGBA(name);
        ASSERT_NE(s, nullptr) << name;
        // Samples the centre, two points just inside opposite corners and one more near the lower
        // left, so a border or a hole at those places shows up.
        for (auto [x, y] : {std::pair{2, 2}, {512, 384}, {1021, 765}, {100, 700}}) {
            SDL_Color c = pixelAt(s, x, y);
            // Together the two alpha checks allow 61 to 234. The colour check sums three channels
            // as int, so 270 stands for an average of 90 per channel.
            EXPECT_GT(c.a, 60) << name << " at " << x << "," << y << ": the screen below must dim";
            EXPECT_LT(c.a, 235) << name << ": the screen below must stay visible";
            EXPECT_LT(c.r + c.g + c.b, 3 * 90) << name << ": should be dark";
        }
        SDL_FreeSurface(s);
    }
}

TEST(PackPictures, NumberedFramesDifferVisibly) {
    // blink frames, lips and count-down pictures must change from one frame to the next
    Sdl sdl;
    const std::vector<std::vector<std::string>> runs = {
        {"char1_eye_ani_L_1.png", "char1_eye_ani_L_5.png", "char1_eye_ani_L_10.png"},
        {"char3_eye_ani_R_1.png", "char3_eye_ani_R_6.png", "char3_eye_ani_R_10.png"},
        {"char2_lips_5.png", "char2_lips_14.png", "char2_lips_15.png", "char2_lips_16.png", "char2_lips_17.png"},
        {"countDown1.png", "countDown2.png", "countDown3.png", "countDown4.png"},
        {"gas01.png", "gas02.png", "gas03.png", "gas04.png"},
    };
    for (auto& run : runs) {
        for (size_t i = 1; i < run.size(); ++i) {
            SDL_Surface* a = loadRGBA(run[i - 1]);
            SDL_Surface* b = loadRGBA(run[i]);
            ASSERT_TRUE(a && b) << run[i];
            long diff = 0;
            // Frames may differ in size, so the comparison covers just the area both have,
            // starting at the top left.
            int w = std::min(a->w, b->w), h = std::min(a->h, b->h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    SDL_Color p = pixelAt(a, x, y), q = pixelAt(b, x, y);
                    // Alpha counts in full and red at a quarter, rounded down; green and blue are
                    // not looked at. A red change of 40 adds 10 per pixel, so it has to cover more
                    // than a fifth of the shared area to lift the average above 2.
                    diff += std::abs(p.a - q.a) + std::abs(p.r - q.r) / 4;
                }
            EXPECT_GT(diff / double(w * h), 2.0) << run[i - 1] << " and " << run[i] << " look the same";
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
    }
}

// ---------------------------------------------------------------------------- translation table

std::map<std::string, std::vector<std::string>> loadTable() {
    // Stays empty when the file does not parse or lacks its plist or dict, so callers can tell
    // failure from an empty result only by asserting that there are entries.
    std::map<std::string, std::vector<std::string>> out;
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile((kPack / "MultiLanguage.plist").string().c_str()) != tinyxml2::XML_SUCCESS) return out;
    auto* dict = doc.FirstChildElement("plist") ? doc.FirstChildElement("plist")->FirstChildElement("dict") : nullptr;
    if (!dict) return out;
    for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
        // In a plist dict each key is followed by its value as a sibling element. This takes the
        // next element of whatever name, while the loop moves on to the next one called key.
        auto* arr = k->NextSiblingElement();
        std::vector<std::string> v;
        if (arr && std::string(arr->Name()) == "array")
            for (auto* s = arr->FirstChildElement("string"); s; s = s->NextSiblingElement("string"))
                v.push_back(s->GetText() ? s->GetText() : "");
        // A value that is not an array is stored as an empty list under its key, so it fails the
        // count of eleven instead of looking like an absent key. Empty string elements were pushed
        // as empty texts above, which keeps later languages at their own index.
        out[k->GetText() ? k->GetText() : ""] = v;
    }
    return out;
}

TEST(TranslationTable, EveryKeyHasElevenTextsInLanguageOrder) {
    auto table = loadTable();
    ASSERT_FALSE(table.empty()) << "MultiLanguage.plist did not parse";
    // This fixed set keeps the test meaningful when the source folders are absent or hold no calls
    // with a literal key.
    std::set<std::string> needed = {"PlayMiniGame", "Score", "Target", "Restart", "Quit", "Target Score",
                                    "High Score", "your score", "seconds", "Choose Your Stickers",
                                    "hi, i want to invite you", "to my tea party.", "thats lovely!",
                                    "we will be there in an hour.", "lets eat some cookies!!", "lets make hat!"};
    // and whatever the game looks up by a literal key
    static const std::regex call(R"(ZelMultiLanguageString\s*\(\s*"((?:[^"\\]|\\.)*)\")");
    for (const char* dir : {"Classes", "host"}) {
        if (!fs::exists(kSource / dir)) continue;
        for (auto& f : fs::recursive_directory_iterator(kSource / dir)) {
            if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
            std::string text = readFile(f.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it)
                needed.insert((*it)[1]);
        }
    }
    for (auto& k : needed) {
        auto it = table.find(k);
        ASSERT_NE(it, table.end()) << "missing key '" << k << "'";
        // More than eleven texts are accepted. This has to be an ASSERT because the loop below and
        // the script checks after it index up to 10.
        ASSERT_GE(it->second.size(), 11u) << k;
        for (size_t i = 0; i < 11; ++i) EXPECT_FALSE(it->second[i].empty()) << k << " [" << i << "]";
    }
    // ids 0, 8 and 9 are Chinese, Arabic and Hindi: their texts are written in those scripts
    const auto& score = table["Score"];
    // Chinese and English must differ, which catches a table filled with the English word
    // throughout.
    EXPECT_NE(score[0], score[10]);
    // These checks look at the first UTF-8 byte. The Arabic block from U+0600 to U+06FF starts
    // with 0xD8 to 0xDB, and Devanagari letters from U+0900 on start with 0xE0. The casts matter
    // because plain char may be signed, which would make such bytes negative.
    EXPECT_GE(static_cast<unsigned char>(score[8][0]), 0xD8u) << "Arabic letters expected";
    EXPECT_EQ(static_cast<unsigned char>(score[9][0]), 0xE0u) << "Devanagari letters expected";
    EXPECT_EQ(table["Score"][10], "Score");
}

TEST(TranslationTable, EscapesMarkupCharacters) {
    std::string xml = readFile(kPack / "MultiLanguage.plist");
    tinyxml2::XMLDocument doc;
    // loadTable turns a parse error into an empty table; here the error code itself is compared,
    // on the same bytes that are searched for the encoding.
    EXPECT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    EXPECT_NE(xml.find("encoding=\"UTF-8\""), std::string::npos);
}

// ------------------------------------------------------------------------------------- font map

struct FontLine { std::string name; std::vector<std::string> files; };

// A font the map names: the pack's copy if it has one, else the one Debian's font package installed
// (the pack carries no copies of those).
std::string fontFile(const std::string& file) {
    if (std::filesystem::exists(kPack / file)) return (kPack / file).string();
    // Just the file name is compared with the installed fonts, so the folder given in the map does
    // not have to match the one under the system font directory.
    const std::string name = std::filesystem::path(file).filename().string();
    for (const auto& e : std::filesystem::recursive_directory_iterator("/usr/share/fonts"))
        if (e.path().filename() == name) return e.path().string();
    // When neither place has the font, the pack path is returned although nothing is there.
    // TTF_OpenFont then fails and the caller's message names the file.
    return (kPack / file).string();
}

std::vector<FontLine> loadFontMap() {
    std::vector<FontLine> out;
    std::ifstream f(kPack / "fonts.map");
    std::string line;
    while (std::getline(f, line)) {
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        FontLine fl;
        std::stringstream ss(line);
        std::string c;
        // The name is kept exactly as it stands before the first bar, unlike the files, which are
        // trimmed. A space before the bar would become part of the name and the lookup by name
        // would miss it.
        std::getline(ss, fl.name, '|');
        while (std::getline(ss, c, '|')) fl.files.push_back(trim(c));
        out.push_back(fl);
    }
    return out;
}

// Decodes UTF-8 and expects valid input, as the lead byte alone decides the length.
std::vector<Uint32> codepoints(const std::string& s) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The shift drops the length bits of the lead byte: the mask is 0x1F for two bytes, 0x0F
        // for three and 0x07 for four. For C3 A9 this gives 3, and the next line makes it 3 * 64 +
        // 0x29 = 0xE9.
        Uint32 cp = n == 1 ? c : c & (0xFF >> (n + 1));
        // The second condition stops at the end of the string, so a character cut short there is
        // not read past.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST(FontMap, EveryLabelFontResolvesAndCoversAllElevenLanguages) {
    Sdl sdl;
    auto map = loadFontMap();
    ASSERT_FALSE(map.empty()) << "fonts.map missing";
    std::map<std::string, FontLine> byName;
    // If the map repeats a name, its last line wins.
    for (auto& l : map) byName[l.name] = l;
    // The "*" is looked up like any other name, so the map must have a line with exactly that
    // name.
    std::vector<std::string> names = {"Arial", "Arial Rounded MT Bold", "Babycakes", "Cars", "Cookies",
                                      "Brady Bunch Remastered", "Carter One", "Verdana", "*"};
    for (auto& e : manifest())
        if (e.kind == "font") names.push_back(e.name);
    // every text the labels show: the translation table and the daily bonus texts the game carries
    std::vector<std::string> texts;
    for (auto& [k, v] : loadTable()) texts.insert(texts.end(), v.begin(), v.end());
    texts.insert(texts.end(), {"日常護理獎金", "每天都玩得到\n更大的獎勵 !", "bonus de soins quotidiens", "größere Belohnung",
                               "día", "бонус ежедневный уход", "일상 관리 보너스", "毎日のケアのボーナス",
                               "مكافأة الرعاية اليومية", "दैनिक देखभाल बोनस", "D a i l y  C a r e  B o n u s"});
    for (auto& name : names) {
        auto it = byName.find(name);
        ASSERT_NE(it, byName.end()) << "no font for '" << name << "'";
        std::vector<TTF_Font*> chain;
        bool arabic = false, devanagari = false, cjk = false;
        for (auto& file : it->second.files) {
            // The three scripts are recognised by file name, and CJK counts only as a .ttc
            // collection. Whether the glyphs are really there is tested separately below.
            arabic |= file.find("Arabic") != std::string::npos;
            devanagari |= file.find("Devanagari") != std::string::npos;
            cjk |= file.find("CJK") != std::string::npos && file.find(".ttc") != std::string::npos;
            TTF_Font* f = TTF_OpenFont(fontFile(file).c_str(), 24);
            ASSERT_NE(f, nullptr) << name << ": " << file << ": " << TTF_GetError();
            chain.push_back(f);
        }
        EXPECT_TRUE(arabic && devanagari && cjk) << name << " lacks an Arabic, Devanagari or CJK fallback";
        for (auto& t : texts)
            for (Uint32 cp : codepoints(t)) {
                // Spaces and control characters, such as the line break in one of the bonus texts,
                // need no glyph.
                if (cp <= 0x20) continue;
                bool found = false;
                // One font of the chain is enough, whatever its place. TTF_GlyphIsProvided32 takes
                // the full code point, so characters above U+FFFF are covered too.
                for (auto* f : chain) found = found || TTF_GlyphIsProvided32(f, cp);
                EXPECT_TRUE(found) << name << " cannot draw U+" << std::hex << cp << " of \"" << t << "\"";
            }
        for (auto* f : chain) TTF_CloseFont(f);
    }
}

// The names the game sets in a heavy face keep it in every script: an Arabic, Hindi or Japanese title
// must not fall back to a thin cut beside bold Latin.
TEST(FontMap, BoldNamesFallBackToBoldCutsInEveryScript) {
    Sdl sdl;
    auto map = loadFontMap();
    ASSERT_FALSE(map.empty()) << "fonts.map missing";
    const std::vector<std::string> bold = {"Arial Rounded MT Bold", "Babycakes", "Cars", "Cookies",
                                           "Brady Bunch Remastered", "Carter One"};
    // Walks the map instead of the list, so a bold name without a line goes unnoticed here; the
    // test above requires a line for each of these names.
    for (const auto& l : map) {
        if (std::find(bold.begin(), bold.end(), l.name) == bold.end()) continue;
        for (const auto& file : l.files) {
            TTF_Font* f = TTF_OpenFont(fontFile(file).c_str(), 24);
            ASSERT_NE(f, nullptr) << l.name << ": " << file;
            // The style name can be null, which is replaced by an empty string and fails. The
            // search is for a part of the name, so a style such as "Bold Italic" also passes.
            const char* style = TTF_FontFaceStyleName(f);
            EXPECT_NE(std::string(style ? style : "").find("Bold"), std::string::npos)
                << l.name << ": " << file << " is " << (style ? style : "?");
            TTF_CloseFont(f);
        }
    }
}

// ---------------------------------------------------------------------------------- bitmap fonts

TEST(BitmapFonts, PagesHoldEveryPrintableGlyph) {
    Sdl sdl;
    for (const char* fnt : {"font.fnt", "font2.fnt", "font3.fnt", "MyFont.fnt"}) {
        std::ifstream f(kPack / fnt);
        ASSERT_TRUE(f) << fnt;
        std::string line, page;
        // The count starts at -1 so that a file without a "chars" line cannot agree with an empty
        // set of ids.
        int scaleW = 0, scaleH = 0, lineHeight = 0, pages = 0, count = -1;
        std::set<int> ids;
        std::vector<std::array<int, 4>> rects;
        // Finds the key with a space before it and an equals sign after it, so "x" does not match
        // inside "xoffset". In "common lineHeight=40 base=30" the space is at 6, the value starts
        // at 6 + 10 + 2 = 18 and ends before the space at 20. For the last field on a line the
        // second find returns npos and substr runs to the end. An absent key gives an empty
        // string, on which stoi throws and the test fails.
        auto field = [](const std::string& l, const std::string& k) {
            auto p = l.find(" " + k + "=");
            return p == std::string::npos ? std::string() : l.substr(p + k.size() + 2, l.find(' ', p + 1) - p - k.size() - 2);
        };
        while (std::getline(f, line)) {
            // The trailing space in each prefix matters: it keeps "char " lines apart from the
            // "chars " line.
            if (line.rfind("common ", 0) == 0) {
                scaleW = std::stoi(field(line, "scaleW"));
                scaleH = std::stoi(field(line, "scaleH"));
                lineHeight = std::stoi(field(line, "lineHeight"));
                pages = std::stoi(field(line, "pages"));
            } else if (line.rfind("page ", 0) == 0) {
                // The page name is taken between its quotes and not through field, which would cut
                // it at the first space.
                auto q = line.find("file=\"");
                page = line.substr(q + 6, line.find('"', q + 6) - q - 6);
            } else if (line.rfind("chars ", 0) == 0) {
                count = std::stoi(field(line, "count"));
            } else if (line.rfind("char ", 0) == 0) {
                ids.insert(std::stoi(field(line, "id")));
                rects.push_back({std::stoi(field(line, "x")), std::stoi(field(line, "y")),
                                 std::stoi(field(line, "width")), std::stoi(field(line, "height"))});
            }
        }
        EXPECT_EQ(pages, 1) << fnt;
        EXPECT_GT(lineHeight, 0) << fnt;
        // The ids are a set, so a glyph listed twice makes the set smaller than the announced
        // count and fails.
        EXPECT_EQ(count, int(ids.size())) << fnt;
        for (int c = 32; c < 127; ++c) EXPECT_TRUE(ids.count(c)) << fnt << " lacks '" << char(c) << "'";
        for (auto& r : rects) {
            EXPECT_GE(r[0], 0);
            // A glyph may touch the right or bottom edge, hence less or equal.
            EXPECT_LE(r[0] + r[2], scaleW) << fnt;
            EXPECT_LE(r[1] + r[3], scaleH) << fnt;
        }
        SDL_Surface* s = IMG_Load((kPack / page).string().c_str());
        ASSERT_NE(s, nullptr) << fnt << " page " << page;
        // Ties the sheet size in the text file to the real picture, since the rectangles were
        // checked against the text file's numbers alone.
        EXPECT_EQ(s->w, scaleW);
        EXPECT_EQ(s->h, scaleH);
        SDL_FreeSurface(s);
    }
}

// ----------------------------------------------------------------------------- particle effects

TEST(Particles, DescriptionsUseKnownKeysTypesAndPackTextures) {
    const std::map<std::string, std::string> types = {
        {"texture", "string"}, {"blend", "string"}, {"maxParticles", "integer"}, {"startColor", "array"},
        {"endColor", "array"}};
    // The keys here must hold a real element, those in types the element named beside them. A key
    // in neither is refused, so a misspelled key fails instead of being ignored.
    const std::set<std::string> reals = {"emissionRate", "duration", "life", "lifeVariance", "speed",
                                         "speedVariance", "angle", "angleVariance", "gravityX", "gravityY",
                                         "positionVarianceX", "positionVarianceY", "startSize",
                                         "startSizeVariance", "endSize", "startSpin", "endSpin"};
    const auto names = manifestNames();
    int files = 0;
    for (auto& e : manifest()) {
        if (e.kind != "particles") continue;
        ++files;
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile((kPack / e.name).string().c_str()), tinyxml2::XML_SUCCESS) << e.name;
        auto* dict = doc.FirstChildElement("plist")->FirstChildElement("dict");
        ASSERT_NE(dict, nullptr) << e.name;
        bool hasTexture = false;
        for (auto* k = dict->FirstChildElement("key"); k; k = k->NextSiblingElement("key")) {
            std::string key = k->GetText();
            // As in the translation table, the value is the element right after its key.
            auto* v = k->NextSiblingElement();
            ASSERT_NE(v, nullptr) << e.name << " " << key;
            std::string want = reals.count(key) ? "real" : types.count(key) ? types.at(key) : "";
            ASSERT_FALSE(want.empty()) << e.name << ": unknown key " << key;
            EXPECT_EQ(v->Name(), want) << e.name << " " << key;
            if (key == "texture") {
                hasTexture = true;
                EXPECT_TRUE(names.count(v->GetText())) << e.name << ": texture " << v->GetText() << " not in the pack";
            }
            if (key == "blend") {
                EXPECT_TRUE(std::string(v->GetText()) == "additive" || std::string(v->GetText()) == "normal");
            }
            if (want == "array") {
                int n = 0;
                for (auto* r = v->FirstChildElement("real"); r; r = r->NextSiblingElement("real"), ++n) {
                    // Text that is not a number reads as -1, which falls outside 0 to 1 and fails.
                    double x = r->DoubleText(-1);
                    EXPECT_TRUE(x >= 0 && x <= 1) << e.name << " " << key;
                }
                // Counts the components as well as checking their range, since a colour with three
                // of them would pass the loop.
                EXPECT_EQ(n, 4) << e.name << " " << key;
            }
        }
        // Every other key may be left out, but a particle file without a texture fails.
        EXPECT_TRUE(hasTexture) << e.name;
    }
    EXPECT_GE(files, 16);
}

// --------------------------------------------------------------------------------------- sounds

TEST(Sounds, EffectsAndMusicAreShortMonoWavDataWhateverTheirName) {
    Sdl sdl;
    int sounds = 0;
    for (auto& e : manifest()) {
        if (e.kind != "sound" && e.kind != "music") continue;
        ++sounds;
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // SDL_LoadWAV reads the RIFF data itself and ignores the extension, which lets files named
        // .mp3 or .m4a hold WAV. It reports the format stored in the file without converting, so
        // the checks below describe the file.
        ASSERT_NE(SDL_LoadWAV((kPack / e.name).string().c_str(), &format, &buf, &len), nullptr) << e.name << ": " << SDL_GetError();
        EXPECT_EQ(format.freq, 22050) << e.name;
        EXPECT_EQ(format.channels, 1) << e.name;
        EXPECT_EQ(format.format, AUDIO_S16LSB) << e.name;
        // Two bytes per sample and one channel, as expected just above: 44100 bytes at 22050 Hz
        // make one second.
        double seconds = len / 2.0 / format.freq;
        EXPECT_GT(seconds, 0.05) << e.name;
        // Music has to last longer than 15 seconds while an effect must stay under 6, so a row
        // with the wrong kind usually shows up here.
        if (e.kind == "music") {
            EXPECT_GT(seconds, 15.0) << e.name;
        } else {
            EXPECT_LT(seconds, 6.0) << e.name;
        }
        SDL_FreeWAV(buf);
    }
    EXPECT_GT(sounds, 40);
}

// --------------------------------------------------------------------------------------- voices

// Every language but English has a folder of its own; English lines keep their plain names.
const char* const kVoiceLanguages[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi"};

fs::path recordingOf(const std::string& code, const std::string& line) {
    return code == "en" ? kPack / line : kPack / "voices" / code / line;
}

// Returns copies of the manifest rows, in manifest order.
std::vector<Entry> voiceLines() {
    std::vector<Entry> out;
    for (auto& e : manifest())
        if (e.kind == "voice") out.push_back(e);
    return out;
}

// resources/voices.txt: a [file name] line, then "code = words" lines.
using VoiceTexts = std::map<std::string, std::map<std::string, std::string>>;
VoiceTexts loadVoiceTexts(const fs::path& p) {
    VoiceTexts out;
    std::ifstream f(p);
    std::string line, section;
    while (std::getline(f, line)) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t.front() == '[' && t.back() == ']') {
            section = t.substr(1, t.size() - 2);
            // Creates the section even if no text follows it, so an empty one is still seen when
            // the sections are compared with the manifest.
            out[section];
            continue;
        }
        const auto eq = t.find('=');
        // The split is at the first equals sign, so later ones stay in the words. A repeated code
        // overwrites the earlier text, and a text before the first heading lands under an empty
        // name, which the manifest comparison then reports.
        if (eq != std::string::npos) out[section][trim(t.substr(0, eq))] = trim(t.substr(eq + 1));
    }
    return out;
}

// Counts of a text's letters by script.
struct Scripts { int latin = 0, cjk = 0, kana = 0, hangul = 0, cyrillic = 0, arabic = 0, harakat = 0, devanagari = 0; };
Scripts scriptsOf(const std::string& s) {
    Scripts n;
    // The first matching range wins. The vowel signs U+064B to U+0652 lie inside the Arabic range,
    // so they have to be tested before it or harakat would stay 0. Digits, spaces and common
    // punctuation are counted nowhere.
    for (Uint32 c : codepoints(s)) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F)) ++n.latin;
        else if (c >= 0x4E00 && c <= 0x9FFF) ++n.cjk;
        else if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FC)) ++n.kana;
        else if (c >= 0xAC00 && c <= 0xD7A3) ++n.hangul;
        else if (c >= 0x0400 && c <= 0x04FF) ++n.cyrillic;
        else if (c >= 0x064B && c <= 0x0652) ++n.harakat;
        else if (c >= 0x0620 && c <= 0x06FF) ++n.arabic;
        else if (c >= 0x0900 && c <= 0x097F) ++n.devanagari;
    }
    return n;
}

// Plain function pointers are enough because the lambdas in the table capture nothing.
struct ScriptRule { const char* code; bool (*ok)(const Scripts&); const char* wanted; };
// For the languages with a script of their own, a single Latin letter fails the line, which
// catches words left in English. French, German, Spanish and Dutch can only be asked for some
// Latin letters; for them the comparison with the English text finds an untranslated line.
const ScriptRule kScriptRules[] = {
    {"zh", [](const Scripts& n) { return n.cjk > 0 && n.latin == 0 && n.kana == 0; }, "Chinese characters"},
    {"ja", [](const Scripts& n) { return n.kana > 0 && n.cjk == 0 && n.latin == 0; }, "kana (the synthesiser reads no kanji)"},
    {"ko", [](const Scripts& n) { return n.hangul > 0 && n.latin == 0; }, "Hangul"},
    {"ru", [](const Scripts& n) { return n.cyrillic > 0 && n.latin == 0; }, "Cyrillic"},
    {"ar", [](const Scripts& n) { return n.arabic > 0 && n.harakat > 0 && n.latin == 0; }, "vowelled Arabic letters"},
    {"hi", [](const Scripts& n) { return n.devanagari > 0 && n.latin == 0; }, "Devanagari"},
    {"fr", [](const Scripts& n) { return n.latin > 0; }, "Latin letters"},
    {"de", [](const Scripts& n) { return n.latin > 0; }, "Latin letters"},
    {"es", [](const Scripts& n) { return n.latin > 0; }, "Latin letters"},
    {"nl", [](const Scripts& n) { return n.latin > 0; }, "Latin letters"},
};

TEST(VoiceTexts, EveryVoiceLineIsTranslatedIntoEveryLanguageInItsOwnScript) {
    const VoiceTexts texts = loadVoiceTexts(kSource / "resources" / "voices.txt");
    ASSERT_FALSE(voiceLines().empty());
    std::set<std::string> lines;
    for (const Entry& e : voiceLines()) {
        SCOPED_TRACE(e.name);
        // Collected for the check after the loop, which goes the other way and finds sections
        // whose line the manifest does not have.
        lines.insert(e.name);
        auto it = texts.find(e.name);
        ASSERT_NE(it, texts.end()) << "no translations";
        const auto& words = it->second;
        EXPECT_EQ(words.count("en") ? words.at("en") : "", e.look) << "English as the manifest says it";
        for (const char* code : kVoiceLanguages) {
            auto w = words.find(code);
            ASSERT_TRUE(w != words.end() && !w->second.empty()) << "no " << code;
            EXPECT_NE(w->second, e.look) << code << " is still English";
            const Scripts n = scriptsOf(w->second);
            for (const ScriptRule& r : kScriptRules) {
                // A language code without a rule would pass with its script unchecked, so a new
                // code needs a row in kScriptRules too.
                if (std::string(r.code) != code) continue;
                EXPECT_TRUE(r.ok(n)) << code << " in " << r.wanted << ": " << w->second;
            }
        }
    }
    for (const auto& [name, words] : texts) EXPECT_TRUE(lines.count(name)) << name << " is no voice line of the manifest";
}

TEST(VoiceTexts, TheGeneratorRefusesALineMissingALanguage) {
    // A copy of the inputs in which one line has lost its Korean.
    fs::path tmp = fs::temp_directory_path() / ("mg-voices-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(tmp);
    fs::create_directories(tmp / "res");
    for (auto& f : fs::directory_iterator(kSource / "resources"))
        if (f.is_regular_file()) fs::copy_file(f.path(), tmp / "res" / f.path().filename());
    std::string voices = readFile(kSource / "resources" / "voices.txt");
    const std::string section = "[Thats lovely.mp3]";
    // The search starts at the section heading, and the line break in the pattern ties "ko" to the
    // start of a line. If the heading is absent, the inner find gives npos and so does the outer
    // one, which the assert reports.
    const size_t at = voices.find("\nko = ", voices.find(section));
    ASSERT_NE(at, std::string::npos);
    // Erases from the line break before the Korean text up to, but not including, the one after
    // it, so the lines around it stay whole.
    voices.erase(at, voices.find('\n', at + 1) - at);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // generator starts.
    std::ofstream(tmp / "res" / "voices.txt") << voices;
    std::string cmd = "/usr/bin/python3 '" + (kSource / "tools/assetgen/assetgen.py").string() + "' --resources '" +
                      (tmp / "res").string() + "' --out '" + (tmp / "out").string() +
                      "' --no-fonts -q --only 'no such line' 2> '" + (tmp / "err.txt").string() + "'";
    // A Python that cannot start also gives a nonzero status, so the message is checked as well to
    // show that the refusal has the right cause.
    EXPECT_NE(std::system(cmd.c_str()), 0);
    const std::string err = readFile(tmp / "err.txt");
    EXPECT_NE(err.find("'Thats lovely.mp3' lacks ['ko']"), std::string::npos) << err;
    fs::remove_all(tmp);
}

TEST(Voices, EveryLineIsInThePackInEveryLanguageAndDecodes) {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Mix_LoadWAV needs an open mixer, and converts each recording to the format opened here. This
    // is why this test starts real audio instead of using Sdl.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    int recordings = 0;
    for (const Entry& e : voiceLines()) {
        std::vector<std::string> codes = {"en"};
        codes.insert(codes.end(), std::begin(kVoiceLanguages), std::end(kVoiceLanguages));
        for (const std::string& code : codes) {
            const fs::path p = recordingOf(code, e.name);
            SCOPED_TRACE(p.string());
            ASSERT_TRUE(fs::exists(p));
            // Ogg Vorbis, a tenth of the size of WAV, whatever the name says.
            EXPECT_EQ(readFile(p).substr(0, 4), "OggS");
            Mix_Chunk* chunk = Mix_LoadWAV(p.string().c_str());
            ASSERT_NE(chunk, nullptr) << Mix_GetError();
            int freq = 0, channels = 0;
            Uint16 format = 0;
            Mix_QuerySpec(&freq, &format, &channels);
            // Divides by the bytes per second of the mixer's actual format, which may differ from
            // the one requested. With 22050 Hz, one channel and 16 bits that is 44100, so 66150
            // bytes last 1.5 seconds.
            const double seconds = chunk->alen / double(freq * channels * SDL_AUDIO_BITSIZE(format) / 8);
            EXPECT_GT(seconds, 0.3);
            EXPECT_LT(seconds, 6.0);
            Mix_FreeChunk(chunk);
            ++recordings;
        }
    }
    EXPECT_EQ(recordings, int(voiceLines().size()) * 11);
    Mix_CloseAudio();
    SDL_Quit();
}

TEST(Voices, EveryRecordingSoundsSaneAgainstItsEnglishLine) {
    // The checker listens to the whole pack: speech in every line, no cut-off ends, lengths near the
    // English ones, the story lines within their slots, loudness at the effects'.
    fs::path out = fs::temp_directory_path() / ("mg-voice-check-" + std::to_string(::getpid()) + ".txt");
    // The redirections are in this order so that errors end up in the same file as the report and
    // appear in the failure message.
    std::string cmd = "/usr/bin/python3 '" + (kSource / "tools/assetgen/voice_check.py").string() + "' --pack '" +
                      kPack.string() + "' > '" + out.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << readFile(out);
    // The count in the report shows that the checker visited every line in every language, which
    // the exit status alone would not.
    EXPECT_NE(readFile(out).find(std::to_string(voiceLines().size() * 11) + " recordings, 0 problems"), std::string::npos)
        << readFile(out);
    fs::remove(out);
}

TEST(Voices, TheCheckerHearsEmptyCutOffMissingAndOverlongLines) {
    // The real pack, with a few recordings spoiled.
    fs::path tmp = fs::temp_directory_path() / ("mg-voice-spoilt-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    fs::create_directories(tmp / "pack" / "voices");
    // The copy is made of links, with voices left out and rebuilt below as real folders of links,
    // so single recordings can be swapped. Link targets are spelled from kPack, which therefore
    // has to be an absolute path.
    for (auto& f : fs::directory_iterator(kPack))
        if (f.path().filename() != "voices") fs::create_symlink(f.path(), tmp / "pack" / f.path().filename());
    for (auto& d : fs::directory_iterator(kPack / "voices")) {
        fs::create_directories(tmp / "pack" / "voices" / d.path().filename());
        for (auto& f : fs::directory_iterator(d.path()))
            fs::create_symlink(f.path(), tmp / "pack" / "voices" / d.path().filename() / f.path().filename());
    }
    auto spoil = [&](const std::string& rel, const std::string& bytes) {
        // The link has to go first: opening it for writing would follow it and overwrite the
        // recording in the real pack. With empty bytes nothing is written afterwards and the
        // recording is simply absent.
        fs::remove(tmp / "pack" / rel);
        if (!bytes.empty()) std::ofstream(tmp / "pack" / rel, std::ios::binary) << bytes;
    };
    spoil("voices/de/mix it well.mp3", mgtest::toneWav(0.0, 1.0));           // silence
    spoil("voices/fr/Take some butter.mp3", mgtest::toneWav(0.9, 0.0));      // stops mid-sound
    spoil("voices/ja/wow.mp3", "");                                   // missing
    // The tone of 1.2 seconds and the silence of 0.2 make the 1.40 seconds expected in the report
    // below, against a slot of 1.0.
    spoil("voices/ko/Thats lovely.mp3", mgtest::toneWav(1.2, 0.2));          // runs into the next story line
    spoil("voices/nl/good job.mp3", mgtest::toneWav(4.0, 0.2));              // four times the English
    spoil("voices/hi/loved it.mp3", "OggS and then nothing");        // does not decode
    const fs::path out = tmp / "out.txt";
    std::string cmd = "/usr/bin/python3 '" + (kSource / "tools/assetgen/voice_check.py").string() + "' --pack '" +
                      (tmp / "pack").string() + "' > '" + out.string() + "' 2>&1";
    // Status and report are both checked, as one spoiled recording would be enough for a nonzero
    // status while each kind of damage has to be named.
    EXPECT_NE(std::system(cmd.c_str()), 0);
    const std::string report = readFile(out);
    for (const char* want : {"voices/de/mix it well.mp3: only 0.00 s of speech",
                             "voices/fr/Take some butter.mp3: ends 0.00 s after its last word",
                             "voices/ja/wow.mp3: missing",
                             "voices/ko/Thats lovely.mp3: 1.40 s, longer than the 1.0 s",
                             "voices/nl/good job.mp3: 4.00 s of speech against",
                             "voices/hi/loved it.mp3: does not decode"})
        EXPECT_NE(report.find(want), std::string::npos) << want << "\n" << report;
    fs::remove_all(tmp);
}

// --------------------------------------------------------------------------------- determinism

TEST(Generator, GivesTheSameBytesEveryRun) {
    fs::path tmp = fs::temp_directory_path() / ("mg-pack-" + std::to_string(::getpid()));
    fs::remove_all(tmp);
    // The command ends with an open --out, so both runs share every argument except the folder
    // added to it.
    std::string cmd = "/usr/bin/python3 '" + (kSource / "tools/assetgen/assetgen.py").string() + "' --resources '" +
                      (kSource / "resources").string() +
                      "' --no-fonts -q --only 'Title_Arabic,char3_lips_15,Monster  kill (1),BG.mp3,Thats lovely' --out ";
    ASSERT_EQ(std::system((cmd + "'" + (tmp / "a").string() + "'").c_str()), 0);
    ASSERT_EQ(std::system((cmd + "'" + (tmp / "b").string() + "'").c_str()), 0);
    int compared = 0, spoken = 0;
    for (auto& f : fs::recursive_directory_iterator(tmp / "a")) {
        // Files whose names start with a dot are left out of the comparison.
        if (!f.is_regular_file() || f.path().filename().string()[0] == '.') continue;
        const fs::path rel = fs::relative(f.path(), tmp / "a");
        // A file that the second run did not write reads as empty and so differs from any file
        // with content. The walk covers the first folder alone, so an extra file in the second is
        // not noticed.
        EXPECT_EQ(readFile(f.path()), readFile(tmp / "b" / rel)) << rel;
        ++compared;
        // The recording has the same file name in the pack's root and in each language folder, so
        // one English file and ten translations add up to 11.
        spoken += f.path().filename() == "Thats lovely.mp3";
    }
    EXPECT_GT(compared, 5);
    EXPECT_EQ(spoken, 11) << "the line in all eleven languages";
    fs::remove_all(tmp);
}

}  // namespace
