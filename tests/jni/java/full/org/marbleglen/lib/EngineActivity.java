package org.marbleglen.lib;

import com.tovrenta.marbleglen.jvmtest.HostCalls;

/** The test host's engine activity: full-screen adverts and message boxes. */
public final class EngineActivity {
    private EngineActivity() {}

    public static void showInterstitialAd() { HostCalls.record("EngineActivity.showInterstitialAd"); }
    public static void showMessageBox(String text) { HostCalls.record("EngineActivity.showMessageBox", text); }
}
