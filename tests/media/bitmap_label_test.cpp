// Bitmap-font labels: BMFont metrics, layout (advances, kerning, lines, alignment) and broken files.
#include "media_fixture.h"

#include <engine/label.h>

namespace {

using namespace mediatest;
using eng::BitmapFontInfo;
using eng::BitmapLabel;
using eng::Strong;
using eng::TextAlign;

// The expected numbers in the tests below come from these records. "A" advances 12, "V" 11 and a
// space 5, and only "A" followed by "V" is kerned, by -3. The glyph rectangles must also match the
// blocks painted in SetUp, so a change here means reworking both.
const char* kFont =
    "info face=\"Test Font\" size=20 bold=0 italic=0\n"
    "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1 packed=0\n"
    "page id=0 file=\"testfont.png\"\n"
    "chars count=3\n"
    "char id=65   x=0  y=0 width=10 height=16 xoffset=1 yoffset=2 xadvance=12 page=0 chnl=15\n"
    "char id=86   x=10 y=0 width=10 height=16 xoffset=0 yoffset=2 xadvance=11 page=0 chnl=15\n"
    "char id=32   x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=5  page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-3\n";

class BitmapLabelTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        put("test.fnt", kFont);
        // The page: "A" is a red block, "V" a green one, the rest transparent.
        eng::Image page;
        page.width = page.height = 64;
        page.rgba.assign(64 * 64 * 4, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x) {
                // The x ranges follow the char records: columns 0 to 9 are the "A" rectangle and
                // get red (byte 0), columns 10 to 19 are the "V" rectangle and get green (byte 1).
                // Two colours let a pixel test tell which glyph was drawn.
                uint8_t* p = page.at(x, y);
                p[x < 10 ? 0 : 1] = 255;
                p[3] = 255;
            }
        // The name must equal the one in the font's page line. A failed ASSERT here keeps the test
        // body from running.
        ASSERT_TRUE(page.savePNG(path("testfont.png")));
    }
};

TEST_F(BitmapLabelTest, ParsesMetricsPagesCharactersAndKerning) {
    BitmapFontInfo f = BitmapFontInfo::parse(kFont);
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_EQ(f.lineHeight, 20);
    EXPECT_EQ(f.base, 16);
    EXPECT_EQ(f.scaleW, 64);
    EXPECT_EQ(f.scaleH, 64);
    // ASSERT rather than EXPECT, because pages[0] is read next.
    ASSERT_EQ(f.pages.size(), 1u);
    EXPECT_EQ(f.pages[0], "testfont.png");
    ASSERT_EQ(f.chars.size(), 3u);
    const auto* v = f.find('V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 10);
    EXPECT_EQ(v->width, 10);
    EXPECT_EQ(v->yoffset, 2);
    EXPECT_EQ(v->xadvance, 11);
    // An unknown character is a null pointer, whereas an unlisted kerning pair is simply 0.
    EXPECT_EQ(f.find('Z'), nullptr);
    EXPECT_EQ(f.kerning('A', 'V'), -3);
    EXPECT_EQ(f.kerning('V', 'A'), 0);
}

TEST_F(BitmapLabelTest, ContentSizeFollowsAdvancesKerningAndLines) {
    // Width is that of the widest line and height is 20 per line. "A\nAV" has lines of 12 and 20,
    // so it measures 20 by 40, and empty text still keeps one line of height.
    struct Case { const char* text; float width, height; };
    const Case cases[] = {
        {"A", 12, 20},
        {"AV", 20, 20},      // 12 + 11 - 3 of kerning
        {"VA", 23, 20},      // no pair that way round
        {"A V", 28, 20},     // a space breaks the pair
        {"A?A", 24, 20},     // unknown characters are skipped
        {"A\nAV", 20, 40},
        {"", 0, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Strong<BitmapLabel> l(BitmapLabel::create(c.text, "test.fnt"));
        EXPECT_EQ(l->contentSize(), eng::Size(c.width, c.height));
        EXPECT_EQ(l->anchor(), eng::Vec2(0.5f, 0.5f));
    }
}

TEST_F(BitmapLabelTest, GlyphsAreDrawnFromTheirPageRectanglesAtTheirOffsets) {
    Strong<BitmapLabel> l(BitmapLabel::create("AV", "test.fnt"));
    eng::Image img = renderAlone(l.get());   // 2 units of margin on every side
    // Shifts label coordinates past the margin. Pixels are packed with red in the top byte and
    // alpha in the lowest, so masking with 0xFF below tests alpha alone.
    auto px = [&](int x, int yFromTop) { return img.pixel(2 + x, 2 + yFromTop); };
    EXPECT_EQ(px(3, 8), 0xFF0000FFu);        // "A" from x 1 to 11
    EXPECT_EQ(px(16, 8), 0x00FF00FFu);       // "V" pulled 3 left by kerning: 9 to 19
    EXPECT_EQ(px(3, 0) & 0xFF, 0u);          // yoffset 2 leaves the top rows empty
    EXPECT_EQ(px(3, 19) & 0xFF, 0u);         // 16 high from row 2: row 18 is the last
    EXPECT_EQ(px(0, 8) & 0xFF, 0u);          // xoffset 1
}

TEST_F(BitmapLabelTest, LinesAreAlignedInsideTheWidthAndWrapAtSpaces) {
    struct Case { TextAlign align; int firstInk; };
    // "A" is 12 wide in a box of 100 and its ink starts 1 further in: 0 + 1, (100 - 12) / 2 + 1 =
    // 45, and 100 - 12 + 1 = 89.
    for (auto c : {Case{TextAlign::Left, 1}, Case{TextAlign::Center, 45}, Case{TextAlign::Right, 89}}) {
        SCOPED_TRACE(c.firstInk);
        Strong<BitmapLabel> l(BitmapLabel::create("A", "test.fnt", 100, c.align));
        EXPECT_EQ(l->contentSize().width, 100);
        EXPECT_EQ(inkColumns(renderAlone(l.get())).first - 2, c.firstInk);
    }
    // Two words take 20 + 5 + 20 = 45, and a third would make 70, over the limit of 50. The
    // reported width is the box's, not the text's.
    Strong<BitmapLabel> wrapped(BitmapLabel::create("AV AV AV", "test.fnt", 50));
    EXPECT_EQ(wrapped->contentSize(), eng::Size(50, 40));   // "AV AV" is 45 wide, the last word wraps
    // Three "AV" pairs give 3 * 20 = 60, six times the box, yet the height stays at one line.
    Strong<BitmapLabel> longWord(BitmapLabel::create("AVAVAV", "test.fnt", 10));
    EXPECT_EQ(longWord->contentSize().height, 20);          // a word wider than the box stays whole
}

TEST_F(BitmapLabelTest, SetStringAndOpacityChangeWhatIsDrawn) {
    Strong<BitmapLabel> l(BitmapLabel::create("A", "test.fnt"));
    l->setString("AV AV");
    EXPECT_EQ(l->contentSize().width, 45);
    l->setOpacity(128);
    eng::Image img = renderAlone(l.get());
    // Image pixel (5, 10) is label point (3, 8), inside the red "A". The tolerance of 3 allows for
    // rounding.
    EXPECT_NEAR(int(img.pixel(5, 10) & 0xFF), 128, 3);
}

// Broken files give ok = false with a reason, and a label made from one shows nothing.
TEST_F(BitmapLabelTest, MalformedFilesAreRejectedWithAReason) {
    // A valid start, as the last parse of this test shows, so a case that appends to it fails
    // because of the appended line.
    const std::string common = "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n";
    // The explicit length in the last case keeps the bytes after the embedded zero, which building
    // from a plain C string would cut off.
    const std::string cases[] = {
        "",
        "info face=\"x\"\n",
        "common lineHeight=0 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n",
        "common lineHeight=20 base=16 scaleW=99999999 scaleH=64 pages=1\npage id=0 file=\"p.png\"\n",
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2000000000\n",
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=2\npage id=0 file=\"p.png\"\n",
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=3 file=\"p.png\"\n",
        "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\npage id=0 file=\"p.png\n",
        "common lineHeight=abc base=16 scaleW=64 scaleH=64 pages=1\n",
        "char id=65 x=0 y=0 width=10 height=16 xadvance=12\n" + common,
        common + "char id=65 x=0 y=0 width=10 height=16 xadvance=12 page=7\n",
        common + "char id=65 x=0 y=0 width=-1 height=16 xadvance=12\n",
        common + "char id=65 x=0 y=0 height=16 xadvance=12\n",
        common + "char id=99999999999999999999 x=0 y=0 width=1 height=1 xadvance=1\n",
        common + "kerning first=65 second=86\n",
        common + std::string("char id=65 x=0\0 y=0", 20) + "\n",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        BitmapFontInfo f = BitmapFontInfo::parse(text);
        EXPECT_FALSE(f.ok);
        EXPECT_FALSE(f.error.empty());
    }
    // A "chars count" far beyond the lines that follow allocates nothing and is no error.
    EXPECT_TRUE(BitmapFontInfo::parse(common + "chars count=2000000000\n").ok);

    // Index 4 is the entry with two billion pages, so keep its place when adding cases.
    put("broken.fnt", cases[4]);
    for (const char* file : {"broken.fnt", "missing.fnt"}) {
        SCOPED_TRACE(file);
        auto* l = BitmapLabel::create("AV", file);
        l->setPosition(512, 384);
        scene->addChild(l);
        // Drawing twice before counting shows that the failure is logged once per label, not once
        // per frame.
        h->frames(2);
        EXPECT_FALSE(l->hasFont());
        // Without a font even the line height is 0, unlike empty text in a working font, which
        // keeps 20.
        EXPECT_EQ(l->contentSize().height, 0);
        EXPECT_EQ(logMentions(file), 1);
    }
}

}  // namespace
