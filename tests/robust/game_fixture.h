#pragma once
// The game launched for real over a data folder and an artwork folder the test fills first, and the
// road a child takes through every screen there is: splash, main screen with its bonus, the share
// button, the story, level selection, the mini-game picker and the bicycle game.
#include "frame/GameState.h"
#include "popups/ZelRewards.h"
#include "hub/Main_screen.h"
#include "minigames/MiniGame_LevelScreen.h"
#include "support/game_harness.h"
#include "support/play.h"

#include <engine/files.h>
#include <engine/log.h>
#include <engine/store.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace robust {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
        char tmpl[] = "/tmp/mg-robust-game-XXXXXX";
        root = mkdtemp(tmpl);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "art");
        // The engine reads the artwork folders from here at every boot, the test's restarts included.
        setenv("MARBLEGLEN_ART_DIR", (root / "art").c_str(), 1);
    }
    void TearDown() override {
        harness.reset();
        unsetenv("MARBLEGLEN_ART_DIR");
        std::filesystem::remove_all(root);
        eng::setLogQuiet(false);
    }

    void put(const std::string& name, const std::string& bytes, const char* folder = "art") {
        const auto p = root / folder / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }
    // A file of the pack; the fonts, which the pack takes from Debian's font packages, from there.
    std::string packFile(const std::string& name) const {
        std::ifstream in(std::string(MG_TEST_PACK_DIR) + "/" + name, std::ios::binary);
        for (const char* dir : {"/usr/share/fonts/truetype/noto/", "/usr/share/fonts/truetype/dejavu/"})
            if (!in && name.rfind("fonts/", 0) == 0) in = std::ifstream(dir + name.substr(6), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void boot(mgtest::BootOptions o = {}) {
        o.dataDir = (root / "data").string();
        harness = std::make_unique<mgtest::GameHarness>(o);
    }
    mgtest::GameHarness& h() { return *harness; }
    void tapNode(const eng::Node* n) { mgtest::tapNode(h(), n); }

    static ZelRewards* bonusOn(eng::Node* screen) {
        for (eng::Node* c : screen->children())
            if (auto* r = dynamic_cast<ZelRewards*>(c)) return r;
        return nullptr;
    }

    // Every screen and overlay of the road, each drawn once; the names of the screens it reached, in
    // order. The bonus box is opened when the bonus shows (its coins are paid), then the share button
    // writes the photo.
    std::vector<std::string> playTheRoad() {
        std::vector<std::string> seen;
        auto note = [&] {
            h().screenshot();
            seen.push_back(h().screenName());
        };
        note();
        h().tap(538, 203);
        h().frames(1);
        auto* m = h().screenAs<Main_screen>();
        if (!m) return seen;
        h().step(3.5f);
        note();
        if (ZelRewards* bonus = bonusOn(m)) {
            tapNode(bonus->dayItem(bonus->todayIndex()));
            h().step(2.0f);
            note();
        }
        tapNode(m->gearItem());
        h().step(1.1f);
        tapNode(m->shareItem());
        h().step(2.5f);
        tapNode(m->gearItem());
        h().step(1.1f);
        tapNode(m->playButton());
        h().step(1.5f);
        h().step(2.0f);
        note();   // the story
        h().back();
        h().step(2.0f);
        note();   // level selection
        h().back();
        h().step(1.0f);
        m = h().screenAs<Main_screen>();
        if (!m) return seen;
        h().step(3.5f);
        tapNode(m->miniGamesButton());
        h().step(1.0f);
        eng::Node* picker = Main_screen::lastPicker();
        if (!picker) return seen;
        seen.push_back("MiniGame_LevelScreen");
        h().screenshot();
        tapNode(h().findByTag(53, picker));   // the bicycle
        h().step(7.0f);
        note();
        return seen;
    }

    const std::vector<std::string> kWholeRoad{"SplashActivity", "Main_screen", "Main_screen",     "Story_View",
                                              "LevelSelection", "MiniGame_LevelScreen", "Bicycle_Playarea"};

    // A store as the first launch on 30 April 2026 (the harness's date) left it, with `more` on top:
    // today's bonus box is still to open.
    static std::string storeLaunchedToday(std::map<std::string, eng::Store::Value> more) {
        std::map<std::string, eng::Store::Value> v{{keys::isGameLaunchFirstTime, true}, {keys::RewardDate, 30},
                                                   {keys::RewardMonth, 3}, {keys::RewardYear, 2026}, {keys::LastDate, 4},
                                                   {"isEnabled30", 0}, {"isRewardsOpenToday30", false}};
        for (auto& [k, x] : more) v[k] = x;
        return eng::Store::serialize(v);
    }

    bool logged(const std::string& part) const {
        for (const std::string& l : eng::logLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    std::unique_ptr<mgtest::GameHarness> harness;
};

}  // namespace robust
