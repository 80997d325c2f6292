#pragma once
// The two physics games, opened over a host screen the way a picker entry does, with the random draws
// their boards are made from written out by the test.
#include "minigames_fixture.h"

#include "minigames/Matching.h"
#include "minigames/SumOn_Playarea.h"

#include <engine/device.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <cstdint>
#include <map>
#include <vector>

namespace mgtest {

// The colour draw of each piece (i, j) of a heap: 0 red, 1 green.
using HeapColours = std::array<std::array<int, Matching::kColumns>, Matching::kRows>;
// Where a piece came to rest: its row from the bottom and column from the left of the heap.
struct HeapPlace {
    int row, column;
    bool operator==(const HeapPlace&) const = default;
    bool operator<(const HeapPlace& o) const { return row != o.row ? row < o.row : column < o.column; }
};
// The place of every piece (i, j).
using HeapLayout = std::array<std::array<HeapPlace, Matching::kColumns>, Matching::kRows>;

class Box2DGamesTest : public MiniGamesTest {
protected:
    // --- number sums ---

    // The draws of a board: the layout (odd: 4 columns, even: 3), then each box's number (the draw is
    // the number - 1), bottom row first, left to right; what follows is the first target's shuffle.
    static std::vector<uint32_t> board(bool wide, const std::vector<int>& numbers) {
        std::vector<uint32_t> draws{wide ? 1u : 0u};
        for (int n : numbers) draws.push_back(uint32_t(n - 1));
        return draws;
    }

    // Pushes a game's scene with the draws scripted; the help key false skips the hint.
    template <class Game>
    Game* openGame(const char* helpKey, const std::vector<uint32_t>& draws, bool help,
                   MiniGameEntry entry = MiniGameEntry::Hub) {
        if (!hostScreen) showHost();
        store().setBool(helpKey, help);
        eng::random::script(draws);
        eng::Director::get().pushScene(Game::scene(entry));
        h().frames(1);
        auto* g = h().screenAs<Game>();
        EXPECT_NE(g, nullptr);
        return g;
    }

    SumOn_Playarea* openSums(const std::vector<uint32_t>& draws, bool help = false,
                             MiniGameEntry entry = MiniGameEntry::Hub) {
        return openGame<SumOn_Playarea>("SumOnHelp", draws, help, entry);
    }

    // Count-down, the start 1.1 s after it, and the boxes dropped and settled on the floor.
    SumOn_Playarea* playSums(const std::vector<uint32_t>& draws, MiniGameEntry entry = MiniGameEntry::Hub) {
        SumOn_Playarea* g = openSums(draws, false, entry);
        h().step(5.0f);
        for (int i = 0; i < 30 && !g->isStarted(); ++i) h().frames(1);
        EXPECT_TRUE(g->isStarted());
        h().step(3.0f);
        return g;
    }

    // The index of the first alive box showing n, or -1.
    static int boxShowing(SumOn_Playarea* g, int n, int after = -1) {
        for (int i = after + 1; i < g->boxCount(); ++i)
            if (g->isAlive(i) && g->box(i)->value() == n) return i;
        return -1;
    }

    void tapBox(SumOn_Playarea* g, int i) { tapNode(g->box(i)); }

    // How a box and its number are drawn: the node's own opacity times its parents'.
    static int drawnOpacity(const eng::Node* n) {
        float o = 1;
        for (; n; n = n->parent()) o *= float(n->opacity()) / 255.0f;
        return int(std::lround(o * 255));
    }

    // --- matching ---

    using Colours = HeapColours;
    using Place = HeapPlace;
    using Layout = HeapLayout;
    static constexpr eng::Color3 kRed{255, 0, 0}, kGreen{0, 255, 0}, kPurple{128, 0, 128}, kCyan{0, 255, 255};

    // The draws of a heap: per piece in row-major order its colour (draw & 1), then its pop-in wait.
    static std::vector<uint32_t> heapDraws(const Colours& c) {
        std::vector<uint32_t> draws;
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j) {
                draws.push_back(uint32_t(c[size_t(i)][size_t(j)]));
                draws.push_back(0);
            }
        return draws;
    }

    Matching* openMatching(const std::vector<uint32_t>& draws, bool help = false) {
        return openGame<Matching>("MatchingHelp", draws, help);
    }

    // Count-down and the start 1.2 s after it; by then the heap has settled and the gaps are measured.
    Matching* playMatching(const std::vector<uint32_t>& draws) {
        Matching* g = openMatching(draws);
        h().step(5.3f);
        EXPECT_TRUE(g->isTouchEnabled());
        return g;
    }

    // The heap's rows and columns, read from where the pieces lie: columns by x, rows by y, each
    // counted from the lowest and leftmost.
    static Layout layoutOf(Matching* g) {
        std::vector<float> xs, ys;
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j) {
                xs.push_back(g->piece(i, j)->x());
                ys.push_back(g->piece(i, j)->y());
            }
        auto rank = [](std::vector<float> v, float value, float spacing) {
            std::sort(v.begin(), v.end());
            return int(std::lround((value - v.front()) / spacing));
        };
        Layout l{};
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j)
                l[size_t(i)][size_t(j)] = {rank(ys, g->piece(i, j)->y(), 78), rank(xs, g->piece(i, j)->x(), 88)};
        return l;
    }

    // The colours by place in the heap, turned into colours by piece through a layout.
    static Colours byPiece(const Layout& l, const std::map<Place, int>& greenPlaces) {
        Colours c{};
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j)
                c[size_t(i)][size_t(j)] = greenPlaces.count(l[size_t(i)][size_t(j)]) ? 1 : 0;
        return c;
    }

    // The piece lying at a place of the heap.
    static Matching::Cell at(const Layout& l, Place p) {
        for (int i = 0; i < Matching::kRows; ++i)
            for (int j = 0; j < Matching::kColumns; ++j)
                if (l[size_t(i)][size_t(j)].row == p.row && l[size_t(i)][size_t(j)].column == p.column) return {i, j};
        return {};
    }

    void tapPiece(Matching* g, Matching::Cell c) { tapNode(g->piece(c.i, c.j)); }
};

}  // namespace mgtest
