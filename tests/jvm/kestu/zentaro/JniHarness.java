// JVM host harness: loads libzentaro.so and drives the game through its JNI entry points, as a
// phone host would. Usage: JniHarness <lifecycle|threads|strings|bench> <asset folder>
package kestu.zentaro;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

public final class JniHarness {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    private static int passed = 0;
    private static int failed = 0;

    private JniHarness() {}

    private static void check(String what, boolean ok) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEq(String what, Object expected, Object actual) {
        boolean ok = expected == null ? actual == null : expected.equals(actual);
        check(what + " (expected " + expected + ", got " + actual + ")", ok);
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; i++) ZentaroRenderer.nativeRender();
    }

    private static long[] stats() {
        return ZentaroRenderer.nativeStats();
    }

    private static List<EngineProbe.Seen> named(List<EngineProbe.Seen> seen, String name) {
        List<EngineProbe.Seen> out = new ArrayList<>();
        for (EngineProbe.Seen s : seen) if (s.name.equals(name)) out.add(s);
        return out;
    }

    private static Path start(String assets) throws Exception {
        Path folder = Files.createTempDirectory("zentaro-jvm");
        folder.toFile().deleteOnExit();
        ZentaroActivity.create(Path.of(assets), folder, "1.0.0 \uD83C\uDFA8", 1.0f, 5.0f);
        return folder;
    }

    private static void postFromThread(String name, String text, boolean mainThread) throws InterruptedException {
        Thread t = new Thread(() -> KestuUtil.PostNotification(name, text, mainThread), "jvm poster");
        t.start();
        t.join();
    }

    // Launch, splash hand-over, touches, pause and resume, the host's callbacks, back key.
    private static void lifecycle(String assets) throws Exception {
        start(assets);
        checkEq("no scene before renderer start", -1, ZentaroRenderer.nativeSceneTag());
        ZentaroRenderer.nativeRender();
        checkEq("a frame before renderer start runs nothing", 0L, stats()[0]);

        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        checkEq("the splash has no scene tag", -1, ZentaroRenderer.nativeSceneTag());
        render(20);
        checkEq("splash still on show at 0.33 s", -1, ZentaroRenderer.nativeSceneTag());
        render(10);
        checkEq("landing screen (tag 0) after the 0.4 s splash", 0, ZentaroRenderer.nativeSceneTag());
        render(30); // the 0.2 s move-in ends
        long[] s = stats();
        checkEq("frames ticked", 60L, s[0]);
        checkEq("virtual time of 60 frames in ms", 1000L, s[2]);
        check("something was drawn", s[1] >= 1);

        // A tap near the top of the surface: engine y counts from the bottom.
        EngineProbe.watchTouches();
        ZentaroRenderer.nativeTouchesBegin(0, 540f, 100f);
        ZentaroRenderer.nativeTouchesEnd(0, 540f, 100f);
        checkEq("tap reaches the engine with y flipped",
                Arrays.toString(new float[] {0, 540, 1820, 2, 540, 1820}),
                Arrays.toString(EngineProbe.takeTouches()));
        // A second finger's moves and end do not disturb the touch in progress.
        ZentaroRenderer.nativeTouchesBegin(3, 10f, 20f);
        ZentaroRenderer.nativeTouchesMove(4, 500f, 500f);
        ZentaroRenderer.nativeTouchesEnd(4, 500f, 500f);
        ZentaroRenderer.nativeTouchesMove(3, 30f, 40f);
        ZentaroRenderer.nativeTouchesCancel(3, 30f, 40f);
        ZentaroRenderer.nativeTouchesEnd(3, 30f, 40f);
        checkEq("only the first finger's events, cancel ends it",
                Arrays.toString(new float[] {0, 10, 1900, 1, 30, 1880, 3, 30, 1880}),
                Arrays.toString(EngineProbe.takeTouches()));
        ZentaroRenderer.nativeTouchesBegin(0, Float.NaN, 5f);
        checkEq("a touch at NaN is dropped", 0, EngineProbe.takeTouches().length);

        // Background: frames neither advance time nor deliver hand-overs.
        EngineProbe.watchNotification("jvm_ping");
        EngineProbe.watchNotification("onResume");
        ZentaroRenderer.nativeOnPause();
        long[] before = stats();
        postFromThread("jvm_ping", "while away", true);
        render(30);
        long[] after = stats();
        checkEq("no frames while paused", before[0], after[0]);
        checkEq("no time passes while paused", before[2], after[2]);
        checkEq("a hand-over waits while paused", 0, EngineProbe.takeSeen().size());
        ZentaroRenderer.nativeOnResume();
        ZentaroRenderer.nativeRender();
        List<EngineProbe.Seen> seen = EngineProbe.takeSeen();
        checkEq("the waiting notification arrives at the first frame back", 1, seen.size());
        if (seen.size() == 1) {
            checkEq("its text", "while away", seen.get(0).text);
            check("on the rendering thread", seen.get(0).onRenderThread);
            checkEq("at that frame", after[0], seen.get(0).frame);
        }
        checkEq("frames advance again", after[0] + 1, stats()[0]);

        ZentaroActivity.CPlusOnResume();
        seen = named(EngineProbe.takeSeen(), "onResume");
        checkEq("onResume posted at once", 1, seen.size());
        if (seen.size() == 1) checkEq("onResume carries no object", null, seen.get(0).text);

        EngineProbe.watchNotification("onInstall");
        ZentaroActivity.CPlusOnInstall();
        checkEq("onInstall posted at once", 1, named(EngineProbe.takeSeen(), "onInstall").size());

        EngineProbe.watchNotification("show_toast");
        EngineProbe.watchNotification("life_balance_changed");
        AdManager.OnCompleteRewardedVideo();
        seen = EngineProbe.takeSeen();
        checkEq("video reward: one toast", 1, named(seen, "show_toast").size());
        checkEq("video reward: lives changed", 1, named(seen, "life_balance_changed").size());
        ZentaroActivity.FacebookCallback("N");
        seen = EngineProbe.takeSeen();
        checkEq("failed share: a toast and no life", "[show_toast]",
                Arrays.toString(seen.stream().map(x -> x.name).toArray()));

        // The drawing context was recreated: renderer start again keeps the game where it was.
        EngineProbe.watchNotification("event_come_to_foreground");
        long framesBefore = stats()[0];
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        checkEq("second renderer start posts event_come_to_foreground", 1,
                named(EngineProbe.takeSeen(), "event_come_to_foreground").size());
        checkEq("and keeps the landing screen", 0, ZentaroRenderer.nativeSceneTag());
        render(2);
        checkEq("frames go on after it", framesBefore + 2, stats()[0]);

        // The back key on the landing screen ends the game.
        ZentaroRenderer.nativeKeyBack();
        render(1);
        s = stats();
        checkEq("back key on the landing screen ends the game", 1L, s[3]);
        render(5);
        checkEq("no frames after the end", s[0], stats()[0]);
    }

    // Hand-over from Java threads to the rendering thread; native threads attached and detached.
    private static void threads(String assets) throws Exception {
        start(assets);
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        render(2);
        EngineProbe.watchNotification("jvm_ping");

        Thread[] posters = new Thread[4];
        for (int t = 0; t < posters.length; t++) {
            final int n = t;
            posters[t] = new Thread(() -> {
                for (int i = 0; i < 5; i++) KestuUtil.PostNotification("jvm_ping", n + ":" + i, true);
            });
            posters[t].start();
        }
        for (Thread t : posters) t.join();
        checkEq("nothing arrives before the next frame", 0, EngineProbe.takeSeen().size());
        long frame = stats()[0];
        ZentaroRenderer.nativeRender();
        List<EngineProbe.Seen> seen = EngineProbe.takeSeen();
        checkEq("every hand-over arrives at the next frame", 20, seen.size());
        Set<String> texts = new HashSet<>();
        boolean allOnRender = true;
        boolean allAtFrame = true;
        for (EngineProbe.Seen s : seen) {
            texts.add(s.text);
            allOnRender &= s.onRenderThread;
            allAtFrame &= s.frame == frame;
        }
        checkEq("each exactly once", 20, texts.size());
        check("all on the rendering thread", allOnRender);
        check("all in that one frame", allAtFrame);
        ZentaroRenderer.nativeRender();
        checkEq("and not again", 0, EngineProbe.takeSeen().size());

        postFromThread("jvm_ping", "", true);
        ZentaroRenderer.nativeRender();
        seen = EngineProbe.takeSeen();
        checkEq("an empty text still arrives as a text", "", seen.size() == 1 ? seen.get(0).text : null);

        postFromThread("jvm_ping", "now", false);
        seen = EngineProbe.takeSeen();
        checkEq("without the flag it arrives at once", 1, seen.size());
        if (seen.size() == 1) check("on the posting thread", !seen.get(0).onRenderThread);

        for (int round = 0; round < 2; round++) {
            checkEq("a native thread is attached by the engine", "zentaro native", EngineProbe.nameOfNativeThread());
            boolean gone = true;
            for (Thread t : Thread.getAllStackTraces().keySet()) gone &= !t.getName().equals("zentaro native");
            check("and detached when it exits", gone);
        }
    }

    // Text through the callbacks both ways: characters outside the BMP, NUL, broken surrogates.
    private static void strings(String assets) throws Exception {
        start(assets);
        EngineProbe.watchNotification("jvm_text");
        EngineProbe.watchNotification("\uD83C\uDFA8 name");
        String[][] cases = {
            {"plain", "plain"},
            {"Gr\u00FC\u00DFe \u8272", "Gr\u00FC\u00DFe \u8272"},
            {"emoji \uD83C\uDFA8\uD83D\uDFE2 ok", "emoji \uD83C\uDFA8\uD83D\uDFE2 ok"},
            {"a\u0000b", "a\u0000b"},
            {"lone \uD83Dx", "lone \uFFFDx"},
            {"\uDC00 low first", "\uFFFD low first"},
            {"", ""},
        };
        for (String[] c : cases) {
            KestuUtil.PostNotification("jvm_text", c[0], false);
            List<EngineProbe.Seen> seen = EngineProbe.takeSeen();
            checkEq("round trip of " + Arrays.toString(c[0].chars().toArray()), c[1],
                    seen.size() == 1 ? seen.get(0).text : "<" + seen.size() + " notifications>");
        }
        KestuUtil.PostNotification("\uD83C\uDFA8 name", "x", false);
        checkEq("a name outside the BMP finds its observer", 1, EngineProbe.takeSeen().size());
        KestuUtil.PostNotification("jvm_text", null, false);
        List<EngineProbe.Seen> seen = EngineProbe.takeSeen();
        checkEq("a null text arrives as an empty one", "", seen.size() == 1 ? seen.get(0).text : null);
        KestuUtil.jniInit(null, 1.0f, 5.0f, null);
        ZentaroActivity.FacebookCallback(null);
        check("null strings from the host are survived", true);
    }

    // Figures, not checks: wall time of frames and of notification calls through JNI.
    private static void bench(String assets) throws Exception {
        start(assets);
        long tInit = System.nanoTime();
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        long tStart = System.nanoTime();
        render(60);
        long t0 = System.nanoTime();
        render(600);
        long t1 = System.nanoTime();
        for (int i = 0; i < 100000; i++) KestuUtil.PostNotification("jvm_bench", "\uD83C\uDFA8 text", false);
        long t2 = System.nanoTime();
        for (int i = 0; i < 10000; i++) KestuUtil.PostNotification("jvm_bench", "text", true);
        long t3 = System.nanoTime();
        ZentaroRenderer.nativeRender();
        long t4 = System.nanoTime();
        long[] s = stats();
        System.out.printf("renderer start (launch, splash): %.1f ms; first 60 frames (splash, move-in): %.2f ms each%n",
                (tStart - tInit) / 1e6, (t0 - tStart) / 60.0 / 1e6);
        System.out.printf("idle landing frame: %.1f us (frames %d, drawn %d)%n", (t1 - t0) / 600.0 / 1e3, s[0], s[1]);
        System.out.printf("PostNotification, no observer, posted at once: %.2f us%n", (t2 - t1) / 100000.0 / 1e3);
        System.out.printf("PostNotification handed over: %.2f us to post, %.2f ms to deliver 10000%n",
                (t3 - t2) / 10000.0 / 1e3, (t4 - t3) / 1e6);
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.out.println("usage: JniHarness <lifecycle|threads|strings|bench> <asset folder>");
            System.exit(2);
        }
        switch (args[0]) {
            case "lifecycle" -> lifecycle(args[1]);
            case "threads" -> threads(args[1]);
            case "strings" -> strings(args[1]);
            case "bench" -> bench(args[1]);
            default -> {
                System.out.println("unknown scenario " + args[0]);
                System.exit(2);
            }
        }
        System.out.println("jvm " + args[0] + ": " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
