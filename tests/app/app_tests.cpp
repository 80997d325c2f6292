// The desktop program: its script format, its JSON report, and whole runs of the program headless.
#include "support/harness.h"
#include "support/scratch.h"

// The program's own parsing and report units, compiled in so they can be tested without a process.
#include "../../app/options.cpp"
#include "../../app/report.cpp"
#include "../../app/script.cpp"

#include "frame/HostEvents.h"

#include <engine/audio.h>
#include <engine/store.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(Script, ParsesCommandsIntoTouchesFramesAndEvents) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript("# start\n\nwait 0.5\n  tap 10 20   # the button\nback\nshot menu\n"
                            "host ScaleMyView 0.5 and more\ndown 1 2\nmove 3.5 4\nup 5 6\nwait 0\nquit\r\n",
                            cmds, error)) << error;
    using K = ScriptCommand::Kind;
    // Holds what each command must carry except its coordinates, which are checked for single
    // commands after the loop.
    struct Want { K kind; int frames; std::string name, arg; int line; };
    const std::vector<Want> want = {
        {K::Frames, 30, "", "", 3}, {K::Down, 0, "", "", 4}, {K::Frames, 1, "", "", 4}, {K::Up, 0, "", "", 4},
        {K::Frames, 1, "", "", 4}, {K::Back, 0, "", "", 5}, {K::Frames, 1, "", "", 5}, {K::Shot, 0, "menu.png", "", 6},
        {K::Host, 0, "ScaleMyView", "0.5 and more", 7}, {K::Down, 0, "", "", 8}, {K::Move, 0, "", "", 9},
        {K::Up, 0, "", "", 10}, {K::Frames, 0, "", "", 11}, {K::Quit, 0, "", "", 12}};
    // This has to be an ASSERT: the loop indexes cmds by the length of want, so a shorter result
    // would be read past its end.
    ASSERT_EQ(cmds.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(cmds[i].kind, want[i].kind) << i;
        EXPECT_EQ(cmds[i].frames, want[i].frames) << i;
        EXPECT_EQ(cmds[i].name, want[i].name) << i;
        EXPECT_EQ(cmds[i].arg, want[i].arg) << i;
        EXPECT_EQ(cmds[i].line, want[i].line) << i;
    }
    // Index 1 is the down half of the tap and index 10 is the move. An added or removed line in
    // the script shifts these indexes as well as the table.
    EXPECT_FLOAT_EQ(cmds[1].x, 10);
    EXPECT_FLOAT_EQ(cmds[1].y, 20);
    EXPECT_FLOAT_EQ(cmds[10].x, 3.5f);
}

TEST(Script, BadLinesAreReportedWithTheirNumber) {
    struct Case { const char* text; int line; };
    // Each row pairs a script with the line its error must name. The rows cover missing and
    // surplus words, unknown commands, shot names with a path in them, and numbers that are
    // negative, hexadecimal, not finite, too large or written with a comma. Note that wait -1 is
    // refused while wait 0, used in the test above, is accepted.
    const Case cases[] = {
        {"wait 1\ntap 10\n", 2},
        {"jump 1 2\n", 1},
        {"# fine\n\nwait soon\n", 3},
        {"wait -1\n", 1},
        {"tap 1 2 3\n", 1},
        {"wait 1\nmove 1 nan\n", 2},
        {"shot ../outside.png\n", 1},
        {"shot a/b.png\n", 1},
        {"host\n", 1},
        {"back now\n", 1},
        {"wait 0x10\n", 1},
        {"tap 0x100 50\n", 1},
        {"wait 1\nwait 1e999\n", 2},
        {"down 1 inf\n", 1},
        {"up 1,5 2\n", 1},
        {"wait 1\nopen shop\n", 2},
        {"open\n", 1},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(parseScript(c.text, cmds, error)) << c.text;
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << c.text << " -> " << error;
    }
}

// Given the program's check, a host event it does not know is a bad line, like an unknown command.
TEST(Script, UnknownHostEventsAreBadLines) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // The check is an optional last argument. Without it the parser takes any event name, which
    // the runner test below relies on for its made-up events.
    EXPECT_TRUE(parseScript("host ScaleMyView 90\nhost saveShareCallback\nhost isAdColonyAdAvailable\n"
                            "host AdColonyVideoShown\n", cmds, error, host::isHostEvent)) << error;
    // The name differs from a known event only in its first letter, so matching is case-sensitive.
    // The reported line is 3 because the comment line counts.
    EXPECT_FALSE(parseScript("wait 1\n# fine\nhost scaleMyView 90\n", cmds, error, host::isHostEvent));
    EXPECT_EQ(error.rfind("line 3: unknown host event \"scaleMyView\"", 0), 0u) << error;
}

TEST(Options, NumbersOnTheCommandLineAreReadStrictly) {
    struct Case { std::vector<const char*> args; bool ok; };
    // Several refused values are ones the C library's number readers would take: they skip leading
    // spaces, accept a plus sign, read 0x10 as hexadecimal and stop quietly at the s of 2.5s. A
    // parser built on them has to check the whole text itself.
    const Case cases[] = {
        {{"--seed", "42"}, true},
        {{"--seconds", "2.5"}, true},
        {{"--size", "640x480"}, true},
        {{"--date", "2026-04-30"}, true},
        {{"--seed", "0x10"}, false},
        {{"--seed", " 5"}, false},
        {{"--seed", "+5"}, false},
        {{"--seconds", "0x10"}, false},
        {{"--seconds", "nan"}, false},
        {{"--seconds", "1e999"}, false},
        {{"--seconds", "2.5s"}, false},
        {{"--size", "640x 480"}, false},
        {{"--size", "0x280x480"}, false},
        {{"--date", "2026- 4-30"}, false},
        {{"--date", "2026-+4-30"}, false},
    };
    for (const Case& c : cases) {
        // The program's name comes first, as in main, so the options under test start at index 1.
        std::vector<const char*> argv{"marbleglen"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        AppOptions o;
        std::string error;
        EXPECT_EQ(parseArguments(int(argv.size()), argv.data(), o, error), c.ok) << c.args[0] << " " << c.args[1];
    }
    AppOptions o;
    std::string error;
    const char* argv[] = {"marbleglen", "--seconds", "2.5", "--size", "640x480", "--seed", "42", "--verbose"};
    // The count 8 is the number of entries in argv, program name included, and must change with
    // the array.
    ASSERT_TRUE(parseArguments(8, argv, o, error)) << error;
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 480);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.verbose);
    EXPECT_NE(usageText().find("--verbose"), std::string::npos);
}

TEST(Script, RunnerRunsOneFramePerWaitFrameAndStopsAtQuit) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(parseScript("tap 1 1\nwait 0.05\nhost a\nquit\nhost never\n", cmds, error));
    ScriptRunner run(cmds);
    std::vector<std::string> log;
    int frames = 0;
    // Each true from advance stands for one frame to run, and the callback receives the commands
    // that are not frames. The tap logs its down and its up, and quit itself is not passed on, or
    // the log would hold another "t".
    while (run.advance([&](const ScriptCommand& c) { log.push_back(c.kind == ScriptCommand::Kind::Host ? c.name : "t"); }))
        ++frames;
    // 0.05 s at 60 frames a second is 3 frames. The host event after them is still delivered
    // although quit follows with no frame in between.
    EXPECT_EQ(frames, 2 + 3);   // the tap's two frames, then 0.05 s
    EXPECT_EQ(log, (std::vector<std::string>{"t", "t", "a"}));
    EXPECT_TRUE(run.quitAsked());
}

TEST(Report, JsonStringsEscapeWhatJsonNeedsAndKeepUtf8) {
    // The row starting with \x80 holds, in order, a lone continuation byte, a lone lead byte, an
    // overlong form, a surrogate, a value above U+10FFFF and a sequence cut short. Each of their
    // bytes is escaped separately. The row with \0 gives its length, 4, because a plain literal
    // would end at the zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\x01", "\"a\\nb\\tc\\u0001\""},
        {"th\xc3\xa9 \xe0\xa4\xa8\xe0\xa4\xae", "\"th\xc3\xa9 \xe0\xa4\xa8\xe0\xa4\xae\""},
        {"\xf0\x9f\x8d\xb5 tea", "\"\xf0\x9f\x8d\xb5 tea\""},
        // Bytes that are not UTF-8 stand as the characters of their values; controls of every kind and the
        // separators some line readers break at are escaped.
        {std::string("k\xff\0y", 4), "\"k\\u00ff\\u0000y\""},
        {"\x80 \xc3 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe0\xa4", "\"\\u0080 \\u00c3 \\u00c0\\u00af \\u00ed\\u00a0\\u0080 "
                                                                   "\\u00f4\\u0090\\u0080\\u0080 \\u00e0\\u00a4\""},
        {"\x7f\xc2\x85\xe2\x80\xa8\xe2\x80\xa9\x1e", "\"\\u007f\\u0085\\u2028\\u2029\\u001e\""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(jsonString(in), out);
}

TEST(Report, ListsScreenStoreHostCallsAndSounds) {
    mgtest::Harness hs;
    auto* scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    // The scene's child is a plain Layer, and the report must name that child's class as the
    // screen, not the scene's.
    eng::Director::get().runScene(scene);
    hs.store().setInt("coins", 25);
    hs.store().setBool("isPurchase1", true);
    // 0.5 is exact in binary, so the text expected below does not depend on how a float is rounded
    // for printing.
    hs.store().setFloat("Scale_Ratio", 0.5f);
    eng::Audio::get().playMusic("BG.mp3", true);
    eng::Audio::get().playEffect("Other button.mp3", false);
    // Host calls are handed over as finished JSON objects and must appear in the array as they
    // are, not quoted again as strings.
    std::string r = buildReport({"{\"method\":\"x\"}"});
    EXPECT_NE(r.find("\"screen\":\"Layer\""), std::string::npos) << r;
    EXPECT_NE(r.find("\"coins\":25"), std::string::npos) << r;
    EXPECT_NE(r.find("\"isPurchase1\":true"), std::string::npos) << r;
    EXPECT_NE(r.find("\"Scale_Ratio\":0.5"), std::string::npos) << r;
    EXPECT_NE(r.find("\"host_calls\":[{\"method\":\"x\"}]"), std::string::npos) << r;
    // Each sound says the file it was played from.
    const std::string pack = MG_TEST_PACK_DIR;
    EXPECT_NE(r.find("{\"kind\":\"music\",\"file\":\"BG.mp3\",\"loop\":true,\"path\":\"" + pack + "/BG.mp3\"}"),
              std::string::npos) << r;
    EXPECT_NE(r.find("{\"kind\":\"effect\",\"file\":\"Other button.mp3\",\"loop\":false,\"path\":\"" + pack +
                     "/Other button.mp3\"}"), std::string::npos) << r;
}

// --- whole runs of the program ---

std::string programPath() {
    // The variable takes precedence over the location worked out below, for a program that lies
    // elsewhere. Without it, a test at /b/tests/app_tests leads to /b/marbleglen.
    if (const char* p = std::getenv("MG_APP_BINARY")) return p;
    // Test programs live in <build>/tests, the program in <build>.
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen").string();
}

struct Outcome {
    // Stays -1 when the command did not exit normally, so it cannot be mistaken for an exit code.
    int status = -1;
    std::string report, errors;
};

using mgtest::slurp;

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "data");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing program gives
        // this one message instead of a string of puzzling ones.
        if (!fs::exists(programPath())) GTEST_FAIL() << "build the marbleglen program first: " << programPath();
    }

    // The demo scene unless `game`: then the game itself, from its launch.
    Outcome run(const std::string& script, const std::string& extra = "", bool game = false) {
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the program opens it.
        std::ofstream(dir_ / "run.txt") << script;
        // Paths are quoted for the shell, but extra is left bare so that it can hold several
        // arguments. Runs within one test share the same data directory and report path.
        std::string cmd = "'" + programPath() + "' --headless " + (game ? "" : "--demo ") + "--size 512x384 --script '" + (dir_ / "run.txt").string() +
                          "' --shots '" + (dir_ / "shots").string() + "' --report '" + (dir_ / "report.json").string() +
                          "' --data-dir '" + (dir_ / "data").string() + "' " + extra + " 2> '" + (dir_ / "err.txt").string() +
                          "' > /dev/null";
        Outcome o;
        int rc = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux, exit code 2 comes back
        // as 512 and has to be unpacked.
        o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        o.report = slurp(dir_ / "report.json");
        o.errors = slurp(dir_ / "err.txt");
        return o;
    }
    bool validJson(const fs::path& p) {
        // Python serves as an independent JSON reader. The encoding is named so that the result
        // does not hang on the machine's locale, and a missing /usr/bin/python3 counts as invalid
        // JSON.
        std::string cmd = "/usr/bin/python3 -c 'import json,sys; json.load(open(sys.argv[1], encoding=\"utf-8\"))' '" +
                          p.string() + "'";
        return std::system(cmd.c_str()) == 0;
    }
    // Must stay declared before dir_, which is initialised from it; members are initialised in the
    // order of their declaration.
    mgtest::ScratchDir scratch_{"mg-app"};
    fs::path dir_ = scratch_.path();
};

TEST_F(Program, TappingTheDemoButtonShowsInTheReportAndTheShot) {
    Outcome idle = run("wait 0.2\n");
    ASSERT_EQ(idle.status, 0) << idle.errors;
    EXPECT_TRUE(validJson(dir_ / "report.json")) << idle.report;
    EXPECT_NE(idle.report.find("\"screen\":\"DemoScreen\""), std::string::npos) << idle.report;
    // Before any tap the key is absent altogether, not stored as 0.
    EXPECT_EQ(idle.report.find("demo_taps"), std::string::npos) << idle.report;
    EXPECT_NE(idle.report.find("\"sounds\":[]"), std::string::npos) << idle.report;

    // Tap positions are not pixels of the 512x384 output: x = 512 would already lie past its right
    // edge. Shots, however, do have the output's size, as checked below.
    Outcome tapped = run("wait 0.2\ntap 512 130\nwait 0.2\ntap 512 130\nshot after.png\n");
    ASSERT_EQ(tapped.status, 0) << tapped.errors;
    EXPECT_TRUE(validJson(dir_ / "report.json")) << tapped.report;
    EXPECT_NE(tapped.report.find("\"demo_taps\":2"), std::string::npos) << tapped.report;
    EXPECT_NE(tapped.report.find("{\"kind\":\"effect\",\"file\":\"Other button.mp3\",\"loop\":false,\"path\":"),
              std::string::npos) << tapped.report;
    eng::Image shot = eng::Image::loadPNG((dir_ / "shots" / "after.png").string());
    EXPECT_EQ(shot.width, 512);
    EXPECT_EQ(shot.height, 384);
}

TEST_F(Program, HostEventsFromTheCommandLineAndTheScriptReachTheScene) {
    Outcome o = run("host saveShareCallback done\nwait 0.1\n", "--host-event ScaleMyView:0.75 --host-event isAdColonyAdAvailable");
    ASSERT_EQ(o.status, 0) << o.errors;
    // One event from the script and two from the command line make 3. On the command line a colon
    // parts the name from its argument, and an event may come without one.
    EXPECT_NE(o.report.find("\"demo_host_events\":3"), std::string::npos) << o.report;
}

// An event the host does not have is a mistake in the script or the arguments, as an unknown command is.
TEST_F(Program, UnknownHostEventsEndWithAnError) {
    Outcome bad = run("wait 0.1\n\nhost isAdColonyAvailable\n");
    // Status 2 means the input was refused before anything ran; a command that fails during the
    // run ends with 1, as the coin popup test shows.
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.errors.find("line 3: unknown host event \"isAdColonyAvailable\""), std::string::npos) << bad.errors;
    EXPECT_FALSE(fs::exists(dir_ / "report.json")) << "nothing ran";

    Outcome arg = run("wait 0.1\n", "--host-event ScaleMyVeiw:90");
    EXPECT_EQ(arg.status, 2);
    EXPECT_NE(arg.errors.find("ScaleMyVeiw"), std::string::npos) << arg.errors;
    EXPECT_FALSE(fs::exists(dir_ / "report.json"));
}

// The game asks its host for things many times a second (the bonus hides the promotion button every
// 0.2 s): the terminal only hears of it when asked to.
TEST_F(Program, HostCallsAreLoggedOnlyWhenVerbose) {
    Outcome quiet = run("wait 0.5\n", "", true);
    ASSERT_EQ(quiet.status, 0) << quiet.errors;
    EXPECT_NE(quiet.report.find("\"method\":\"hideMore\""), std::string::npos) << "the calls are still made";
    EXPECT_EQ(quiet.errors.find("host:"), std::string::npos) << quiet.errors;

    Outcome verbose = run("wait 0.5\n", "--verbose", true);
    ASSERT_EQ(verbose.status, 0) << verbose.errors;
    EXPECT_NE(verbose.errors.find("host: com/tovrenta/marbleglen/Marbleglen.hideMore()"), std::string::npos)
        << verbose.errors;
    EXPECT_NE(verbose.errors.find("host: com/tovrenta/marbleglen/Analytics.setTrackerWithTrackingId"), std::string::npos)
        << verbose.errors;
}

// `open coin-popup` shows the coin popup over the game's running screen, for pictures of it; the demo
// scene has no coin popup, and says so.
TEST_F(Program, ScriptsOpenTheCoinPopupOverTheGame) {
    Outcome game = run("wait 1\ntap 538 203\nwait 1\nopen coin-popup\nwait 0.5\n", "", true);
    EXPECT_EQ(game.status, 0) << game.errors;
    // The popup lies over the running screen and does not replace it, so the report still names
    // Main_screen.
    EXPECT_NE(game.report.find("\"screen\":\"Main_screen\""), std::string::npos) << game.report;
    Outcome demo = run("wait 0.1\nopen coin-popup\n");
    // The line itself is well formed, unlike open shop in the parser's test, so the script is
    // accepted and fails only when the command is carried out.
    EXPECT_EQ(demo.status, 1);
    EXPECT_NE(demo.errors.find("line 2: cannot open coin-popup"), std::string::npos) << demo.errors;
}

TEST_F(Program, BadScriptsAndArgumentsEndWithAnError) {
    Outcome bad = run("wait 0.1\n\ntap here\n");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.errors.find("line 3"), std::string::npos) << bad.errors;
    EXPECT_FALSE(fs::exists(dir_ / "report.json")) << "nothing ran";

    // In turn: a size without a height, a well-formed date that is not in the calendar, an unknown
    // option, and an option without its value.
    for (std::string args : {"--size 12", "--date 2026-02-30", "--frobnicate", "--seed"}) {
        std::string cmd = "'" + programPath() + "' " + args + " > /dev/null 2>&1";
        int rc = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) != 0) << args;
    }
}

}  // namespace
