// Screenshots of the table decoration and the hat decoration, for looking at: the bare table, the table
// decorated with each of the six choices (and a contact page of all six), the hat panel with each of the
// eight colours and ribbons (and their contact page), and each friend capped in turn.
#include "party_fixture.h"

#include <filesystem>

using mgtest::PartyTest;

namespace {

class PartyShotsTest : public PartyTest {
protected:
    // The pictures at half size, `cols` to a row, saved beside the screenshots.
    void contactPage(const std::vector<eng::Image>& shots, int cols, const std::string& name) {
        ASSERT_FALSE(shots.empty());
        const int w = shots[0].width / 2, hgt = shots[0].height / 2;
        const int rows = (int(shots.size()) + cols - 1) / cols;
        eng::Image page;
        page.width = w * cols;
        page.height = hgt * rows;
        page.rgba.assign(size_t(page.width) * size_t(page.height) * 4, 255);
        for (size_t i = 0; i < shots.size(); ++i) {
            const int ox = int(i) % cols * w, oy = int(i) / cols * hgt;
            for (int y = 0; y < hgt; ++y)
                for (int x = 0; x < w; ++x)
                    for (int ch = 0; ch < 4; ++ch) {
                        int sum = 0;
                        for (int dy = 0; dy < 2; ++dy)
                            for (int dx = 0; dx < 2; ++dx) sum += shots[i].at(2 * x + dx, 2 * y + dy)[ch];
                        page.at(ox + x, oy + y)[ch] = uint8_t(sum / 4);
                    }
        }
        h().savePicture(page, name);
    }
};

}  // namespace

TEST_F(PartyShotsTest, TheBareTableAndEachOfTheSixDecorations) {
    TableDecorate_View* t = openTable();
    ASSERT_NE(t, nullptr);
    h().step(1.0f);
    h().saveShot("table_1_bare.png");
    openKind(t, tabledeco::Cloth);
    h().saveShot("table_2_cloth_menu.png");
    tapNode(t->backTab());
    h().step(1.1f);

    std::vector<eng::Image> decorated;
    for (int c = 1; c <= 6; ++c) {
        decorate(t, c);
        h().step(2.0f);   // the sparkles are over
        decorated.push_back(h().screenshot());
        if (c == 3) h().saveShot("table_3_decorated.png");
    }
    contactPage(decorated, 3, "table_4_six_decorations.png");
}

TEST_F(PartyShotsTest, TheHatPanelAndEachFriendCapped) {
    HatDecoration_View* v = openHat();
    ASSERT_NE(v, nullptr);
    h().step(0.7f);
    h().saveShot("hat_1_arriving.png");
    h().step(1.6f);
    h().saveShot("hat_2_bubble.png");
    openPanel(v);

    // Colour i with ribbon i on the preview, for the eight.
    std::vector<eng::Image> previews;
    for (int i = 1; i <= 8; ++i) {
        tapNode(v->tab(hat::Colours));
        h().step(0.7f);
        pickThumb(v, i);
        tapNode(v->tab(hat::Ribbons));
        h().step(0.7f);
        pickThumb(v, i);
        h().step(1.5f);
        previews.push_back(h().screenshot());
        if (i == 4) h().saveShot("hat_3_panel.png");
    }
    contactPage(previews, 4, "hat_4_eight_caps.png");

    tapNode(v->tab(hat::Colours));
    h().step(0.7f);
    pickThumb(v, 4);
    tapNode(v->tab(hat::Ribbons));
    h().step(0.7f);
    pickThumb(v, 2);
    h().step(0.6f);
    pressDone(v);
    h().saveShot("hat_5_friend_1_capped.png");
    dress(v, 5, 3);
    h().saveShot("hat_6_friend_2_capped.png");
    dress(v, 8, 7);
    h().step(0.5f);
    h().saveShot("hat_7_all_capped.png");
}
