// The speech bubbles of the story, the hat decoration and the meal in every language: the words stay
// inside the bubble at a size a child reads, and the pointing hand never covers them.
#include "Routes.h"
#include "activities/Eating_View.h"
#include "activities/HatDecoration_View.h"
#include "hub/Story_View.h"
#include "support/game_harness.h"
#include "support/play.h"

#include <engine/director.h>
#include <engine/label.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using mgtest::BootOptions;
using mgtest::GameHarness;

namespace {

// The node's own rectangle on the canvas.
using mgtest::boxWithin;
using mgtest::boxesOverlap;
using mgtest::canvasBox;

eng::Label* textOf(const eng::Node* bubble) {
    for (eng::Node* c : bubble->children())
        if (auto* l = dynamic_cast<eng::Label*>(c)) return l;
    return nullptr;
}

// Below this a child no longer reads the words; the signs of Chinese, Japanese and Korean need more.
float readable(const std::string& lang) { return (lang == "zh" || lang == "ja" || lang == "ko") ? 16 : 13; }

class BubbleFit : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        BootOptions o;
        o.language = GetParam();
        h = std::make_unique<GameHarness>(o);
        h->step(0.5f);
    }

    // The open bubble holds its words whole, at a readable size.
    void expectFits(const eng::Sprite* bubble, const std::string& where) {
        SCOPED_TRACE(where);
        ASSERT_NE(bubble, nullptr);
        ASSERT_FLOAT_EQ(bubble->scaleX(), 1.0f) << "the bubble is open";
        const eng::Label* text = textOf(bubble);
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->string().empty());
        const eng::Rect words = canvasBox(text), body = canvasBox(bubble);
        EXPECT_TRUE(boxWithin(words, body)) << "words " << words.minX() << "," << words.minY() << " " << words.maxX()
                                         << "," << words.maxY() << " bubble " << body.minX() << "," << body.minY()
                                         << " " << body.maxX() << "," << body.maxY() << ": " << text->string();
        EXPECT_GE(text->fontSize(), readable(GetParam())) << text->string();
    }

    // Over a whole hop of the hand, its picture never touches the words.
    void expectHandClear(const eng::Node* hand, const eng::Sprite* bubble) {
        ASSERT_NE(hand, nullptr);
        const eng::Rect words = canvasBox(textOf(bubble));
        for (int f = 0; f < 75; ++f) {
            h->frames(1);
            ASSERT_TRUE(hand->isVisible());
            EXPECT_FALSE(boxesOverlap(canvasBox(hand), words)) << "frame " << f << ": " << hand->y();
        }
    }

    template <class Screen>
    Screen* open(eng::Scene* (*route)(), const char* purchase) {
        h->store().setBool(purchase, true);
        eng::Director::get().replaceScene(route());
        h->frames(1);
        h->step(2.6f);   // the bubble has opened and the hand has grown
        return h->screenAs<Screen>();
    }

    std::unique_ptr<GameHarness> h;
};

const char* const kLanguages[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en"};

}  // namespace

TEST_P(BubbleFit, TheStorysThreeLinesStayInsideTheBubble) {
    eng::Director::get().replaceScene(Story_View::scene());
    h->frames(1);
    auto* story = h->screenAs<Story_View>();
    ASSERT_NE(story, nullptr);
    h->step(1.5f);
    expectFits(story->bubble(), "the invitation");
    h->step(3.0f);   // 4.5 s
    expectFits(story->bubble(), "the answer");
    h->step(1.0f);   // 5.5 s
    expectFits(story->bubble(), "we will be there");
}

TEST_P(BubbleFit, TheHatBubbleFitsAndTheHandPointsFromBelowIt) {
    auto* hat = open<HatDecoration_View>(routes::hatDecoration, "isPurchase5");
    ASSERT_NE(hat, nullptr);
    expectFits(hat->bubble(), "hat");
    expectHandClear(hat->hintHand(), hat->bubble());
}

TEST_P(BubbleFit, TheMealsBubbleFitsAndTheHandPointsFromBelowIt) {
    auto* meal = open<Eating_View>(routes::eating, "isPurchase6");
    ASSERT_NE(meal, nullptr);
    expectFits(meal->startBubble(), "meal");
    expectHandClear(meal->hintHand(), meal->startBubble());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, BubbleFit, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });
