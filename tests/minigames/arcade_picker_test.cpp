// The picker's entries 51, 54 and 56 open the slide, the balloon shooter and shoot the jelly, each
// showing its hint first (a fresh picker turns every hint on); the back key returns to the picker.
#include "arcade_fixture.h"

using mgtest::ArcadeTest;

namespace {
class ArcadePickerTest : public ArcadeTest {};
}  // namespace

TEST_F(ArcadePickerTest, EntriesOpenTheirGamesWithTheirHints) {
    struct Entry { int tag; const char* game; int marker; const char* hint; };
    const Entry entries[] = {{51, "Boo_Slide", 1, "Hint_FallDown.png"},
                             {54, "Bubblel_Shooter", 4, "Hint_BaloonHit.png"},
                             {56, "ShootTheJelly_Playarea", 6, "Hint_ShootTheJellys.png"}};
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.game);
        showHost();
        MiniGame_LevelScreen* picker = openPicker();
        tapNode(h().findByTag(e.tag, picker));
        ASSERT_EQ(h().screenName(), e.game);
        EXPECT_EQ(store().getInt("RemainingMiniGameToPlay_" + std::to_string(e.marker)), 1);
        auto* g = h().screenAs<MiniGameFrame>();
        EXPECT_TRUE(h().isOnScreen(g->hintMenu()));
        EXPECT_TRUE(h().isOnScreen(h().firstByPicture(e.hint)));
        h().back();
        EXPECT_EQ(h().screenName(), "HostScreen");
        EXPECT_EQ(picker->parent(), hostScreen);
    }
}
