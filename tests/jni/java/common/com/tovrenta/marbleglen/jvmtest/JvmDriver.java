package com.tovrenta.marbleglen.jvmtest;

import com.tovrenta.marbleglen.MarbleglenNative;
import com.tovrenta.marbleglen.jvmtest.HostCalls.Call;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

/**
 * Plays the game the way a phone host drives it: loads libmarbleglen.so into this VM, starts it on
 * this thread, hands it a surface, frames and touches in surface pixels, and checks what the host
 * classes received and what the game reports.
 *
 * Usage: JvmDriver SCENARIO LIBRARY RESOURCE_DIR
 */
public final class JvmDriver {
    private static final float STEP = 1f / 60f;
    private static final float DESIGN_W = 1024f, DESIGN_H = 768f;

    private static final List<String> failures = new ArrayList<>();
    private static String resources;
    private static int width, height;

    private JvmDriver() {}

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: JvmDriver first_launch|lifecycle|lacking_host|game_thread|resize|wrong_declaration LIBRARY RESOURCE_DIR");
            System.exit(2);
        }
        if (args[0].equals("wrong_declaration")) {
            wrongDeclaration(args[1]);
            return;
        }
        System.load(new File(args[1]).getAbsolutePath());
        resources = args[2];
        Path data = Files.createTempDirectory("marbleglen-jvm");
        try {
            switch (args[0]) {
                case "first_launch" -> firstLaunch(data);
                case "lifecycle" -> lifecycle(data);
                case "lacking_host" -> lackingHost(data);
                case "game_thread" -> gameThread(data);
                case "resize" -> resize(data);
                default -> fail("no scenario " + args[0]);
            }
        } finally {
            deleteTree(data);
        }
        if (!failures.isEmpty()) {
            failures.forEach(f -> System.out.println("FAILED: " + f));
            System.exit(1);
        }
        System.out.println(args[0] + ": every check passed");
    }

    // ------------------------------------------------------------------ scenarios

    /** A first launch from the splash to the story, and the host-to-game calls on the way. */
    private static void firstLaunch(Path data) throws IOException {
        expectIllegalState(() -> MarbleglenNative.frame(STEP), "a frame before start");
        // start refuses what the desktop program refuses, naming the argument, and binds nothing.
        String missing = data.resolve("no such folder").toString();
        expectRefused(() -> MarbleglenNative.start(null, "en", resources), "writableDir is null");
        expectRefused(() -> MarbleglenNative.start(missing, "en", resources), "writableDir \"" + missing + "\" is not a folder");
        expectRefused(() -> MarbleglenNative.start(data.toString(), null, resources), "deviceLanguage is null");
        expectRefused(() -> MarbleglenNative.start(data.toString(), "en", null), "resourceDir is null");
        expectRefused(() -> MarbleglenNative.start(data.toString(), "en", missing), "resourceDir \"" + missing + "\" holds no resource pack");
        expectRefused(() -> MarbleglenNative.start(data.toString(), "en", data.toString()), "resourceDir \"" + data + "\" holds no resource pack");
        expectIllegalState(() -> MarbleglenNative.frame(STEP), "a frame after a refused start");
        MarbleglenNative.start(data.toString(), "en", resources);
        surfaceCreated(1280, 720);
        frames(1.0);
        List<Call> launch = HostCalls.all();
        check(!launch.isEmpty() && launch.get(0).name.equals("Analytics.setTrackerWithTrackingId"),
              "the tracker is set up first: " + launch);
        check(!launch.isEmpty() && launch.get(0).args.length == 1 && !launch.get(0).args[0].isEmpty(),
              "with a tracking identifier: " + launch);
        checkEq("SplashActivity", screen(), "the splash shows");

        int mark = HostCalls.count();
        tap(538, 203);   // the splash's play button
        frames(0.1);
        checkEq("Main_screen", screen(), "the splash's play button opens the main screen");
        checkInOrder(HostCalls.since(mark), "Analytics.sendScreen(Marbleglen_Main_screen)",
                     "Marbleglen.mainScreenTrue()", "Marbleglen.showMore()", "Marbleglen.showMore()",
                     "Marbleglen.call_multilang(10)");

        frames(3.0);
        // The bonus's close button, near the corner: with the aspect kept instead of each axis stretched
        // this pixel would miss it by some 110 pixels, and the bonus would cover the play button below.
        tap(874, 709);
        frames(3.0);
        mark = HostCalls.count();
        MarbleglenNative.backKey();
        frames(STEP);
        checkEq(1L, HostCalls.since(mark).stream().filter(c -> c.name.equals("Marbleglen.getInstance")).count(),
                "the back key on the main screen asks the host once: " + HostCalls.since(mark));
        checkEq("Main_screen", screen(), "the host decides what the back key does; the game stays");

        mark = HostCalls.count();
        tap(394, 268);   // the main screen's play button
        frames(1.5);
        checkEq("Story_View", screen(), "the play button opens the story");
        checkInOrder(HostCalls.since(mark), "Analytics.sendScreen(Marbleglen_Story_View)");

        checkNear(1.0, storeNumber("Scale_Ratio"), "the launch writes the scale 1.0");
        MarbleglenNative.ScaleMyView("90");
        frames(0.6);
        checkNear(0.92, storeNumber("Scale_Ratio"), "a 91% banner scale with the banner at the bottom");

        Path shot = data.resolve("story.png");
        check(MarbleglenNative.screenshot(shot.toString()), "the frame is saved");
        checkPicture(shot, 1280, 720);

        checkAllOnThisThread();
        MarbleglenNative.stop();
        expectIllegalState(() -> MarbleglenNative.frame(STEP), "a frame after stop");
    }

    /** Background and foreground with sound on and off; the surface recreated and resized. */
    private static void lifecycle(Path data) {
        MarbleglenNative.start(data.toString(), "en", resources);
        surfaceCreated(1280, 720);
        toMainScreen();

        int sounds = volumes().size();
        MarbleglenNative.pause();
        frames(1.0);
        checkEq(List.of("music_volume 0", "effects_volume 0"), newer(volumes(), sounds), "the background silences");
        sounds = volumes().size();
        MarbleglenNative.resume();
        frames(STEP);
        checkEq(List.of("music_volume 10", "effects_volume 10"), newer(volumes(), sounds), "the foreground restores");

        // The surface lost and made again: no second launch, the main screen goes on.
        int mark = HostCalls.count();
        surfaceCreated(1280, 720);
        frames(0.5);
        checkEq(List.of(), names(HostCalls.since(mark)), "a recreated surface launches nothing");
        checkEq("Main_screen", screen(), "the main screen stays");

        // A wide surface: only an exact fit of each axis puts the corner buttons under these pixels.
        surfaceChanged(960, 400);
        sounds = volumes().size();
        // The main screen is drawn 7 % narrower toward its right edge: the gear at (80, 720) and the sound
        // button slid out to (175, 720) in the screen's own units are at x 146 and 234 on the canvas.
        tap(146, 720);    // the settings gear
        frames(1.2);      // the panel slides out and enables
        tap(234, 720);    // its sound button: sound off
        frames(STEP);
        checkEq(List.of("music_volume 0", "effects_volume 0"), newer(volumes(), sounds), "the sound button turns sound off");

        sounds = volumes().size();
        MarbleglenNative.pause();
        MarbleglenNative.resume();
        frames(STEP);
        checkEq(List.of(), newer(volumes(), sounds), "with sound off the volumes are left alone");
        checkAllOnThisThread();
        MarbleglenNative.stop();
    }

    /**
     * With a MarbleglenNative whose surfaceChanged takes floats, the library must not load: the natives
     * are bound at load against their Java signatures, so a wrong one never runs.
     */
    private static void wrongDeclaration(String library) {
        try {
            System.load(new File(library).getAbsolutePath());
            System.out.println("FAILED: the library loaded beside a wrong declaration of surfaceChanged");
            System.exit(1);
        } catch (LinkageError expected) {
            if (!String.valueOf(expected.getMessage()).contains("surfaceChanged")) {
                System.out.println("FAILED: the load failed without naming surfaceChanged: " + expected);
                System.exit(1);
            }
            System.out.println("wrong_declaration: the load failed: " + expected.getMessage());
        }
    }

    /** The drawing follows the surface to a new size, larger and back, every pixel of it drawn. */
    private static void resize(Path data) throws IOException {
        MarbleglenNative.start(data.toString(), "en", resources);
        surfaceCreated(800, 600);
        toMainScreen();
        int[][] sizes = {{1280, 720}, {800, 600}, {600, 900}};
        for (int[] size : sizes) {
            surfaceChanged(size[0], size[1]);
            frames(0.2);
            Path shot = data.resolve("resized-" + size[0] + "x" + size[1] + ".png");
            check(MarbleglenNative.screenshot(shot.toString()), "the frame is saved at " + size[0] + "x" + size[1]);
            checkPicture(shot, size[0], size[1]);
            // Beyond the first surface's 800 x 600 (the right and the top of 1280 x 720) the main screen
            // is drawn too, not left black.
            BufferedImage img = ImageIO.read(shot.toFile());
            int black = 0, seen = 0;
            for (int y = 0; y < img.getHeight(); y += 7)
                for (int x = 0; x < img.getWidth(); x += 7) {
                    if (x < 800 && y >= img.getHeight() - 600) continue;
                    ++seen;
                    if ((img.getRGB(x, y) & 0xffffff) == 0) ++black;
                }
            if (seen > 0) check(black * 10 < seen, black + " of " + seen + " pixels outside 800 x 600 are black at " + size[0] + "x" + size[1]);
        }
        // Touches land where the picture now is: the main screen's play button opens the story.
        tap(394, 268);
        frames(1.5);
        checkEq("Story_View", screen(), "the play button, tapped on the resized surface");
        MarbleglenNative.stop();
    }

    /** A host that lacks showMore, throws from hideMore and has no engine activity class. */
    private static void lackingHost(Path data) {
        MarbleglenNative.start(data.toString(), "en", resources);
        surfaceCreated(1280, 720);
        toMainScreen();
        List<String> calls = names(HostCalls.all());
        check(calls.contains("Marbleglen.hideMore()"), "hideMore was called (and threw): " + calls);
        check(calls.stream().noneMatch(c -> c.startsWith("Marbleglen.showMore")), "showMore is skipped: " + calls);
        checkInOrder(HostCalls.all(), "Analytics.sendScreen(Marbleglen_Main_screen)", "Marbleglen.mainScreenTrue()",
                     "Marbleglen.call_multilang(10)");

        int mark = HostCalls.count();
        MarbleglenNative.isAdColonyAdAvailable();
        frames(STEP);
        checkEq(List.of(), names(HostCalls.since(mark)), "the message box of a missing class is skipped");
        check(report().contains("\"isAdColonyAdAvailable\":true"), "the advert flag is stored all the same");

        tap(394, 268);   // the play button: the game runs on
        frames(1.5);
        checkEq("Story_View", screen(), "the game goes on to the story");
        MarbleglenNative.stop();
    }

    /** Only the game thread may drive the game; other threads are told so and change nothing. */
    private static void gameThread(Path data) throws InterruptedException {
        MarbleglenNative.start(data.toString(), "en", resources);
        expectIllegalState(() -> MarbleglenNative.start(data.toString(), "en", resources), "a second start");
        surfaceCreated(1280, 720);
        frames(0.5);

        List<String> refused = new ArrayList<>();
        Thread other = new Thread(() -> {
            Runnable[] calls = {
                () -> MarbleglenNative.frame(STEP), () -> MarbleglenNative.touchDown(0, 672, 530),
                () -> MarbleglenNative.backKey(), () -> MarbleglenNative.ScaleMyView("90"),
                MarbleglenNative::report, MarbleglenNative::stop,
            };
            for (Runnable r : calls) {
                try {
                    r.run();
                } catch (IllegalStateException e) {
                    refused.add(e.getMessage());
                }
            }
        }, "not-the-game-thread");
        other.start();
        other.join();
        checkEq(6, refused.size(), "every call from another thread is refused: " + refused);
        checkEq("SplashActivity", screen(), "nothing from the other thread reached the game");
        checkNear(1.0, storeNumber("Scale_Ratio"), "nor the scale");
        checkAllOnThisThread();

        // Stopped, the game starts again cold on the same data.
        MarbleglenNative.stop();
        HostCalls.clear();
        MarbleglenNative.start(data.toString(), "en", resources);
        surfaceCreated(1280, 720);
        frames(0.5);
        checkEq("SplashActivity", screen(), "a new start shows the splash");
        check(names(HostCalls.all()).stream().anyMatch(c -> c.startsWith("Analytics.setTrackerWithTrackingId")),
              "and launches again");
        MarbleglenNative.stop();
    }

    // ------------------------------------------------------------------ driving

    private static void surfaceCreated(int w, int h) {
        width = w;
        height = h;
        MarbleglenNative.surfaceCreated(w, h);
    }

    private static void surfaceChanged(int w, int h) {
        width = w;
        height = h;
        MarbleglenNative.surfaceChanged(w, h);
    }

    private static void frames(double seconds) {
        long n = Math.max(1, Math.round(seconds * 60));
        for (long i = 0; i < n; ++i) MarbleglenNative.frame(STEP);
    }

    // A tap at a design point (1024 x 768, y up), sent in surface pixels (y down), stretched per axis.
    private static void tap(float x, float y) {
        float px = x * width / DESIGN_W, py = height - y * height / DESIGN_H;
        MarbleglenNative.touchDown(0, px, py);
        MarbleglenNative.frame(STEP);
        MarbleglenNative.touchUp(0, px, py);
        MarbleglenNative.frame(STEP);
    }

    private static void toMainScreen() {
        frames(1.0);
        tap(538, 203);   // the splash's play button
        frames(3.0);
        tap(874, 709);   // the daily bonus's close button
        frames(3.0);
        checkEq("Main_screen", screen(), "on the main screen");
    }

    // ------------------------------------------------------------------ what the game reports

    private static String report() {
        return MarbleglenNative.report();
    }

    private static String screen() {
        Matcher m = Pattern.compile("\"screen\":\"([^\"]*)\"").matcher(report());
        return m.find() ? m.group(1) : "";
    }

    private static double storeNumber(String key) {
        Matcher m = Pattern.compile("\"" + Pattern.quote(key) + "\":(-?[0-9.eE+-]+)").matcher(report());
        return m.find() ? Double.parseDouble(m.group(1)) : Double.NaN;
    }

    // The volume calls among the sounds, as "music_volume 0" and the like.
    private static List<String> volumes() {
        List<String> out = new ArrayList<>();
        Matcher m = Pattern.compile("\\{\"kind\":\"(music_volume|effects_volume)\",\"volume\":([-0-9.eE+]+)\\}")
                           .matcher(report());
        while (m.find()) out.add(m.group(1) + " " + m.group(2));
        return out;
    }

    private static List<String> newer(List<String> list, int from) {
        return new ArrayList<>(list.subList(from, list.size()));
    }

    private static List<String> names(List<Call> calls) {
        List<String> out = new ArrayList<>();
        for (Call c : calls) out.add(c.toString());
        return out;
    }

    // ------------------------------------------------------------------ checks

    private static void fail(String what) {
        failures.add(what);
    }

    private static void check(boolean ok, String what) {
        if (!ok) fail(what);
    }

    private static void checkEq(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) fail(what + ": expected " + expected + ", got " + actual);
    }

    private static void checkNear(double expected, double actual, String what) {
        if (!(Math.abs(expected - actual) < 1e-4)) fail(what + ": expected " + expected + ", got " + actual);
    }

    // `expected` appear among `calls` in this order (other calls may come between).
    private static void checkInOrder(List<Call> calls, String... expected) {
        List<String> got = names(calls);
        int at = 0;
        for (String c : got)
            if (at < expected.length && c.equals(expected[at])) ++at;
        if (at < expected.length) fail("expected " + String.join(", ", expected) + " in order, got " + got);
    }

    private static void checkAllOnThisThread() {
        for (Call c : HostCalls.all())
            if (c.thread != Thread.currentThread()) fail(c + " came on thread " + c.thread.getName());
    }

    private static void expectIllegalState(Runnable r, String what) {
        try {
            r.run();
            fail(what + " should throw IllegalStateException");
        } catch (IllegalStateException expected) {
            // the host is told at once
        }
    }

    private static void expectRefused(Runnable r, String says) {
        try {
            r.run();
            fail("start should refuse: " + says);
        } catch (IllegalArgumentException expected) {
            check(expected.getMessage() != null && expected.getMessage().contains(says),
                  "the refusal names the argument: " + expected.getMessage() + " (wanted " + says + ")");
        }
    }

    // The saved frame has the surface's size and shows a picture, not one flat colour.
    private static void checkPicture(Path png, int w, int h) throws IOException {
        BufferedImage img = ImageIO.read(png.toFile());
        if (img == null) {
            fail(png + " is no PNG");
            return;
        }
        checkEq(w + "x" + h, img.getWidth() + "x" + img.getHeight(), "the frame's size");
        long colours = Stream.iterate(0, i -> i + 97).limit((long) img.getWidth() * img.getHeight() / 97)
                             .map(i -> img.getRGB(i % img.getWidth(), i / img.getWidth())).distinct().count();
        check(colours > 50, "the frame shows a picture (" + colours + " colours sampled)");
    }

    private static void deleteTree(Path dir) throws IOException {
        try (Stream<Path> paths = Files.walk(dir)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.deleteIfExists(p);
        }
    }
}
