// The host's local reminders: one pending reminder per id, replaced by a new one of that id.
package kestu.zentaro;

import java.util.Map;
import java.util.TreeMap;

public final class Reminders {
    public static final class Pending {
        public final int id;
        public final int delaySeconds;
        public final String text;
        public final long dueMillis;

        Pending(int id, int delaySeconds, String text) {
            this.id = id;
            this.delaySeconds = delaySeconds;
            this.text = text == null ? "" : text;
            this.dueMillis = System.currentTimeMillis() + delaySeconds * 1000L;
        }

        @Override
        public String toString() { return id + "@" + delaySeconds + "s" + (text.isEmpty() ? "" : " " + text); }
    }

    private static final Map<Integer, Pending> pending = new TreeMap<>();

    private Reminders() {}

    // A phone host hands these to its alarm service; an empty text uses the host's own wording.
    static synchronized void schedule(int id, int delaySeconds, String text) {
        pending.put(id, new Pending(id, delaySeconds, text));
    }

    static synchronized void cancel(int id) { pending.remove(id); }

    /** The reminders waiting, by id. */
    public static synchronized Map<Integer, Pending> pending() { return new TreeMap<>(pending); }
}
