// What the host was asked to do (links, reminders, analytics, achievements...), kept for the tests.
package kestu.zentaro;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/** A phone host would hand these to its services; the reference host records them in order. */
public final class HostJournal {
    public static final class Entry {
        public final String call;
        public final List<Object> args;
        public final long atMillis;
        public final String thread;

        Entry(String call, List<Object> args) {
            this.call = call;
            this.args = args;
            this.atMillis = System.currentTimeMillis();
            this.thread = Thread.currentThread().getName();
        }

        @Override
        public String toString() { return call + args; }
    }

    private static final List<Entry> entries = new ArrayList<>();
    private static final Set<String> failing = new HashSet<>();

    private HostJournal() {}

    /** Records a call; throws when a test asked that host method to fail. */
    static void record(String call, Object... args) {
        synchronized (entries) {
            entries.add(new Entry(call, Arrays.asList(args)));
            if (failing.contains(call)) throw new IllegalStateException("host method " + call + " failed on purpose");
        }
    }

    /** Throws when a test asked that host method to fail; records nothing. */
    static void maybeFail(String call) {
        synchronized (entries) {
            if (failing.contains(call)) throw new IllegalStateException("host method " + call + " failed on purpose");
        }
    }

    /** Test hook: the named host methods throw from now on (none to stop). */
    public static void failOn(String... calls) {
        synchronized (entries) {
            failing.clear();
            failing.addAll(Arrays.asList(calls));
        }
    }

    /** The calls since the last take, oldest first. */
    public static List<Entry> take() {
        synchronized (entries) {
            List<Entry> out = new ArrayList<>(entries);
            entries.clear();
            return out;
        }
    }
}
