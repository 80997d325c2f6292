/*
 * Asks the host's engine activity to show an interstitial ad.
 */
#include "host/ZoVavovizuvora.h"

#include "host/HostBridge.h"

void ZoVavovizuvora::ShowFullAds() { host::callStatic(host::kEngineActivityClass, "showInterstitialAd"); }
