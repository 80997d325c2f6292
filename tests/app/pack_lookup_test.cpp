// Where the program finds its resource pack: the order of the places, what counts as a pack, and the
// build folder's program, which alone may fall back on the build folder's pack.
#include "../../app/pack_lookup.cpp"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds small folder trees in a scratch folder and checks the ordered search for a resource pack
// on them. lookup fills in a PackLookup, packPlaces turns it into a list of places in order of
// preference, and choosePack returns the first that holds a pack together with those it passed
// over. describePlaces puts such a list into words for messages. The last test starts the built
// program to see the same rules at work in its warning and its report.
class PackLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders "empty" and "prefix/bin" get no pack. The installed pack's folder is not
        // made here, because each case of the table decides whether it exists.
        for (const char* d : {"flag", "env", "empty", "prefix/bin", "build"}) fs::create_directories(dir_ / d);
        makePack("flag");
        makePack("env");
        makePack("build/pack");
    }
    // Writes the two files by which a folder counts as a pack; the lookup needs them to be there,
    // so their content is minimal.
    void makePack(const std::string& sub) {
        fs::create_directories(dir_ / sub);
        std::ofstream(dir_ / sub / "MultiLanguage.plist") << "<plist/>";
        std::ofstream(dir_ / sub / "fonts.map") << "*|fonts/a.ttf\n";
    }
    std::string at(const std::string& sub) const { return (dir_ / sub).string(); }

    // An installed program in prefix/bin unless `program` says otherwise.
    PackLookup lookup(const std::string& flag, const std::string& env, const std::string& program = "prefix/bin") const {
        PackLookup l;
        // An empty name has to stay empty to mean "not given": at("") would name the scratch
        // folder itself.
        l.flag = flag.empty() ? "" : at(flag);
        l.env = env.empty() ? "" : at(env);
        l.programDir = at(program) + "/";   // as SDL gives it
        // Relative to the program's folder: from prefix/bin it leads to prefix/share/marbleglen,
        // and from build to share/marbleglen.
        l.fromProgram = "../share/marbleglen";
        // Has no slash at its end while programDir has one, so the two must be matched as folders
        // and not as plain text for the build pack to be offered.
        l.buildProgramDir = at("build");
        l.buildPack = at("build/pack");
        return l;
    }

    mgtest::ScratchDir scratch_{"mg-lookup"};
    fs::path dir_ = scratch_.path();
};

TEST_F(PackLookupTest, FirstPlaceThatHoldsThePackWins) {
    struct Case {
        const char* name;
        std::string flag, env, program;
        bool installed;          // prefix/share/marbleglen holds a pack
        std::string want;        // "" = none
        // The places tried before the choice, in order, whether or not they were named by the
        // user.
        std::vector<std::string> missed;
    };
    const Case cases[] = {
        {"the option before the environment", "flag", "env", "prefix/bin", true, "flag", {}},
        {"the environment before the installed pack", "", "env", "prefix/bin", true, "env", {}},
        {"a named place without a pack is passed over", "empty", "env", "prefix/bin", false, "env", {"empty"}},
        {"the installed pack beside the program", "", "", "prefix/bin", true, "prefix/share/marbleglen", {}},
        {"an installed program never takes the build folder's pack", "empty", "", "prefix/bin", false, "",
         {"empty", "prefix/share/marbleglen"}},
        {"the build folder's program takes its pack last", "", "", "build", false, "build/pack",
         {"share/marbleglen"}},
        {"the build folder's program still prefers a named pack", "", "env", "build", false, "env", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scratch folder, so both places an installed pack could be in, for
        // prefix/bin and for build, are emptied before each one.
        fs::remove_all(dir_ / "prefix/share");
        fs::remove_all(dir_ / "share");
        if (c.installed) makePack("prefix/share/marbleglen");
        PackChoice got = choosePack(packPlaces(lookup(c.flag, c.env, c.program)));
        EXPECT_EQ(got.dir, c.want.empty() ? "" : at(c.want));
        // Fatal on a mismatch, because the loop below indexes got.missed by the expected count.
        ASSERT_EQ(got.missed.size(), c.missed.size()) << describePlaces(got.missed);
        for (size_t i = 0; i < c.missed.size(); ++i)
            EXPECT_EQ(fs::path(got.missed[i].dir).lexically_normal(), (dir_ / c.missed[i]).lexically_normal());
    }
}

TEST_F(PackLookupTest, PlacesSayHowTheyWereNamed) {
    auto places = packPlaces(lookup("flag", "env"));
    ASSERT_EQ(places.size(), 3u) << "no build folder for an installed program";
    EXPECT_EQ(describePlaces(places), at("flag") + " (--pack), " + at("env") + " (MARBLEGLEN_PACK_DIR), " +
                                          at("prefix/share/marbleglen") + " (beside the program)");
    // The option and the environment variable are places the user named; the one beside the
    // program is worked out.
    EXPECT_TRUE(places[0].named);
    EXPECT_TRUE(places[1].named);
    EXPECT_FALSE(places[2].named);
    EXPECT_EQ(describePlaces({}), "nowhere");
}

TEST_F(PackLookupTest, APackHasBothTheTranslationTableAndTheFontMap) {
    EXPECT_TRUE(holdsPack(at("flag")));
    EXPECT_FALSE(holdsPack(at("empty")));
    // This folder was never made, and the answer is a plain false, not an error.
    EXPECT_FALSE(holdsPack(at("missing")));
    // Completes the folder one step at a time: first the table alone, then a directory where the
    // font map file should be. Neither makes it a pack.
    std::ofstream(dir_ / "empty/MultiLanguage.plist") << "<plist/>";
    EXPECT_FALSE(holdsPack(at("empty"))) << "no font map";
    fs::create_directories(dir_ / "empty/fonts.map");
    EXPECT_FALSE(holdsPack(at("empty"))) << "a folder is no font map";
}

// The build folder's own program, run with a named place that holds no pack: it says so and plays on
// with the generated pack.
TEST_F(PackLookupTest, TheBuildFoldersProgramWarnsAboutANamedPlaceAndUsesItsPack) {
    const fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "marbleglen";
    ASSERT_TRUE(fs::exists(program)) << "build the marbleglen program first: " << program;
    // The variable is set in front of the command, so it reaches this one child process and leaves
    // the test's own environment alone.
    const std::string cmd = "MARBLEGLEN_PACK_DIR='" + at("empty") + "' '" + program.string() +
                            "' --headless --seconds 0.05 --data-dir '" + at("data") + "' --report '" + at("r.json") +
                            "' 2> '" + at("err.txt") + "' > /dev/null";
    int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0);
    std::ifstream err(dir_ / "err.txt");
    std::string first;
    std::getline(err, first);
    // The warning must be the first line on stderr. The match ends after "using", leaving the
    // wording of the chosen place open.
    EXPECT_EQ(first.rfind("marbleglen: no resource pack in " + at("empty") + " (MARBLEGLEN_PACK_DIR); using ", 0), 0u)
        << first;
    std::string report = mgtest::slurp(dir_ / "r.json");
    // The report names the pack really used, which shows that the run went on past the empty
    // place.
    EXPECT_NE(report.find("\"pack\":\"" MG_TEST_PACK_DIR "\""), std::string::npos) << report.substr(0, 200);
}

}  // namespace
