package com.tovrenta.marbleglen;

// A port that declared one native with the wrong types: the library must refuse to load with it.

/**
 * The game's native entry points in libmarbleglen.so. The host app loads the library first
 * (System.loadLibrary("marbleglen")), then calls start on the thread that will drive the game (its
 * renderer thread). Every other method must be called on that same thread; from any other thread it
 * throws IllegalStateException and does nothing. The game calls back into the host through static
 * methods of the host classes (Marbleglen, ImageSaver, Analytics, org.marbleglen.lib.EngineActivity)
 * on the same thread; a method the host lacks is skipped.
 */
public final class MarbleglenNative {
    private MarbleglenNative() {}

    /**
     * Binds the calling thread as the game thread. writableDir holds the store and "Image_Save.png";
     * deviceLanguage is the device's two-letter language code (e.g. "fr", or a locale such as "pt_BR");
     * resourceDir is the folder of the game's pictures, sounds, fonts and translations.
     */
    public static native void start(String writableDir, String deviceLanguage, String resourceDir);

    /** The drawing surface exists (pixels). The first time the game launches; later it only comes back. */
    public static native void surfaceCreated(int width, int height);

    /** The drawing surface has a new size (pixels). */
    public static native void surfaceChanged(float width, float height);

    /** One frame: the game advances by the seconds since the last frame (at most 0.1) and draws. */
    public static native void frame(float seconds);

    /** Touches: pointer id and surface pixels, origin top left. */
    public static native void touchDown(int pointerId, float x, float y);
    public static native void touchMove(int pointerId, float x, float y);
    public static native void touchUp(int pointerId, float x, float y);
    public static native void touchCancel(int pointerId, float x, float y);

    /** The device's back key. */
    public static native void backKey();

    /** The app went to the background (frames stop, sound goes quiet) and came back. */
    public static native void pause();
    public static native void resume();

    /** The banner scale in percent less one, as a decimal string; the game scales its screen to it. */
    public static native void ScaleMyView(String n);
    /** The share sheet finished. */
    public static native void saveShareCallback();
    /** An advert became available / was watched. */
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();

    /** The game's state as JSON: the running screen, the store and the sounds played (for bug reports). */
    public static native String report();
    /** Saves the current frame as an RGB PNG; false when it could not be written. */
    public static native boolean screenshot(String path);

    /** Ends the game and frees the engine; start may run again afterwards. */
    public static native void stop();
}
