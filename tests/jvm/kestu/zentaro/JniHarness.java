// JVM host harness: loads libzentaro.so and drives the game through its JNI entry points, as a
// phone host would. Usage: JniHarness <lifecycle|threads|strings|bench> <asset folder>
package kestu.zentaro;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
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

    private static final List<Path> temporary = new ArrayList<>();

    private static Path start(String assets) throws Exception {
        Path folder = Files.createTempDirectory("zentaro-jvm");
        temporary.add(folder);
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

        // Landing screen taps (surface pixels of 1080 x 1920, device size 5): PLAY at (540, 1089)
        // opens the level list once the buttons have popped in; its back arrow at (97, 129) returns.
        render(60);
        ZentaroRenderer.nativeTouchesBegin(0, 540f, 1089f);
        ZentaroRenderer.nativeTouchesEnd(0, 540f, 1089f);
        render(20);
        checkEq("PLAY opens the level list (tag 1)", 1, ZentaroRenderer.nativeSceneTag());
        ZentaroRenderer.nativeTouchesBegin(0, 97f, 129f);
        ZentaroRenderer.nativeTouchesEnd(0, 97f, 129f);
        render(20);
        checkEq("the level list's back arrow returns to the landing screen", 0, ZentaroRenderer.nativeSceneTag());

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

        // Eight Java threads released at once, 25 posts each.
        Thread[] posters = new Thread[8];
        java.util.concurrent.CountDownLatch go = new java.util.concurrent.CountDownLatch(1);
        for (int t = 0; t < posters.length; t++) {
            final int n = t;
            posters[t] = new Thread(() -> {
                try {
                    go.await();
                } catch (InterruptedException e) {
                    return;
                }
                for (int i = 0; i < 25; i++) KestuUtil.PostNotification("jvm_ping", n + ":" + i, true);
            });
            posters[t].start();
        }
        go.countDown();
        for (Thread t : posters) t.join();
        checkEq("nothing arrives before the next frame", 0, EngineProbe.takeSeen().size());
        long frame = stats()[0];
        ZentaroRenderer.nativeRender();
        List<EngineProbe.Seen> seen = EngineProbe.takeSeen();
        checkEq("every hand-over arrives at the next frame", 200, seen.size());
        Set<String> texts = new HashSet<>();
        boolean allOnRender = true;
        boolean allAtFrame = true;
        for (EngineProbe.Seen s : seen) {
            texts.add(s.text);
            allOnRender &= s.onRenderThread;
            allAtFrame &= s.frame == frame;
        }
        checkEq("each exactly once", 200, texts.size());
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

        // Latency in frames of PostNotification from a Java thread to its observer on a rendering
        // thread running at 60 frames a second: 1 = delivered in the first frame begun after the post.
        EngineProbe.watchNotification("jvm_latency");
        RenderLoop loop = ZentaroActivity.renderLoop();
        loop.start(WIDTH, HEIGHT);
        Thread.sleep(200);
        EngineProbe.takeSeen();
        long[] calibration = new long[1];
        loop.queueEvent(() -> {
            calibration[0] = loop.framesStarted();
            KestuUtil.PostNotification("jvm_latency", "calibrate", true);
        });
        Thread.sleep(100);
        int n = 300;
        long[] postedAt = new long[n];
        java.util.Random random = new java.util.Random(7);
        Thread poster = new Thread(() -> {
            for (int i = 0; i < n; i++) {
                try {
                    Thread.sleep(random.nextInt(25));
                } catch (InterruptedException e) {
                    return;
                }
                postedAt[i] = loop.framesStarted();
                KestuUtil.PostNotification("jvm_latency", Integer.toString(i), true);
            }
        }, "jvm poster");
        poster.start();
        poster.join();
        Thread.sleep(100);
        loop.stop();
        System.out.printf("threaded loop: %d frames begun%n", loop.framesStarted());
        List<EngineProbe.Seen> seen = named(EngineProbe.takeSeen(), "jvm_latency");
        long offset = 0;
        List<Long> frames = new ArrayList<>();
        for (EngineProbe.Seen x : seen) {
            if (x.text.equals("calibrate")) offset = x.frame - calibration[0];  // posted before that frame's hand-overs ran
        }
        for (EngineProbe.Seen x : seen) {
            if (!x.text.equals("calibrate")) frames.add(x.frame - offset - postedAt[Integer.parseInt(x.text)]);
        }
        java.util.Collections.sort(frames);
        if (frames.size() == n) {
            System.out.printf("PostNotification from a Java thread to its observer: median %d frames, p99 %d frames, max %d (%d posts)%n",
                    frames.get(n / 2), frames.get(n * 99 / 100), frames.get(n - 1), n);
        } else {
            System.out.println("FAILED: latency posts arrived " + frames.size() + " of " + n);
        }
        float[] prefs = HostProbe.timePrefs(20000);
        System.out.printf("settings through the JNI host, timed natively: read median %.0f ns (p99 %.0f), write median %.0f ns (p99 %.0f)%n",
                prefs[0], prefs[1], prefs[2], prefs[3]);
    }


    private static RenderLoop loop() { return ZentaroActivity.renderLoop(); }

    // Frames until the condition holds (at most the given number); false when it never did.
    private static boolean frameUntil(int maxFrames, java.util.function.BooleanSupplier condition) {
        for (int i = 0; i < maxFrames; i++) {
            if (condition.getAsBoolean()) return true;
            loop().frame();
        }
        return condition.getAsBoolean();
    }

    // Frames until a Java thread's work has reached the rendering thread (wall-clock waits).
    private static void framesFor(long millis) throws InterruptedException {
        long end = System.currentTimeMillis() + millis;
        while (System.currentTimeMillis() < end) {
            loop().frame();
            Thread.sleep(5);
        }
    }

    private static boolean tapNode(HostProbe.Node n) {
        if (n == null) return false;
        tap(n.x, n.y);
        return true;
    }

    // Landing screen -> PLAY -> level list -> the open level's start button -> game screen.
    private static boolean openGame() {
        check("landing screen on show", frameUntil(120, () -> ZentaroRenderer.nativeSceneTag() == 0 && HostProbe.withText("PLAY") != null));
        loop().frames(30);
        check("PLAY tapped", tapNode(HostProbe.withText("PLAY")));
        check("level list on show", frameUntil(120, () -> ZentaroRenderer.nativeSceneTag() == 1));
        loop().frames(30);
        check("start button tapped", tapNode(HostProbe.withTexture("gfx/start.png")));
        boolean ok = frameUntil(120, () -> ZentaroRenderer.nativeSceneTag() == 2 && HostProbe.tiles().length == 40);
        check("game screen with eight tiles", ok);
        loop().frames(40);
        return ok;
    }

    // Index of the first answer tile not played yet, or -1.
    private static int nextAnswerTile() {
        float[] t = HostProbe.tiles();
        for (int i = 0; i * 5 < t.length; i++) if (t[i * 5 + 2] == 1 && t[i * 5 + 3] == 0 && t[i * 5 + 4] == 1) return i;
        return -1;
    }

    private static void tapTile(int i) {
        float[] t = HostProbe.tiles();
        tap(t[i * 5], t[i * 5 + 1]);
        loop().frames(50);  // flight and fade of the tile
    }

    private static int levelNo() { return (int) HostProbe.metrics()[8]; }
    private static int lives() { return (int) HostProbe.metrics()[9]; }

    // First JVM: plays a puzzle to its end by touches, goes on to the next, plays one tile of it and
    // quits; then a second JVM on the same store checks what it finds.
    private static void persist(String assets, String folderArg) throws Exception {
        Path folder = folderArg != null ? Path.of(folderArg) : start(assets);
        if (folderArg != null) ZentaroActivity.create(Path.of(assets), folder, "1.0.0", 1.0f, 5.0f);
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        if (!openGame()) return;
        int level = levelNo();
        int taps = 0;
        for (int i; (i = nextAnswerTile()) >= 0 && taps < 8; taps++) tapTile(i);
        check("every answer tile played by touches", nextAnswerTile() < 0 && taps > 0);
        check("end-of-level panel with CONTINUE", frameUntil(120, () -> HostProbe.withText("CONTINUE") != null));
        checkEq("LevelNo advanced by the solved puzzle", level + 1, levelNo());
        checkEq("and written to the Java store", level + 1, ZentaroActivity.settings().getInt("LevelNo", -1));
        // On to a puzzle of two answers or more; play one of its tiles and quit.
        int played = -1;
        for (int puzzles = 0; puzzles < 5 && played < 0; puzzles++) {
            loop().frames(60);
            String previous = HostProbe.startupTexts()[2];
            check("CONTINUE tapped", tapNode(HostProbe.withText("CONTINUE")));
            check("next puzzle on show", frameUntil(180, () -> HostProbe.tiles().length == 40
                    && !HostProbe.startupTexts()[2].equals(previous) && nextAnswerTile() >= 0));
            loop().frames(40);
            int answers = 0;
            float[] t = HostProbe.tiles();
            for (int i = 0; i < 8; i++) answers += t[i * 5 + 2] == 1 ? 1 : 0;
            if (answers >= 2) {
                played = nextAnswerTile();
                tapTile(played);
            } else {
                for (int i; (i = nextAnswerTile()) >= 0; ) tapTile(i);
                frameUntil(120, () -> HostProbe.withText("CONTINUE") != null);
            }
        }
        check("a puzzle left half played", played >= 0);
        String puzzle = HostProbe.startupTexts()[2];
        ZentaroActivity.onPause();
        Files.writeString(folder.resolve("expect.txt"), levelNo() + " " + puzzle + " " + played);

        // A new JVM on the same folder, as after the phone killed the app.
        List<String> cmd = new ArrayList<>(List.of(Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-Xcheck:jni", "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("java.class.path"), "kestu.zentaro.JniHarness", "persist-check", assets,
                folder.toString()));
        Process p = new ProcessBuilder(cmd).redirectErrorStream(true).start();
        String out = new String(p.getInputStream().readAllBytes(), java.nio.charset.StandardCharsets.UTF_8);
        System.out.print(out.replace("jvm persist-check", "second JVM"));
        checkEq("second JVM exit code", 0, p.waitFor());
    }

    private static void persistCheck(String assets, String folderArg) throws Exception {
        Path folder = Path.of(folderArg);
        String[] expect = Files.readString(folder.resolve("expect.txt")).split(" ");
        ZentaroActivity.create(Path.of(assets), folder, "1.0.0", 1.0f, 5.0f);
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        loop().frames(2);
        checkEq("LevelNo read back from the store", Integer.parseInt(expect[0]), levelNo());
        if (!openGame()) return;
        checkEq("the same puzzle again", expect[1], HostProbe.startupTexts()[2]);
        int tile = Integer.parseInt(expect[2]);
        float[] t = HostProbe.tiles();
        check("the tile played before quitting is restored as played", t.length == 40 && t[tile * 5 + 3] == 1);
        int playedCount = 0;
        for (int i = 0; i < 8; i++) playedCount += t[i * 5 + 3] == 1 ? 1 : 0;
        checkEq("and only that one", 1, playedCount);
    }

    // Host services through the real JNI: a throwing host method, null strings, a native thread,
    // reminders, a rewarded video.
    private static void hostServices(String assets) throws Exception {
        start(assets);
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        loop().frames(60);

        // Text both ways through the store.
        String text = "emoji \uD83C\uDFA8 Gr\u00FC\u00DFe a,b|c";
        HostProbe.setPrefString("jvm_text", text);
        checkEq("UTF-8 with emoji reaches the Java store intact", text, ZentaroActivity.settings().getString("jvm_text", null));
        checkEq("and comes back", text, HostProbe.getPrefString("jvm_text", ""));
        checkEq("read on a natively attached thread (classes cached at load)", text,
                HostProbe.getPrefStringOnNativeThread("jvm_text"));

        // A host method that throws: the game gets the default and goes on.
        ZentaroActivity.settings().putInt("jvm_int", 7);
        HostJournal.failOn("GetPrefInt", "GetPrefString", "ShowRewardedVideo", "CheckStoragePermission");
        checkEq("a throwing GetPrefInt reads as the default", 42, HostProbe.getPrefInt("jvm_int", 42));
        checkEq("a throwing GetPrefString reads as the default", "dflt", HostProbe.getPrefString("jvm_text", "dflt"));
        check("a throwing CheckStoragePermission reads as false", !HostProbe.storagePermission());
        HostProbe.showRewardedVideo();
        long frames = stats()[0];
        loop().frames(10);
        checkEq("frames go on after the exceptions", frames + 10, stats()[0]);
        HostJournal.failOn();
        checkEq("and the next call works again", 7, HostProbe.getPrefInt("jvm_int", 42));
        KestuUtil.answerNull(true);
        checkEq("a null string from the host reads as the default", "dflt", HostProbe.getPrefString("jvm_text", "dflt"));
        KestuUtil.answerNull(false);

        // Reminders: the landing screen's (3 weekly, 4 early player, 5 special) and 1, 2 from progression.
        Map<Integer, Reminders.Pending> r = Reminders.pending();
        java.time.DayOfWeek day = java.time.LocalDate.now().getDayOfWeek();
        int d = day == java.time.DayOfWeek.SATURDAY ? -1 : day.getValue() % 7;  // Sunday 0 ... Friday 5
        if (r.containsKey(3)) checkEq("reminder 3: the coming Saturday", 518400 - d * 86400, r.get(3).delaySeconds);
        else check("reminder 3 scheduled by the landing screen", false);
        checkEq("reminder 4: three days", 259200, r.containsKey(4) ? r.get(4).delaySeconds : -1);
        checkEq("reminder 5: the special puzzle", 129600, r.containsKey(5) ? r.get(5).delaySeconds : -1);
        ZentaroActivity.settings().putInt("notifications", 1);
        HostProbe.setNoLives(0);
        checkEq("reminder 1: first life back (mode 1, level 1)", 5, Reminders.pending().containsKey(1) ? Reminders.pending().get(1).delaySeconds : -1);
        ZentaroActivity.settings().putInt("notifications", 2);
        HostProbe.setNoLives(0);
        checkEq("reminder 1: lives full again (mode 2)", 5 + 1800, Reminders.pending().get(1).delaySeconds);
        HostProbe.setNoLives(3);
        check("reminder 1 cancelled when lives come back", !Reminders.pending().containsKey(1));
        HostProbe.startDailyTimer();
        checkEq("reminder 2: the daily challenge in 12 h", 43200, Reminders.pending().containsKey(2) ? Reminders.pending().get(2).delaySeconds : -1);
        if (openGame()) {
            Reminders.Pending clue = Reminders.pending().get(6);
            checkEq("reminder 6: the clue", 176400, clue == null ? -1 : clue.delaySeconds);
            check("with a colour name in upper case", clue != null && !clue.text.isEmpty() && clue.text.equals(clue.text.toUpperCase()));
        }

        // A rewarded video: played on the ad thread, paid once on the rendering thread.
        EngineProbe.watchNotification("life_balance_changed");
        EngineProbe.takeSeen();
        int before = lives();
        AdManager.setVideo(150, true);
        HostJournal.take();
        HostProbe.showRewardedVideo();
        loop().frames(3);
        checkEq("no life before the video ends", before, lives());
        framesFor(400);
        checkEq("the video pays one life", before + 1, lives());
        checkEq("written to the Java store", before + 1, ZentaroActivity.settings().getInt("no_lives", -1));
        List<EngineProbe.Seen> seen = named(EngineProbe.takeSeen(), "life_balance_changed");
        checkEq("one life notification", 1, seen.size());
        if (seen.size() == 1) check("on the rendering thread", seen.get(0).onRenderThread);
        AdManager.setVideo(50, false);
        HostProbe.showRewardedVideo();
        framesFor(200);
        checkEq("a video not watched to the end pays nothing", before + 1, lives());

        checkEq("both videos requested from the host", 2L,
                HostJournal.take().stream().filter(e -> e.call.equals("ShowRewardedVideo")).count());
    }

    // A share from the game screen's share button: picture saved, uploaded on the upload thread whose
    // result comes back as "AWS_Upload", the share reported by FacebookCallback, one life once.
    private static void share(String assets) throws Exception {
        Path folder = start(assets);
        ZentaroRenderer.nativeInit(WIDTH, HEIGHT);
        if (!openGame()) return;
        String puzzle = HostProbe.startupTexts()[2];
        EngineProbe.watchNotification("AWS_Upload");
        EngineProbe.takeSeen();
        HostJournal.take();
        int before = lives();
        for (int round = 0; round < 2; round++) {
            HostProbe.Node button = HostProbe.withTexture("facebook.png");
            check("share button on show", button != null);
            if (button == null) return;
            tap(button.x, button.y);
            framesFor(600);
            List<EngineProbe.Seen> seen = named(EngineProbe.takeSeen(), "AWS_Upload");
            checkEq("one upload result (round " + round + ")", 1, seen.size());
            if (seen.size() == 1) {
                check("the result in the success form", seen.get(0).text.contains("^"));
                check("delivered on the rendering thread", seen.get(0).onRenderThread);
            }
            List<HostJournal.Entry> calls = HostJournal.take();
            List<String> names = calls.stream().map(e -> e.call).toList();
            checkEq("host calls of round " + round,
                    round == 0 ? "[CheckStoragePermission, AWS_Init, AWS_Upload, ShareFacebookStatic]"
                               : "[CheckStoragePermission, AWS_Upload, ShareFacebookStatic]",
                    names.stream().filter(n -> !n.equals("ScheduleNotification") && !n.equals("CancelNotification")).toList().toString());
            for (HostJournal.Entry e : calls) {
                if (e.call.equals("AWS_Init")) checkEq("credentials never recorded", "[***, ***]", e.args.toString());
                if (e.call.equals("AWS_Upload")) checkEq("upload request",
                        folder.resolve(".temp/" + puzzle + ".png") + "`pics/" + puzzle + ".png", e.args.get(0));
                if (e.call.equals("ShareFacebookStatic")) checkEq("share names the puzzle", puzzle, e.args.get(0));
            }
            check("the upload thread posted the result", AWSManager.lastResultThread().equals("zentaro upload"));
            check("the picture reached the bucket", Files.size(folder.resolve("uploads/pics/" + puzzle + ".png")) > 1000);
            checkEq("a share pays one life, once per puzzle (round " + round + ")", before + 1, lives());
            checkEq("shared_fb_ key in the store", true, ZentaroActivity.settings().getBool("shared_fb_" + puzzle, false));
        }
        // Without permission nothing is drawn or sent.
        ZentaroActivity.setStoragePermission(false);
        tap(HostProbe.withTexture("facebook.png").x, HostProbe.withTexture("facebook.png").y);
        framesFor(300);
        checkEq("no permission: only the permission check", "[CheckStoragePermission]",
                HostJournal.take().stream().map(e -> e.call).filter(n -> !n.endsWith("Notification")).toList().toString());
    }

    // The start-up values of jniInit reach the game: texts, density, device size, and the layout
    // follows the device size (a tablet of 9.7 is laid out smaller than a phone of 5.0).
    private static void metrics(String assets) throws Exception {
        Path folder = Files.createTempDirectory("zentaro-jvm");
        temporary.add(folder);
        ZentaroActivity.create(Path.of(assets), folder, "2.5.1 \uD83C\uDFA8", 2.0f, 9.7f);
        ZentaroRenderer.nativeInit(1536, 2048);
        loop().frames(30);
        String[] texts = HostProbe.startupTexts();
        checkEq("version name", "2.5.1 \uD83C\uDFA8", texts[0]);
        checkEq("main folder", folder.toString(), texts[1]);
        float[] m = HostProbe.metrics();
        checkEq("density", 2.0f, m[0]);
        checkEq("device size", 9.7f, m[1]);
        checkEq("tablet size adjustment", 1.3f, m[2]);
        checkEq("MyScale of a 1536-wide tablet", (float) (1536 / 1536.0 / 1.3), m[3]);
        checkEq("MyScaleFull", 1.0f, m[4]);
        check("a phone of the same width would have MyScale 1.15", Math.abs(m[3] - 1.15f) > 0.3f);
        checkEq("window width", 1536f, m[5]);
    }

    // The reference host's store when its process is killed in the middle of writes: the file is
    // always a whole earlier state (a prefix of the writes), never a torn one.
    private static void store() throws Exception {
        int kept = 0;
        for (int round = 0; round < 3; round++) {
            Path folder = Files.createTempDirectory("zentaro-store");
            temporary.add(folder);
            List<String> cmd = List.of(Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                    "-cp", System.getProperty("java.class.path"), "kestu.zentaro.JniHarness", "store-writer", "-",
                    folder.toString());
            Process p = new ProcessBuilder(cmd).redirectErrorStream(true).start();
            Thread.sleep(150 + 100 * round);
            p.destroyForcibly().waitFor();  // SIGKILL
            SettingsFile file = new SettingsFile(folder.resolve("settings.properties"));
            Map<String, String> values = file.snapshot();
            int n = 0;
            while (values.containsKey("k" + n)) n++;
            checkEq("round " + round + ": the keys kept are the first " + n + " writes", n, values.size());
            boolean right = true;
            for (int i = 0; i < n; i++) right &= file.getInt("k" + i, -1) == i;
            check("round " + round + ": each with its value", right);
            kept += n;
        }
    }

    private static void storeWriter(String folder) {
        SettingsFile file = new SettingsFile(Path.of(folder).resolve("settings.properties"));
        for (int i = 0; ; i++) {
            file.putInt("k" + i, i);
            if (i % 50 == 0) file.flush();
        }
    }

    private static void tap(float x, float y) {
        RenderLoop loop = ZentaroActivity.renderLoop();
        loop.queueEvent(() -> ZentaroRenderer.nativeTouchesBegin(0, x, y));
        loop.queueEvent(() -> ZentaroRenderer.nativeTouchesEnd(0, x, y));
        loop.frame();
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.out.println("usage: JniHarness <lifecycle|threads|strings|persist|host|share|metrics|bench> <asset folder>");
            System.exit(2);
        }
        switch (args[0]) {
            case "lifecycle" -> lifecycle(args[1]);
            case "threads" -> threads(args[1]);
            case "strings" -> strings(args[1]);
            case "bench" -> bench(args[1]);
            case "persist" -> persist(args[1], args.length > 2 ? args[2] : null);
            case "persist-check" -> persistCheck(args[1], args[2]);
            case "host" -> hostServices(args[1]);
            case "share" -> share(args[1]);
            case "metrics" -> metrics(args[1]);
            case "store" -> store();
            case "store-writer" -> storeWriter(args[2]);
            default -> {
                System.out.println("unknown scenario " + args[0]);
                System.exit(2);
            }
        }
        System.out.println("jvm " + args[0] + ": " + passed + " passed, " + failed + " failed");
        // The store's last writes first, then the folders this run made.
        if (ZentaroActivity.settings() != null) ZentaroActivity.settings().flush();
        for (Path folder : temporary) {
            try (var walk = Files.walk(folder)) {
                walk.sorted(java.util.Comparator.reverseOrder()).forEach(f -> f.toFile().delete());
            }
        }
        System.exit(failed == 0 ? 0 : 1);
    }
}
