// A first launch played from the splash to level selection, with a screenshot of each screen.
#include "main_hub_fixture.h"

#include "popups/ZelRewards.h"

using mgtest::HubTest;

namespace {
ZelRewards* bonusOn(eng::Node* screen) {
    for (eng::Node* c : screen->children())
        if (auto* r = dynamic_cast<ZelRewards*>(c)) return r;
    return nullptr;
}
}  // namespace

TEST_F(HubTest, FirstLaunchFromSplashToLevelSelection) {
    h().saveShot("hub_1_splash.png");

    Main_screen* m = tapSplashPlay();
    ASSERT_NE(m, nullptr);
    ZelRewards* bonus = bonusOn(m);
    ASSERT_NE(bonus, nullptr) << "the first visit of the day opens the daily bonus";
    EXPECT_EQ(bonus->zOrder(), ZelRewards::kZOrder);
    h().step(3.0f);
    h().saveShot("hub_2_main_with_bonus.png");

    tapNode(bonus->closeItem());
    h().step(8.0f);   // every star is out, the friends peek in
    EXPECT_FALSE(h().isOnScreen(bonus->closeItem()));
    h().saveShot("hub_3_main.png");

    tapNode(m->playButton());
    EXPECT_TRUE(h().effectPlayed("Play button.mp3"));
    h().step(1.5f);
    ASSERT_EQ(h().screenName(), "Story_View");
    h().step(3.0f);
    h().saveShot("hub_4_story.png");

    h().back();
    h().step(2.5f);
    ASSERT_EQ(h().screenName(), "LevelSelection");
    h().saveShot("hub_5_level_selection.png");

    // Back to the main screen the same day: no second bonus.
    h().step(0.5f);
    h().back();
    h().frames(1);
    auto* again = h().screenAs<Main_screen>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(bonusOn(again), nullptr);
}
