#pragma once
// Which language the desktop game plays in: --lang, else the locale as POSIX orders it.
#include <functional>
#include <string>
#include <vector>

// The environment as getenv reads it (tests hand in a table).
using EnvLookup = std::function<const char*(const char*)>;

struct LanguageChoice {
    std::string code;      // the language code handed to the game ("" = none said: the game's default)
    std::string problem;   // set when the language asked for is not one the game has (one line)
};

// The locale's language: LC_ALL, then LC_MESSAGES, then LANG decide the locale; unless it is C or POSIX,
// LANGUAGE's colon-separated list comes first, its first language the game has winning.
LanguageChoice localeLanguage(const EnvLookup& env, const std::vector<std::string>& known);
// --lang CODE, checked against the game's languages. One the game lacks is handed on as it is (the game
// plays in English, as on a phone set to that language) with a line saying so.
LanguageChoice flagLanguage(const std::string& flag, const std::vector<std::string>& known);
