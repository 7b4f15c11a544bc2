// The host's settings store: typed values in memory, the whole file rewritten atomically on each write.
package kestu.zentaro;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.channels.FileChannel;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.util.HashMap;
import java.util.Map;
import java.util.Properties;

/**
 * A phone's preference file: every read is answered from memory and every write updates memory at
 * once (so the next read sees it); a writer thread then replaces the file by a new one written
 * beside it, flushed to disk and renamed over the old one, several writes in a row making one file.
 * {@link #flush} waits until every write so far is on disk: the activity calls it when it goes to
 * the background (after which a phone may kill the process), and at exit. A killed process or a
 * failed write leaves the previous whole file. Values are kept as "s:text", "i:123" or "b:true"; a
 * read of another kind than the one stored gives the default.
 */
public final class SettingsFile {
    private final Path file;
    private final Path temp;
    private final Map<String, String> values = new HashMap<>();
    private long changed = 0;  // generation of the values in memory
    private long written = 0;  // generation on disk
    private final Thread writer;

    public SettingsFile(Path file) {
        this.file = file;
        this.temp = file.resolveSibling(file.getFileName() + ".tmp");
        Properties p = new Properties();
        if (Files.exists(file)) {
            try (InputStream in = Files.newInputStream(file)) {
                p.load(in);
            } catch (IOException | IllegalArgumentException e) {
                System.err.println("host: settings file " + file + " unreadable, starting empty: " + e);
                p.clear();
            }
        }
        for (String key : p.stringPropertyNames()) values.put(key, p.getProperty(key));
        writer = new Thread(this::writeLoop, "zentaro settings writer");
        writer.setDaemon(true);
        writer.start();
        Runtime.getRuntime().addShutdownHook(new Thread(this::flush));
    }

    /** Waits until every write made so far is on disk (or has failed and been logged). */
    public synchronized void flush() {
        long target = changed;
        while (written < target) {
            try {
                wait();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    public synchronized String getString(String key, String def) {
        String v = values.get(key);
        return v != null && v.startsWith("s:") ? v.substring(2) : def;
    }

    public synchronized int getInt(String key, int def) {
        String v = values.get(key);
        if (v == null || !v.startsWith("i:")) return def;
        try {
            return Integer.parseInt(v.substring(2));
        } catch (NumberFormatException e) {
            return def;
        }
    }

    public synchronized boolean getBool(String key, boolean def) {
        String v = values.get(key);
        return v != null && v.startsWith("b:") ? v.equals("b:true") : def;
    }

    public void putString(String key, String value) { put(key, "s:" + (value == null ? "" : value)); }

    public void putInt(String key, int value) { put(key, "i:" + value); }

    public void putBool(String key, boolean value) { put(key, "b:" + value); }

    public synchronized Map<String, String> snapshot() { return new HashMap<>(values); }

    private synchronized void put(String key, String value) {
        if (key == null) return;
        if (value.equals(values.put(key, value))) return;  // unchanged: no write
        changed++;
        notifyAll();
    }

    private void writeLoop() {
        while (true) {
            Properties p = new Properties();
            long generation;
            synchronized (this) {
                while (written == changed) {
                    try {
                        wait();
                    } catch (InterruptedException e) {
                        return;
                    }
                }
                generation = changed;
                p.putAll(values);
            }
            write(p);
            synchronized (this) {
                written = generation;
                notifyAll();
            }
        }
    }

    private void write(Properties p) {
        try {
            try (FileChannel ch = FileChannel.open(temp, StandardOpenOption.CREATE, StandardOpenOption.WRITE,
                    StandardOpenOption.TRUNCATE_EXISTING);
                 OutputStream out = java.nio.channels.Channels.newOutputStream(ch)) {
                p.store(out, null);
                out.flush();
                ch.force(true);
            }
            Files.move(temp, file, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException e) {
            // The values stay visible for this run; the next write tries the whole file again.
            System.err.println("host: settings write to " + file + " failed: " + e);
        }
    }
}
