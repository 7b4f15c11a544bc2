// The host's settings store, links, installed apps, reminders and analytics, and the start-up and
// notification callbacks into the game.
package kestu.zentaro;

public final class KestuUtil {
    private KestuUtil() {}

    public static native void jniInit(String versionName, float density, float deviceSize, String mainFolder);
    public static native void PostNotification(String name, String text, boolean mainThread);

    private static volatile boolean answerNull = false;

    /** Test hook: GetPrefString answers null, which a host must never do. */
    public static void answerNull(boolean on) { answerNull = on; }

    // Settings reads and writes are not journalled (the store is their record).
    public static String GetPrefString(String key, String def) {
        HostJournal.maybeFail("GetPrefString");
        if (answerNull) return null;
        return ZentaroActivity.settings().getString(key, def == null ? "" : def);
    }

    public static int GetPrefInt(String key, int def) {
        HostJournal.maybeFail("GetPrefInt");
        return ZentaroActivity.settings().getInt(key, def);
    }

    public static boolean GetPrefBool(String key, boolean def) {
        HostJournal.maybeFail("GetPrefBool");
        return ZentaroActivity.settings().getBool(key, def);
    }

    public static void SetPrefString(String key, String value) {
        HostJournal.maybeFail("SetPrefString");
        ZentaroActivity.settings().putString(key, value);
    }

    public static void SetPrefInt(String key, int value) {
        HostJournal.maybeFail("SetPrefInt");
        ZentaroActivity.settings().putInt(key, value);
    }

    public static void SetPrefBool(String key, boolean value) {
        HostJournal.maybeFail("SetPrefBool");
        ZentaroActivity.settings().putBool(key, value);
    }

    public static boolean CheckAppInstalled(String appId) {
        HostJournal.record("CheckAppInstalled", appId);
        return ZentaroActivity.installedApps().contains(appId);
    }

    public static void GoToGooglePlayLink(String appId) { HostJournal.record("GoToGooglePlayLink", appId); }

    public static void OpenURL(String address) { HostJournal.record("OpenURL", address); }

    public static void ScheduleNotification(int id, int delaySeconds, String text) {
        HostJournal.record("ScheduleNotification", id, delaySeconds, text);
        Reminders.schedule(id, delaySeconds, text);
    }

    public static void CancelNotification(int id) {
        HostJournal.record("CancelNotification", id);
        Reminders.cancel(id);
    }

    public static void AnalyticsRecordEvent(String name) { HostJournal.record("AnalyticsRecordEvent", name); }
}
