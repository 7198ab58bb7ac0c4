package com.kelvra.utils;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.util.Properties;

/**
 * Settings of the desktop stand-ins, read afresh on every call so they can be changed while the
 * game runs: a system property "kelvra.KEY" wins over the line "KEY=value" of
 * DATA_DIR/java_half.properties, where DATA_DIR is the system property "kelvra.dataDir".
 *
 * <p>Keys: video (complete, skipped, failed, none or
 * silent: never answered), videoDelayMs, signedIn (true or false).
 */
public final class DesktopSettings {
    private DesktopSettings() {}

    public static File dataDir() {
        String d = System.getProperty("kelvra.dataDir", "");
        return d.isEmpty() ? null : new File(d);
    }

    public static String get(String key, String fallback) {
        String v = System.getProperty("kelvra." + key);
        if (v != null) return v.trim();
        File dir = dataDir();
        if (dir == null) return fallback;
        File f = new File(dir, "java_half.properties");
        if (!f.isFile()) return fallback;
        Properties p = new Properties();
        try (InputStream in = new FileInputStream(f)) {
            p.load(in);
        } catch (IOException e) {
            return fallback;
        }
        String s = p.getProperty(key);
        return s == null ? fallback : s.trim();
    }

    public static long getLong(String key, long fallback, long min, long max) {
        try {
            long v = Long.parseLong(get(key, Long.toString(fallback)));
            return Math.max(min, Math.min(max, v));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }
}
