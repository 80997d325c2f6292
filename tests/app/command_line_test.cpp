// The desktop program's command line (GNU style, one table for the parser, --help and the manual) and
// the language it picks from the locale.
#include "../../app/language_choice.cpp"

#include <gtest/gtest.h>

#include <map>

// options.cpp is compiled into app_tests through app_tests.cpp.
#include "../../app/options.h"

namespace {

// One row of the parser table. args leaves out the program name, which the loop puts in front. On
// a successful parse error has to stay empty, so it is compared for every row, while language and
// script are compared for rows with ok set.
struct ParseCase {
    std::vector<const char*> args;
    bool ok;
    std::string error;      // the whole message, when it fails
    std::string language;   // when it parses
    std::string script;
};

TEST(CommandLine, GnuStyleOptionsAndOneLineErrors) {
    const ParseCase cases[] = {
        {{"--lang", "fr"}, true, "", "fr", ""},
        {{"--lang=fr"}, true, "", "fr", ""},
        {{"--lang=--x"}, true, "", "--x", ""},                 // a value given with = is taken as it is
        {{"--script", "-"}, true, "", "", "-"},                 // "-" is standard input, not an option
        {{"--headless", "--", }, true, "", "", ""},
        {{"--head"}, true, "", "", ""},                         // a unique abbreviation, as getopt_long takes it
        {{"--lang", "--headless"}, false, "--lang needs a value before --headless", "", ""},
        {{"--script", "--report", "r.json"}, false, "--script needs a value before --report", "", ""},
        {{"--lang"}, false, "--lang needs a value", "", ""},
        {{"--lang="}, false, "--lang wants a language code, e.g. fr", "", ""},
        {{"--headless=yes"}, false, "--headless takes no value", "", ""},
        {{"--sise", "3x3"}, false, "unknown option --sise", "", ""},
        {{"--sise=3x3"}, false, "unknown option --sise", "", ""},
        {{"-x"}, false, "unknown option -x", "", ""},
        {{"--d"}, false, "unknown option --d", "", ""},         // ambiguous: --date, --data-dir, --demo, ...
        {{"play"}, false, "unexpected argument \"play\"", "", ""},
        {{"--", "--headless"}, false, "unexpected argument \"--headless\"", "", ""},
        {{"--size=0x480"}, false, "--size wants WxH from 1x1 to 16384x16384, e.g. 1024x768 (got \"0x480\")", "", ""},
    };
    for (const ParseCase& c : cases) {
        // The parser expects the program name at index 0, as main gets it, so the row {"--lang",
        // "fr"} goes in as three words with a count of 3.
        std::vector<const char*> argv{"marbleglen"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string trace;
        for (const char* a : c.args) trace += std::string(a) + " ";
        SCOPED_TRACE(trace);
        // A new AppOptions for each row, so a language or script set by an earlier row can't
        // satisfy a later one.
        AppOptions o;
        std::string error;
        // A wrong verdict ends the whole test here, since the values below would mean nothing. The
        // checks after it let the remaining rows run.
        ASSERT_EQ(parseArguments(int(argv.size()), argv.data(), o, error), c.ok) << error;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        if (c.ok) {
            EXPECT_EQ(o.language, c.language);
            EXPECT_EQ(o.script, c.script);
        }
    }
    // The caller's words are never reordered.
    const char* argv[] = {"marbleglen", "--seed", "7", "--headless"};
    AppOptions o;
    std::string error;
    // The count must match the array: the program name and three words. getopt_long may move words
    // around in argv while it parses, so the first and last words are looked up again in their old
    // places.
    ASSERT_TRUE(parseArguments(4, argv, o, error));
    EXPECT_STREQ(argv[1], "--seed");
    EXPECT_STREQ(argv[3], "--headless");
}

// --help and the manual page come from one table: every option of either is an option of the parser.
TEST(CommandLine, HelpAndManualPageListEveryOption) {
    const std::string help = usageText();
    const std::string man = manPage("9.9", "2026-12-24");
    // rfind with start position 0 can match at the very beginning and nowhere else, so a result of
    // 0 means the page starts with this header. A find would also accept it further down.
    EXPECT_EQ(man.rfind(".TH MARBLEGLEN 6 \"2026-12-24\" \"marbleglen 9.9\"", 0), 0u) << man.substr(0, 80);
    for (const char* name : {"headless", "size", "script", "shots", "report", "data-dir", "lang", "date", "seed", "art",
                             "seconds", "host-event", "demo", "verbose", "pack", "version", "help"}) {
        EXPECT_NE(help.find("  --" + std::string(name)), std::string::npos) << name;
        std::string roffName;
        // In roff a minus sign is written \- because a bare hyphen may be typeset as another
        // character. So data-dir becomes data\-dir, and the page is searched for
        // \fB\-\-data\-dir\fR, the name in bold.
        for (char c : std::string(name)) roffName += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(man.find("\\fB\\-\\-" + roffName + "\\fR"), std::string::npos) << name;
    }
    for (const OptionInfo& o : optionTable()) {
        // An option that takes a value gets "=x", so it doesn't fail for lack of one. Many options
        // may still refuse x as a value, which is fine: the result of the parse is ignored, and
        // the one message ruled out is "unknown option".
        const std::string arg = std::string("--") + o.name + (o.value ? "=x" : "");
        const char* argv[] = {"marbleglen", arg.c_str()};
        AppOptions parsed;
        std::string error;
        parseArguments(2, argv, parsed, error);
        EXPECT_EQ(error.find("unknown option"), std::string::npos) << arg << ": " << error;
    }
}

// The order matters: the problem messages list the codes in this order, and the tests below
// compare that list as text.
const std::vector<std::string> kKnown = {"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en"};

// One environment and the language expected from it. A name absent from env is unset, which
// differs from a name with an empty value. An empty code with problem false means that no language
// was chosen and nothing is reported.
struct LocaleCase {
    std::map<std::string, std::string> env;
    std::string code;
    bool problem;
};

TEST(LocaleLanguage, LcAllThenLcMessagesThenLangWithLanguageFirst) {
    const LocaleCase cases[] = {
        {{}, "", false},
        {{{"LANG", "de_DE.UTF-8"}}, "de", false},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr", false},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja", false},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", ""}}, "de", false},                 // empty counts as unset
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "nl:fr"}}, "nl", false},
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", "pt_BR:ko"}}, "ko", false},      // the first the game has
        {{{"LANG", "C"}, {"LANGUAGE", "fr"}}, "", false},                         // C ignores LANGUAGE
        {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "", false},
        {{{"LANG", "ar_EG.UTF-8@latin"}}, "ar", false},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt", true},
        {{{"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", "pt:gl"}}, "pt", true},
    };
    for (const LocaleCase& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        // Has the shape of getenv: null for an unset name, otherwise a C string. The pointer
        // refers to the text inside c.env, which outlives the call.
        const LanguageChoice got = localeLanguage([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        }, kKnown);
        EXPECT_EQ(got.code, c.code);
        EXPECT_EQ(!got.problem.empty(), c.problem) << got.problem;
        // Every row that expects a problem has LANG=pt_BR.UTF-8, also the one that sets LANGUAGE
        // as well, so the message can be checked against that fixed text. A new problem row needs
        // the same LANG or a change here.
        if (c.problem) {
            EXPECT_NE(got.problem.find("LANG=pt_BR.UTF-8"), std::string::npos) << got.problem;
            EXPECT_NE(got.problem.find("zh fr de es ru ko ja nl ar hi en"), std::string::npos) << got.problem;
            EXPECT_EQ(got.problem.find('\n'), std::string::npos);
        }
    }
}

TEST(LocaleLanguage, AnUnknownLangFlagNamesTheLanguagesThereAreAndPlaysOn) {
    EXPECT_EQ(flagLanguage("fr", kKnown).code, "fr");
    // A region is dropped when the language itself is known: fr_CA gives fr. For pt_BR below the
    // code is cut to pt in the same way, but the message quotes the flag's value in full.
    EXPECT_EQ(flagLanguage("fr_CA", kKnown).code, "fr");
    const LanguageChoice pt = flagLanguage("pt_BR", kKnown);
    EXPECT_EQ(pt.code, "pt") << "handed on: the game plays it as a phone set to Portuguese, in English";
    EXPECT_EQ(pt.problem, "--lang: the game has no language \"pt_BR\" (it has zh fr de es ru ko ja nl ar hi en); it plays in English");
}

}  // namespace
