// The word stickers of card making speak the child's language: the word is written over a blank sticker,
// inside it, on the card and on the gift bag.
#include "activities_fixture.h"

#include <engine/label.h>

#include <string>

using mgtest::ActivitiesTest;

namespace {

struct Words {
    const char* lang;
    const char* teaTime;   // card sticker 4
    const char* hugs;      // bag sticker 7
    bool plainFace;        // a script the playful Latin faces do not draw well
};
const Words kWords[] = {
    {"en", "Tea Time", "Hugs", false},        {"fr", "L'heure du thé", "Câlins", false},
    {"de", "Teezeit", "Umarmung", false},     {"es", "Hora del té", "Abrazos", false},
    {"nl", "Theetijd", "Knuffels", false},    {"ru", "Чаепитие", "Обнимашки", true},
    {"zh", "喝茶啦", "抱抱", true},           {"ja", "おちゃのじかん", "ぎゅっ", true},
    {"ko", "티타임", "꼭 안아", true},        {"ar", "وقت الشاي", "عناق", true},
    {"hi", "चाय का समय", "झप्पी", true},
};

class CardWords : public ActivitiesTest, public ::testing::WithParamInterface<Words> {
protected:
    void SetUp() override {
        mgtest::BootOptions o;
        o.language = GetParam().lang;
        boot(o);
        card = openCard();
        ASSERT_NE(card, nullptr);
        h().step(2.2f);
    }
    static eng::Label* wordOn(const eng::Node* sticker) {
        for (eng::Node* c : sticker->children())
            if (auto* l = dynamic_cast<eng::Label*>(c)) return l;
        return nullptr;
    }
    // The word is on the sticker, whole, inside it and readable.
    void expectWord(const eng::Sprite* sticker, const char* word) {
        ASSERT_TRUE(sticker->isVisible());
        const eng::Label* l = wordOn(sticker);
        ASSERT_NE(l, nullptr) << sticker->pictureName();
        EXPECT_EQ(l->string(), word);
        const eng::Rect r = l->boundingBox();
        const eng::Size s = sticker->contentSize();
        EXPECT_TRUE(r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= s.width && r.maxY() <= s.height)
            << word << ": " << r.minX() << "," << r.minY() << " " << r.maxX() << "," << r.maxY();
        EXPECT_GE(l->fontSize(), 13);
        if (GetParam().plainFace) {
            EXPECT_EQ(l->fontName(), "Arial Rounded MT Bold");
        } else {
            EXPECT_NE(l->fontName(), "Arial Rounded MT Bold") << "a playful face for Latin letters";
        }
    }
    void tapCategory(int c) { tapNode(card->categoryButton(c)); }
    void tapItem(int k) { tapNode(card->itemButton(k)); }

    Card_View* card = nullptr;
};

}  // namespace

TEST_P(CardWords, TheWordStickersAreWrittenInTheChildsLanguage) {
    tapItem(1);   // the first sticker opens the other categories
    tapCategory(4);
    h().step(0.7f);
    tapItem(4);
    EXPECT_EQ(card->cardLettering()->pictureName(), "Aa_04.png") << "the blank sticker of that colour";
    expectWord(card->cardLettering(), GetParam().teaTime);

    // The card sent, the gift bag gets its own word sticker.
    tapCategory(2);
    tapItem(2);
    tapNode(card->doneButton());
    h().step(1.6f);
    h().tap(300, 300);
    h().step(1.6f);
    ASSERT_EQ(card->phase(), 1);
    for (int k = 1; k <= 4; ++k) {
        tapItem(k);
        h().step(0.5f);
    }
    tapCategory(4);
    h().step(0.7f);
    tapItem(7);
    EXPECT_EQ(card->bagLettering()->pictureName(), "Aa_15.png");
    expectWord(card->bagLettering(), GetParam().hugs);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, CardWords, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.lang); });
