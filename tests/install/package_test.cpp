// The Debian package as a parent gets it: unpacked into a temporary root and run from there, with a
// clean environment and nothing of the build folder to lean on.
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using mgtest::slurp;

// Single quotes let spaces and brackets in a path through the shell unchanged. The path must not
// contain a single quote, which would end the quoting early.
std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// What one command left behind. A status of -1 means that it did not end with a normal exit.
struct Ran {
    int status = -1;
    std::string out, err;
};

// PNG width and height from the IHDR chunk.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& p) {
    std::string b = slurp(p);
    // Bytes 1 to 3 spell PNG after the one non-text byte. Width and height fill bytes 16 to 23, so
    // at least 24 are needed. Anything else gives {0, 0}, which matches no size expected in these
    // tests.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    // Reads four bytes, highest first: 00 00 04 00 is 4 << 8 = 1024. The step through uint8_t
    // keeps a byte above 127 from turning negative and spilling into the higher bits.
    auto be = [&](size_t at) {
        return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
               uint32_t(uint8_t(b[at + 3]));
    };
    return {be(16), be(20)};
}

// Counts line ends, so a last line without its newline is not counted. A message checked for one
// line must therefore end in a newline.
size_t lineCount(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
}

// Each test gets a scratch folder of its own with both packages unpacked into one root, so a test
// may delete or change installed files without disturbing the others. Commands run inside that
// folder, which is why scripts and reports can be given by bare names.
class Unpacked : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        ASSERT_TRUE(fs::exists(MG_DEB_FILE)) << "the package was not built: " << MG_DEB_FILE;
        ASSERT_TRUE(fs::exists(MG_DEB_DATA_FILE)) << "the data package was not built: " << MG_DEB_DATA_FILE;
        for (const char* deb : {MG_DEB_FILE, MG_DEB_DATA_FILE}) {
            // dpkg-deb -x only extracts the files: it runs no maintainer scripts, checks no
            // dependencies and needs no root rights. Both packages go into the same tree because
            // the program and its resource pack come together only there. A failure here keeps the
            // test body from running.
            Ran x = run("dpkg-deb -x '" + std::string(deb) + "' " + quoted(root()));
            ASSERT_EQ(x.status, 0) << x.err;
        }
    }
    fs::path root() const { return dir_ / "root"; }
    fs::path installedPack() const { return root() / "usr/share/marbleglen"; }

    // Passes the text to the shell as it stands, so callers quote their own paths. The two output
    // files are overwritten by the next command, hence the copies kept in the result.
    Ran run(const std::string& cmd) {
        Ran r;
        int rc = std::system(("cd " + quoted(dir_) + " && " + cmd + " > " + quoted(dir_ / "out.txt") + " 2> " +
                              quoted(dir_ / "err.txt")).c_str());
        // Anything but a normal exit becomes -1, so a crash cannot pass for the 0 or 2 that the
        // tests expect.
        r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        r.out = slurp(dir_ / "out.txt");
        r.err = slurp(dir_ / "err.txt");
        return r;
    }

    // The unpacked program in an environment of its own: none of the game's variables, a fresh home.
    Ran game(const std::string& args, const std::string& env = "") {
        // env -i drops the whole inherited environment, then the settings are added one by one.
        // The caller's come last, so they win over these defaults if both name the same variable.
        std::string e = "env -i PATH=/usr/bin:/bin HOME=" + quoted(dir_ / "home") +
                        " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " ";
        return run(e + quoted(root() / "usr/games/marbleglen") + " " + args);
    }

    // Must stay declared before dir_, which is initialised from it; members are set up in the
    // order of declaration.
    mgtest::ScratchDir scratch_{"mg-deb"};
    fs::path dir_ = scratch_.path();
};

TEST_F(Unpacked, PlaysToTheMainScreenAndKeepsItsStoreInTheXdgDataHome) {
    // The temporary stream closes at the end of this statement, so the script is completely on
    // disk before the game reads it.
    std::ofstream(dir_ / "play.txt") << "wait 1\ntap 538 203\nwait 3\nshot main.png\n";
    struct Case {
        std::string env;      // the data home as the desktop gives it
        fs::path storeDir;    // where the store must land
    };
    const Case cases[] = {
        {"XDG_DATA_HOME=" + quoted(dir_ / "xdg"), dir_ / "xdg/tovrenta/marbleglen"},
        {"", dir_ / "home/.local/share/tovrenta/marbleglen"},   // no XDG_DATA_HOME: its default
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env.empty() ? "no XDG_DATA_HOME" : c.env);
        // A store found after the run must come from that run. In the second case this also shows
        // that the first one, with XDG_DATA_HOME set, left the default place under the home folder
        // alone.
        ASSERT_FALSE(fs::exists(c.storeDir));
        Ran r = game("--headless --lang en --date 2026-04-30 --script play.txt --shots shots --report report.json", c.env);
        ASSERT_EQ(r.status, 0) << r.err;
        std::string report = slurp(dir_ / "report.json");
        EXPECT_NE(report.find("\"screen\":\"Main_screen\""), std::string::npos) << report.substr(0, 300);
        EXPECT_NE(report.find("\"pack\":\"" + installedPack().string() + "\""), std::string::npos)
            << "the pack beside the program, not the build folder's: " << report.substr(0, 300);
        std::string store = slurp(c.storeDir / "marbleglen.store");
        // rfind with position 0 can match only at the very start, so this asks whether the store
        // begins with its header line.
        EXPECT_EQ(store.rfind("MGSTORE 1\n", 0), 0u) << store;
        // The space before and the line end after pin down the whole key and the whole value, so a
        // longer name or a value such as 10 does not match.
        EXPECT_NE(store.find(" isGameLaunchFirstTime 1\n"), std::string::npos) << store;
        EXPECT_EQ(pngSize(dir_ / "shots/main.png"), std::make_pair(1024u, 768u));
        // Removed so that the next case cannot pass on the picture left by this one.
        fs::remove_all(dir_ / "shots");
    }
}

TEST_F(Unpacked, WithNoPackAnywhereItSaysWhereItLookedInOneLineAndExitsWith2) {
    fs::remove_all(installedPack());
    struct Case {
        std::string args, env;
        std::vector<std::string> named;   // the places the message must name
    };
    // Expected in both cases: the place beside the program is named even when --pack and the
    // variable point elsewhere.
    const std::string beside = installedPack().string() + " (beside the program)";
    const Case cases[] = {
        {"", "", {beside}},
        {"--pack " + quoted(dir_ / "nowhere"), "MARBLEGLEN_PACK_DIR=" + quoted(dir_ / "elsewhere"),
         {(dir_ / "nowhere").string() + " (--pack)", (dir_ / "elsewhere").string() + " (MARBLEGLEN_PACK_DIR)", beside}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.env);
        Ran r = game("--headless --report report.json " + c.args, "XDG_DATA_HOME=" + quoted(dir_ / "xdg") + " " + c.env);
        EXPECT_EQ(r.status, 2);
        // Still one line when three places are listed, as in the second case.
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
        EXPECT_EQ(r.err.rfind("marbleglen: no resource pack", 0), 0u) << r.err;
        for (const std::string& place : c.named) EXPECT_NE(r.err.find(place), std::string::npos) << place << "\n" << r.err;
        EXPECT_EQ(r.err.find("build folder"), std::string::npos) << "an installed copy never looks there: " << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "report.json")) << "the game did not start";
        // So the program has to look for its pack before it sets up its data folder.
        EXPECT_FALSE(fs::exists(dir_ / "xdg")) << "no data folder for a game that did not start";
    }
}

TEST_F(Unpacked, MenuEntryMetainfoAndIconsPassTheDesktopValidators) {
    const fs::path share = root() / "usr/share";
    const fs::path desktop = share / "applications" / (MG_APP_ID ".desktop");
    const fs::path metainfo = share / "metainfo" / (MG_APP_ID ".metainfo.xml");

    Ran d = run("desktop-file-validate " + quoted(desktop));
    EXPECT_EQ(d.status, 0) << d.out << d.err;
    // The validator can exit with 0 and still print warnings or hints, so its output has to be
    // empty as well.
    EXPECT_EQ(d.out + d.err, "") << "no warnings either";
    // --no-net keeps the result from depending on a connection, as the links in the metainfo are
    // not fetched.
    Ran a = run("appstreamcli validate --no-net " + quoted(metainfo));
    EXPECT_EQ(a.status, 0) << a.out << a.err;

    // The entry starts the installed program and shows the installed icon, at every size the menus use.
    std::string entry = slurp(desktop);
    // The line ends on both sides make this the complete line, with no path and no arguments. The
    // menu therefore finds the program through PATH.
    EXPECT_NE(entry.find("\nExec=marbleglen\n"), std::string::npos) << entry;
    EXPECT_TRUE(fs::is_regular_file(root() / "usr/games/marbleglen"));
    EXPECT_NE(entry.find("\nIcon=" MG_APP_ID "\n"), std::string::npos) << entry;
    for (uint32_t n : {16u, 24u, 32u, 48u, 64u, 128u, 256u, 512u}) {
        fs::path icon = share / "icons/hicolor" / (std::to_string(n) + "x" + std::to_string(n)) / "apps" / (MG_APP_ID ".png");
        EXPECT_EQ(pngSize(icon), std::make_pair(n, n)) << icon;
    }

    // The software centre finds the entry, and the screenshot it names is the headless runner's.
    std::string info = slurp(metainfo);
    EXPECT_NE(info.find("<launchable type=\"desktop-id\">" MG_APP_ID ".desktop</launchable>"), std::string::npos);
    // The pattern stops after the version's closing quote, so further attributes of the release
    // may follow.
    EXPECT_NE(info.find("<release version=\"" MG_VERSION "\""), std::string::npos) << info;
    EXPECT_NE(info.find("width=\"1024\" height=\"768\">"), std::string::npos) << info;
    EXPECT_NE(info.find("/screenshots/main.png</image>"), std::string::npos) << info;
    // The metainfo only claims a size; here the picture itself is measured, in the folder it is
    // kept in.
    EXPECT_EQ(pngSize(fs::path(MG_DESKTOP_DIR) / "screenshots/main.png"), std::make_pair(1024u, 768u));
}

// Debian's fonts stay Debian's: the pack holds none of them (the game finds them where the font packages
// put them, and the program depends on those), and the copyright file names each bitmap font's licence.
TEST_F(Unpacked, NoCopiesOfDebiansFontsAndEveryBundledFontsLicenceIsNamed) {
    // Walks the whole unpacked tree, not just the pack, so a font file in any folder of either
    // package is caught.
    for (const auto& f : fs::recursive_directory_iterator(root())) {
        const std::string ext = f.path().extension().string();
        EXPECT_TRUE(ext != ".ttf" && ext != ".ttc" && ext != ".otf") << "a copy of a font: " << f.path();
    }
    Ran f = run("dpkg-deb -f '" MG_DEB_FILE "' Depends");
    for (const char* pkg : {"fonts-noto-core", "fonts-noto-cjk", "fonts-dejavu-core", "fonts-dejavu-extra", "fonts-comfortaa"})
        EXPECT_NE(f.out.find(pkg), std::string::npos) << pkg << " missing from " << f.out;
    for (const char* pkg : {"marbleglen", "marbleglen-data"}) {
        const std::string copyright = slurp(root() / "usr/share/doc" / pkg / "copyright");
        EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u) << pkg;
        struct Bundled { const char* file; const char* licence; };
        for (const Bundled& b : {Bundled{"font.fnt", "OFL-1.1"}, Bundled{"font2.fnt", "bitstream-vera"},
                                 Bundled{"font3.fnt", "OFL-1.1"}, Bundled{"MyFont.fnt", "OFL-1.1"}}) {
            EXPECT_TRUE(fs::is_regular_file(installedPack() / b.file)) << b.file;
            const size_t at = copyright.find("usr/share/marbleglen/" + std::string(b.file));
            ASSERT_NE(at, std::string::npos) << b.file << " has no paragraph in " << pkg;
            // The first licence line after the place where the file is named, which is the licence
            // of that file's own paragraph.
            const size_t licence = copyright.find("\nLicense: ", at);
            // The 10 skips the line end, "License:" and the space after it. Only as many
            // characters as the expected name has are compared.
            EXPECT_EQ(copyright.compare(licence + 10, strlen(b.licence), b.licence), 0) << b.file;
            // A line end and a space right after the name mean that indented text follows, so this
            // finds the paragraph with the licence text and not a mere mention of the name.
            EXPECT_NE(copyright.find("\nLicense: " + std::string(b.licence) + "\n "), std::string::npos)
                << "the full text of " << b.licence;
        }
        EXPECT_TRUE(fs::is_regular_file(root() / "usr/share/doc" / pkg / "changelog.Debian.gz")) << pkg;
    }
    // And the game still writes every language with them: the main screen in Hindi and Japanese.
    std::ofstream(dir_ / "play.txt") << "wait 1\ntap 538 203\nwait 3\nquit\n";
    for (const char* lang : {"hi", "ja"}) {
        // A data home for each language, so the store written by the Hindi run cannot influence
        // the Japanese one. The fonts come from the machine running the test, which needs the font
        // packages installed.
        Ran r = game(std::string("--headless --lang ") + lang + " --date 2026-04-30 --script play.txt", "XDG_DATA_HOME=" + quoted(dir_ / lang));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("font file not found"), std::string::npos) << r.err;
    }
}

// A parent starting the game where it cannot show, or without a home folder: one line each, and the
// program neither plays invisibly nor writes its store into the folder it was started from.
TEST_F(Unpacked, NoDisplayOrNoHomeFolderIsSaidInOneLine) {
    const std::string program = quoted(root() / "usr/games/marbleglen");
    // Does not go through game(), which would set the offscreen video driver. With env -i there is
    // no display variable either, so no window can be opened.
    Ran shown = run("env -i PATH=/usr/bin:/bin HOME=" + quoted(dir_ / "home") + " SDL_AUDIODRIVER=dummy " + program);
    EXPECT_EQ(shown.status, 2) << shown.err;
    EXPECT_EQ(lineCount(shown.err), 1u) << shown.err;
    EXPECT_EQ(shown.err.rfind("marbleglen: no display to open the window on", 0), 0u) << shown.err;
    EXPECT_FALSE(fs::exists(dir_ / "home/.local")) << "nothing was started";

    std::ofstream(dir_ / "play.txt") << "wait 1\ntap 538 203\nwait 3\nquit\n";
    // HOME is left out altogether. Unlike a missing display this does not stop the game: it says
    // so in one line, plays and exits with 0.
    Ran homeless = run("env -i PATH=/usr/bin:/bin SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + program +
                       " --headless --lang en --script play.txt --report report.json");
    EXPECT_EQ(homeless.status, 0) << homeless.err;
    EXPECT_EQ(lineCount(homeless.err), 1u) << homeless.err;
    EXPECT_NE(homeless.err.find("no home folder"), std::string::npos) << homeless.err;
    EXPECT_NE(slurp(dir_ / "report.json").find("\"screen\":\"Main_screen\""), std::string::npos) << "it played";
    // The program was started in dir_, so a store written to the current folder would turn up in
    // this walk. Searching within the name also catches a variant with something added before or
    // after it.
    for (const auto& e : fs::recursive_directory_iterator(dir_))
        EXPECT_EQ(e.path().filename().string().find("marbleglen.store"), std::string::npos) << e.path();
}

// Debian's own checker, at its most particular, finds nothing to say beyond the one tag the packages
// override (there is no Debian bug for a first upload to close).
TEST_F(Unpacked, LintianFindsNoErrorWarningOrNote) {
    // The exit status is that of grep, which is 1 when no line is left, the very result wanted
    // here. That is why only the output is judged.
    Ran l = run("lintian --pedantic --info '" MG_DEB_FILE "' '" MG_DEB_DATA_FILE "' 2>&1 | grep -v 'running with root privileges'");
    EXPECT_EQ(l.out, "") << l.out;
}

// The manual page is the option table --help prints.
TEST_F(Unpacked, TheManualPageListsTheOptionsOfHelp) {
    const fs::path man = root() / "usr/share/man/man6/marbleglen.6.gz";
    ASSERT_TRUE(fs::is_regular_file(man));
    Ran page = run("zcat " + quoted(man));
    ASSERT_EQ(page.status, 0);
    Ran help = game("--help");
    ASSERT_EQ(help.status, 0);
    std::istringstream lines(help.out);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        // Option rows start with two spaces and two dashes; headings and continued descriptions
        // are passed over.
        if (line.rfind("  --", 0) != 0) continue;
        // The name runs from column 4 to the next space: in "  --lang en" that space is at 8,
        // which gives 4 characters, "lang". Without a space the rest of the line is taken.
        std::string name = line.substr(4, line.find(' ', 4) - 4);
        std::string roff;
        // The manual source writes each hyphen as a backslash and a hyphen, so a name like a-b
        // must be looked for as a\-b.
        for (char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(page.out.find("\\fB\\-\\-" + roff + "\\fR"), std::string::npos) << name;
        ++options;
    }
    // Guards the loop above: if the layout of the help changed and no row matched, the test would
    // otherwise pass without comparing anything.
    EXPECT_GT(options, 10);
}

TEST_F(Unpacked, PackageCarriesItsVersionItsDebianDependenciesAndNoBuildLeftovers) {
    Ran v = game("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "marbleglen " MG_VERSION "\n");

    // Asked for several fields, dpkg-deb prints each one behind its name, which the patterns below
    // rely on.
    Ran f = run("dpkg-deb -f '" MG_DEB_FILE "' Package Version Section Depends");
    ASSERT_EQ(f.status, 0) << f.err;
    EXPECT_NE(f.out.find("Package: marbleglen\n"), std::string::npos) << f.out;
    EXPECT_NE(f.out.find("Version: " MG_DEB_VERSION "\n"), std::string::npos) << f.out;
    // The exact version ties the program to the pack built with it, so the two cannot be upgraded
    // apart.
    EXPECT_NE(f.out.find("marbleglen-data (= " MG_DEB_VERSION ")"), std::string::npos) << f.out;
    Ran d = run("dpkg-deb -f '" MG_DEB_DATA_FILE "' Package Architecture Section");
    EXPECT_EQ(d.out, "Package: marbleglen-data\nArchitecture: all\nSection: games\n");
    EXPECT_NE(f.out.find("Section: games\n"), std::string::npos) << f.out;
    for (const char* lib : {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0",
                            "libtinyxml2-9", "libstdc++6"})
        EXPECT_NE(f.out.find(lib), std::string::npos) << lib << " missing from\n" << f.out;

    Ran list = run("dpkg-deb -c '" MG_DEB_FILE "' && dpkg-deb -c '" MG_DEB_DATA_FILE "'");
    ASSERT_EQ(list.status, 0) << list.err;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line);) {
        // A listing row holds mode, owner, size and date before the path, so the path is cut out
        // from its leading "./".
        std::string path = line.substr(line.find("./"));
        // The bare "./" is the entry for the root folder itself and has to be let through.
        EXPECT_TRUE(path == "./" || path.rfind("./usr/", 0) == 0) << "outside /usr: " << path;
        for (const char* leftover : {".stamp", ".assetgen-cache", ".tmp"})
            EXPECT_EQ(path.find(leftover), std::string::npos) << path;
    }

    // dpkg itself takes it (the pack's names, spaces and brackets and all) into an empty root and out again.
    const fs::path db = dir_ / "dpkg-root/var/lib/dpkg";
    // The least that dpkg accepts as a database: these folders and a status file, which is left
    // empty because nothing is installed yet.
    for (const char* sub : {"info", "updates", "triggers"}) fs::create_directories(db / sub);
    std::ofstream(db / "status").close();
    // The libraries and fonts are not installed in this empty root, so unmet dependencies must be
    // let through, and --force-not-root lets an ordinary user run the installation.
    const std::string dpkg = "dpkg --root=" + quoted(dir_ / "dpkg-root") + " --force-depends --force-not-root ";
    Ran in = run(dpkg + "-i '" MG_DEB_DATA_FILE "' '" MG_DEB_FILE "'");
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_TRUE(fs::is_regular_file(dir_ / "dpkg-root/usr/share/marbleglen/MultiLanguage.plist"));
    EXPECT_TRUE(fs::is_regular_file(dir_ / "dpkg-root/usr/games/marbleglen"));
    Ran out = run(dpkg + "--purge marbleglen marbleglen-data");
    EXPECT_EQ(out.status, 0) << out.err;
    // dpkg removes a folder only once it is empty, so a single file left by either package would
    // keep usr in place.
    EXPECT_FALSE(fs::exists(dir_ / "dpkg-root/usr")) << "removal leaves nothing behind";
}

}  // namespace
