package com.kelvra.utils;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.StandardCopyOption;
import java.util.Properties;
import java.util.TreeSet;

/**
 * Desktop stand-in of the game service: signed in when the setting "signedIn" says so;
 * achievements and best leaderboard scores are kept in DATA_DIR/game_service.properties.
 */
public class NativeUtils {
    private static final Object LOCK = new Object();

    /** Shows a list on the game's screen (the native half puts it in a toast). */
    private static native void nativeShowList(String text);

    public static boolean isSignedIn() {
        return Boolean.parseBoolean(DesktopSettings.get("signedIn", "false"));
    }

    public static void submitScore(String leaderboard, long score) {
        if (leaderboard == null) return;
        synchronized (LOCK) {
            Properties p = load();
            String key = "board." + leaderboard;
            long best = parse(p.getProperty(key), Long.MIN_VALUE);
            if (score > best) {
                p.setProperty(key, Long.toString(score));
                save(p);
            }
        }
    }

    public static void unlockAchievement(String achievement) {
        if (achievement == null) return;
        synchronized (LOCK) {
            Properties p = load();
            String key = "ach." + achievement;
            if (!"unlocked".equals(p.getProperty(key))) {
                p.setProperty(key, "unlocked");
                save(p);
            }
        }
    }

    public static void incrementAchievement(String achievement, int steps) {
        if (achievement == null || steps <= 0) return;
        synchronized (LOCK) {
            Properties p = load();
            String key = "steps." + achievement;
            long now = parse(p.getProperty(key), 0);
            p.setProperty(key, Long.toString(Math.min(Long.MAX_VALUE - steps, now) + steps));
            save(p);
        }
    }

    public static void showAchievements() {
        show("업적", "ach.", "steps.");
    }

    public static void showLeaderboards() {
        show("순위표", "board.", null);
    }

    /** The stored entries, one "key=value" per line in key order (for the list and for tests). */
    public static String entries(String prefix) {
        synchronized (LOCK) {
            Properties p = load();
            StringBuilder b = new StringBuilder();
            for (String k : new TreeSet<>(p.stringPropertyNames()))
                if (k.startsWith(prefix))
                    b.append(k.substring(prefix.length())).append(" = ").append(p.getProperty(k))
                            .append('\n');
            return b.toString();
        }
    }

    private static void show(String title, String prefix, String prefix2) {
        StringBuilder b = new StringBuilder(title).append('\n');
        String a = entries(prefix) + (prefix2 == null ? "" : entries(prefix2));
        b.append(a.isEmpty() ? "(아직 없음)\n" : a);
        String text = b.toString().trim();
        try {
            nativeShowList(text);
        } catch (UnsatisfiedLinkError e) {
            System.err.println(text);
        }
    }

    private static long parse(String s, long fallback) {
        if (s == null) return fallback;
        try {
            return Long.parseLong(s.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static File file() {
        File dir = DesktopSettings.dataDir();
        return dir == null ? null : new File(dir, "game_service.properties");
    }

    private static Properties load() {
        Properties p = new Properties();
        File f = file();
        if (f == null || !f.isFile()) return p;
        try (InputStream in = new FileInputStream(f)) {
            p.load(in);
        } catch (IOException | IllegalArgumentException e) {
            // An unreadable file starts an empty record rather than failing the game.
        }
        return p;
    }

    // Written to a temporary file and moved over the old one, so a crash never leaves half.
    private static void save(Properties p) {
        File f = file();
        if (f == null) return;
        File tmp = new File(f.getPath() + ".tmp");
        try (OutputStream out = new FileOutputStream(tmp)) {
            p.store(out, "game service (desktop)");
        } catch (IOException e) {
            return;
        }
        try {
            Files.move(tmp.toPath(), f.toPath(), StandardCopyOption.REPLACE_EXISTING,
                    StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            tmp.delete();
        }
    }
}
