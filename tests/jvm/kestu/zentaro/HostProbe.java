// Test read-outs of the game inside libzentaro.so: the running scene's nodes, the puzzle on show,
// the host's start-up values as the game holds them, host calls from a native thread, timings.
package kestu.zentaro;

import java.util.ArrayList;
import java.util.List;

public final class HostProbe {
    private HostProbe() {}

    /** One shown node: the game's class, engine kind, texture, text, centre (surface pixels, y down), size. */
    public static final class Node {
        public final String cls, kind, texture, text;
        public final float x, y, w, h;

        Node(String line) {
            String[] f = line.split("\t", -1);
            cls = f[0];
            kind = f[1];
            texture = f[2];
            text = f[3];
            x = Float.parseFloat(f[4]);
            y = Float.parseFloat(f[5]);
            w = Float.parseFloat(f[6]);
            h = Float.parseFloat(f[7]);
        }

        @Override
        public String toString() {
            return cls + "/" + kind + " " + texture + " '" + text + "' @" + (int) x + "," + (int) y + " " + (int) w + "x" + (int) h;
        }
    }

    private static native String[] nodes();
    public static native float[] tiles();
    public static native String[] startupTexts();
    public static native float[] metrics();
    public static native int getPrefInt(String key, int def);
    public static native String getPrefString(String key, String def);
    public static native void setPrefString(String key, String value);
    public static native boolean storagePermission();
    public static native String getPrefStringOnNativeThread(String key);
    public static native void setNoLives(int lives);
    public static native void startDailyTimer();
    public static native void showRewardedVideo();
    public static native float[] timePrefs(int n);

    public static List<Node> shownNodes() {
        List<Node> out = new ArrayList<>();
        for (String line : nodes()) out.add(new Node(line));
        return out;
    }

    /** The first shown node whose texture path ends with the name given, or null. */
    public static Node withTexture(String suffix) {
        for (Node n : shownNodes()) if (n.texture.endsWith(suffix)) return n;
        return null;
    }

    /** The first shown node whose text equals the text given, or null. */
    public static Node withText(String text) {
        for (Node n : shownNodes()) if (n.text.equals(text)) return n;
        return null;
    }
}
