#pragma once
// Promotion, advert, back-key and share calls to the host app (fire-and-forget).
class demoClass {
public:
    static void ZelPromotion_ShowMoreButton();
    static void ZelPromotion_HideMoreButton();
    static void ZelPromotion_ShowHomeScreenPopup(bool onMainScreen);
    static void getInstance();
    static void Open_Share_Sheet();
    static void callMultiLang(int id);     // "call_multilang" with the id as a decimal string
};
