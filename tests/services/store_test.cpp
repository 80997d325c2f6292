// The key-value store: typed values, its file format, damaged files, and flushes that survive a kill.
#include <engine/files.h>
#include <engine/log.h>
#include <engine/store.h>

#include <gtest/gtest.h>

#include "support/scratch.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using eng::Store;

namespace {

// A checksum over any body, so the tests below can build files that are damaged in one way only.
uint32_t crc32(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

std::string sealed(const std::string& body) {
    char end[16];
    std::snprintf(end, sizeof end, "END %08x\n", crc32(body));
    return body + end;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::clearLog();
    }
    void TearDown() override { Store::get().clear(); }
    mgtest::TempDir dir{"mg-store"};
};

}  // namespace

TEST_F(StoreTest, ValuesOfAllThreeTypesSurviveAFlushAndReopen) {
    Store& s = Store::get();
    const std::string path = dir.file("store.mg");
    s.open(path);
    const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 1e-40f, std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(), 16777217.0f};
    s.setInt("TotalCoinsInGame", 275);
    s.setInt("min", std::numeric_limits<int>::min());
    s.setInt("max", std::numeric_limits<int>::max());
    s.setBool("isGameLaunchFirstTime", true);
    s.setBool("isPurchase3", false);
    for (size_t i = 0; i < std::size(floats); ++i) s.setFloat("f" + std::to_string(i), floats[i]);
    // Keys with spaces, odd bytes, and text that looks like the file's own markers.
    s.setInt("Target Score", 12);
    s.setInt("  leading and trailing  ", 3);
    s.setInt("END 00000000", 4);
    s.setInt("i 3 abc 5", 5);
    s.setInt("Größe (日本) [x]", 6);
    s.setInt("", 7);
    ASSERT_TRUE(s.flush());

    s.clear();
    s.open(path);
    EXPECT_EQ(s.getInt("TotalCoinsInGame"), 275);
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<int>::max());
    EXPECT_TRUE(s.getBool("isGameLaunchFirstTime"));
    EXPECT_TRUE(s.has("isPurchase3"));
    EXPECT_FALSE(s.getBool("isPurchase3", true));
    for (size_t i = 0; i < std::size(floats); ++i) {
        float back = s.getFloat("f" + std::to_string(i));
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << "float " << i << " = " << floats[i];
    }
    EXPECT_EQ(s.getInt("Target Score"), 12);
    EXPECT_EQ(s.getInt("  leading and trailing  "), 3);
    EXPECT_EQ(s.getInt("END 00000000"), 4);
    EXPECT_EQ(s.getInt("i 3 abc 5"), 5);
    EXPECT_EQ(s.getInt("Größe (日本) [x]"), 6);
    EXPECT_EQ(s.getInt(""), 7);
    EXPECT_EQ(s.all().size(), 5u + std::size(floats) + 6u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(StoreTest, AbsentKeysReadAsZeroFalseAndZeroOrTheFallback) {
    Store& s = Store::get();
    s.open(dir.file("fresh.mg"));   // no such file yet: an empty store, not an error
    EXPECT_TRUE(s.all().empty());
    EXPECT_EQ(s.getInt("RemainingMinigameToPlay"), 0);
    EXPECT_FALSE(s.getBool("IsLocalAppLanguage"));
    EXPECT_EQ(s.getFloat("Scale_Ratio"), 0.0f);
    EXPECT_EQ(s.getInt("x", 6), 6);
    EXPECT_TRUE(s.getBool("x", true));
    EXPECT_EQ(s.getFloat("x", 1.5f), 1.5f);
    EXPECT_FALSE(s.has("x"));
    EXPECT_TRUE(eng::logLines().empty());
}

TEST_F(StoreTest, ReadingUnderAnotherTypeConverts) {
    Store& s = Store::get();
    s.setInt("i", 3);
    s.setInt("zero", 0);
    s.setBool("b", true);
    s.setFloat("f", 2.75f);
    s.setFloat("neg", -2.75f);
    s.setFloat("huge", 1e30f);
    EXPECT_TRUE(s.getBool("i"));
    EXPECT_FALSE(s.getBool("zero"));
    EXPECT_EQ(s.getFloat("i"), 3.0f);
    EXPECT_EQ(s.getInt("b"), 1);
    EXPECT_EQ(s.getFloat("b"), 1.0f);
    EXPECT_EQ(s.getInt("f"), 2);
    EXPECT_EQ(s.getInt("neg"), -2);
    EXPECT_EQ(s.getInt("huge"), std::numeric_limits<int>::max());
    EXPECT_TRUE(s.getBool("f"));
    // A later write under another type replaces the value.
    s.setBool("i", false);
    EXPECT_EQ(s.getInt("i"), 0);
}

TEST_F(StoreTest, KeysWithALineBreakAreRefused) {
    Store& s = Store::get();
    s.setInt("two\nlines", 1);
    EXPECT_FALSE(s.has("two\nlines"));
    EXPECT_EQ(eng::logLines().size(), 1u);
}

// The game flushes after every change: a data folder that cannot be written is told once, saying
// that progress is lost and why, not once a flush.
TEST_F(StoreTest, AnUnwritableFolderIsReportedOnce) {
    std::ofstream(dir.file("not a folder")) << "x";
    Store& s = Store::get();
    s.open(dir.file("not a folder") + "/marbleglen.store");
    for (int i = 0; i < 5; ++i) {
        s.setInt("TotalCoinsInGame", i);
        EXPECT_FALSE(s.flush());
    }
    const auto& lines = eng::logLines();
    const auto told = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("progress will not be saved: cannot write") != std::string::npos;
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("marbleglen.store") != std::string::npos; }),
              1);
}

TEST(StoreFormat, SerializedTextIsTheDocumentedLayout) {
    std::map<std::string, Store::Value> v{{"a b", 5}, {"flag", true}, {"r", 0.5f}};
    const std::string body = "MGSTORE 1\ni 3 a b 5\nb 4 flag 1\nf 1 r 0.5\n";
    EXPECT_EQ(Store::serialize(v), sealed(body));
    std::map<std::string, Store::Value> back;
    ASSERT_TRUE(Store::parse(sealed(body), back));
    EXPECT_EQ(back, v);
    // A key written twice: the last one wins.
    ASSERT_TRUE(Store::parse(sealed("MGSTORE 1\ni 1 k 1\ni 1 k 2\n"), back));
    EXPECT_EQ(std::get<int>(back.at("k")), 2);
}

// Older builds could write "nan" (a host's "ScaleMyView nan"); such a record is dropped, never the coins
// beside it, and nothing the game sets can write one again.
TEST_F(StoreTest, ANonNumberFloatIsDroppedAndNeverWritten) {
    const std::string path = dir.file("store.mg");
    ASSERT_TRUE(eng::Files::write(path, sealed("MGSTORE 1\ni 16 TotalCoinsInGame 120\nf 11 Scale_Ratio nan\n"
                                               "f 3 big inf\nf 5 small -inf\nb 11 isPurchase1 1\n")));
    Store& s = Store::get();
    s.open(path);
    EXPECT_TRUE(fs::exists(path)) << "not counted as damaged";
    EXPECT_EQ(s.getInt("TotalCoinsInGame"), 120);
    EXPECT_TRUE(s.getBool("isPurchase1"));
    EXPECT_FALSE(s.has("Scale_Ratio"));
    EXPECT_FALSE(s.has("big"));
    EXPECT_FALSE(s.has("small"));

    s.setFloat("Scale_Ratio", 0.5f);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        s.setFloat("Scale_Ratio", bad);
        EXPECT_FLOAT_EQ(s.getFloat("Scale_Ratio"), 0.5f);
    }
    s.setFloat("fresh", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(s.has("fresh"));
    ASSERT_TRUE(s.flush());
    const std::string written = *eng::Files::read(path);
    EXPECT_EQ(written.find("nan"), std::string::npos) << written;
    EXPECT_EQ(written.find("inf"), std::string::npos) << written;
}

TEST(StoreFormat, DamagedTextIsRejected) {
    const std::string good = Store::serialize({{"TotalCoinsInGame", 120}, {"Scale_Ratio", 1.0f}});
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"header only", "MGSTORE 1\n"},
        {"other version", sealed("MGSTORE 2\ni 1 k 1\n")},
        {"no header", sealed("i 1 k 1\n")},
        {"truncated", good.substr(0, good.size() / 2)},
        {"END line cut short", good.substr(0, good.size() - 3)},
        {"checksum mismatch", [&] { std::string s = good; s[s.find("120")] = '9'; return s; }()},
        {"bytes after END", good + "x"},
        {"unknown type", sealed("MGSTORE 1\ns 1 k 1\n")},
        {"length too long", sealed("MGSTORE 1\ni 40 k 1\n")},
        {"length too short", sealed("MGSTORE 1\ni 1 key 1\n")},
        {"length not a number", sealed("MGSTORE 1\ni x k 1\n")},
        {"absurd length", sealed("MGSTORE 1\ni 99999999999999999999 k 1\n")},
        {"negative length", sealed("MGSTORE 1\ni -1 k 1\n")},
        {"key holds a line break", sealed("MGSTORE 1\ni 3 a\nb 1\n")},
        {"int with junk", sealed("MGSTORE 1\ni 1 k 12x\n")},
        {"int out of range", sealed("MGSTORE 1\ni 1 k 99999999999\n")},
        {"int empty", sealed("MGSTORE 1\ni 1 k \n")},
        {"bool not 0 or 1", sealed("MGSTORE 1\nb 1 k 2\n")},
        {"float junk", sealed("MGSTORE 1\nf 1 k 1.5.5\n")},
        {"float in hex", sealed("MGSTORE 1\nf 1 k 0x1p4\n")},
        {"float with a plus", sealed("MGSTORE 1\nf 1 k +1.5\n")},
        {"float out of range", sealed("MGSTORE 1\nf 1 k 1e39\n")},
        {"float named otherwise", sealed("MGSTORE 1\nf 1 k infinity\n")},
        {"line without newline", "MGSTORE 1\ni 1 k 1"},
        {"checksum not hex", "MGSTORE 1\nEND zzzzzzzz\n"},
    };
    for (const Case& c : cases) {
        std::map<std::string, Store::Value> out{{"untouched", 1}};
        EXPECT_FALSE(Store::parse(c.bytes, out)) << c.what;
        EXPECT_EQ(out.size(), 1u) << c.what << ": a failed parse leaves the map alone";
    }
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string good = Store::serialize({{"TotalCoinsInGame", 120}, {"isPurchase1", true}});
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty file", ""},
        {"truncated", good.substr(0, good.size() - 10)},
        {"corrupt byte", [&] { std::string s = good; s[s.find("120")] = '7'; return s; }()},
        {"binary junk", std::string("\x00\xff\x13MGSTORE\n\n\x00", 13)},
    };
    const std::string path = dir.file("store.mg");
    // An older damaged copy is kept: each new one goes beside it under the next number.
    ASSERT_TRUE(eng::Files::write(path + ".damaged", "older damage"));
    int n = 0;
    for (const Case& c : cases) {
        eng::clearLog();
        ASSERT_TRUE(eng::Files::write(path, c.bytes));
        Store& s = Store::get();
        s.setInt("left over", 1);
        s.open(path);
        EXPECT_TRUE(s.all().empty()) << c.what;
        EXPECT_EQ(s.getInt("TotalCoinsInGame"), 0) << c.what;
        EXPECT_FALSE(fs::exists(path)) << c.what;
        EXPECT_EQ(eng::Files::read(path + ".damaged"), "older damage") << c.what;
        EXPECT_EQ(eng::Files::read(path + ".damaged." + std::to_string(++n)), c.bytes) << c.what;
        EXPECT_EQ(eng::logLines().size(), 1u) << c.what;
        // The game goes on: the next flush writes a sound file again.
        s.setInt("TotalCoinsInGame", 5);
        ASSERT_TRUE(s.flush());
        s.open(path);
        EXPECT_EQ(s.getInt("TotalCoinsInGame"), 5) << c.what;
        fs::remove(path);
    }
}

// Damage on every launch fills ".damaged" and ".damaged.1" .. ".damaged.9"; from then on only the last
// is replaced, so the first damaged stores stay for a look and the folder does not fill up.
TEST_F(StoreTest, DamagedFilesPastTheLastNumberReplaceOnlyTheLast) {
    const std::string path = dir.file("store.mg");
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(eng::Files::write(path, "damage " + std::to_string(i)));
        Store::get().open(path);
    }
    EXPECT_EQ(eng::Files::read(path + ".damaged"), "damage 0");
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(eng::Files::read(path + ".damaged." + std::to_string(k)), "damage " + std::to_string(k));
    EXPECT_EQ(eng::Files::read(path + ".damaged.9"), "damage 12");
    EXPECT_FALSE(fs::exists(path + ".damaged.10"));
}

// A store too big to be one the game wrote is set aside without being read; one that is merely large
// (many keys) loads whole.
TEST_F(StoreTest, AHugeFileIsSetAsideUnreadAndALargeOneLoads) {
    const std::string path = dir.file("store.mg");
    std::map<std::string, Store::Value> many{{"TotalCoinsInGame", 340}};
    for (int k = 0; k < 100000; ++k) many["junk key " + std::to_string(k)] = k;
    ASSERT_TRUE(eng::Files::write(path, Store::serialize(many)));
    Store& s = Store::get();
    s.open(path);
    EXPECT_EQ(s.getInt("TotalCoinsInGame"), 340);
    EXPECT_EQ(s.all().size(), many.size());

    {
        std::ofstream huge(path, std::ios::binary | std::ios::trunc);
        huge << "MGSTORE 1\n";
        huge.seekp((64 << 20) + 10);
        huge << "END 00000000\n";
    }
    s.open(path);
    EXPECT_TRUE(s.all().empty());
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_FALSE(fs::exists(path));
}

// A child flushes over and over while the parent kills it at random moments; every time, the file on
// disk must be one whole version the child meant to write, never a mix or a torn write.
TEST_F(StoreTest, AKilledFlushLeavesEitherTheOldOrTheNewFile) {
    const std::string path = dir.file("store.mg");
    auto version = [](int n) {
        std::map<std::string, Store::Value> v;
        v["version"] = n;
        for (int k = 0; k < 400; ++k) v["key number " + std::to_string(k)] = n * 1000 + k;
        v["ratio"] = float(n) / 7.0f;
        return v;
    };
    ASSERT_TRUE(eng::Files::write(path, Store::serialize(version(0))));
    std::mt19937 rng(12345);
    int last = 0;
    for (int round = 0; round < 200; ++round) {
        // The child says when its first flush is through; the kill comes a random moment after that,
        // however slow the machine, so every round has something new to lose.
        int flushed[2];
        ASSERT_EQ(pipe(flushed), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(flushed[0]);
            Store& s = Store::get();
            s.open(path);
            int n = s.getInt("version");
            for (bool told = false;; told = true) {
                ++n;
                for (auto& [key, value] : version(n)) {
                    if (auto* i = std::get_if<int>(&value)) s.setInt(key, *i);
                    else s.setFloat(key, std::get<float>(value));
                }
                s.flush();
                if (!told && write(flushed[1], "f", 1) != 1) _exit(1);
            }
        }
        close(flushed[1]);
        char f = 0;
        const bool told = read(flushed[0], &f, 1) == 1;
        close(flushed[0]);
        usleep(rng() % 4000);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(told) << "round " << round << ": the child never flushed";
        std::optional<std::string> bytes = eng::Files::read(path);
        ASSERT_TRUE(bytes) << "round " << round;
        std::map<std::string, Store::Value> on;
        ASSERT_TRUE(Store::parse(*bytes, on)) << "round " << round;
        const int n = std::get<int>(on.at("version"));
        ASSERT_GT(n, last) << "round " << round << ": a finished flush was lost";
        ASSERT_EQ(*bytes, Store::serialize(version(n))) << "round " << round;
        last = n;
    }
}
