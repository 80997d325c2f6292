// Screenshots of the table decoration and the hat decoration, for looking at.
#include "party_fixture.h"

using mgtest::PartyTest;

namespace {
class PartyShotsTest : public PartyTest {};
}  // namespace

TEST_F(PartyShotsTest, TheBareAndTheDecoratedTable) {
    TableDecorate_View* t = openTable();
    ASSERT_NE(t, nullptr);
    h().step(1.0f);
    h().saveShot("table_1_bare.png");
    openKind(t, tabledeco::Cloth);
    h().saveShot("table_2_cloth_menu.png");
    tapNode(t->backTab());
    h().step(1.1f);
    decorate(t, 3);
    h().step(1.0f);
    h().saveShot("table_3_decorated.png");
}

TEST_F(PartyShotsTest, TheHatDecoration) {
    HatDecoration_View* v = openHat();
    ASSERT_NE(v, nullptr);
    h().step(0.7f);
    h().saveShot("hat_1_arriving.png");
    h().step(1.6f);
    h().saveShot("hat_2_bubble.png");
    openPanel(v);
    tapNode(v->tab(hat::Colours));
    h().step(0.7f);
    pickThumb(v, 4);
    tapNode(v->tab(hat::Ribbons));
    h().step(0.7f);
    pickThumb(v, 2);
    h().step(0.6f);
    h().saveShot("hat_3_panel.png");
    pressDone(v);
    h().saveShot("hat_4_friend1_capped.png");
    dress(v, 5, 3);
    dress(v, 8, 7);
    h().step(0.5f);
    h().saveShot("hat_5_all_capped.png");
}
