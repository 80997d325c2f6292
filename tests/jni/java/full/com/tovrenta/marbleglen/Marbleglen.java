package com.tovrenta.marbleglen;

import com.tovrenta.marbleglen.jvmtest.HostCalls;

/** The test host's activity class with every method the game calls. */
public final class Marbleglen {
    private Marbleglen() {}

    public static void showMore() { HostCalls.record("Marbleglen.showMore"); }
    public static void hideMore() { HostCalls.record("Marbleglen.hideMore"); }
    public static void mainScreenTrue() { HostCalls.record("Marbleglen.mainScreenTrue"); }
    public static void mainScreenFalse() { HostCalls.record("Marbleglen.mainScreenFalse"); }
    public static void getInstance() { HostCalls.record("Marbleglen.getInstance"); }
    public static void call_multilang(String id) { HostCalls.record("Marbleglen.call_multilang", id); }
}
