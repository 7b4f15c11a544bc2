// The rendering thread's loop: events queued from other threads, then one engine frame.
package kestu.zentaro;

import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * Everything that touches the game runs here: touches, the back key and the host's callbacks are
 * queued (as a phone's surface view queues them onto its rendering thread) and run before the next
 * frame. Either a thread of its own calls {@link #frame} 60 times a second ({@link #start}), or a
 * test calls it on its own thread, which is then the rendering thread.
 */
public final class RenderLoop {
    private final ConcurrentLinkedQueue<Runnable> events = new ConcurrentLinkedQueue<>();
    private final java.util.concurrent.atomic.AtomicLong framesStarted = new java.util.concurrent.atomic.AtomicLong();
    private volatile boolean running;
    private Thread thread;

    public void queueEvent(Runnable event) { events.add(event); }

    /** Runs the queued events, then one frame. On the rendering thread only. */
    public void frame() {
        framesStarted.incrementAndGet();
        drain();
        ZentaroRenderer.nativeRender();
    }

    /** Frames begun by {@link #frame}, readable from any thread. */
    public long framesStarted() { return framesStarted.get(); }

    public void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }

    /** Runs the queued events without a frame. */
    public void drain() {
        for (Runnable r; (r = events.poll()) != null; ) r.run();
    }

    /** A rendering thread of its own: renderer start, then a frame every 1/60 s until stop(). */
    public synchronized void start(int width, int height) {
        if (thread != null) return;
        running = true;
        thread = new Thread(() -> {
            ZentaroRenderer.nativeInit(width, height);
            long next = System.nanoTime();
            while (running && ZentaroRenderer.nativeStats()[3] == 0) {
                frame();
                next += 1_000_000_000L / 60;
                long wait = next - System.nanoTime();
                if (wait > 0) {
                    try {
                        Thread.sleep(wait / 1_000_000, (int) (wait % 1_000_000));
                    } catch (InterruptedException e) {
                        break;
                    }
                } else {
                    next = System.nanoTime();
                }
            }
        }, "zentaro render");
        thread.start();
    }

    public void stop() throws InterruptedException {
        Thread t;
        synchronized (this) {
            t = thread;
            thread = null;
        }
        running = false;
        if (t != null) t.join();
    }
}
