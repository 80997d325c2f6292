// Screenshots of eating and the photo booth, for looking at: the table before the meal, each of the four
// requests over its friend, a piece on its way to a mouth, the end of the meal; a photo in flight and
// landed, and the picture saved for the drawing pad.
#include "meal_fixture.h"

using mgtest::MealTest;
using namespace eating;

namespace {
class MealShotsTest : public MealTest {};
}  // namespace

TEST_F(MealShotsTest, TheMealFromTheStartBubbleToTheConfetti) {
    ASSERT_NE(openEating(), nullptr);
    h().step(0.3f);
    h().saveShot("eating_1_table.png");
    h().step(1.8f);
    h().saveShot("eating_2_start_bubble.png");
    startMeal(request(1, Burger));
    playFor(0.2f);
    h().saveShot("eating_3_burger_for_friend_1.png");

    // Each food asked for by a friend in turn, then fed to her: a shot with the bubble open and one with
    // the piece on its way; the meal goes on to the end with whatever is left.
    const std::pair<int, Food> asks[] = {{2, Cake}, {3, Cookie}, {1, Chips}};
    const char* names[] = {"cake", "cookie", "chips"};
    carry(pieceOf(Burger), mouth(1));
    for (size_t i = 0; i < 3; ++i) {
        nextRequest(request(asks[i].first, asks[i].second));
        playFor(0.3f);
        h().saveShot("eating_4_" + std::to_string(i + 1) + "_" + names[i] + "_request.png");
        carry(pieceOf(asks[i].second), mouth(asks[i].first) + eng::Vec2{0, -90}, false, 6);
        h().saveShot("eating_5_" + std::to_string(i + 1) + "_" + names[i] + "_on_the_way.png");
        slide(mouth(asks[i].first));
        release(mouth(asks[i].first));
    }
    playFor(0.5f);
    h().saveShot("eating_6_chewing.png");
    // Whatever is left, friend by friend, to the last piece; a shot with half the pieces gone.
    for (int fed = 4; fed < 19; ++fed) {
        Food f = Cookie;
        for (Food k : {Cookie, Chips, Cake, Burger})
            if (eating_->left(k) > 0) f = k;
        const int n = 1 + fed % 3;
        nextRequest(request(n, f));
        carry(pieceOf(f), mouth(n));
        if (fed == 10) h().saveShot("eating_7_mid_meal.png");
    }
    nextRequest({});
    playFor(1.5f);
    h().saveShot("eating_8_confetti.png");
}

TEST_F(MealShotsTest, APhotoInFlightAndLanded) {
    Camera_View* c = openCamera();
    ASSERT_NE(c, nullptr);
    h().step(2.0f);
    h().saveShot("camera_1_booth.png");
    tapNode(c->cameraButton());
    h().step(0.55f);
    h().saveShot("camera_2_flash.png");
    h().step(0.9f);
    h().saveShot("camera_3_printed.png");
    h().step(0.9f);
    h().saveShot("camera_4_flipping.png");
    h().step(1.5f);
    h().saveShot("camera_5_landed.png");
    const eng::Image saved = eng::Image::loadPNG(savedPicture().string());
    ASSERT_FALSE(saved.empty());
    h().savePicture(saved, "camera_6_saved_picture.png");
}

TEST_F(MealShotsTest, TheStartBubbleInOtherLanguages) {
    for (const char* lang : {"ja", "ar", "ru", "fr"}) {
        mgtest::BootOptions o;
        o.language = lang;
        harness.reset();
        boot(o);
        ASSERT_NE(openEating(), nullptr);
        h().step(2.1f);
        h().saveShot(std::string("eating_start_bubble_") + lang + ".png");
    }
}
