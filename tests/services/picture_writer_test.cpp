// The picture writer: PNGs encoded and written beside the game thread, in order, whole or not at all;
// what became of each told back on the game thread; a failed write leaves the earlier file; a kill
// during a write never leaves half a picture.
#include <engine/files.h>
#include <engine/image.h>
#include <engine/log.h>
#include <engine/picture_writer.h>

#include <gtest/gtest.h>

#include "support/scratch.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
namespace pictures = eng::pictures;

namespace {

// A noisy picture that compresses poorly (so a write takes a while), its version in the first pixel.
std::shared_ptr<const eng::Image> version(int n, int w = 1024, int h = 768) {
    auto img = std::make_shared<eng::Image>();
    img->width = w;
    img->height = h;
    img->rgba.resize(size_t(w) * h * 4);
    std::mt19937 rng(uint32_t(n) * 7919u + 1);
    for (size_t i = 0; i < img->rgba.size(); i += 4) {
        const uint32_t r = rng();
        img->rgba[i] = uint8_t(r), img->rgba[i + 1] = uint8_t(r >> 8), img->rgba[i + 2] = uint8_t(r >> 16);
        img->rgba[i + 3] = 255;
    }
    img->rgba[0] = uint8_t(n), img->rgba[1] = uint8_t(n >> 8), img->rgba[2] = uint8_t(n >> 16);
    return img;
}

bool samePixels(const eng::Image& a, const eng::Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

class PictureWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
    }
    void TearDown() override {
        pictures::finish();
        pictures::setWriter({});
    }
    mgtest::TempDir dir{"mg-pictures"};
};

}  // namespace

// Both speeds give the same pixels back; the quick one is a PNG like the other, RGB without alpha.
TEST_F(PictureWriterTest, BothSpeedsEncodeThePicturesPixelsExactly) {
    const auto picture = version(3, 320, 200);
    for (eng::PngSpeed speed : {eng::PngSpeed::Small, eng::PngSpeed::Quick}) {
        std::string png;
        ASSERT_TRUE(eng::encodePNG(*picture, false, speed, png));
        ASSERT_GT(png.size(), 26u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(int(uint8_t(png[25])), 2) << "colour type 2: RGB";
        ASSERT_TRUE(eng::Files::write(dir.file("p.png"), png));
        EXPECT_TRUE(samePixels(eng::Image::loadPNG(dir.file("p.png")), *picture));
    }
    std::string none;
    EXPECT_FALSE(eng::encodePNG(eng::Image{}, false, eng::PngSpeed::Quick, none));
}

// The game thread hands over and goes on; the call-back comes at a later deliver, on that thread, once
// the file is whole; pictures for one file land in the order given; the folder is made when missing.
TEST_F(PictureWriterTest, PicturesAreWrittenInOrderAndToldBackOnTheGameThread) {
    const std::string path = dir.file("gallery/Drawing 1.png");
    const std::thread::id game = std::this_thread::get_id();
    std::vector<int> told;
    for (int n = 1; n <= 3; ++n)
        pictures::save(version(n), path, false, eng::PngSpeed::Quick, [&, n](bool saved, const std::string& why) {
            EXPECT_TRUE(saved) << why;
            EXPECT_EQ(std::this_thread::get_id(), game);
            // Whole when told: this picture or one handed over after it.
            const eng::Image on = eng::Image::loadPNG(path);
            ASSERT_EQ(on.width, 1024);
            const int v = on.rgba[0];
            EXPECT_GE(v, n);
            EXPECT_TRUE(samePixels(on, *version(v)));
            told.push_back(n);
        });
    EXPECT_TRUE(told.empty()) << "nothing is told before a deliver";
    pictures::waitUntilWritten(path);
    EXPECT_FALSE(pictures::isPending(path));
    pictures::deliver();
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(samePixels(eng::Image::loadPNG(path), *version(3)));
}

// A reader never sees a picture half written: loading waits for the writer.
TEST_F(PictureWriterTest, LoadingAPictureBeingWrittenWaitsForItWhole) {
    const std::string path = dir.file("photo.png");
    pictures::save(version(9), path, false);
    EXPECT_TRUE(samePixels(eng::Image::loadPNG(path), *version(9)));
}

// A full disk or an unwritable folder: told as failed with the reason, and the file written before stays
// as it was.
TEST_F(PictureWriterTest, AFailedWriteIsToldAndTheEarlierFileStays) {
    const std::string path = dir.file("Drawing 1.png");
    pictures::save(version(1), path, false);
    pictures::waitUntilWritten();
    const std::string before = eng::Files::read(path).value_or("");
    ASSERT_FALSE(before.empty());

    pictures::setWriter([](const std::string& p, const std::string&, std::string* why) {
        *why = "cannot write " + p + ": No space left on device";
        return false;
    });
    bool told = false, ok = true;
    std::string reason;
    pictures::save(version(2), path, false, eng::PngSpeed::Quick, [&](bool saved, const std::string& why) {
        told = true, ok = saved, reason = why;
    });
    pictures::waitUntilWritten();
    pictures::deliver();
    EXPECT_TRUE(told);
    EXPECT_FALSE(ok);
    EXPECT_NE(reason.find("No space left on device"), std::string::npos);
    EXPECT_EQ(eng::Files::read(path).value_or(""), before);

    // A folder that cannot be made (a file stands where it would be).
    pictures::setWriter({});
    std::ofstream(dir.file("gallery")) << "x";
    pictures::save(version(3), dir.file("gallery/Drawing 1.png"), false, eng::PngSpeed::Quick,
                   [&](bool saved, const std::string& why) { ok = saved, reason = why; });
    pictures::finish();
    EXPECT_FALSE(ok);
    EXPECT_NE(reason.find("gallery"), std::string::npos) << reason;
}

// Shutting down writes what was handed over: a picture given is never dropped.
TEST_F(PictureWriterTest, FinishWritesEveryPictureHandedOver) {
    for (int n = 1; n <= 4; ++n) pictures::save(version(n, 256, 256), dir.file("p" + std::to_string(n) + ".png"), false);
    pictures::finish();
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(samePixels(eng::Image::loadPNG(dir.file("p" + std::to_string(n) + ".png")), *version(n, 256, 256)));
}

// A child saves photo after photo through the writer while the parent kills it at random moments; every
// time, the file on disk is one whole picture the child handed over, never a torn one.
TEST_F(PictureWriterTest, AKillDuringAWriteLeavesAWholePicture) {
    const std::string path = dir.file("Image_Save.png");
    pictures::save(version(0), path, false);
    pictures::finish();   // the child starts a writer of its own
    std::mt19937 rng(777);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(written[0]);
            const eng::Image on = eng::Image::loadPNG(path);
            int n = on.empty() ? 0 : on.rgba[0] | (on.rgba[1] << 8) | (on.rgba[2] << 16);
            for (bool told = false;; told = true) {
                pictures::save(version(++n), path, false);
                pictures::waitUntilWritten();
                if (!told && write(written[1], "w", 1) != 1) _exit(1);
            }
        }
        close(written[1]);
        char w = 0;
        const bool told = read(written[0], &w, 1) == 1;
        close(written[0]);
        usleep(rng() % 60000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(told) << "round " << round << ": the child never wrote";
        const eng::Image on = eng::Image::loadPNG(path);
        ASSERT_EQ(on.width, 1024) << "round " << round << ": not a whole picture";
        const int n = on.rgba[0] | (on.rgba[1] << 8) | (on.rgba[2] << 16);
        ASSERT_GT(n, last) << "round " << round << ": a finished write was lost";
        ASSERT_TRUE(samePixels(on, *version(n))) << "round " << round;
        last = n;
    }
}
