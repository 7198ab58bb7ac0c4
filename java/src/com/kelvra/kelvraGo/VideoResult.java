package com.kelvra.kelvraGo;

/** The outcome of a rewarded video, read field by field by the native side. */
public final class VideoResult {
    /** Not watched: no video to show. */
    public static final int NONE = 0;
    /** Watched to the end: the reward is due. */
    public static final int COMPLETED = 1;
    /** Closed before the end. */
    public static final int SKIPPED = 2;
    /** Failed to play; message says why. */
    public static final int FAILED = 3;

    public int type;
    public int status;
    public String message;

    public VideoResult(int type, int status, String message) {
        this.type = type;
        this.status = status;
        this.message = message;
    }
}
