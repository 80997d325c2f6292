package com.tovrenta.marbleglen;

import com.tovrenta.marbleglen.jvmtest.HostCalls;

/**
 * A host activity class that lacks showMore and whose hideMore throws; this host has no engine
 * activity class at all. The game must go on as if the calls had been made.
 */
public final class Marbleglen {
    private Marbleglen() {}

    public static void hideMore() {
        HostCalls.record("Marbleglen.hideMore");
        throw new IllegalStateException("the promotion button is not ready");
    }
    public static void mainScreenTrue() { HostCalls.record("Marbleglen.mainScreenTrue"); }
    public static void mainScreenFalse() { HostCalls.record("Marbleglen.mainScreenFalse"); }
    public static void getInstance() { HostCalls.record("Marbleglen.getInstance"); }
    public static void call_multilang(String id) { HostCalls.record("Marbleglen.call_multilang", id); }
}
