// Whole rounds of the slide, the balloon shooter and shoot the jelly through the desktop program, from
// the picker to game over: first opened from the coin popup that tea making's lock opens when coins are
// short (reaching the target pays 25 once), then from level selection (nothing paid, the better score
// kept). A scripted player plays each round in the harness on the game's own launch while every touch is
// written down as a script; the program then plays that script headless from the same seed and date, and
// its report must tell the same story.
#include "minigames/MiniGame_LevelScreen.h"
#include "support/arcade_players.h"
#include "support/game_harness.h"
#include "support/play.h"
#include "support/scratch.h"

// The program's script parser, compiled in so the harness reads a script line exactly as the program will.
#include "../../app/script.cpp"

#include "frame/GameState.h"
#include "minigames/Boo_Slide.h"
#include "minigames/Bubblel_Shooter.h"
#include "minigames/MiniGameFrame.h"
#include "minigames/ShootTheJelly_Playarea.h"

#include <engine/director.h>
#include <engine/menu.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include <sys/wait.h>

namespace fs = std::filesystem;
using eng::Vec2;

namespace {

// Plays into the harness and writes the same moves down as a script for the program.
class ScriptWriter : public mgtest::Finger {
public:
    explicit ScriptWriter(mgtest::Harness& h) : h_(h) {}
    void down(Vec2 p) override { point("down", p); }
    void move(Vec2 p) override { point("move", p); }
    void up(Vec2 p) override { point("up", p); }
    void frames(int n) {
        pending_ += n;
        h_.frames(n);
    }
    void wait(float seconds) { frames(int(std::lround(seconds * 60))); }
    void tap(Vec2 p) {
        down(p);
        frames(1);
        up(p);
        frames(1);
    }
    void tap(const eng::Node* n, const char* what) {
        ASSERT_NE(n, nullptr) << "no " << what << " to tap";
        tap(mgtest::centreOf(n));
    }
    void back() { line("back"); }   // the key, then a frame
    void shot(const std::string& name) { line("shot " + name); }   // the program's; the harness only notes it
    std::string script() {
        flushWait();
        return text_ + "quit\n";
    }

private:
    void point(const char* kind, Vec2 p) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %.2f %.2f", kind, double(p.x), double(p.y));
        line(buf);
    }
    // The harness performs the line as parsed, so both sides touch the very same points.
    void line(const std::string& l) {
        flushWait();
        text_ += l + "\n";
        std::vector<ScriptCommand> cmds;
        std::string error;
        ASSERT_TRUE(parseScript(l, cmds, error)) << error;
        for (const ScriptCommand& c : cmds)
            if (!playInput(c) && c.kind == ScriptCommand::Kind::Frames) h_.frames(c.frames);
    }
    void flushWait() {
        if (pending_ == 0) return;
        char buf[48];
        std::snprintf(buf, sizeof buf, "wait %.6f\n", double(pending_) / 60.0);
        text_ += buf;
        pending_ = 0;
    }

    mgtest::Harness& h_;
    std::string text_;
    int pending_ = 0;
};

using PlayerFor = std::function<std::unique_ptr<mgtest::RoundPlayer>(eng::Node* screen, int enough)>;

struct Game {
    const char* name;
    int entry;   // its picker tag
    int target;
    const char* highScoreKey;
    PlayerFor player;
};

struct Figures {
    int coinsBefore = 0, coinScore = 0, coinsAfterCoinRound = 0;
    int plainScore = 0, coinsAfterPlainRound = 0, highScore = 0;
};

// Where the harness puts its screenshots too: $MG_SHOT_DIR, else <build>/shots.
fs::path shotDir() {
    if (const char* e = std::getenv("MG_SHOT_DIR"); e && *e) return e;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "shots";
}

// An integer of the report's store; -1 when it is not there.
int storeInt(const std::string& report, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(report, m, std::regex("\"" + key + "\":(-?[0-9]+)"))) return -1;
    return std::stoi(m[1]);
}

// $MG_APP_BINARY, else the program in <build>, beside the test programs' folder.
std::string programPath() {
    if (const char* p = std::getenv("MG_APP_BINARY")) return p;
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen").string();
}

using mgtest::slurp;

class ProgramRoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(programPath())) GTEST_FAIL() << "build the marbleglen program first: " << programPath();
    }

    MiniGameFrame* game() { return dynamic_cast<MiniGameFrame*>(h().screen()); }
    mgtest::GameHarness& h() { return *harness_; }
    static MiniGameEntry entryOf(eng::Node* picker) {
        auto* p = dynamic_cast<MiniGame_LevelScreen*>(picker);
        EXPECT_NE(p, nullptr);
        return p ? p->entry() : MiniGameEntry::Hub;
    }

    eng::Node* newestPicker() {
        auto all = h().findAll([](eng::Node* n) { return std::string(n->className()) == "MiniGame_LevelScreen"; });
        return all.empty() ? nullptr : all.back();
    }

    // From the picker's entry to the game-over screen and out by quit; the round's score.
    int playRound(ScriptWriter& w, const Game& g, int enough, const std::string& shots) {
        w.tap(h().findByTag(g.entry, newestPicker()), "picker entry");
        w.wait(0.5f);
        MiniGameFrame* frame = game();
        EXPECT_NE(frame, nullptr) << "entry " << g.entry << " opened " << h().screenName();
        if (!frame) return -1;
        w.shot(shots + "_hint.png");
        w.tap(frame->hintMenu()->children()[0], "hint");
        std::unique_ptr<mgtest::RoundPlayer> player = g.player(frame, enough);
        bool playShot = false;
        for (int i = 0; i < 90 * 60 && !frame->isGameOver(); ++i) {
            player->beforeFrame(w);
            w.frames(1);
            if (!playShot && frame->score() * 2 >= g.target) {
                w.shot(shots + "_play.png");
                playShot = true;
            }
        }
        EXPECT_TRUE(frame->isGameOver());
        const int score = frame->score();
        w.wait(0.9f);   // the "+25" on its way to the coin bar
        w.shot(shots + "_gameover.png");
        w.wait(1.5f);
        w.tap(h().findByTag(minigame::kQuitTag, frame->pauseLayer()), "quit button");
        w.wait(1.0f);
        return score;
    }

    // Taps a picture of the running scene by its name.
    void tapPicture(ScriptWriter& w, const char* picture) { w.tap(h().firstByPicture(picture), picture); }

    // Coin-popup round, then a plain round that stops well short of the first.
    Figures playBothRounds(ScriptWriter& w, const Game& g) {
        Figures f;
        w.wait(1.0f);
        w.tap({538, 203});   // the splash's play button
        w.wait(3.0f);
        if (h().firstByPicture("Rewards_CLOSE.png")) {
            tapPicture(w, "Rewards_CLOSE.png");   // the daily bonus of a first launch, left unopened
            w.wait(1.5f);
        }
        w.tap({438, 280});   // the main screen's play button
        w.wait(2.0f);
        w.back();            // the story: straight on to level selection
        w.wait(2.5f);
        EXPECT_EQ(h().screenName(), "LevelSelection");
        w.down({800, 384});  // the strip one page on, to tea making's picture
        for (int x = 740; x >= 300; x -= 60) {
            w.frames(1);
            w.move({float(x), 384});
        }
        w.frames(1);
        w.up({300, 384});
        w.wait(1.5f);
        w.tap(h().findByTag(1002), "tea making's picture");
        w.wait(3.5f);
        EXPECT_EQ(h().screenName(), "TeaMakeing_View");
        w.tap({512, 384});   // its lock, with no coins to pay: the coin popup
        w.wait(1.5f);
        tapPicture(w, "Shop_Popup_Restore.png");   // the popup's mini-games row
        w.wait(1.0f);
        EXPECT_EQ(entryOf(newestPicker()), MiniGameEntry::CoinPopup);
        f.coinsBefore = h().store().getInt("TotalCoinsInGame");
        f.coinScore = playRound(w, g, INT_MAX, std::string("program_") + g.name + "_coin");
        f.coinsAfterCoinRound = h().store().getInt("TotalCoinsInGame");

        // Out of coin-popup mode: close the picker and the popup, back to level selection, its picker.
        EXPECT_EQ(h().screenName(), "TeaMakeing_View");
        w.tap(h().findByTag(minigame::kPickerCloseTag, newestPicker()), "picker close");
        w.wait(1.0f);
        tapPicture(w, "Shop_Close.png");
        w.wait(1.0f);
        for (int i = 0; i < 3 && h().screenName() != "LevelSelection"; ++i) {
            w.back();
            w.wait(2.5f);
        }
        EXPECT_EQ(h().screenName(), "LevelSelection");
        tapPicture(w, "Main_minigames.png");
        w.wait(1.0f);
        EXPECT_EQ(entryOf(newestPicker()), MiniGameEntry::Hub) << "a hub picker's games pay no coin reward";
        f.plainScore = playRound(w, g, f.coinScore * 3 / 4, std::string("program_") + g.name);
        f.coinsAfterPlainRound = h().store().getInt("TotalCoinsInGame");
        f.highScore = h().store().getInt(g.highScoreKey);
        return f;
    }

    void checkRounds(const Game& g) {
        harness_ = std::make_unique<mgtest::GameHarness>();   // 2026-04-30, seed 1, English
        ScriptWriter w(h());
        const Figures f = playBothRounds(w, g);

        // In the harness: the target reached pays 25 once; the plain round pays nothing, keeps the record.
        EXPECT_GE(f.coinScore, g.target);
        EXPECT_EQ(f.coinsAfterCoinRound, f.coinsBefore + 25);
        EXPECT_LT(f.plainScore, f.coinScore);
        EXPECT_EQ(f.coinsAfterPlainRound, f.coinsAfterCoinRound);
        EXPECT_EQ(f.highScore, f.coinScore);

        // The program plays the same script and ends in the same state.
        const mgtest::ScratchDir scratch("mg-rounds");
        const fs::path& dir = scratch.path();
        fs::create_directories(dir / "data");
        const fs::path script = dir / "round.txt";
        std::ofstream(script) << w.script();
        const fs::path shots = shotDir();
        const std::string cmd = "'" + programPath() + "' --headless --date 2026-04-30 --seed 1 --lang en --script '" +
                                script.string() + "' --shots '" + shots.string() + "' --report '" +
                                (dir / "report.json").string() + "' --data-dir '" + (dir / "data").string() +
                                "' > /dev/null 2> '" + (dir / "err.txt").string() + "'";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp(dir / "err.txt");
        const std::string report = slurp(dir / "report.json");
        EXPECT_NE(report.find("\"screen\":\"LevelSelection\""), std::string::npos);
        EXPECT_EQ(storeInt(report, "TotalCoinsInGame"), f.coinsBefore + 25);
        EXPECT_EQ(storeInt(report, g.highScoreKey), f.coinScore);

        std::printf("[ figures  ] %s: coin-popup round %d (target %d), coins %d -> %d; plain round %d, coins %d -> %d; "
                    "high score %d; program: coins %d, high score %d\n",
                    g.name, f.coinScore, g.target, f.coinsBefore, f.coinsAfterCoinRound, f.plainScore,
                    f.coinsAfterCoinRound, f.coinsAfterPlainRound, f.highScore, storeInt(report, "TotalCoinsInGame"),
                    storeInt(report, g.highScoreKey));
    }

    void TearDown() override { harness_.reset(); }
    std::unique_ptr<mgtest::GameHarness> harness_;
};

template <class G>
PlayerFor playerOf(std::unique_ptr<mgtest::RoundPlayer> (*make)(G*, int)) {
    return [make](eng::Node* screen, int enough) { return make(dynamic_cast<G*>(screen), enough); };
}

}  // namespace

TEST_F(ProgramRoundsTest, Slide) {
    checkRounds({"slide", 51, 15, "Boo_SlideHighScore", playerOf(&mgtest::slidePlayer)});
}

TEST_F(ProgramRoundsTest, BalloonShooter) {
    checkRounds({"balloon", 54, 30, "BubbleShooterHighScore", playerOf(&mgtest::balloonPlayer)});
}

TEST_F(ProgramRoundsTest, ShootTheJelly) {
    checkRounds({"jelly", 56, 60, "ShootTheJellyHighScore", playerOf(&mgtest::jellyPlayer)});
}
