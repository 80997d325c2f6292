#pragma once
// Text lookup by English key in "MultiLanguage.plist", in the current language.
#include <string>
#include <vector>

// Resolves LanguageID from the device language and the stored choice (writes the global).
void resolveLanguageID();
// Writes LanguageID and has the voices speak that language from the next line on (11: English).
void setLanguageID(int id);
// Maps a two-letter device language code to a language id 0..11.
int languageIdForCode(const std::string& code);
// The codes of the game's languages, by language id ("zh" ... "en").
std::vector<std::string> languageCodes();
// The translated text; valid until the end of the current frame (copy it into a label at once).
const char* ZelMultiLanguageString(std::string key);
