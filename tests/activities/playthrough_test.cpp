// The desktop program played headless by the scripts in this folder, checked in its report: from level
// selection through the whole card and the whole tea; and the party chain from a first launch to the pad.
#include "support/harness.h"

#include <engine/files.h>
#include <engine/image.h>
#include <engine/store.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string program() {
    if (const char* p = std::getenv("MG_APP_BINARY")) return p;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen").string();
}

// A data folder of its own for one run of the program.
struct ProgramRun {
    fs::path dir;
    explicit ProgramRun(const std::string& name) : dir(fs::temp_directory_path() / ("mg-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    ~ProgramRun() { fs::remove_all(dir); }
    fs::path data() const { return dir / "data"; }
    // Plays the script of this folder; empty when the program failed (the failure is reported).
    std::string play(const std::string& scriptName) const {
        const fs::path script = fs::path(MG_TEST_SOURCE_DIR) / "tests/activities" / scriptName;
        const std::string cmd = "'" + program() + "' --headless --date 2026-04-30 --seed 3 --script '" + script.string() +
                                "' --shots '" + (dir / "shots").string() + "' --report '" + (dir / "report.json").string() +
                                "' --data-dir '" + data().string() + "' > /dev/null 2> '" + (dir / "err.txt").string() + "'";
        const int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << eng::Files::read((dir / "err.txt").string()).value_or("");
        if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return {};
        return eng::Files::read((dir / "report.json").string()).value_or("");
    }
};

TEST(CardAndTeaScript, PlaysFromLevelSelectionToTheTeasConfetti) {
    const ProgramRun run("card-tea");
    const fs::path dir = run.dir;
    ASSERT_TRUE(fs::exists(program())) << "build the marbleglen program first: " << program();
    {
        // An installation that has launched before and holds the 50 coins the tea's lock asks.
        mgtest::BootOptions o;
        o.dataDir = (dir / "data").string();
        mgtest::Harness seed(o);
        eng::Store& s = eng::Store::get();
        s.setBool("isGameLaunchFirstTime", true);
        s.setInt("TotalCoinsInGame", 50);
        s.setInt("RemainingMinigameToPlay", 6);
        ASSERT_TRUE(s.flush());
    }
    const std::string report = run.play("card_and_tea.script");
    ASSERT_FALSE(report.empty());

    EXPECT_NE(report.find("\"screen\":\"TeaMakeing_View\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"isPurchase1\":true"), std::string::npos);
    EXPECT_NE(report.find("\"TotalCoinsInGame\":0"), std::string::npos);
    // The voice lines and sounds of both activities, in the order the child heard them.
    const std::vector<std::string> heard = {
        "Let me make a nice card for them.mp3", "Card taking.mp3", "Clipart taking.mp3", "Text changing.mp3",
        "Great job now lets make gifys for my friends.mp3", "I shall send some choclates to them.mp3",
        "I wish to decorate it.mp3", "Wow thats so beautiful.mp3", "Let me prepare tea for the friends.mp3",
        "switch on the gas.mp3", "Lighter.mp3", "Gas burner.mp3\",\"loop\":true", "take some water.mp3",
        "Water pouring.mp3", "Put it for boiling.mp3", "good job.mp3", "Ribbon taking.mp3",
    };
    size_t from = 0;
    for (const std::string& s : heard) {
        const size_t at = report.find("\"file\":\"" + s, from);
        ASSERT_NE(at, std::string::npos) << s << " after position " << from;
        from = at;
    }
    for (const char* shot : {"2_card.png", "4_bag.png", "5_card_confetti.png", "9_tea_boiling.png", "10_tea_confetti.png"}) {
        const eng::Image im = eng::Image::loadPNG((dir / "shots" / shot).string());
        EXPECT_EQ(im.width, 1024) << shot;
        EXPECT_EQ(im.height, 768) << shot;
    }
}

TEST(PartyChainScript, FromAFirstLaunchEveryNextButtonLeadsOnToTheDrawingPadWithAFreshPicture) {
    const ProgramRun run("party-chain");
    ASSERT_TRUE(fs::exists(program())) << "build the marbleglen program first: " << program();
    // No store yet; a picture from some earlier party is still in the folder.
    const fs::path photo = run.data() / "Image_Save.png";
    ASSERT_TRUE(eng::Files::write(photo.string(), "an older picture"));

    const std::string report = run.play("party_chain.script");
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.find("\"screen\":\"Design_Lanscape\""), std::string::npos) << report;
    // One analytics report per screen, in the order of the chain.
    const std::vector<std::string> screens = {
        "Main_screen",        "Story_View",         "LevelSelection", "Card_View",   "TeaMakeing_View",
        "CookieMaking_View",  "Dressup_View",       "TableDecorate_View", "HatDecoration_View",
        "Eating_View",        "Camera_View",        "Design_Lanscape",
    };
    size_t from = 0;
    for (const std::string& s : screens) {
        const std::string call = "\"sendScreen\",\"args\":[\"Marbleglen_" + s + "\"]";
        const size_t at = report.find(call, from);
        ASSERT_NE(at, std::string::npos) << s << " after position " << from << "\n" << report;
        EXPECT_EQ(report.find(call, at + 1), std::string::npos) << s << " reported twice";
        from = at;
    }
    // The photo booth's next button left the screen of that moment behind for the pad.
    const eng::Image saved = eng::Image::loadPNG(photo.string());
    EXPECT_EQ(saved.width, 1024);
    EXPECT_EQ(saved.height, 768);
}

}  // namespace
