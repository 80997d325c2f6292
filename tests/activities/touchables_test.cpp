// Every thing a child can touch lies wholly on the canvas, and no two of them overlap where both can be
// touched: on every screen as it settles, with its panels open, and under its pop-ups.
#include "activities_fixture.h"

#include "activities/HatDecoration_View.h"
#include "activities/TableDecorate_View.h"
#include "frame/Canvas.h"
#include "hub/Story_View.h"

#include <engine/menu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

using mgtest::ActivitiesTest;

namespace {

// A thing to touch as it stands on the canvas: its four corners (it may be turned) and their bounds.
struct Touchable {
    std::string name;
    std::array<eng::Vec2, 4> corners;
    eng::Rect box;
};

Touchable onCanvas(const eng::Node* n, std::string name) {
    const eng::Size s = n->contentSize();
    Touchable t{std::move(name), {n->toWorldSpace({0, 0}), n->toWorldSpace({s.width, 0}),
                                  n->toWorldSpace({s.width, s.height}), n->toWorldSpace({0, s.height})}, {}};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (eng::Vec2 w : t.corners)
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    t.box = {x0, y0, x1 - x0, y1 - y0};
    return t;
}

// Two turned rectangles overlap unless one of their edges' directions separates them (by more than a
// rounding's worth).
bool overlap(const Touchable& a, const Touchable& b, float slack) {
    for (const Touchable* t : {&a, &b})
        for (int e = 0; e < 2; ++e) {
            const eng::Vec2 d = t->corners[size_t(e + 1)] - t->corners[size_t(e)];
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len <= 0) continue;
            const eng::Vec2 axis{-d.y / len, d.x / len};
            auto span = [&](const Touchable& q) {
                float lo = 1e9f, hi = -1e9f;
                for (eng::Vec2 c : q.corners) {
                    const float v = c.x * axis.x + c.y * axis.y;
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            if (ahi <= blo + slack || bhi <= alo + slack) return false;
        }
    return true;
}

std::string nameOf(const eng::Node* n) {
    if (const auto* i = dynamic_cast<const eng::MenuItemImage*>(n); i && i->normalImage())
        return i->normalImage()->pictureName();
    if (const auto* s = dynamic_cast<const eng::Sprite*>(n)) return s->pictureName();
    return n->className();
}

class TouchablesTest : public ActivitiesTest {
protected:
    // What a tap could press now under `root`: enabled items of enabled menus on the canvas (an
    // overlay's full-canvas blocker does nothing and is left out), and the pictures the screen itself
    // answers touches on.
    // A picture of the level strip counts only while it is the centred one: its neighbours peek in from
    // the edges, and a tap fires a picture only when it ends near the centre.
    std::vector<Touchable> touchables(eng::Node* root, const std::vector<const eng::Node*>& pictures = {},
                                      const std::vector<const eng::Node*>& notForTaps = {}) {
        const float canvasArea = canvas::kSize.width * canvas::kSize.height;
        std::vector<Touchable> out;
        auto add = [&](const eng::Node* n) {
            if (!n || !h().isOnScreen(n)) return;
            if (std::find(notForTaps.begin(), notForTaps.end(), n) != notForTaps.end()) return;
            Touchable t = onCanvas(n, nameOf(n));
            const eng::Rect& r = t.box;
            if (r.size.width <= 0 || r.size.height <= 0 || r.size.width * r.size.height > 0.8f * canvasArea) return;
            out.push_back(std::move(t));
        };
        for (eng::Node* n : h().findAll([](eng::Node* n) { return dynamic_cast<eng::MenuItem*>(n) != nullptr; }, root)) {
            const auto* item = static_cast<eng::MenuItem*>(n);
            const auto* menu = dynamic_cast<const eng::Menu*>(item->parent());
            if (item->isEnabled() && menu && menu->isEnabled() && menu->isTouchEnabled()) add(item);
        }
        for (const eng::Node* p : pictures) add(p);
        return out;
    }

    void expectClear(const std::vector<Touchable>& ts, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_FALSE(ts.empty()) << "something to touch";
        constexpr float kSlack = 0.5f;   // rounding of scaled positions
        for (const Touchable& t : ts)
            EXPECT_TRUE(t.box.minX() >= -kSlack && t.box.minY() >= -kSlack &&
                        t.box.maxX() <= canvas::kSize.width + kSlack && t.box.maxY() <= canvas::kSize.height + kSlack)
                << t.name << " leaves the canvas: " << t.box.minX() << "," << t.box.minY() << " " << t.box.maxX()
                << "," << t.box.maxY();
        for (size_t i = 0; i < ts.size(); ++i)
            for (size_t j = i + 1; j < ts.size(); ++j) {
                const eng::Rect &a = ts[i].box, &b = ts[j].box;
                EXPECT_FALSE(overlap(ts[i], ts[j], kSlack))
                    << ts[i].name << " (" << a.minX() << "," << a.minY() << " " << a.maxX() << "," << a.maxY() << ") and "
                    << ts[j].name << " (" << b.minX() << "," << b.minY() << " " << b.maxX() << "," << b.maxY() << ") overlap";
            }
    }

    // Activity n opened (bought when it has a lock) and settled.
    template <class T>
    T* settled(int n, const char* purchase = nullptr) {
        if (purchase) h().store().setBool(purchase, true);
        auto* s = dynamic_cast<T*>(openActivity(n));
        h().step(3.0f);
        return s;
    }
};

}  // namespace

TEST_F(TouchablesTest, TheHubScreens) {
    Main_screen* m = toMainScreen();
    ASSERT_NE(m, nullptr);
    h().step(3.0f);
    expectClear(touchables(m, {m->playButton(), m->miniGamesButton(), m->languageButton()}), "main screen");

    tapNode(m->playButton());
    h().step(4.0f);
    auto* story = h().screenAs<Story_View>();
    ASSERT_NE(story, nullptr);
    expectClear(touchables(story, {story->nextButton()}), "story");

    h().back();
    h().step(3.0f);
    auto* levels = h().screenAs<LevelSelection>();
    ASSERT_NE(levels, nullptr);
    // The mini-games button rocks: look at it over a whole swing.
    for (int f = 0; f < 200; f += 20) {
        h().frames(20);
        std::vector<const eng::Node*> neighbours;
        for (int k = 2; k <= 8; ++k) neighbours.push_back(levels->items()[size_t(k - 1)]);
        expectClear(touchables(levels, {levels->backButton(), levels->languageButton(), levels->miniGamesButton()},
                               neighbours),
                    "level selection, frame " + std::to_string(f));
    }
}

TEST_F(TouchablesTest, CardMakingAsItsButtonsWiggleAndBounce) {
    auto* card = settled<Card_View>(1);
    ASSERT_NE(card, nullptr);
    std::vector<const eng::Node*> buttons{card->doneButton()};
    for (int c = 1; c <= 4; ++c) buttons.push_back(card->categoryButton(c));
    for (int k = 1; k <= 8; ++k) buttons.push_back(card->itemButton(k));
    expectClear(touchables(card, buttons), "card, settled");
    tapNode(card->itemButton(1));   // the first sticker; the done button comes in
    tapNode(card->categoryButton(4));
    for (int f = 0; f < 30; f += 3) {
        h().frames(3);
        expectClear(touchables(card, buttons), "card, a category bouncing, frame " + std::to_string(f));
    }
}

TEST_F(TouchablesTest, TheTableWithItsItemsAndBackTab) {
    auto* table = settled<TableDecorate_View>(5, "isPurchase4");
    ASSERT_NE(table, nullptr);
    expectClear(touchables(table), "table, categories");
    h().tap(340, 705);   // the first category: its items come down and the back tab grows in
    h().step(2.5f);
    ASSERT_TRUE(h().isOnScreen(table->backTab()));
    expectClear(touchables(table, {table->backTab()}), "table, items");
}

TEST_F(TouchablesTest, TheHatPanelWithItsTabs) {
    auto* hat = settled<HatDecoration_View>(6, "isPurchase5");
    ASSERT_NE(hat, nullptr);
    expectClear(touchables(hat, {hat->bubble()}), "hat, the bubble asking");
    tapNode(hat->bubble());
    h().step(1.5f);
    expectClear(touchables(hat, {hat->doneButton()}), "hat, panel open");
    tapNode(hat->tab(hat::Colours));
    for (int f = 0; f < 30; f += 3) {
        h().frames(3);
        expectClear(touchables(hat, {hat->doneButton()}), "hat, a tab pressed, frame " + std::to_string(f));
    }
}

TEST_F(TouchablesTest, TheOtherActivitiesAndTheCoinPopupOverALock) {
    struct Case { int picture; const char* purchase; };
    for (const Case& c : {Case{2, "isPurchase1"}, Case{3, "isPurchase2"}, Case{4, "isPurchase3"},
                          Case{7, "isPurchase6"}, Case{8, "isPurchase7"}}) {
        harness.reset();
        boot({});
        auto* a = settled<ActivityFrame>(c.picture, c.purchase);
        ASSERT_NE(a, nullptr) << c.picture;
        expectClear(touchables(a), a->className());
    }
    harness.reset();
    boot({});
    auto* tea = settled<ActivityFrame>(2);
    ASSERT_NE(tea, nullptr);
    expectClear(touchables(tea), "tea making, locked");
    tapNode(tea->lockItem());
    h().step(1.0f);
    ASSERT_NE(tea->coinPopup(), nullptr);
    expectClear(touchables(tea->coinPopup()), "the coin popup over the tea's lock");
}
