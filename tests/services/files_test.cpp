// Resource lookup, the writable folder and whole-file writes.
#include <engine/files.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using eng::Files;

namespace {
// Builds a pack and two override folders under one temporary root. Files is shared through get(),
// so SetUp first clears override folders left from before and TearDown unregisters these before
// deleting them.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/mg-files-XXXXXX";
        root = mkdtemp(tmpl);
        fs::create_directories(root / "pack" / "fonts");
        fs::create_directories(root / "art1");
        fs::create_directories(root / "art2");
        Files& f = Files::get();
        f.clearOverrideDirs();
        f.setPackDir((root / "pack").string());
        f.addOverrideDir((root / "art1").string());
        f.addOverrideDir((root / "art2").string());
    }
    void TearDown() override {
        Files::get().clearOverrideDirs();
        Files::get().setPackDir("");
        fs::remove_all(root);
    }
    // The content defaults to one byte, as the lookup tests care about where a file is and not
    // what it holds.
    void put(const fs::path& p, const std::string& bytes = "x") { ASSERT_TRUE(Files::write(p.string(), bytes)); }
    fs::path root;
};
}  // namespace

TEST_F(FilesTest, OverrideFoldersComeFirstInTheOrderAdded) {
    put(root / "pack" / "BG.mp3");
    put(root / "pack" / "cup.png");
    put(root / "art2" / "cup.png");
    put(root / "pack" / "kettle.png");
    put(root / "art1" / "kettle.png");
    put(root / "art2" / "kettle.png");
    put(root / "pack" / "fonts" / "Cars.ttf");
    const Files& f = Files::get();
    EXPECT_EQ(f.resolve("BG.mp3"), (root / "pack" / "BG.mp3").string());
    EXPECT_EQ(f.resolve("cup.png"), (root / "art2" / "cup.png").string());
    // kettle.png is in all three folders and art1 was added first, so art1 wins. cup.png is
    // missing from art1, so the search goes on to art2 and stops before the pack.
    EXPECT_EQ(f.resolve("kettle.png"), (root / "art1" / "kettle.png").string());
    EXPECT_EQ(f.resolve("fonts/Cars.ttf"), (root / "pack" / "fonts" / "Cars.ttf").string());
    // An empty string means not found, and the same answer is given for a folder and for an empty
    // name.
    EXPECT_EQ(f.resolve("nothing.png"), "");
    EXPECT_EQ(f.resolve("fonts"), "") << "a folder is not a resource";
    EXPECT_EQ(f.resolve(""), "");
}

TEST_F(FilesTest, NamesWithSpacesBracketsAndParenthesesResolveAsTheyStand) {
    const char* names[] = {"Other button.mp3", "Title_Chinese(Simplified).png", "sticker [2].png",
                           "a (b) [c] {d} #e.png", "Größe.png"};
    for (const char* n : names) {
        put(root / "pack" / n);
        EXPECT_EQ(Files::get().resolve(n), (root / "pack" / n).string()) << n;
    }
}

TEST_F(FilesTest, NamesThatLeaveTheFoldersFindNothing) {
    // The file really exists beside the pack, so "../secret.txt" would reach it if names were
    // simply joined to the folder. An empty result therefore comes from refusing the name and not
    // from a missing file.
    put(root / "secret.txt");
    put(root / "pack" / "..data.png");
    put(root / "pack" / "a..b.png");
    const std::string absolute = (root / "secret.txt").string();
    const char* escaping[] = {"../secret.txt", "fonts/../../secret.txt", "..", "fonts/..", "..\\secret.txt"};
    for (const char* n : escaping) EXPECT_EQ(Files::get().resolve(n), "") << n;
    // An absolute path is refused as well, although it names an existing file.
    EXPECT_EQ(Files::get().resolve(absolute), "");
    // Dots that are not a whole path segment are ordinary names.
    EXPECT_NE(Files::get().resolve("..data.png"), "");
    EXPECT_NE(Files::get().resolve("a..b.png"), "");
}

TEST_F(FilesTest, WritableFolderIsCreatedAndWritesReplaceWholeFiles) {
    Files& f = Files::get();
    // None of these three levels exists yet; setWritableDir has to create the whole chain.
    const fs::path data = root / "deep" / "er" / "data";
    f.setWritableDir(data.string());
    EXPECT_TRUE(fs::is_directory(data));
    const std::string shot = f.writablePath("Image_Save.png");
    EXPECT_EQ(shot, (data / "Image_Save.png").string());

    EXPECT_FALSE(Files::exists(shot));
    EXPECT_EQ(Files::read(shot), std::nullopt);
    // The length is given because a string built from the literal alone would end at the zero
    // byte, after 19 of the 31 bytes.
    ASSERT_TRUE(Files::write(shot, std::string("long first contents\0with a zero", 31)));
    ASSERT_TRUE(Files::write(shot, "short"));
    // The second write is shorter than the first, so any leftover bytes of the old content would
    // show here.
    EXPECT_EQ(Files::read(shot), "short");
    EXPECT_TRUE(Files::exists(shot));
    // No temporary file may stay beside the target once the write is done.
    EXPECT_FALSE(Files::exists(shot + ".tmp"));
    ASSERT_TRUE(Files::write(shot, ""));
    // An empty file reads as an empty string, while a missing one gives nullopt, so callers can
    // tell them apart.
    EXPECT_EQ(Files::read(shot), "");

    // Unlike setWritableDir, write creates no parent folders and reports failure instead.
    EXPECT_FALSE(Files::write((root / "no such folder" / "x").string(), "x"));
    EXPECT_EQ(Files::read(data.string()), std::nullopt) << "a folder reads as nothing";
}
