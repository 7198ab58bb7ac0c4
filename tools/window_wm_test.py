#!/usr/bin/env python3
"""The game's real window under Xvfb with a window manager (openbox): fullscreen toggled by F11
and Alt+Enter on the title, the menu and mid-match, then resized through the window manager.
After each change the game must still run, show a frame of the new size, and every frame it
shows (partial redraws too) must equal a full redraw (the game checks itself with
GOSTOP_REDRAW_CHECK). Also: the window is found by its Korean title.

Usage: window_wm_test.py GOSTOP [SCENE...]   (title, menu, match; all by default)
Exits 77 (skipped) when Xvfb, openbox, xdotool or wmctrl is missing.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SKIP = 77
TITLE = "고스톱"
TOGGLES = {"title": 16, "menu": 16, "match": 18}  # 50 in all
RESIZES = 50
SCREEN = (1280, 800)


class Failure(Exception):
    pass


def run(*args, check=True):
    r = subprocess.run(args, capture_output=True, text=True, timeout=20)
    if check and r.returncode != 0:
        raise Failure(f"{' '.join(args)}: {r.stderr.strip() or r.returncode}")
    return r.stdout


def wait_for(what, test, timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        time.sleep(0.02)
    raise Failure(f"timed out waiting for {what}")


class Display:
    """Xvfb on a free display number, with openbox managing it."""

    def __init__(self):
        # Now and then openbox never comes up on a fresh display of a busy machine: start both
        # again rather than fail the walk before it begins.
        for attempt in range(3):
            self._start()
            try:
                wait_for("openbox", lambda: self.wm.poll() is None and
                         "_NET_SUPPORTING_WM_CHECK(WINDOW)" in run(
                             "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False),
                         timeout=20.0)
                return
            except Failure:
                self.wm_log.seek(0)
                log = self.wm_log.read().strip()
                print(f"openbox did not come up on {os.environ['DISPLAY']} "
                      f"(exit {self.wm.poll()}): {log[-300:] or 'no output'}; starting again",
                      file=sys.stderr)
                self.close()
        raise Failure("openbox did not come up in 3 tries")

    def _start(self):
        r, w = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
             "-nolisten", "tcp"], pass_fds=(w,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        os.environ["DISPLAY"] = ":" + number
        self.wm_log = tempfile.TemporaryFile(mode="w+")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=self.wm_log,
                                   stderr=subprocess.STDOUT)

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            p.wait()


class Game:
    """One window of the game, its stderr read as it comes."""

    def __init__(self, exe, data, args):
        env = dict(os.environ, GOSTOP_REDRAW_CHECK="1")
        # The window starts the Java half, whose JVM faults on purpose: under the sanitizers
        # those signals are the JVM's (a real crash still ends the game and fails the test).
        env.setdefault("ASAN_OPTIONS", "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")
        self.proc = subprocess.Popen([exe, "--data-dir", data, *args], env=env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True)
        self.lines = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.window = wait_for("the game's window", self._find)
        run("xdotool", "windowactivate", "--sync", self.window, check=False)

    def _read(self):
        for line in self.proc.stderr:
            with self.lock:
                self.lines.append(line.rstrip("\n"))

    def _find(self):
        ids = run("xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid),
                  check=False).split()
        return ids[0] if ids else None

    def seen(self):
        with self.lock:
            return len(self.lines)

    def since(self, n):
        with self.lock:
            return self.lines[n:]

    def alive(self, what):
        if self.proc.poll() is not None:
            raise Failure(f"the game ended ({self.proc.returncode}) {what}:\n" +
                          "\n".join(self.since(0)[-10:]))
        bad = [l for l in self.since(0) if "differs" in l or l.startswith("[x11]")]
        if bad:
            raise Failure(f"{what}: " + bad[0] + "\nthe game's last lines:\n" +
                          "\n".join(self.since(0)[-15:]))

    def size(self):
        out = run("xdotool", "getwindowgeometry", "--shell", self.window)
        g = dict(l.split("=", 1) for l in out.split())
        return int(g["WIDTH"]), int(g["HEIGHT"])

    def fullscreen(self):
        return "_NET_WM_STATE_FULLSCREEN" in run("xprop", "-id", self.window, "_NET_WM_STATE")

    def shows(self, since, kind):
        """Waits until the game has shown a frame (of kind, "whole" or "partial") at the
        window's present size after line `since`."""
        def found():
            w, h = self.size()
            pattern = f"[redraw-check] {w}x{h} {kind} frame equals"
            return any(l.startswith(pattern) for l in self.since(since))
        wait_for(f"a {kind} frame at the window's size", found)

    def close(self):
        run("wmctrl", "-i", "-c", self.window, check=False)  # as the close button does
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Failure("the game did not close")
        self.reader.join(timeout=5)
        self.alive_at_end()

    def alive_at_end(self):
        if self.proc.returncode != 0:
            raise Failure(f"the game exited {self.proc.returncode}")
        totals = [l for l in self.since(0) if re.match(r"\[redraw-check\] \d+ frames", l)]
        if not totals or not totals[-1].endswith(" 0 differed"):
            raise Failure("no clean redraw totals: " + (totals[-1] if totals else "none"))
        m = re.search(r"\((\d+) partial\)", totals[-1])
        return int(m.group(1)) if m else 0


def toggles(game, count, scene):
    for i in range(count):
        key = "F11" if i % 2 == 0 else "alt+Return"
        was = game.fullscreen()
        mark = game.seen()
        run("xdotool", "windowactivate", "--sync", game.window, check=False)
        run("xdotool", "key", key)
        wait_for(f"{key} to turn fullscreen {'off' if was else 'on'} ({scene}, toggle {i + 1})",
                 lambda: game.fullscreen() != was)
        game.shows(mark, "whole")
        game.alive(f"after {key} ({scene}, toggle {i + 1})")
    if game.fullscreen():
        raise Failure(f"{scene}: an even number of toggles left the window fullscreen")


def resizes(game, count):
    rng = random.Random(7)
    for i in range(count):
        mark = game.seen()
        if i % 10 == 9:
            # Maximise and back through the window manager's own state.
            for action in ("add", "remove"):
                m = game.seen()
                before = game.size()
                run("wmctrl", "-i", "-r", game.window, "-b",
                    f"{action},maximized_vert,maximized_horz")
                wait_for("the maximised size", lambda: game.size() != before)
                game.shows(m, "whole")
        else:
            w, h = rng.randint(200, SCREEN[0] - 100), rng.randint(150, SCREEN[1] - 100)
            before = game.size()
            run("xdotool", "windowsize", game.window, str(w), str(h))
            if (w, h) != before:
                wait_for(f"the size {w}x{h}", lambda: game.size() != before)
            game.shows(mark, "whole")
        game.alive(f"after resize {i + 1}")


def main():
    scenes = {"title": ([], 8), "menu": (["--autoplay", "--rounds", "0"], 7),
              "match": (["--autoplay", "--seed", "3"], 10)}
    if len(sys.argv) < 2 or any(a not in scenes for a in sys.argv[2:]):
        print(__doc__)
        return 2
    exe = os.path.abspath(sys.argv[1])
    chosen = sys.argv[2:] or list(scenes)
    missing = [t for t in ("Xvfb", "openbox", "xdotool", "xprop", "wmctrl") if not shutil.which(t)]
    if missing:
        print("skipped: not installed: " + " ".join(missing) +
              " (apt-get install xvfb openbox xdotool x11-utils wmctrl)")
        return SKIP
    os.environ.pop("WAYLAND_DISPLAY", None)
    os.environ["SDL_VIDEODRIVER"] = "x11"
    os.environ["SDL_AUDIODRIVER"] = "dummy"
    root = tempfile.mkdtemp(prefix="gostop-wm-")
    display = Display()
    try:
        # A save past the prologue, so the title, the menu and a match come within seconds.
        save = os.path.join(root, "save")
        subprocess.run([exe, "--headless", "--rounds", "1", "--data-dir", save],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=60)
        for scene in chosen:
            args, settle = scenes[scene]
            data = os.path.join(root, scene)
            shutil.copytree(save, data)
            game = Game(exe, data, args)
            if scene == "title":
                # The title may be set a moment after the window is first seen.
                wait_for(f"xdotool search --name {TITLE} to find the window",
                         lambda: game.window in run("xdotool", "search", "--name", TITLE,
                                                    check=False).split(), timeout=10.0)
                legacy = run("xprop", "-id", game.window, "WM_NAME")
                if TITLE not in legacy:
                    raise Failure("WM_NAME is not the title as UTF-8: " + legacy.strip())
            time.sleep(settle)
            game.alive(f"on reaching the {scene}")
            toggles(game, TOGGLES[scene], scene)
            if scene == "match":
                resizes(game, RESIZES)
            game.close()
            partial = game.alive_at_end()
            # The menu may stand still; the title's prompt and a match never do.
            if partial == 0 and scene != "menu":
                raise Failure(f"{scene}: no partial frame was compared, only whole ones")
            print(f"ok: {scene}: {TOGGLES[scene]} toggles"
                  + (f", {RESIZES} resizes" if scene == "match" else "")
                  + f", {partial} partial frames equal to full redraws")
    except Failure as e:
        print("FAIL:", e)
        return 1
    finally:
        display.close()
        shutil.rmtree(root, ignore_errors=True)
    print("ok: the window survived every toggle and resize")
    return 0


if __name__ == "__main__":
    sys.exit(main())
