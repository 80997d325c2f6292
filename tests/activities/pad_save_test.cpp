// The drawing pad keeps the child's drawing: the save button and leaving (home or back) write it, the
// picture with its strokes and stickers and without the pad's buttons, into the gallery of the writable
// folder, one file per drawing, whole or not at all; the child sees a short "saved"; the desktop host is
// asked for a copy; a full or unwritable disk is told once as the store tells it and loses nothing saved.
// Also the picture the pad starts from when the booth hands one over in memory.
#include "pad_fixture.h"
#include "support/saved_notice.h"

#include "frame/ScreenCapture.h"

#include <engine/files.h>
#include <engine/image.h>
#include <engine/log.h>
#include <engine/picture_writer.h>
#include <engine/texture.h>

#include <filesystem>
#include <fstream>

using mgtest::labelsOf;
using mgtest::PadTest;
using mgtest::savedNotice;
using namespace pad;

namespace fs = std::filesystem;

namespace {

class PadSaveTest : public PadTest {
protected:
    void SetUp() override {
        PadTest::SetUp();
        eng::setLogQuiet(true);
    }
    void TearDown() override { eng::pictures::setWriter({}); }
    std::string gallery(int n) const {
        return eng::Files::get().writablePath("gallery/Drawing " + std::to_string(n) + ".png");
    }
    // The writer is done and its news has reached the game.
    void written() {
        eng::pictures::waitUntilWritten();
        h().frames(1);
    }
    int linesWith(const std::string& a, const std::string& b = "") const {
        const auto& log = eng::logLines();
        return int(std::count_if(log.begin(), log.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        }));
    }
    static int difference(uint32_t p, uint32_t q) {
        int d = 0;
        for (int s = 8; s < 32; s += 8) d = std::max(d, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
        return d;
    }
};

}  // namespace

// The pad shows the picture it was handed in memory, not the file (which may hold an older one); the
// hand-over is spent, so the next visit without one reads the file again.
TEST_F(PadSaveTest, ThePadShowsThePictureItWasHanded) {
    ASSERT_TRUE(toLevelSelection());
    h().step(2.1f);
    ASSERT_TRUE(eng::Files::write(eng::Files::get().writablePath("Image_Save.png"), "an older, broken picture"));
    eng::Texture* handed = eng::TextureCache::get().add("key_name", twoColours({250, 140, 20}, {20, 160, 150}));
    handToPad("key_name");
    Design_Lanscape* p = padFromBooth();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->background()->texture(), handed);
    const eng::Image shown = h().screenshot();
    EXPECT_EQ(shown.pixel(200, 368) >> 8, 0xFA8C14u);
    EXPECT_EQ(shown.pixel(800, 368) >> 8, 0x14A096u);

    tapNode(p->homeButton());
    h().step(2.1f);
    EXPECT_EQ(eng::TextureCache::get().find("key_name"), nullptr) << "the handed picture left with the pad";
    p = padFromBooth();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->background()->pictureName(), "level_bg.png") << "no hand-over: the file, here unreadable";
}

// The save button: the drawing, without the buttons, in the gallery; the child sees it saved and hears
// it; the host is asked for its copy; the terminal stays quiet.
TEST_F(PadSaveTest, TheSaveButtonKeepsTheDrawingInTheGalleryAndShowsItSaved) {
    ASSERT_NE(openPad(), nullptr);
    h().host().place = "/home/parent/Pictures";
    h().step(1.0f);
    line(400);
    chooseSticker(3);
    h().tap(700, 600);   // a sticker
    h().step(0.2f);
    const eng::Image live = h().screenshot();
    eng::clearLog();
    h().clearSounds();
    h().clearHostCalls();
    EXPECT_TRUE(pad().hasUnsavedChanges());
    tapNode(pad().mainButton(SaveButton));
    written();

    ASSERT_EQ(pad().galleryFile(), "gallery/Drawing 1.png");
    const eng::Image saved = eng::Image::loadPNG(gallery(1));
    ASSERT_EQ(saved.width, 1024);
    ASSERT_EQ(saved.height, 768);
    EXPECT_FALSE(pad().hasUnsavedChanges());
    // The stroke and the sticker are in it as on screen; the main menu is not.
    for (eng::Vec2 q : {eng::Vec2{500, 400}, {300, 400}, {700, 600}})
        EXPECT_LE(difference(saved.pixel(int(q.x), int(768 - q.y)), live.pixel(int(q.x), int(768 - q.y))), 8) << q.x << "," << q.y;
    for (MainButton b : {PaintButton, EraserButton, SaveButton}) {
        const eng::Vec2 q = h().worldPosition(pad().mainButton(b));
        EXPECT_GT(difference(saved.pixel(int(q.x), int(768 - q.y)), live.pixel(int(q.x), int(768 - q.y))), 8) << "no button " << b;
    }
    EXPECT_EQ(h().hostCalls().back().method, "SaveToPictures");
    EXPECT_EQ(h().hostCalls().back().args, std::vector<std::string>{"gallery/Drawing 1.png"});
    ASSERT_NE(savedNotice(), nullptr);
    EXPECT_EQ(labelsOf(savedNotice()), (std::vector<std::string>{"Picture saved!", "/home/parent/Pictures"}));
    EXPECT_TRUE(h().effectPlayed("Screen shot.mp3"));
    EXPECT_EQ(linesWith("gallery"), 0) << "no terminal line";
    EXPECT_EQ(linesWith("saved"), 0) << "no terminal line";
    for (const auto& f : fs::directory_iterator(fs::path(gallery(1)).parent_path()))
        EXPECT_EQ(f.path().extension(), ".png") << "no temporary file is left: " << f.path();

    // Saved again, one drawing keeps its one file; the notice is not in the picture.
    line(300);
    h().step(2.5f);   // the first notice has gone
    const eng::Image drawnMore = h().screenshot();
    tapNode(pad().mainButton(SaveButton));
    written();
    EXPECT_EQ(pad().galleryFile(), "gallery/Drawing 1.png");
    EXPECT_FALSE(eng::Files::exists(gallery(2)));
    const eng::Image again = eng::Image::loadPNG(gallery(1));
    EXPECT_LE(difference(again.pixel(500, 768 - 300), drawnMore.pixel(500, 768 - 300)), 8) << "the new stroke";
    EXPECT_LE(difference(again.pixel(512, 768 - 96), saved.pixel(512, 768 - 96)), 8) << "no notice in the picture";
}

// Leaving by home or by the back key keeps a changed drawing; a pad left untouched writes nothing; each
// visit's drawing is a file of its own beside the earlier ones.
TEST_F(PadSaveTest, LeavingKeepsAChangedDrawingAndEachVisitIsADrawingOfItsOwn) {
    Design_Lanscape* p = openPad();
    ASSERT_NE(p, nullptr);
    h().step(1.0f);
    line(400);
    tapNode(p->homeButton());
    h().step(0.1f);
    written();
    ASSERT_TRUE(eng::Files::exists(gallery(1))) << "home keeps it";
    EXPECT_EQ(eng::Image::loadPNG(gallery(1)).width, 1024);
    const std::string first = eng::Files::read(gallery(1)).value_or("");
    h().step(2.0f);

    p = padFromBooth();
    ASSERT_NE(p, nullptr);
    h().step(2.1f);
    h().back();
    h().step(0.1f);
    written();
    EXPECT_FALSE(eng::Files::exists(gallery(2))) << "nothing drawn, nothing written";

    h().step(2.0f);
    p = padFromBooth();
    ASSERT_NE(p, nullptr);
    h().step(2.1f);
    line(500);
    h().back();
    h().step(0.1f);
    written();
    EXPECT_TRUE(eng::Files::exists(gallery(2))) << "the back key keeps it, as a new drawing";
    EXPECT_EQ(eng::Files::read(gallery(1)).value_or(""), first) << "the first drawing is untouched";
    EXPECT_EQ(h().hostCallCount("SaveToPictures"), 1) << "counted since the last visit began";
}

// A full disk (the writer fails) or a gallery that cannot be made: no "saved" for the child, the store's
// one line once for the whole run, and the drawing saved before stays whole.
TEST_F(PadSaveTest, AFullOrUnwritableDiskIsToldOnceAndLosesNothingSaved) {
    ASSERT_NE(openPad(), nullptr);
    h().step(1.0f);
    line(400);
    tapNode(pad().mainButton(SaveButton));
    written();
    const std::string before = eng::Files::read(gallery(1)).value_or("");
    ASSERT_FALSE(before.empty());
    h().step(2.5f);   // the first notice has gone

    eng::clearLog();
    h().clearHostCalls();
    eng::pictures::setWriter([](const std::string& path, const std::string&, std::string* why) {
        *why = "cannot write " + path + ": No space left on device";
        return false;
    });
    for (int i = 0; i < 3; ++i) {
        line(300 + 50 * float(i));
        tapNode(pad().mainButton(SaveButton));
        written();
        EXPECT_EQ(savedNotice(), nullptr) << "not shown as saved";
    }
    EXPECT_EQ(linesWith("progress will not be saved: cannot write", "No space left on device"), 1);
    EXPECT_EQ(h().hostCallCount("SaveToPictures"), 0);
    EXPECT_EQ(eng::Files::read(gallery(1)).value_or(""), before) << "the saved drawing is whole";
    eng::pictures::setWriter({});
}

TEST_F(PadSaveTest, AGalleryThatCannotBeMadeIsToldAndThePadPlaysOn) {
    ASSERT_NE(openPad(), nullptr);
    std::ofstream(eng::Files::get().writablePath("gallery")) << "a file where the folder would be";
    eng::clearLog();
    h().step(1.0f);
    line(400);
    tapNode(pad().mainButton(SaveButton));
    written();
    EXPECT_EQ(savedNotice(), nullptr);
    EXPECT_EQ(linesWith("progress will not be saved: cannot write", "gallery"), 1);
    line(300);
    EXPECT_EQ(h().screenName(), "Design_Lanscape");
}
