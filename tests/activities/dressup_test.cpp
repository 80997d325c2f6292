// Dress-up as a child plays it: the panel sliding in, the nine dresses, the compliment on every third
// change of a visit, friend 1's happy face, the dress she keeps wearing until the main screen, the lock,
// and screenshots in three dresses.
#include "activities_fixture.h"

#include "activities/Dressup_View.h"

#include <engine/device.h>
#include <engine/particles.h>

#include <cmath>

using mgtest::ActivitiesTest;
using Part = Characters::Part;

namespace {

bool near(eng::Vec2 a, eng::Vec2 b, float eps = 0.01f) { return std::abs(a.x - b.x) < eps && std::abs(a.y - b.y) < eps; }

// The table decoration draws friend 1 through the frame with its own row: this stands in for it.
class TableStandIn : public ActivityFrame {
public:
    TableStandIn() : ActivityFrame(activity::kTable) {}
    static TableStandIn* create() { return createScreen<TableStandIn>(); }

protected:
    void buildContent() override { addFaceRig(); }
};

class DressupTest : public ActivitiesTest {
protected:
    Dressup_View* openDressup(int coins = 0) { return openAs<Dressup_View>(4, coins); }
    // Dress-up with its lock paid, the panel in and its thumbnails still, the way there forgotten.
    void openUnlocked() {
        h().store().setBool("isPurchase3", true);
        d = openDressup();
        ASSERT_NE(d, nullptr);
        h().step(2.2f);
        h().clearSounds();
    }
    // A tap on dress k, with `draw` as the next random draw when one is wanted.
    void choose(int k, uint32_t draw = 0) {
        eng::random::script({draw});
        tapNode(d->thumb(k));
        eng::random::script({});
    }
    std::vector<std::string> compliments() {
        std::vector<std::string> out;
        for (const std::string& f : h().effectsPlayed())
            for (const char* c : dressup::kCompliments)
                if (f == c) out.push_back(f);
        return out;
    }
    std::string wearing() const { return d->faceRig()->dress()->pictureName(); }
    int particles(const std::string& file) const { return int(particlesOf(d, file).size()); }
    // Level selection, however it was reached, and picture 4.
    void pictureFour(LevelSelection* levels) {
        d = dynamic_cast<Dressup_View*>(pickActivity(levels, 4));
        ASSERT_NE(d, nullptr) << h().screenName();
    }
    // Home to level selection and picture 4 again, without the main screen.
    void comeBack() {
        h().step(2.1f);
        tapNode(d->homeButton());
        ASSERT_EQ(h().screenName(), "LevelSelection");
        pictureFour(h().screenAs<LevelSelection>());
    }

    Dressup_View* d = nullptr;
};

}  // namespace

TEST_F(DressupTest, ThePanelSlidesInAndItsNineThumbnailsWiggle) {
    h().store().setBool("isPurchase3", true);
    d = openDressup();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(h().effectsPlayed().back(), "Change my clothes plz.mp3");
    EXPECT_EQ(d->panel()->position(), (eng::Vec2{500, 0}));
    ASSERT_NE(h().firstByPicture("panel_01.png", d->panel()), nullptr);
    EXPECT_EQ(h().firstByPicture("panel_01.png", d->panel())->position(), (eng::Vec2{919, 416}));
    const eng::Vec2 rest[] = {{735, 598}, {842, 598}, {950, 598}, {735, 411}, {842, 411},
                              {950, 411}, {735, 221}, {842, 221}, {950, 221}};
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(d->thumb(k)->pictureName(), "dressup_thumb_" + std::to_string(k) + ".png");
        EXPECT_EQ(d->thumb(k)->tag(), k);
        EXPECT_EQ(d->thumb(k)->position(), rest[k - 1]);
    }
    EXPECT_EQ(d->faceRig()->dress()->pictureName(), "dress_01.png");
    EXPECT_TRUE(near(d->faceRig()->restPosition(Part::Face), {271, 593}));
    h().step(0.9f);
    EXPECT_EQ(d->panel()->position(), (eng::Vec2{500, 0})) << "still waiting";
    h().step(0.65f);
    EXPECT_EQ(d->panel()->position(), (eng::Vec2{0, 0}));
    EXPECT_NE(d->thumb(5)->rotation(), 0) << "the wiggle after 1.5 s";
    h().step(0.7f);
    EXPECT_FLOAT_EQ(d->thumb(5)->rotation(), 0);
}

TEST_F(DressupTest, EveryDressChangePopsTheDressWithItsSoundsAndSparkles) {
    openUnlocked();
    choose(4);
    EXPECT_EQ(gameState().party.var_selected_dress, 4);
    EXPECT_EQ(wearing(), "dress_04.png");
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"dress changing.mp3"});
    EXPECT_EQ(d->changeCount(), 1);
    EXPECT_EQ(particles("Pink_Star_Explosion_Particle.plist"), 1);
    EXPECT_EQ(particles("curedParticles.plist"), 1);
    for (eng::Node* n : d->children())
        if (auto* p = dynamic_cast<eng::ParticleSystem*>(n); p && p->file() != "fullSparkleDressUp.plist") {
            EXPECT_EQ(p->zOrder(), 200);
            EXPECT_EQ(p->position(), (p->file() == "curedParticles.plist" ? eng::Vec2{275, 280} : eng::Vec2{735, 411}));
        }
    h().step(0.1f);
    EXPECT_GT(d->faceRig()->dress()->scaleX(), 1.05f) << "the dress pops";
    EXPECT_NE(d->thumb(4)->rotation(), 0) << "the thumbnail wiggles";
    h().step(0.3f);
    EXPECT_FLOAT_EQ(d->faceRig()->dress()->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(d->thumb(4)->rotation(), 0);

    // The dress already worn still pops, sounds and counts.
    h().clearSounds();
    choose(4);
    EXPECT_EQ(d->changeCount(), 2);
    EXPECT_EQ(h().effectsPlayed(), std::vector<std::string>{"dress changing.mp3"});
    h().step(0.1f);
    EXPECT_GT(d->faceRig()->dress()->scaleX(), 1.05f);

    // A touch beside the thumbnails changes nothing.
    h().step(0.3f);
    h().clearSounds();
    h().tap(600, 100);
    h().tap(842, 310);   // between two rows
    EXPECT_EQ(d->changeCount(), 2);
    EXPECT_TRUE(h().effectsPlayed().empty());
}

TEST_F(DressupTest, TheThirdSixthAndNinthChangesBringAComplimentAndTheCountStartsAgainNextVisit) {
    openUnlocked();
    // Draws 0..4 pick the five lines; the draw is taken only on a third change.
    const uint32_t draws[] = {4, 2, 7};   // 7 mod 5 = 2
    int k = 1;
    for (int change = 1; change <= 9; ++change, k = k % 9 + 1) {
        choose(k, draws[(change - 1) / 3]);
        h().step(0.3f);
    }
    EXPECT_EQ(compliments(), (std::vector<std::string>{"this is smart.mp3", "loved it.mp3", "loved it.mp3"}));
    // Each compliment came with the third change, before its dress sound.
    const auto played = h().effectsPlayed();
    ASSERT_EQ(played.size(), 12u);
    for (size_t i : {2u, 6u, 10u}) {
        EXPECT_EQ(played[i + 1], "dress changing.mp3");
        EXPECT_EQ(played[i - 1], "dress changing.mp3");
    }
    EXPECT_EQ(d->changeCount(), 9);

    // The next visit counts from zero: two changes bring nothing, the third does.
    comeBack();
    EXPECT_EQ(d->changeCount(), 0);
    h().step(2.2f);
    h().clearSounds();
    choose(1, 1);
    choose(2, 1);
    EXPECT_TRUE(compliments().empty());
    choose(3, 1);
    EXPECT_EQ(compliments(), std::vector<std::string>{"i m ready.mp3"});
}

TEST_F(DressupTest, FriendOneKeepsTheLastDressUntilTheMainScreen) {
    openUnlocked();
    choose(7);
    h().step(0.3f);
    choose(5);
    ASSERT_EQ(gameState().party.var_selected_dress, 5);

    // The next screens that draw her: dress-up again, and the table decoration's friend 1.
    comeBack();
    EXPECT_EQ(wearing(), "dress_05.png");
    TableStandIn* table = TableStandIn::create();
    ASSERT_NE(table->faceRig(), nullptr);
    EXPECT_EQ(table->faceRig()->dress()->pictureName(), "dress_05.png");
    // The rig that the later screens build for each friend: only friend 1 wears it.
    Characters* one = Characters::create();
    one->Character_Create(1);
    EXPECT_EQ(one->dress()->pictureName(), "dress_05.png");

    // Back through level selection to the main screen: she wears dress 1 again.
    h().step(2.1f);
    tapNode(d->homeButton());
    ASSERT_EQ(h().screenName(), "LevelSelection");
    h().step(2.1f);
    h().back();
    h().step(0.6f);
    auto* main = h().screenAs<Main_screen>();
    ASSERT_NE(main, nullptr) << h().screenName();
    EXPECT_EQ(gameState().party.var_selected_dress, 1);
    h().step(2.5f);
    tapNode(main->playButton());
    h().step(1.5f);
    ASSERT_EQ(h().screenName(), "Story_View");
    h().back();
    h().frames(1);
    pictureFour(h().screenAs<LevelSelection>());
    EXPECT_EQ(wearing(), "dress_01.png");
}

TEST_F(DressupTest, HerHappyFaceLiftsHerFeaturesAndSmilesThenRelaxes) {
    h().store().setBool("isPurchase3", true);
    d = openDressup();
    ASSERT_NE(d, nullptr);
    Characters* rig = d->faceRig();
    // The 7.0 s timer picks random mod 3: 1 is the happy face. The sparkles draw every frame too, so
    // every draw reads 1 until the face has come.
    h().step(6.8f);
    eng::random::script(std::vector<uint32_t>(2000, 1));
    for (int f = 0; f < 30 && rig->lips()->scaleX() == 1.0f; ++f) h().frames(1);
    eng::random::script({});
    ASSERT_FLOAT_EQ(rig->lips()->scaleX(), 0.9f) << "the happy face came at 7.0 s";
    h().step(0.15f);
    EXPECT_FLOAT_EQ(rig->lips()->scaleX(), 0.9f);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_17.png") << "frames 15 to 17, 0.05 s each";
    EXPECT_NEAR(rig->face()->scaleY(), 1.02f, 1e-4);
    for (Part p : {Part::Hair, Part::WhiteL, Part::WhiteR, Part::EyelidL, Part::EyeballR})
        EXPECT_TRUE(near(rig->part(p)->position(), rig->restPosition(p) + eng::Vec2{0, 5}, 0.05f)) << int(p);
    EXPECT_TRUE(near(rig->part(Part::Nose)->position(), rig->restPosition(Part::Nose) + eng::Vec2{0, 3}, 0.05f));
    EXPECT_EQ(rig->part(Part::EyelidL)->pictureName(), "char1_eye_ani_L_1.png") << "frames 5 to 1";
    EXPECT_EQ(rig->part(Part::EyebrowR)->pictureName(), "char1_eyebrow_R_5.png");
    EXPECT_TRUE(near(rig->part(Part::EyebrowL)->position(), rig->restPosition(Part::EyebrowL) + eng::Vec2{0, 10}, 0.05f));
    h().step(0.15f);
    EXPECT_TRUE(near(rig->part(Part::EarL)->position(), rig->restPosition(Part::EarL) + eng::Vec2{0, 5}, 0.05f));
    h().saveShot("dressup_happy_face.png");
    // The neutral pose a second later.
    h().step(0.9f);
    EXPECT_FLOAT_EQ(rig->lips()->scaleX(), 1.0f);
    EXPECT_EQ(rig->lips()->pictureName(), "char1_lips_14.png");
    EXPECT_FLOAT_EQ(rig->face()->scaleY(), 1.0f);
    h().step(0.3f);
    EXPECT_TRUE(near(rig->part(Part::Hair)->position(), rig->restPosition(Part::Hair), 0.05f));
}

TEST_F(DressupTest, TheLockKeepsTheDressesClosedUntilAHundredCoinsArePaid) {
    d = openDressup(100);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isLocked());
    EXPECT_EQ(d->badge()->pictureName(), "coin_100.png");
    EXPECT_EQ(d->lockItem()->parent()->zOrder(), 100000);
    h().step(2.2f);
    tapNode(d->thumb(3));
    EXPECT_EQ(gameState().party.var_selected_dress, 1) << "the lock took the tap, and paid";
    EXPECT_FALSE(d->isLocked());
    EXPECT_EQ(h().store().getInt(keys::TotalCoinsInGame), 0);
    tapNode(d->thumb(3));
    EXPECT_EQ(gameState().party.var_selected_dress, 3);
}

TEST_F(DressupTest, ScreenshotsInThreeDresses) {
    d = openDressup(0);
    ASSERT_NE(d, nullptr);
    h().step(0.7f);
    h().saveShot("dressup_0_locked.png");
    h().store().setInt(keys::TotalCoinsInGame, 100);
    tapNode(d->lockItem());
    h().step(1.8f);
    h().saveShot("dressup_1_dress_1.png");
    choose(3);
    h().step(0.1f);
    h().saveShot("dressup_2_dress_3_pop.png");
    h().step(1.0f);
    h().saveShot("dressup_3_dress_3.png");
    choose(6);
    h().step(1.0f);
    h().saveShot("dressup_4_dress_6.png");
    choose(9);
    h().step(1.0f);
    h().saveShot("dressup_5_dress_9.png");
    for (int k : {2, 4, 5, 7, 8}) {
        choose(k);
        h().step(0.5f);
        h().saveShot("dressup_dress_" + std::to_string(k) + ".png");
    }
    EXPECT_EQ(gameState().party.var_selected_dress, 8);
}
