/*
 * Chooses the language and finds texts in it. Each text lookup resolves the language again, from
 * the stored id or the device's code, and so also sets the game state and the voices. It then
 * tries that language, English and at last the key itself, so a caller gets some text even without
 * a table. Results sit in one buffer shared by all lookups.
 */
#include "frame/ZelMultiLanguage.h"

#include "frame/GameState.h"

#include <engine/audio.h>
#include <engine/device.h>
#include <engine/director.h>
#include <engine/files.h>
#include <engine/log.h>
#include <engine/plist.h>
#include <engine/store.h>

#include <array>
#include <cctype>
#include <deque>

namespace {

// Both ids follow from kLanguageCodes: "en" sits at index 10 and 11 is one past its end, so adding
// a language means moving them too.
constexpr int kEnglish = 10;
constexpr int kOtherLanguage = 11;

// Index = language id.
constexpr std::array<const char*, 11> kLanguageCodes{"zh", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "en"};

// Looked-up texts live until the frame ends; deque keeps earlier strings in place as it grows.
std::deque<std::string> gFrameTexts;
unsigned gFrameOfTexts = 0;

const char* keepForThisFrame(std::string text) {
    unsigned frame = eng::Director::get().frameCount();
    if (frame != gFrameOfTexts) {
        // The first lookup of a new frame frees the earlier texts, so a pointer kept from before
        // dangles from here on.
        gFrameTexts.clear();
        gFrameOfTexts = frame;
    }
    gFrameTexts.push_back(std::move(text));
    return gFrameTexts.back().c_str();
}

// Null for an id outside the array or an entry that is no string, which sends the lookup on to its
// next fallback.
const eng::PlistValue* entryAt(const eng::PlistValue& texts, int id) {
    if (!texts.isArray() || id < 0 || size_t(id) >= texts.items().size()) return nullptr;
    const eng::PlistValue& v = texts.items()[size_t(id)];
    return v.isString() ? &v : nullptr;
}

}  // namespace

int languageIdForCode(const std::string& code) {
    std::string c;
    for (char ch : code) {
        if (ch == '-' || ch == '_') break;   // "pt-BR", "zh_CN": the language part only
        // The cast is needed because tolower is undefined for the negative values a plain char can
        // hold.
        c += char(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (size_t id = 0; id < kLanguageCodes.size(); ++id)
        if (c == kLanguageCodes[id]) return int(id);
    // "zh_CN" is cut to "zh" and gives 0; "pt-BR" is cut to "pt", matches no code and ends here
    // with 11.
    return kOtherLanguage;
}

std::vector<std::string> languageCodes() { return {kLanguageCodes.begin(), kLanguageCodes.end()}; }

void resolveLanguageID() {
    const eng::Store& store = eng::Store::get();
    setLanguageID(store.getBool(keys::IsLocalAppLanguage) ? store.getInt(keys::MyMultiLanguageID)
                                                          : languageIdForCode(eng::device::language()));
}

void setLanguageID(int id) {
    // The id is stored as given, 11 included, so code that indexes by it must map 11 to English
    // first, as ZelMultiLanguageString does.
    gameState().LanguageID = id;
    // The pack keeps each language's recordings in a folder named by its code; English is the plain names.
    const bool known = id >= 0 && size_t(id) < kLanguageCodes.size();
    eng::Audio::get().setVoiceLanguage(known ? kLanguageCodes[size_t(id)] : kLanguageCodes[kEnglish]);
}

const char* ZelMultiLanguageString(std::string key) {
    resolveLanguageID();
    const int id = gameState().LanguageID == kOtherLanguage ? kEnglish : gameState().LanguageID;

    // Read afresh every time: lookups happen only while screens are built.
    eng::PlistValue table;
    const std::string path = eng::Files::get().resolve("MultiLanguage.plist");
    std::string error;
    if (path.empty() || !eng::PlistValue::parseFile(path, table, &error)) {
        eng::logOnce("MultiLanguage.plist", "text table MultiLanguage.plist unreadable: " + (path.empty() ? "not found" : error));
        return keepForThisFrame(key);
    }
    const eng::PlistValue* texts = table.find(key);
    if (!texts) {
        eng::logOnce("text:" + key, "no translation for \"" + key + "\"");
        return keepForThisFrame(key);
    }
    if (const eng::PlistValue* v = entryAt(*texts, id)) return keepForThisFrame(v->asString());
    // The id is part of the log key, so a gap is reported once for each language.
    eng::logOnce("text:" + key + ":" + std::to_string(id),
                 "no text for \"" + key + "\" in language " + std::to_string(id));
    if (const eng::PlistValue* v = entryAt(*texts, kEnglish)) return keepForThisFrame(v->asString());
    return keepForThisFrame(key);
}
