// The engine's renderer entry points, as the host's rendering thread calls them.
package kestu.zentaro;

public final class ZentaroRenderer {
    private ZentaroRenderer() {}

    public static native void nativeSetAssetRoot(String dir);
    public static native void nativeSetWritablePath(String dir);
    // Surface size in pixels. First call launches the game; later calls rebuild drawing state.
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    // Surface pixels, y down from the top.
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native void nativeKeyBack();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    // {frames ticked, frames drawn, virtual time in ms, 1 when the game has ended}
    public static native long[] nativeStats();
    public static native int nativeSceneTag();
}
