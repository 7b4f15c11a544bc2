// Rewarded video and the more-games list, and the video's callback into the game.
package kestu.zentaro;

public final class AdManager {
    private AdManager() {}

    public static native void OnCompleteRewardedVideo();

    private static volatile long videoMillis = 300;
    private static volatile boolean watchToEnd = true;

    /** Test settings: how long the simulated video plays and whether the player watches it out. */
    public static void setVideo(long millis, boolean watched) {
        videoMillis = millis;
        watchToEnd = watched;
    }

    /** Plays the video on a thread of the ad service; a watched video is reported on the rendering thread. */
    public static void ShowRewardedVideo() {
        HostJournal.record("ShowRewardedVideo");
        final long millis = videoMillis;
        final boolean watched = watchToEnd;
        Thread t = new Thread(() -> {
            ZentaroActivity.sleep(millis);
            if (watched) ZentaroActivity.renderLoop().queueEvent(AdManager::OnCompleteRewardedVideo);
        }, "zentaro video");
        t.setDaemon(true);
        t.start();
    }

    public static void ShowMoreApps() { HostJournal.record("ShowMoreApps"); }
}
