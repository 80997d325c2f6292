#pragma once
// The coin bank over "TotalCoinsInGame", and the daily care bonus popup.
#include <engine/layer.h>

class ZelRewards : public eng::Layer {
public:
    // --- coin bank (none of these touch totalGameCoin; live counters catch up next frame) ---
    static void EarnCoins(int n);      // adds n and flushes
    static int getCoins();             // the stored total
    static void DeductCoins(int n);    // subtracts n and flushes; callers check the price first

    // --- daily care bonus popup ---
    static eng::Scene* scene();
    static ZelRewards* create();
    bool init() override;
    const char* className() const override { return "ZelRewards"; }
};
