// The cloud upload client: credentials once, then uploads on a thread of their own whose result
// goes to the game as the notification "AWS_Upload".
package kestu.zentaro;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;

public final class AWSManager {
    private AWSManager() {}

    public static final String FAILURE = "upload failed";
    private static final byte[] PNG = {(byte) 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

    private static volatile String accessKey;
    private static volatile String secretKey;
    private static volatile boolean failUploads = false;
    private static volatile long uploadMillis = 100;
    private static volatile String lastResultThread = "";

    /** The thread that posted the last upload result. */
    public static String lastResultThread() { return lastResultThread; }

    /** Test settings: uploads fail, and how long one takes. */
    public static void setUploads(boolean fail, long millis) {
        failUploads = fail;
        uploadMillis = millis;
    }

    public static boolean initialized() { return accessKey != null && secretKey != null; }

    /** The two access values; they are credentials, so nothing records them. */
    public static void AWS_Init(String first, String second) {
        HostJournal.record("AWS_Init", "***", "***");
        accessKey = first;
        secretKey = second;
    }

    /** Request "local path`remote name". The result is posted from the upload thread. */
    public static void AWS_Upload(String request) {
        HostJournal.record("AWS_Upload", request);
        Thread t = new Thread(() -> {
            ZentaroActivity.sleep(uploadMillis);
            String result = upload(request);
            lastResultThread = Thread.currentThread().getName();
            KestuUtil.PostNotification("AWS_Upload", result, true);
        }, "zentaro upload");
        t.setDaemon(true);
        t.start();
    }

    // The simulated bucket is the folder "uploads" under the main folder. Success: "remote^address".
    private static String upload(String request) {
        int tick = request == null ? -1 : request.indexOf('`');
        if (tick < 0 || !initialized() || failUploads) return FAILURE;
        Path local = Path.of(request.substring(0, tick));
        String remote = request.substring(tick + 1);
        Path bucket = ZentaroActivity.mainFolder().resolve("uploads").toAbsolutePath().normalize();
        Path target = bucket.resolve(remote).normalize();
        if (remote.isEmpty() || !target.startsWith(bucket)) return FAILURE;
        try (InputStream in = Files.newInputStream(local)) {
            if (!Arrays.equals(in.readNBytes(PNG.length), PNG)) return FAILURE;
        } catch (IOException e) {
            return FAILURE;
        }
        try {
            Files.createDirectories(target.getParent());
            Files.copy(local, target, StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException e) {
            return FAILURE;
        }
        return remote + "^" + target.toUri();
    }
}
