// Test read-outs of the engine inside libzentaro.so: notifications and touches as the engine's
// observers and handlers receive them, and a natively attached thread.
package kestu.zentaro;

import java.util.ArrayList;
import java.util.List;

public final class EngineProbe {
    private EngineProbe() {}

    public static final class Seen {
        public final String name;
        public final String text; // null when the notification carried no text
        public final long frame;
        public final boolean onRenderThread;

        Seen(String name, String text, long frame, boolean onRenderThread) {
            this.name = name;
            this.text = text;
            this.frame = frame;
            this.onRenderThread = onRenderThread;
        }
    }

    public static native void watchNotification(String name);
    public static native void watchTouches();
    // Phase (0 began, 1 moved, 2 ended, 3 cancelled), x, y in engine points for each event.
    public static native float[] takeTouches();
    public static native String nameOfNativeThread();
    private static native String[] takeNotifications();

    public static List<Seen> takeSeen() {
        String[] raw = takeNotifications();
        List<Seen> out = new ArrayList<>();
        for (int i = 0; i + 3 < raw.length; i += 4) {
            out.add(new Seen(raw[i], raw[i + 1], Long.parseLong(raw[i + 2]), "render".equals(raw[i + 3])));
        }
        return out;
    }
}
