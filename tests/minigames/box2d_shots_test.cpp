// Screenshots of the two physics games at the start, in play and at game over, for looking at.
#include "box2d_fixture.h"

// The shots need nothing beyond the games' own fixture.
using Box2DShotsTest = mgtest::Box2DGamesTest;

TEST_F(Box2DShotsTest, NumberSumsFromTheHintToGameOver) {
    // Opened from the coin popup: target panel and reward.
    SumOn_Playarea* g = openSums(board(true, {4, 4, 4, 4, 4, 4, 4, 4, 9, 3, 7, 1}), true, MiniGameEntry::CoinPopup);
    h().step(0.2f);
    h().saveShot("sumon_hint.png");

    tapNode(g->hintMenu()->children()[0]);
    h().step(5.2f);
    ASSERT_TRUE(g->isStarted());
    h().saveShot("sumon_start.png");

    h().step(3.0f);
    tapBox(g, 0);
    tapBox(g, 1);
    h().step(0.1f);
    h().saveShot("sumon_selected.png");
    gameState().round.var_score = 54;   // late in a good game
    tapBox(g, 2);     // 4 + 4 + 4
    h().step(0.4f);
    h().saveShot("sumon_match.png");
    h().step(1.6f);   // the next target, and the boxes above fallen into the gap
    h().saveShot("sumon_next.png");

    gameState().round.var_timer = 1;
    h().step(1.5f);
    ASSERT_TRUE(g->isGameOver());
    h().step(0.9f);   // "+25" on its way to the coin bar
    h().saveShot("sumon_gameover.png");
}

TEST_F(Box2DShotsTest, MatchingFromTheHintToGameOver) {
    Colours c{};
    for (int i = 0; i < Matching::kRows; ++i)
        for (int j = 0; j < Matching::kColumns; ++j) c[size_t(i)][size_t(j)] = (i * 7 + j * 3 + i * j) % 5 < 2;
    Matching* g = openMatching(heapDraws(c), true);
    h().step(0.5f);
    h().saveShot("matching_hint.png");

    tapNode(g->hintMenu()->children()[0]);
    h().step(5.5f);
    h().saveShot("matching_start.png");

    // A piece of the biggest group, tapped: its pieces go back up in new colours.
    Matching::Cell best;
    size_t size = 0;
    for (int i = 0; i < Matching::kRows; ++i)
        for (int j = 0; j < Matching::kColumns; ++j)
            if (g->findGroup(i, j).size() > size) size = g->findGroup(i, j).size(), best = {i, j};
    ASSERT_GE(size, 3u);
    tapPiece(g, best);
    h().step(0.25f);
    h().saveShot("matching_play.png");

    h().step(70.0f);
    ASSERT_TRUE(g->isGameOver());
    h().saveShot("matching_gameover.png");
}
