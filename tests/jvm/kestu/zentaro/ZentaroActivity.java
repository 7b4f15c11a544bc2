// The activity's callbacks into the game: return to the foreground, an install seen, a share result.
package kestu.zentaro;

public final class ZentaroActivity {
    private ZentaroActivity() {}

    public static native void CPlusOnResume();
    public static native void CPlusOnInstall();
    public static native void FacebookCallback(String result);
}
