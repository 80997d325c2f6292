/*
 * Turns a locale or a --lang value into a language code the game can take. Both public functions
 * cut their input down to a bare lowercase code and look it up in the caller's list; an unknown
 * code is still returned, with a problem line beside it, so the caller can report it and carry on.
 */
#include "language_choice.h"

#include <cctype>

namespace {

// "pt_BR.UTF-8", "de-AT", "sr@latin" -> "pt", "de", "sr"; "C" and "POSIX" say no language.
std::string languagePart(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return code == "c" || code == "posix" ? "" : code;
}

bool has(const std::vector<std::string>& known, const std::string& code) {
    for (const std::string& k : known)
        if (k == code) return true;
    return false;
}

std::string listOf(const std::vector<std::string>& known) {
    std::string s;
    for (const std::string& k : known) s += (s.empty() ? "" : " ") + k;
    return s;
}

}  // namespace

LanguageChoice localeLanguage(const EnvLookup& env, const std::vector<std::string>& known) {
    auto value = [&](const char* name) {
        const char* v = env(name);
        return std::string(v ? v : "");
    };
    std::string locale, from;
    // The first variable with text decides, and an empty one counts as unset: LC_ALL=C with
    // LANG=de_DE stops at C, so LANG is not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = value(name);
        if (!locale.empty()) {
            from = name;
            break;
        }
    }
    const std::string own = languagePart(locale);
    if (own.empty()) return {};   // no locale, or C: the game's own default, and nothing to say
    const std::string list = value("LANGUAGE");
    // For "fr:de" the pieces start at 0 and 3, and the loop ends at 6. An empty list gives one
    // empty piece.
    for (size_t at = 0; at <= list.size();) {
        size_t colon = list.find(':', at);
        if (colon == std::string::npos) colon = list.size();
        const std::string code = languagePart(list.substr(at, colon - at));
        if (has(known, code)) return {code, ""};
        at = colon + 1;
    }
    if (has(known, own)) return {own, ""};
    return {own, "the locale's language \"" + own + "\" (" + from + "=" + locale + ") is not one the game has (" +
                     listOf(known) + "); it plays in English"};
}

LanguageChoice flagLanguage(const std::string& flag, const std::vector<std::string>& known) {
    const std::string code = languagePart(flag);
    if (has(known, code)) return {code, ""};
    // languagePart empties "C", so the flag's own text stands in; an empty code would read as no
    // language said.
    return {code.empty() ? flag : code,
            "--lang: the game has no language \"" + flag + "\" (it has " + listOf(known) + "); it plays in English"};
}
