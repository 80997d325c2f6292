// The services inside a booted engine: the store across restarts and the clock driven by frames.
#include <engine/device.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/store.h>

#include <support/harness.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// Makes the harness's reboot callable from a test. It passes the harness's own options_ again, so
// the engine comes back with the same setup and the store finds its file.
class RestartingHarness : public mgtest::Harness {
public:
    void restart() { rebootEngine(options_); }
};
}  // namespace

TEST(BootedServices, TheStoreOutlivesARestartAndADamagedOneDoesNotStopTheBoot) {
    eng::setLogQuiet(true);
    RestartingHarness h;
    h.store().setInt("TotalCoinsInGame", 150);
    h.store().setBool("isPurchase2", true);
    h.store().setFloat("Scale_Ratio", 1.25f);
    // Flushed and checked first, so the values read after the restart are known to have reached
    // the file.
    ASSERT_TRUE(h.store().flush());
    h.restart();
    EXPECT_EQ(h.store().getInt("TotalCoinsInGame"), 150);
    EXPECT_TRUE(h.store().getBool("isPurchase2"));
    EXPECT_EQ(h.store().getFloat("Scale_Ratio"), 1.25f);

    const std::string path = h.store().path();
    ASSERT_FALSE(path.empty());
    // rfind with start 0 can match at the beginning only, which makes this a prefix test.
    EXPECT_EQ(path.rfind(h.dataDir(), 0), 0u) << "the store lives in the data folder";
    ASSERT_TRUE(eng::Files::write(path, "MGSTORE 1\ni 16 TotalCoinsInGame 9999\n"));   // cut off mid-write
    h.restart();
    // The 9999 in the damaged file is not salvaged; both keys fall back to 0 and false.
    EXPECT_EQ(h.store().getInt("TotalCoinsInGame"), 0);
    EXPECT_FALSE(h.store().getBool("isPurchase2"));
    // The unreadable file is kept beside the store under a new name, not deleted.
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    h.frames(3);   // and the game runs on
    h.store().setInt("TotalCoinsInGame", 25);
    ASSERT_TRUE(h.store().flush());
    h.restart();
    EXPECT_EQ(h.store().getInt("TotalCoinsInGame"), 25);
}

TEST(BootedServices, TheFixedDateAdvancesWithTheFrames) {
    mgtest::BootOptions o;
    o.year = 2026, o.month = 4, o.day = 30;
    mgtest::Harness h(o);
    const std::int64_t start = eng::device::epochSeconds();
    std::tm t = eng::device::localTime();
    EXPECT_EQ(t.tm_mday, 30);
    // tm_mon counts from 0, so April is 3.
    EXPECT_EQ(t.tm_mon, 3);
    EXPECT_EQ(t.tm_hour, 0);
    h.step(3.0f);
    // epochSeconds gives whole seconds, so frames that add up to slightly less than 3.0 may show
    // as 2. The tolerance of one second allows for that.
    EXPECT_NEAR(double(eng::device::epochSeconds() - start), 3.0, 1.0);
}
