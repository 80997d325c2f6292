package com.tovrenta.marbleglen;

import com.tovrenta.marbleglen.jvmtest.HostCalls;

/** The test host's analytics class: records the tracker set-up and the screen reports. */
public final class Analytics {
    private Analytics() {}

    public static void setTrackerWithTrackingId(String id) {
        HostCalls.record("Analytics.setTrackerWithTrackingId", id);
    }

    public static void sendScreen(String screenName) {
        HostCalls.record("Analytics.sendScreen", screenName);
    }
}
