// The desktop program under what a user, a test machine or a driving program throws at it: signals,
// scripts of any length and from standard input, tiny and huge windows, a folder it cannot write, a
// picture whose header lies about its size.
#include "program_fixture.h"

#include <engine/store.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>

namespace {

namespace fs = std::filesystem;
using robust::field;
using robust::Outcome;
using robust::ProgramTest;

// `timeout` sends SIGTERM, a terminal Ctrl-C sends SIGINT: either ends a headless run between two
// frames with its report written, whether it is playing a script, running for --seconds, or waiting
// for the next line on standard input.
TEST_F(ProgramTest, TermAndCtrlCStopAHeadlessRunWithItsReport) {
    std::ofstream(dir / "long.txt") << "wait 900000\n";
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const int keepOpen = open((dir / "fifo").c_str(), O_RDWR);   // a driver that never writes
    ASSERT_GE(keepOpen, 0);
    struct Case {
        const char* what;
        int sig;
        std::vector<std::string> args;
        std::string stdinPath;
    };
    const Case cases[] = {
        {"script, SIGTERM", SIGTERM, {"--script", (dir / "long.txt").string()}, ""},
        {"script, Ctrl-C", SIGINT, {"--script", (dir / "long.txt").string()}, ""},
        {"seconds, SIGTERM", SIGTERM, {"--seconds", "900000"}, ""},
        {"standard input, SIGTERM", SIGTERM, {"--script", "-"}, (dir / "fifo").string()},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "report.json");
        auto args = headless(c.args);
        args.insert(args.end(), {"--report", (dir / "report.json").string()});
        Outcome o = run(args, "", 60, [&](pid_t pid) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            kill(pid, c.sig);
        }, c.stdinPath);
        EXPECT_FALSE(o.timedOut) << c.what << ": the signal did not stop it";
        EXPECT_EQ(o.status, 128 + c.sig) << c.what << "\n" << o.err;
        EXPECT_NE(o.err.find("stopped by signal " + std::to_string(c.sig)), std::string::npos) << c.what << o.err;
        EXPECT_EQ(field(robust::slurp(dir / "report.json"), "screen"), "\"SplashActivity\"") << c.what;
    }
    close(keepOpen);
}

// A script is never held whole: a million lines with a bad last one are refused, by its number,
// before the engine even starts, and a million good lines play in the memory of a one-line script.
TEST_F(ProgramTest, AMillionLineScriptIsReadALineAtATime) {
    std::string lines;
    for (int i = 0; i < 1000000; ++i) lines += "wait 0\n";
    // Measured without AddressSanitizer's quarantine, which holds on to freed memory by design.
    setenv("ASAN_OPTIONS", "quarantine_size_mb=1", 1);
    std::ofstream(dir / "bad.txt") << lines << "tap here\n";
    std::ofstream(dir / "short-bad.txt") << "tap here\n";
    Outcome bad = run(headless({"--script", (dir / "bad.txt").string()}));
    // What a program refusing a one-line script takes (the sanitizers' own share is most of it).
    Outcome shortBad = run(headless({"--script", (dir / "short-bad.txt").string()}));
    EXPECT_EQ(bad.status, 2) << bad.err;
    EXPECT_NE(bad.err.find("line 1000001: tap wants X Y"), std::string::npos) << bad.err;
    EXPECT_EQ(shortBad.status, 2) << shortBad.err;
    EXPECT_LT(bad.peakKB, shortBad.peakKB + 30 * 1024)
        << "the script was held in memory: " << bad.peakKB - shortBad.peakKB << " KB more";

    std::ofstream(dir / "good.txt") << lines << "report\n";
    std::ofstream(dir / "short.txt") << "report\n";
    Outcome good = run(headless({"--script", (dir / "good.txt").string()}));
    Outcome brief = run(headless({"--script", (dir / "short.txt").string()}));
    ASSERT_EQ(good.status, 0) << good.err;
    ASSERT_EQ(brief.status, 0) << brief.err;
    EXPECT_EQ(field(good.out, "screen"), "\"SplashActivity\"");
    EXPECT_LT(good.peakKB, brief.peakKB + 30 * 1024) << "a million lines cost " << good.peakKB - brief.peakKB << " KB";

    // One endless line is a bad line too, found without reading it into memory.
    {
        std::ofstream one(dir / "one.txt");
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) one << chunk;
    }
    Outcome endless = run(headless({"--script", (dir / "one.txt").string()}));
    unsetenv("ASAN_OPTIONS");
    EXPECT_EQ(endless.status, 2);
    EXPECT_NE(endless.err.find("line 1: longer than 4096 characters"), std::string::npos) << endless.err;
    EXPECT_LT(endless.peakKB, shortBad.peakKB + 30 * 1024)
        << "the line was held in memory: " << endless.peakKB - shortBad.peakKB << " KB more";
}

// From standard input the commands play as they arrive and `report` answers on standard output, so
// a program can drive the game; a bad line there ends the run when it is reached.
TEST_F(ProgramTest, StandardInputPlaysAsItComesAndReportsOnStandardOutput) {
    Outcome o = run(headless({"--script", "-"}),
                    "report\nwait 1\ntap 538 203\nwait 1\nreport\nhost ScaleMyVeiw 90\nreport\n");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("line 6: unknown host event \"ScaleMyVeiw\""), std::string::npos) << o.err;
    std::istringstream out(o.out);
    std::vector<std::string> reports;
    for (std::string line; std::getline(out, line);) reports.push_back(line);
    ASSERT_EQ(reports.size(), 2u) << o.out;
    EXPECT_EQ(field(reports[0], "screen"), "\"SplashActivity\"");
    EXPECT_EQ(field(reports[1], "screen"), "\"Main_screen\"");
    // What there is to touch: the bonus pop-up's close button among the targets.
    EXPECT_NE(reports[1].find("\"picture\":\"Rewards_CLOSE.png\",\"blocker\":false"), std::string::npos) << reports[1];
    EXPECT_NE(reports[1].find("\"layers\":[\"ZelRewards\""), std::string::npos) << reports[1];
}

// The exact fit stretches the canvas over any window: a 1 x 1 surface and a 5000 x 5000 one play
// the splash's button and draw their shots at their own size.
TEST_F(ProgramTest, TheGamePlaysInATinyAndAHugeWindow) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{5000, 5000}, std::pair{16384, 2}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        fs::remove_all(dir / "data");
        Outcome o = run(headless({"--size", size, "--script", "-"}), "wait 1\ntap 538 203\nwait 2\nshot s.png\nreport\n");
        ASSERT_EQ(o.status, 0) << size << "\n" << o.err;
        EXPECT_EQ(field(o.out, "screen"), "\"Main_screen\"") << size;
        const std::string png = robust::slurp(dir / "shots" / "s.png");
        ASSERT_GE(png.size(), 24u) << size;
        auto be32 = [&](size_t at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        EXPECT_EQ(be32(16), uint32_t(w)) << size;
        EXPECT_EQ(be32(20), uint32_t(h)) << size;
    }
    Outcome none = run({"--headless", "--size", "0x768"});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--size wants WxH from 1x1 to 16384x16384"), std::string::npos) << none.err;
}

// A data folder that cannot be made, or a store that cannot be replaced: the game plays on, says so
// once, and the store already on disk stays as it was.
TEST_F(ProgramTest, AFolderItCannotWriteKeepsThePlayGoingAndTheSavedStoreWhole) {
    std::ofstream(dir / "file") << "a plain file where a folder should be";
    const std::string script = "wait 1\ntap 538 203\nwait 3\nreport\n";
    Outcome nowhere = run({"--headless", "--date", "2026-04-30", "--data-dir", (dir / "file" / "data").string(),
                           "--script", "-"}, script);
    EXPECT_EQ(nowhere.status, 0) << nowhere.err;
    EXPECT_EQ(field(nowhere.out, "screen"), "\"Main_screen\"") << nowhere.out;
    EXPECT_NE(nowhere.err.find("progress will not be saved: cannot create the folder"), std::string::npos) << nowhere.err;

    fs::create_directories(dir / "data");
    const std::string saved = eng::Store::serialize({{"TotalCoinsInGame", 340}, {"isGameLaunchFirstTime", true},
                                                     {"isPurchase2", true}, {"NoofDay", 3}});
    std::ofstream(dir / "data" / "marbleglen.store", std::ios::binary) << saved;
    // Once the game has read its store and answered, its folder is taken away (a plain file in its
    // place): no new store can take the old one's place.
    ASSERT_EQ(mkfifo((dir / "commands").c_str(), 0600), 0);
    const int commands = open((dir / "commands").c_str(), O_RDWR);
    ASSERT_GE(commands, 0);
    auto say = [&](const std::string& lines) { return write(commands, lines.data(), lines.size()) == ssize_t(lines.size()); };
    Outcome blocked = run(headless({"--script", "-"}), "", 120, [&](pid_t) {
        ASSERT_TRUE(say("report\n"));   // answered before the first frame
        for (int i = 0; i < 3000 && robust::slurp(dir / "stdout.txt").find('\n') == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fs::rename(dir / "data", dir / "data.away");
        std::ofstream(dir / "data") << "not a folder";
        ASSERT_TRUE(say(script + "quit\n"));
    }, (dir / "commands").string());
    close(commands);
    fs::remove(dir / "data");
    fs::rename(dir / "data.away", dir / "data");
    EXPECT_EQ(blocked.status, 0) << blocked.err;
    const std::string last = blocked.out.substr(blocked.out.rfind('\n', blocked.out.size() - 2) + 1);
    EXPECT_EQ(field(last, "screen"), "\"Main_screen\"") << blocked.out;
    EXPECT_EQ(field(last, "TotalCoinsInGame"), "340");
    EXPECT_EQ(robust::slurp(dir / "data" / "marbleglen.store"), saved);
    EXPECT_FALSE(fs::exists(dir / "data" / "marbleglen.store.damaged"));
    // Said once, however often the game flushes.
    size_t said = 0;
    for (size_t at = 0; (at = blocked.err.find("cannot write", at)) != std::string::npos; ++at) ++said;
    EXPECT_EQ(said, 1u) << blocked.err;
}

// A picture file of a few bytes whose header claims 30000 x 30000 pixels is refused from its header:
// the game draws the placeholder and never asks for the 3.6 GB.
TEST_F(ProgramTest, APictureClaimingAHugeSizeIsRefusedBeforeDecoding) {
    fs::create_directories(dir / "art");
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    png += std::string("\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 13);   // 30000 x 30000, RGBA
    png += std::string(64, '\0');
    for (const char* name : {"Main_play.png", "Splash_BG.png", "play_portrait.png"})
        std::ofstream(dir / "art" / name, std::ios::binary) << png;
    Outcome o = run(headless({"--art", (dir / "art").string(), "--script", "-"}),
                    "shot a.png\nwait 1\ntap 538 203\nwait 3\nshot b.png\nreport\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(field(o.out, "screen"), "\"Main_screen\"");
    EXPECT_NE(o.err.find("\"Main_play.png\": it claims 30000 x 30000 pixels"), std::string::npos) << o.err;
    EXPECT_LT(o.peakKB, 1500 * 1024);
}

}  // namespace

namespace {

std::string pictureFixture(const std::string& name) {
    return robust::slurp(fs::path(MG_TEST_SOURCE_DIR) / "tests/robust/pictures" / name);
}

// The splash's own pictures replaced by each spoilt file in an artwork folder: each shows as a
// placeholder of the picture's size and the child still taps the play button to the main screen, in
// the memory of a normal launch. With the file that used to keep libpng reading for ever, a run that
// waits for nothing else stops on SIGTERM with its report.
TEST_F(ProgramTest, SpoiltPicturesInAnArtworkFolderShowAsPlaceholdersAndThePlayGoesOn) {
    for (const char* file : {"cut-text-chunk.png", "cut-comment.png", "huge-second-frame.gif", "svg-inside.webp",
                             "svg-leak.webp"}) {
        fs::remove_all(dir / "art");
        fs::create_directories(dir / "art");
        for (const char* name : {"splash_tovrenta_landscape.png", "play_portrait.png", "Main_play.png", "main_bg.png"})
            std::ofstream(dir / "art" / name, std::ios::binary) << pictureFixture(file);
        Outcome o = run(headless({"--art", (dir / "art").string(), "--script", "-"}),
                        "wait 1\ntap 538 203\nwait 3\nreport\n", 60);
        EXPECT_FALSE(o.timedOut) << file;
        EXPECT_EQ(o.status, 0) << file << "\n" << o.err;
        EXPECT_EQ(field(o.out, "screen"), "\"Main_screen\"") << file;
        EXPECT_NE(o.err.find("broken picture \"play_portrait.png\""), std::string::npos) << file << o.err;
        EXPECT_LT(o.peakKB, 1500 * 1024) << file;
    }
    std::ofstream(dir / "art" / "splash_tovrenta_landscape.png", std::ios::binary) << pictureFixture("cut-text-chunk.png");
    auto args = headless({"--art", (dir / "art").string(), "--seconds", "900000", "--report", (dir / "report.json").string()});
    Outcome o = run(args, "", 60, [](pid_t pid) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        kill(pid, SIGTERM);
    });
    EXPECT_FALSE(o.timedOut) << "SIGTERM did not stop it";
    EXPECT_EQ(o.status, 128 + SIGTERM) << o.err;
    EXPECT_EQ(field(robust::slurp(dir / "report.json"), "screen"), "\"SplashActivity\"");
}

// A store key may hold any byte but a newline: one holding 0xFF and NUL still gives one report line
// of valid JSON, the bytes standing as \u00ff and \u0000.
TEST_F(ProgramTest, AStoreKeyOfAnyBytesGivesOneValidJsonReportLine) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "marbleglen.store", std::ios::binary)
        << eng::Store::serialize({{std::string("coins\xff\0\x85\xe2\x80\xa8 key", 15), 7}, {"isGameLaunchFirstTime", true}});
    Outcome o = run(headless({"--script", "-"}), "report\n");
    EXPECT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
    std::ofstream(dir / "report.json", std::ios::binary) << o.out;
    const std::string check = "python3 -c \"import json,sys; r=json.loads(open(sys.argv[1],'rb').read().decode('utf-8')); "
                              "sys.exit(0 if r['store']['coins\\u00ff\\u0000\\u0085\\u2028 key'] == 7 else 1)\" " +
                              (dir / "report.json").string();
    EXPECT_EQ(std::system(check.c_str()), 0) << o.out;
}

}  // namespace
