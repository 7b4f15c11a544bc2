// The activity: start-up of the library, its life cycle, achievements and sharing, and the
// activity's callbacks into the game.
package kestu.zentaro;

import java.nio.file.Path;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

public final class ZentaroActivity {
    private ZentaroActivity() {}

    public static native void CPlusOnResume();
    public static native void CPlusOnInstall();
    public static native void FacebookCallback(String result);

    private static volatile SettingsFile settings;
    private static volatile RenderLoop renderLoop = new RenderLoop();
    private static final Set<String> installed = ConcurrentHashMap.newKeySet();
    private static volatile boolean storagePermission = true;
    private static volatile String shareResult = "Y";
    private static volatile long shareDelayMillis = 100;
    private static volatile Path mainFolder;

    /**
     * What a phone host does before the first frame: open the settings store, load the library, give
     * it the asset and writable folders and the start-up values. Then the rendering thread calls
     * {@code ZentaroRenderer.nativeInit} once the surface exists, and frames.
     */
    public static void create(Path assets, Path folder, String versionName, float density, float deviceSize) {
        openSettings(folder.toString());
        System.loadLibrary("zentaro");
        ZentaroRenderer.nativeSetAssetRoot(assets.toString());
        ZentaroRenderer.nativeSetWritablePath(folder.toString());
        KestuUtil.jniInit(versionName, density, deviceSize, folder.toString());
    }

    /** The settings store and the main folder, opened before the library is loaded. */
    public static void openSettings(String folder) {
        mainFolder = Path.of(folder);
        settings = new SettingsFile(mainFolder.resolve("settings.properties"));
    }

    /** Background: the engine stops its frames and the settings are put on disk. On the rendering thread. */
    public static void onPause() {
        ZentaroRenderer.nativeOnPause();
        if (settings != null) settings.flush();
    }

    /** Foreground again: frames restart, the drawing context may be new, then the game hears of it. */
    public static void onResume(int width, int height) {
        ZentaroRenderer.nativeOnResume();
        ZentaroRenderer.nativeInit(width, height);
        CPlusOnResume();
    }

    public static SettingsFile settings() { return settings; }
    public static RenderLoop renderLoop() { return renderLoop; }
    public static Path mainFolder() { return mainFolder; }
    public static Set<String> installedApps() { return installed; }

    /** The player installed another app: the list changes and the game hears of it on its thread. */
    public static void appInstalled(String appId) {
        installed.add(appId);
        renderLoop.queueEvent(ZentaroActivity::CPlusOnInstall);
    }

    // Settings of the simulated services.
    public static void setStoragePermission(boolean allowed) { storagePermission = allowed; }
    public static void setShareResult(String result, long delayMillis) {
        shareResult = result;
        shareDelayMillis = delayMillis;
    }

    public static void ShowGPlus() { HostJournal.record("ShowGPlus"); }
    public static void HideGPlus() { HostJournal.record("HideGPlus"); }
    public static void ShowAchievements() { HostJournal.record("ShowAchievements"); }
    public static void ShowLeaderboard() { HostJournal.record("ShowLeaderboard"); }
    public static void CheckAchievements(int kind, int count) { HostJournal.record("CheckAchievements", kind, count); }
    public static void SubmitScore(String board, int value) { HostJournal.record("SubmitScore", board, value); }

    /** Shares the uploaded picture; the outcome comes back later, on the rendering thread. */
    public static void ShareFacebookStatic(String pictureId) {
        HostJournal.record("ShareFacebookStatic", pictureId);
        final String result = shareResult;
        final long delay = shareDelayMillis;
        Thread t = new Thread(() -> {
            sleep(delay);
            renderLoop.queueEvent(() -> FacebookCallback(result));
        }, "zentaro share");
        t.setDaemon(true);
        t.start();
    }

    public static boolean CheckStoragePermission() {
        HostJournal.record("CheckStoragePermission");
        return storagePermission;
    }

    static void sleep(long millis) {
        try {
            Thread.sleep(millis);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
