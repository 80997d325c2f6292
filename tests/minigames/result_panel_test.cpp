// The game over's panel in every language: each title reads whole, clear of the plates and inside the
// box, and the heads-up display's titles stand clear of their plates and on the canvas.
#include "minigames_fixture.h"

#include "frame/ZelMultiLanguage.h"
#include "minigames/Bicycle_Playarea.h"
#include "minigames/MiniGameTable.h"

#include <engine/label.h>

#include <algorithm>
#include <string>

namespace {

using mgtest::boxWithin;
using mgtest::boxesOverlap;
using mgtest::canvasBox;

std::string show(const eng::Rect& r) {
    return std::to_string(int(r.minX())) + "," + std::to_string(int(r.minY())) + " " + std::to_string(int(r.maxX())) +
           "," + std::to_string(int(r.maxY()));
}

// The rows a game-over plate draws: its picture is 320 x 120 and the plate fills it from 56 below its
// centre to 30 above it.
eng::Rect drawnPlate(const eng::Node* panel) {
    const eng::Rect r = canvasBox(panel);
    return {r.minX(), r.midY() - 56, r.size.width, 86};
}

mgtest::BootOptions inLanguage(const char* lang) {
    mgtest::BootOptions o;
    o.language = lang;
    return o;
}

class ResultPanel : public mgtest::MiniGamesTest, public ::testing::WithParamInterface<const char*> {
protected:
    ResultPanel() : MiniGamesTest(inLanguage(GetParam())) {}

    eng::Node* button(Bicycle_Playarea* g, int tag) { return h().findByTag(tag, g->pauseLayer()); }
    eng::Label* labelSaying(eng::Node* root, const std::string& text) {
        for (eng::Node* n : h().findAll([&](eng::Node* n) {
                 auto* l = dynamic_cast<eng::Label*>(n);
                 return l && l->string() == text && h().isOnScreen(l);
             }, root))
            return static_cast<eng::Label*>(n);
        return nullptr;
    }

    void expectLaidOut(bool coinMode) {
        SCOPED_TRACE(coinMode ? "from the coin popup" : "from a hub screen");
        showHost();
        Bicycle_Playarea* g = startBicycle(coinMode ? MiniGameEntry::CoinPopup : MiniGameEntry::Hub);
        endRound(g, 3);
        h().step(1.0f);

        const eng::Rect canvasRect{0, 0, 1024, 768};
        const eng::Rect box = canvasBox(h().firstByPicture("GameOver_Box.png", g->pauseLayer()));
        const eng::Rect upper = drawnPlate(g->upperPanel()), lower = drawnPlate(g->lowerPanel());
        eng::Label* yours = labelSaying(g->pauseLayer(), ZelMultiLanguageString("your score"));
        eng::Label* other =
            labelSaying(g->pauseLayer(), ZelMultiLanguageString(coinMode ? "Target Score" : "High Score"));
        ASSERT_NE(yours, nullptr);
        ASSERT_NE(other, nullptr);
        const eng::Rect top = canvasBox(yours), bottom = canvasBox(other);
        for (const eng::Rect* t : {&top, &bottom}) {
            EXPECT_TRUE(boxWithin(*t, box)) << "title " << show(*t) << " box " << show(box);
            EXPECT_FALSE(boxesOverlap(*t, upper)) << "title " << show(*t) << " upper plate " << show(upper);
            EXPECT_FALSE(boxesOverlap(*t, lower)) << "title " << show(*t) << " lower plate " << show(lower);
        }
        EXPECT_FALSE(boxesOverlap(top, bottom));
        // Each title belongs to the plate right under it.
        EXPECT_GE(top.minY(), upper.maxY());
        EXPECT_LT(top.minY() - upper.maxY(), 20);
        EXPECT_GE(bottom.minY(), lower.maxY());
        EXPECT_LT(bottom.minY() - lower.maxY(), 20);
        EXPECT_GE(yours->fontSize(), 16);
        EXPECT_GE(other->fontSize(), 16);
        // Quit is below both plates.
        EXPECT_FALSE(boxesOverlap(canvasBox(button(g, minigame::kQuitTag)), lower));

        // The heads-up display above: each title whole on the canvas, clear of its plate.
        std::vector<const char*> hud{"Score"};
        if (coinMode) hud.push_back("Target");
        std::vector<eng::Sprite*> plates = h().findByPicture("Panel_score.png", g);
        ASSERT_EQ(plates.size(), hud.size());
        for (const char* key : hud) {
            eng::Label* l = labelSaying(g, ZelMultiLanguageString(key));
            ASSERT_NE(l, nullptr) << key;
            const eng::Rect t = canvasBox(l);
            EXPECT_TRUE(boxWithin(t, canvasRect)) << key << " " << show(t);
            for (const eng::Sprite* p : plates) EXPECT_FALSE(boxesOverlap(t, canvasBox(p))) << key << " " << show(t);
        }
    }
};

const char* const kLanguages[] = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en"};

}  // namespace

TEST_P(ResultPanel, EveryTitleReadsClearOfThePlates) {
    expectLaidOut(false);
    expectLaidOut(true);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ResultPanel, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param); });
