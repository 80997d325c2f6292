// TrueType labels: shaping, font fallback, lines and wrapping, re-rendering, broken fonts.
#include "media_fixture.h"

#include <engine/label.h>

namespace {

using namespace mediatest;
using eng::Label;
using eng::Strong;
using eng::TextAlign;

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
const std::string kDeva = "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf";
const std::string kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
const std::string kBoldChain = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf|"
                               "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf|"
                               "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf|"
                               "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

class LabelTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        put("garbage.ttf", "this is not a font at all, just some bytes");
        put("fonts.map", "# test font map\n"
                         "*|" + kDejaVu + "\n"
                         "Test Sans|" + kDejaVu + "|" + kArabic + "|" + kDeva + "|" + kCjk + "\n"
                         "Test Bold|" + kBoldChain + "\n"
                         "Late Sans|" + kDejaVu + "|late-cjk.ttc\n"
                         "Broken Primary|Missing Font.ttf|" + kDejaVu + "\n"
                         "Garbage Primary|garbage.ttf\n"
                         "a line without any separator\n"
                         "\n");
    }
    Strong<Label> label(const std::string& text, const std::string& font = "Test Sans", float size = 32) {
        return Strong<Label>(Label::create(text, font, size));
    }
};

// Shaped words differ from their letters set one by one: joining forms (Arabic) and conjuncts with
// reordered vowel signs (Devanagari) change both the width and the picture.
TEST_F(LabelTest, ShapedWordsDifferFromTheirLettersSideBySide) {
    struct Case { const char* word; std::vector<std::string> letters; bool rtl; };
    const Case cases[] = {
        {"مرحبا", {"م", "ر", "ح", "ب", "ا"}, true},
        {"नमस्ते", {"न", "म", "स", "्", "त", "े"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        auto word = label(c.word);
        ASSERT_GT(word->contentSize().width, 0);

        // The letters laid out next to each other in reading order.
        Strong<eng::Node> row(eng::Node::create());
        std::vector<Strong<Label>> parts;
        float total = 0, height = 0;
        for (const auto& l : c.letters) parts.push_back(label(l));
        for (const auto& p : parts) total += p->contentSize().width, height = std::max(height, p->contentSize().height);
        float x = c.rtl ? total : 0;
        for (const auto& p : parts) {
            float w = p->contentSize().width;
            x += c.rtl ? -w : 0;
            p->setPosition(x + w / 2, height / 2);
            row->addChild(p.get());
            x += c.rtl ? 0 : w;
        }
        row->setContentSize({total, height});
        row->setAnchor({0, 0});

        eng::Image shaped = renderAlone(word.get());
        eng::Image loose = renderAlone(row.get());
        ASSERT_GT(inkPixels(shaped), 50);
        ASSERT_GT(inkPixels(loose), 50);
        int diff = 0;
        int w = std::max(shaped.width, loose.width), hh = std::max(shaped.height, loose.height);
        for (int y = 0; y < hh; ++y)
            for (int xx = 0; xx < w; ++xx)
                diff += (alphaAt(shaped, xx, y) > 100) != (alphaAt(loose, xx, y) > 100);
        float widthChange = std::abs(word->contentSize().width - total);
        EXPECT_TRUE(widthChange >= 4 || diff > inkPixels(shaped) / 5)
            << "width " << word->contentSize().width << " vs " << total << ", " << diff << " pixels differ";
    }
}

// A CJK word in a Latin-only font shows real glyphs through the fallback, not missing-glyph boxes.
TEST_F(LabelTest, CjkTextFallsBackToAFontThatHasTheGlyphs) {
    for (const char* text : {"你好", "こんにちは"}) {
        SCOPED_TRACE(text);
        auto withFallback = label(text, "Test Sans");
        auto boxesOnly = label(text, "Unknown Font");   // the default entry: DejaVu alone
        eng::Image real = renderAlone(withFallback.get());
        eng::Image boxes = renderAlone(boxesOnly.get());
        EXPECT_GT(inkPixels(real), 100);
        EXPECT_NE(inkPixels(real), inkPixels(boxes));
        // CJK glyphs are about one em wide each.
        float perGlyph = withFallback->contentSize().width / float(std::string(text).size() / 3);
        EXPECT_NEAR(perGlyph, 32, 6);
    }
}

TEST_F(LabelTest, SetStringRerendersOnlyWhenTheTextChanges) {
    auto l = label("Tea");
    unsigned renders = l->renderCount();
    eng::Texture* before = l->texture();
    float width = l->contentSize().width;

    l->setString("Tea");
    EXPECT_EQ(l->renderCount(), renders);
    EXPECT_EQ(l->texture(), before);

    l->setString("Tea party");
    EXPECT_EQ(l->renderCount(), renders + 1);
    EXPECT_NE(l->texture(), before);
    EXPECT_GT(l->contentSize().width, width);
    EXPECT_EQ(l->string(), "Tea party");
}

TEST_F(LabelTest, EmptyTextIsAZeroWidthLabelThatDrawsNothing) {
    auto l = label("");
    EXPECT_EQ(l->contentSize().width, 0);
    l->setString("x");
    EXPECT_GT(l->contentSize().width, 0);
    l->setString("");
    EXPECT_EQ(l->contentSize().width, 0);
    l->setPosition(512, 384);
    scene->addChild(l.get());
    eng::Image shot = h->screenshot();
    EXPECT_EQ(shot.pixel(512, 384) & 0xFFFFFF00u, 0u);   // nothing but the black clear colour
}

// Each line is aligned inside the block; the short top line shows where.
TEST_F(LabelTest, LinesAreAlignedInsideTheBlock) {
    struct Case { TextAlign align; const char* name; };
    for (auto c : {Case{TextAlign::Left, "left"}, Case{TextAlign::Center, "center"}, Case{TextAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        Strong<Label> l(Label::create("i\nWWWWWW", "Test Sans", 32, {0, 0}, c.align));
        eng::Image img = renderAlone(l.get());
        float blockW = l->contentSize().width;
        EXPECT_GT(l->contentSize().height, 60);   // two lines
        eng::Image top = img;
        top.height = img.height / 2;              // rows are top first: the "i" line only
        top.rgba.resize(size_t(top.width) * top.height * 4);
        auto [lo, hi] = inkColumns(top);
        ASSERT_GE(lo, 0);
        float mid = (lo + hi) / 2.0f - 2;         // back to label coordinates
        float expected = c.align == TextAlign::Left ? 5 : c.align == TextAlign::Center ? blockW / 2 : blockW - 5;
        EXPECT_NEAR(mid, expected, 8);
    }
}

TEST_F(LabelTest, BoxWidthWrapsWordsInsideIt) {
    auto one = label("Make a cup of tea for every friend");
    Strong<Label> boxed(Label::create("Make a cup of tea for every friend", "Test Sans", 32, {200, 0}, TextAlign::Left));
    EXPECT_GT(one->contentSize().width, 400);
    EXPECT_EQ(boxed->contentSize().width, 200);
    EXPECT_GE(boxed->contentSize().height, 3 * one->contentSize().height - 1);
    auto [lo, hi] = inkColumns(renderAlone(boxed.get()));
    EXPECT_LE(hi - 2, 200);
}

TEST_F(LabelTest, TextIsTintedWithTheNodeColour) {
    auto l = label("Hello");
    l->setColor({255, 0, 0});
    eng::Image img = renderAlone(l.get());
    int red = 0, other = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.pixel(x, y);
            if ((p & 0xFF) < 200) continue;
            ((p >> 24) > 200 && ((p >> 16) & 0xFF) < 40 && ((p >> 8) & 0xFF) < 40) ? ++red : ++other;
        }
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);
}

// A font that is missing, not a font, or not in the map is logged once and the default is used.
TEST_F(LabelTest, MissingOrBrokenFontsFallBackToTheDefault) {
    auto reference = renderAlone(label("Cookies", "*").get());
    struct Case { const char* font; const char* logged; };
    const Case cases[] = {
        {"Broken Primary", "Missing Font.ttf"},
        {"Garbage Primary", "garbage.ttf"},
        {"No Such Font", "No Such Font"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        auto first = label("Cookies", c.font);
        auto second = label("Cookies", c.font);
        eng::Image img = renderAlone(first.get());
        EXPECT_NEAR(inkPixels(img), inkPixels(reference), inkPixels(reference) / 20);
        EXPECT_EQ(logMentions(c.logged), 1);
    }
}

// Button words sit in the middle of their buttons in every script: the label's picture spans the ink
// the words really have, not the room the fonts keep for their tallest glyphs, so the ink is centred on
// the label's anchor and, in a box, on the box's middle.
TEST_F(LabelTest, InkIsVerticallyCentredInEveryScript) {
    const char* words[] = {"Restart", "Quit", "Играть", "ابدأ من جديد", "خروج", "फिर से शुरू", "छोड़ो",
                           "もう一度", "重新开始", "다시 시작", "Mini-jeux", "99"};
    for (const char* font : {"Test Sans", "Test Bold"}) {
        for (const char* w : words) {
            SCOPED_TRACE(std::string(font) + ": " + w);
            for (const bool boxed : {false, true}) {
                Strong<Label> l(boxed ? Label::create(w, font, 40, {340, 100}, TextAlign::Center, eng::VerticalAlign::Center)
                                      : Label::create(w, font, 40));
                eng::Image img = renderAlone(l.get());
                auto [top, bottom] = inkRows(img);
                ASSERT_GE(top, 0);
                // renderAlone leaves 2 units around the label; the anchor is the picture's middle.
                const float inkMiddle = (top + bottom + 1) / 2.0f - 2;
                EXPECT_NEAR(inkMiddle, l->contentSize().height / 2, 2.0f) << (boxed ? "in a box" : "alone");
            }
        }
    }
}

// An outlined label keeps its tinted glyphs and rings them with a dark rim, so yellow text reads on a
// pale road; the picture grows by the rim on every side.
TEST_F(LabelTest, AnOutlineRingsTheGlyphsInItsColour) {
    auto plain = label("+4 seconds");
    auto rimmed = label("+4 seconds");
    for (Label* l : {plain.get(), rimmed.get()}) l->setColor({255, 255, 0});
    rimmed->setOutline(4, {40, 25, 60});
    EXPECT_NEAR(rimmed->contentSize().width, plain->contentSize().width + 8, 1);
    EXPECT_NEAR(rimmed->contentSize().height, plain->contentSize().height + 8, 1);
    auto count = [&](Label* l) {
        eng::Image img = renderAlone(l);
        int yellow = 0, dark = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint32_t p = img.pixel(x, y);
                if ((p & 0xFF) < 250) continue;   // opaque pixels only
                const int r = p >> 24, g = (p >> 16) & 0xFF, b = (p >> 8) & 0xFF;
                if (r > 230 && g > 230 && b < 40) ++yellow;
                if (r < 60 && g < 40 && b < 80) ++dark;
            }
        return std::make_pair(yellow, dark);
    };
    const auto [plainYellow, plainDark] = count(plain.get());
    const auto [rimYellow, rimDark] = count(rimmed.get());
    EXPECT_EQ(plainDark, 0);
    EXPECT_GT(rimDark, plainYellow / 2) << "the rim is about as big as the letters";
    EXPECT_NEAR(rimYellow, plainYellow, plainYellow / 5) << "the letters keep their colour";
}

// A browser brings the large fonts while the game runs: text drawn before its font came shows it once
// the file is there, and text that lacked nothing keeps its picture.
TEST_F(LabelTest, TextDrawnBeforeItsFontCameDrawsAgainOnceItArrives) {
    auto early = label("こんにちは", "Late Sans");
    auto latin = label("Tea party", "Late Sans");
    const eng::Image boxes = renderAlone(early.get());
    renderAlone(latin.get());
    const unsigned earlyRenders = early->renderCount(), latinRenders = latin->renderCount();
    renderAlone(early.get());
    EXPECT_EQ(early->renderCount(), earlyRenders) << "nothing came yet";

    fs::create_symlink(kCjk, path("late-cjk.ttc"));
    Label::fontFilesArrived();
    renderAlone(early.get());   // this draw renders again (and sizes the label to its new text)
    renderAlone(latin.get());
    EXPECT_EQ(early->renderCount(), earlyRenders + 1);
    EXPECT_EQ(latin->renderCount(), latinRenders);
    const eng::Image real = renderAlone(early.get());
    EXPECT_EQ(early->renderCount(), earlyRenders + 1) << "once is enough";

    auto fromTheStart = label("こんにちは", "Test Sans");   // the same CJK font, there all along
    const int want = inkPixels(renderAlone(fromTheStart.get()));
    EXPECT_NEAR(inkPixels(real), want, want / 50);
    int differ = 0;   // boxes and glyphs have about as much ink, in other places
    for (int y = 0; y < std::max(real.height, boxes.height); ++y)
        for (int x = 0; x < std::max(real.width, boxes.width); ++x) differ += (alphaAt(real, x, y) > 100) != (alphaAt(boxes, x, y) > 100);
    EXPECT_GT(differ, want / 3);
}

// Several scripts side by side, for a person to look at.
TEST_F(LabelTest, ScreenshotOfLabelsInSeveralScripts) {
    const char* lines[] = {"Tea party for three friends", "Чаепитие для друзей", "حفلة شاي للأصدقاء",
                           "दोस्तों के लिए चाय पार्टी", "友達とお茶会", "朋友们的茶会", "친구들과 다과회"};
    auto* bg = eng::ColorLayer::create({40, 60, 90, 255});
    scene->addChild(bg);
    float y = 700;
    for (const char* text : lines) {
        auto* l = Label::create(text, "Test Sans", 40);
        l->setPosition(512, y);
        scene->addChild(l);
        y -= 95;
    }
    h->frames(1);
    std::string shot = h->saveShot("media_label_scripts.png");
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
