#pragma once
#include <string>

// Promotion, advert, back-key and share calls to the host app (fire-and-forget).
class demoClass {
public:
    static void ZelPromotion_ShowMoreButton();
    static void ZelPromotion_HideMoreButton();
    static void ZelPromotion_ShowHomeScreenPopup(bool onMainScreen);
    static void getInstance();
    static void Open_Share_Sheet();
    // A copy of a picture the game saved (a path inside its writable folder) where the person keeps pictures.
    static void Save_To_Pictures(const std::string& file);
    static void callMultiLang(int id);     // "call_multilang" with the id as a decimal string
};
