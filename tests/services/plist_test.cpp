// The property-list reader: nested documents, the translation table, and malformed input.
#include <engine/files.h>
#include <engine/plist.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using eng::PlistValue;

namespace {
const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Wraps a body in the header and the plist root element, so each test spells out just the part it
// is about.
std::string doc(const std::string& body) { return std::string(kHeader) + "<plist version=\"1.0\">" + body + "</plist>"; }
}  // namespace

TEST(Plist, ReadsANestedDocumentWithEveryType) {
    const std::string xml = doc(R"(
<dict>
  <key>maxParticles</key><integer> 120 </integer>
  <key>angle</key><real>-90.5</real>
  <key>tiny</key><real>1e-3</real>
  <key>whole</key><real>3</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>name</key><string>Cookie &amp; Tea (big) [1]</string>
  <key>empty</key><string></string>
  <key>spaced</key><string>  two  spaces  </string>
  <key>when</key><date>2026-04-30T10:00:00Z</date>
  <key>blob</key><data>aGVsbG8=</data>
  <!-- comments are ignored -->
  <key>frames</key>
  <array>
    <dict><key>x</key><integer>1</integer><key>list</key><array><string>a</string><array/></array></dict>
    <integer>-7</integer>
  </array>
</dict>)");
    PlistValue v;
    std::string error;
    ASSERT_TRUE(PlistValue::parse(xml, v, &error)) << error;
    ASSERT_TRUE(v.isDict());
    // The twelve are the keys of the outer dict. Keys of the nested dict and the XML comment do
    // not count.
    EXPECT_EQ(v.size(), 12u);
    // Blanks around a number are dropped, while the "spaced" string below keeps its own.
    EXPECT_EQ(v.find("maxParticles")->asInt(), 120);
    EXPECT_DOUBLE_EQ(v.find("angle")->asReal(), -90.5);
    // asInt cuts the fraction off towards zero; rounding down would have given -91.
    EXPECT_EQ(v.find("angle")->asInt(), -90);
    EXPECT_DOUBLE_EQ(v.find("tiny")->asReal(), 0.001);
    // The element decides the type, not the text: "3" inside a real element stays Real.
    EXPECT_EQ(v.find("whole")->type(), PlistValue::Type::Real);
    EXPECT_TRUE(v.find("on")->asBool());
    EXPECT_EQ(v.find("on")->asInt(), 1);
    EXPECT_FALSE(v.find("off")->asBool());
    EXPECT_EQ(v.find("name")->asString(), "Cookie & Tea (big) [1]");
    EXPECT_EQ(v.find("empty")->asString(), "");
    EXPECT_EQ(v.find("spaced")->asString(), "  two  spaces  ");
    // Dates and data come back as the text in the document, neither converted nor decoded.
    EXPECT_EQ(v.find("when")->asString(), "2026-04-30T10:00:00Z");
    EXPECT_EQ(v.find("blob")->asString(), "aGVsbG8=");
    EXPECT_EQ(v.find("name")->asInt(), 0);   // a string is not a number
    EXPECT_EQ(v.find("missing"), nullptr);
    // find returns null on a value that is not a dict, the same answer as for a missing key, so
    // one check covers both.
    EXPECT_EQ(v.find("name")->find("x"), nullptr);   // not a dict

    const PlistValue& frames = *v.find("frames");
    ASSERT_TRUE(frames.isArray());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.items()[0].find("x")->asInt(), 1);
    const PlistValue& list = *frames.items()[0].find("list");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.items()[0].asString(), "a");
    EXPECT_TRUE(list.items()[1].isArray());
    // An empty array is a value of its own with size 0 and not a missing entry.
    EXPECT_EQ(list.items()[1].size(), 0u);
    EXPECT_EQ(frames.items()[1].asInt(), -7);
}

TEST(Plist, MalformedDocumentsFailWithAReason) {
    std::string deep;
    // Well-formed, with 80 arrays inside each other, so the nesting depth is the one reason for it
    // to fail.
    for (int i = 0; i < 80; ++i) deep += "<array>";
    for (int i = 0; i < 80; ++i) deep += "</array>";
    // The label names the case in a failure message, as the XML alone would be hard to recognise.
    struct Case { const char* what; std::string xml; };
    const Case cases[] = {
        {"empty input", ""},
        {"not XML", "hello"},
        {"unclosed element", doc("<dict><key>a</key><string>x</dict>")},
        {"wrong root", "<dict><key>a</key><integer>1</integer></dict>"},
        {"empty plist", doc("")},
        {"two top values", doc("<dict/><dict/>")},
        {"key without value", doc("<dict><key>a</key></dict>")},
        {"value without key", doc("<dict><string>a</string></dict>")},
        {"unknown element", doc("<dict><key>a</key><float>1</float></dict>")},
        {"integer junk", doc("<dict><key>a</key><integer>12abc</integer></dict>")},
        {"integer empty", doc("<array><integer></integer></array>")},
        {"integer overflow", doc("<array><integer>99999999999999999999999</integer></array>")},
        {"real junk", doc("<array><real>1.2.3</real></array>")},
        {"real not a number", doc("<array><real>nan</real></array>")},
        {"real infinite", doc("<array><real>inf</real></array>")},
        {"integer in hex", doc("<array><integer>0x10</integer></array>")},
        {"real in hex", doc("<array><real>0x1p4</real></array>")},
        {"plus and minus", doc("<array><integer>+-3</integer></array>")},
        {"element inside a string", doc("<array><string>a<b/>c</string></array>")},
        {"element inside a key", doc("<dict><key>a<b/></key><true/></dict>")},
        {"nested too deeply", doc(deep)},
    };
    for (const Case& c : cases) {
        // The output starts as 5 so that a parser which fills it in before it finds the error
        // would be caught. A document that breaks late, such as one with two top values, is a case
        // where that could happen.
        PlistValue v = PlistValue::makeInt(5);
        std::string error;
        EXPECT_FALSE(PlistValue::parse(c.xml, v, &error)) << c.what;
        // Failure has to come with a text, so the user of a broken file learns the reason.
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(v.asInt(), 5) << c.what << ": a failed parse leaves the output alone";
    }
}

// The translation table: English keys to arrays of eleven texts, read by file name from the pack.
TEST(Plist, ReadsTheTranslationTableByNameThroughTheFiles) {
    char tmpl[] = "/tmp/mg-plist-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    // Several scripts, one of them written right to left, check that UTF-8 text passes through
    // unchanged. "Score" stands at three positions, so a reader that dropped duplicates would give
    // a row shorter than eleven.
    const char* score[] = {"分数", "Score", "Punktzahl", "Puntuación", "Счёт", "점수", "スコア",
                           "Score", "النتيجة", "स्कोर", "Score"};
    std::string body = "<dict><key>Score</key><array>";
    for (const char* s : score) body += std::string("<string>") + s + "</string>";
    body += "</array><key>hi, i want to invite you</key><array>";
    // Gives "hi 0" to "hi 10", so a text also tells its position, and the last index is 10.
    for (int i = 0; i < 11; ++i) body += "<string>hi " + std::to_string(i) + "</string>";
    body += "</array></dict>";
    ASSERT_TRUE(eng::Files::write((dir / "MultiLanguage.plist").string(), doc(body)));

    eng::Files& files = eng::Files::get();
    // An override folder left registered could supply its own file of this name ahead of the pack.
    files.clearOverrideDirs();
    files.setPackDir(dir.string());
    PlistValue table;
    std::string error;
    ASSERT_TRUE(PlistValue::parseFile("MultiLanguage.plist", table, &error)) << error;
    const PlistValue* row = table.find("Score");
    ASSERT_NE(row, nullptr);
    // Asserted before the loop, which indexes eleven items and would otherwise read past the end
    // of a short row.
    ASSERT_EQ(row->size(), 11u);
    // The order matters as much as the texts, since a row is read by index.
    for (size_t i = 0; i < 11; ++i) EXPECT_EQ(row->items()[i].asString(), score[i]) << i;
    EXPECT_EQ(table.find("hi, i want to invite you")->items()[10].asString(), "hi 10");

    // A full path works too; a missing file is an error, not a crash.
    EXPECT_TRUE(PlistValue::parseFile((dir / "MultiLanguage.plist").string(), table));
    EXPECT_FALSE(PlistValue::parseFile("Nothing.plist", table, &error));
    // The error must name the file that was asked for, as a bare failure would not say which one
    // is missing.
    EXPECT_NE(error.find("Nothing.plist"), std::string::npos);
    // The pack folder is unset before its directory is removed, so later tests do not look into a
    // folder that is gone.
    files.setPackDir("");
    fs::remove_all(dir);
}
