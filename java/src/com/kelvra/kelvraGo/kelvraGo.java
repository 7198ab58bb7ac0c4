package com.kelvra.kelvraGo;

import com.kelvra.utils.DesktopSettings;

/**
 * Desktop stand-in of the main activity: the rewarded video plays for a short while on a thread
 * of its own and then reports through the native entry point, as the video network does.
 */
public class kelvraGo {
    private static final Object LOCK = new Object();
    private static boolean playing;

    /** Entry point of the native half: a video's outcome. */
    public static native void nativeSendVungle(VideoResult result);

    /** Shows a rewarded video; a request while one plays is answered with "no video". */
    public static void nativeShowVad() {
        synchronized (LOCK) {
            if (playing) {
                report(new VideoResult(VideoResult.NONE, 409, ""));
                return;
            }
            playing = true;
        }
        final String outcome = DesktopSettings.get("video", "complete");
        final long delay = DesktopSettings.getLong("videoDelayMs", 1500, 0, 60000);
        Thread t = new Thread(() -> {
            try {
                Thread.sleep(delay);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
            VideoResult r;
            switch (outcome) {
                case "silent":
                    // A provider that drops its callback: the video ends, nobody is told.
                    synchronized (LOCK) {
                        playing = false;
                    }
                    return;
                case "skipped":
                    r = new VideoResult(VideoResult.SKIPPED, 0, "");
                    break;
                case "failed":
                    r = new VideoResult(VideoResult.FAILED, 500, "동영상을 재생하지 못했습니다.");
                    break;
                case "none":
                    r = new VideoResult(VideoResult.NONE, 204, null);
                    break;
                default:
                    r = new VideoResult(VideoResult.COMPLETED, 200, "");
                    break;
            }
            synchronized (LOCK) {
                playing = false;
            }
            report(r);
        }, "rewarded-video");
        t.setDaemon(true);
        t.start();
    }

    private static void report(VideoResult r) {
        try {
            nativeSendVungle(r);
        } catch (UnsatisfiedLinkError e) {
            System.err.println("kelvraGo: no native half to report the video to");
        }
    }
}
