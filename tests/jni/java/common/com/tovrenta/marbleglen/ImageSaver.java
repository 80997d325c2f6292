package com.tovrenta.marbleglen;

import com.tovrenta.marbleglen.jvmtest.HostCalls;

/** The test host's image class: records what the share sheet was asked to share. */
public final class ImageSaver {
    private ImageSaver() {}

    public static void SaveImageAndroidJNI(String fileName) {
        HostCalls.record("ImageSaver.SaveImageAndroidJNI", fileName);
    }
}
