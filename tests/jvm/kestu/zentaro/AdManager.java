// The rewarded-video callback into the game.
package kestu.zentaro;

public final class AdManager {
    private AdManager() {}

    public static native void OnCompleteRewardedVideo();
}
