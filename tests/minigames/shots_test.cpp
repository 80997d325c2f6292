// Screenshots of the picker and of the bicycle game in each of its states, for looking at.
#include "minigames_fixture.h"

using mgtest::MiniGamesTest;

namespace {
class ShotsTest : public MiniGamesTest {};
}  // namespace

TEST_F(ShotsTest, PickerAndEveryStateOfTheBicycleGame) {
    // Opened from the coin popup: target panel and reward.
    MiniGame_LevelScreen* picker = openPicker(MiniGameEntry::CoinPopup);
    h().step(0.2f);
    h().saveShot("minigames_picker.png");

    store().setBool("BicycleHelp", true);
    tapNode(h().findByTag(53, picker));
    auto* g = h().screenAs<Bicycle_Playarea>();
    ASSERT_NE(g, nullptr);
    h().step(0.2f);
    h().saveShot("bicycle_hint.png");

    tapNode(g->hintMenu()->children()[0]);
    h().step(1.25f);   // "3" has grown back to size
    h().saveShot("bicycle_countdown.png");

    h().step(5.0f);
    ASSERT_TRUE(g->isStarted());
    h().tap(180, 175);   // one lane up
    h().step(2.0f);
    h().saveShot("bicycle_play.png");

    h().tap(740, 718);
    h().step(0.6f);
    h().saveShot("bicycle_pause.png");
    tapNode(h().findByTag(minigame::kCloseTag, g->pauseLayer()));

    endRound(g, 31);
    h().step(0.4f);   // "+25" on its way to the coin bar
    h().saveShot("bicycle_gameover.png");
}
