// Whole rounds of the slide, the balloon shooter and shoot the jelly through the desktop program, from
// the picker to game over: first opened from the coin popup (reaching the target pays 25 once), then
// from the main screen (nothing paid, the better score kept). A scripted player plays each round in the
// harness on the game's own launch while its touches are written down as a script; the program then
// plays that script headless from the same seed and date, and its report must tell the same story.
#include "support/arcade_players.h"
#include "support/game_harness.h"
#include "support/play.h"
#include "support/program.h"

// The program's script parser and its overlays, compiled in so the harness reads a script line exactly
// as the program will.
#include "../../app/overlays.cpp"
#include "../../app/script.cpp"

#include "frame/GameGlobals.h"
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
    void overlay(const std::string& name) { line("overlay " + name); }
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
        eng::Director& d = eng::Director::get();
        for (const ScriptCommand& c : cmds) {
            using K = ScriptCommand::Kind;
            switch (c.kind) {
                case K::Down: d.touchesBegan({{0, d.designToWindow({c.x, c.y})}}); break;
                case K::Move: d.touchesMoved({{0, d.designToWindow({c.x, c.y})}}); break;
                case K::Up: d.touchesEnded({{0, d.designToWindow({c.x, c.y})}}); break;
                case K::Overlay: EXPECT_TRUE(openOverlay(c.name)); break;
                default: break;
            }
        }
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

using mgtest::programPath;
using mgtest::slurp;

class ProgramRoundsTest : public mgtest::ProgramTest {
protected:
    void TearDown() override {
        harness_.reset();
        mgtest::ProgramTest::TearDown();
    }

    MiniGameFrame* game() { return dynamic_cast<MiniGameFrame*>(h().screen()); }
    mgtest::GameHarness& h() { return *harness_; }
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

    // Coin-popup round, then a plain round that stops well short of the first.
    Figures playBothRounds(ScriptWriter& w, const Game& g) {
        Figures f;
        w.wait(1.0f);
        w.tap({538, 203});   // the splash's play button
        w.wait(3.0f);
        if (eng::Node* close = h().firstByPicture("Rewards_CLOSE.png")) {
            w.tap(close, "bonus close");   // the daily bonus of a first launch, left unopened
            w.wait(1.5f);
        }
        EXPECT_EQ(h().screenName(), "Main_screen");
        w.overlay("coin-popup");
        w.wait(1.0f);
        w.tap({528, 380});   // its mini-games row
        w.wait(1.0f);
        EXPECT_TRUE(isComeFromToolsShopScreen);
        f.coinsBefore = h().store().getInt("TotalCoinsInGame");
        f.coinScore = playRound(w, g, INT_MAX, std::string("program_") + g.name + "_coin");
        f.coinsAfterCoinRound = h().store().getInt("TotalCoinsInGame");

        // Out of coin-popup mode: close the picker and the popup, open the picker on the main screen.
        w.tap(h().findByTag(minigame::kPickerCloseTag, newestPicker()), "picker close");
        w.wait(1.0f);
        w.tap({900, 680});
        w.wait(1.0f);
        w.tap(h().firstByPicture("Main_minigames.png"), "mini-games button");
        w.wait(1.0f);
        EXPECT_FALSE(isComeFromToolsShopScreen);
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
        const fs::path script = dir_ / "round.txt";
        std::ofstream(script) << w.script();
        const fs::path shots = shotDir();
        const std::string cmd = "'" + programPath() + "' --headless --date 2026-04-30 --seed 1 --lang en --script '" +
                                script.string() + "' --shots '" + shots.string() + "' --report '" +
                                (dir_ / "report.json").string() + "' --data-dir '" + (dir_ / "data").string() +
                                "' > /dev/null 2> '" + (dir_ / "err.txt").string() + "'";
        ASSERT_EQ(mgtest::runCommand(cmd), 0) << slurp(dir_ / "err.txt");
        const std::string report = slurp(dir_ / "report.json");
        EXPECT_NE(report.find("\"screen\":\"Main_screen\""), std::string::npos);
        EXPECT_EQ(storeInt(report, "TotalCoinsInGame"), f.coinsBefore + 25);
        EXPECT_EQ(storeInt(report, g.highScoreKey), f.coinScore);

        std::printf("[ figures  ] %s: coin-popup round %d (target %d), coins %d -> %d; plain round %d, coins %d -> %d; "
                    "high score %d; program: coins %d, high score %d\n",
                    g.name, f.coinScore, g.target, f.coinsBefore, f.coinsAfterCoinRound, f.plainScore,
                    f.coinsAfterCoinRound, f.coinsAfterPlainRound, f.highScore, storeInt(report, "TotalCoinsInGame"),
                    storeInt(report, g.highScoreKey));
    }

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
