"""The symbols libzentaro.so exports (nm -D --defined-only): the JNI load hook, the six host
callbacks and the engine's renderer entry points, and nothing else (no test probe)."""
import subprocess
import sys

EXPECTED = {
    "JNI_OnLoad",
    "Java_kestu_zentaro_AdManager_OnCompleteRewardedVideo",
    "Java_kestu_zentaro_KestuUtil_PostNotification",
    "Java_kestu_zentaro_KestuUtil_jniInit",
    "Java_kestu_zentaro_ZentaroActivity_CPlusOnInstall",
    "Java_kestu_zentaro_ZentaroActivity_CPlusOnResume",
    "Java_kestu_zentaro_ZentaroActivity_FacebookCallback",
} | {
    "Java_kestu_zentaro_ZentaroRenderer_" + name
    for name in ("nativeInit", "nativeKeyBack", "nativeOnPause", "nativeOnResume", "nativeRender",
                 "nativeSceneTag", "nativeSetAssetRoot", "nativeSetWritablePath", "nativeStats",
                 "nativeTouchesBegin", "nativeTouchesCancel", "nativeTouchesEnd", "nativeTouchesMove")
}


def main():
    nm, library = sys.argv[1], sys.argv[2]
    out = subprocess.run([nm, "-D", "--defined-only", library], check=True, capture_output=True, text=True)
    exported = {line.split()[-1] for line in out.stdout.splitlines() if line.strip()}
    extra, missing = sorted(exported - EXPECTED), sorted(EXPECTED - exported)
    for name in extra:
        print("exported but not an entry point: " + name)
    for name in missing:
        print("entry point not exported: " + name)
    if extra or missing:
        return 1
    print("%d symbols, as expected" % len(exported))
    return 0


if __name__ == "__main__":
    sys.exit(main())
