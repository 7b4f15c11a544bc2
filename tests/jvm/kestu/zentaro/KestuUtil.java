// The host's start-up and notification callbacks into the game.
package kestu.zentaro;

public final class KestuUtil {
    private KestuUtil() {}

    public static native void jniInit(String versionName, float density, float deviceSize, String mainFolder);
    public static native void PostNotification(String name, String text, boolean mainThread);
}
