#!/usr/bin/env python3
"""Builds one sound of the game as MP3.

    sounds.py NAME OUT.mp3 [VOICES.txt]

NAME is "bgm_main" (the looping menu tune), a plain effect ("fx_touch", ...) or an announcer
line with its voice suffix ("fx_kiss_m", "fx_kiss_w"; the texts come from VOICES.txt).
Everything is synthesised with sox, spoken with espeak-ng and encoded with lame; the same
inputs give byte-identical files (sox runs repeatable and without dither).

    sounds.py --list [VOICES.txt]   prints every NAME this script can build, one per line.
"""
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "44100"
SOX = ["sox", "-D", "-R", "-V1"]


def run(cmd):
    subprocess.run(cmd, check=True, stdin=subprocess.DEVNULL)


class Work:
    """A scratch directory with numbered wave files."""

    def __init__(self, root):
        self.root = root
        self.n = 0

    def wav(self):
        self.n += 1
        return os.path.join(self.root, "w%03d.wav" % self.n)

    def synth(self, dur, recipe, effects="", channels=1):
        """sox synth of DUR seconds; several generator specs need CHANNELS = their count
        and are mixed down to mono after the effects."""
        out = self.wav()
        cmd = SOX + ["-r", RATE, "-c", str(channels), "-n", "-c", "1", "-b", "16", out,
                     "synth", "%g" % dur] + recipe.split() + effects.split()
        if channels > 1:
            cmd += ["remix", "-"]
        run(cmd)
        return out

    def mix(self, parts, effects=""):
        """parts: (path, start seconds, volume); the result has the effects applied."""
        placed = []
        for path, start, vol in parts:
            if start > 0:
                p = self.wav()
                run(SOX + [path, p, "pad", "%g" % start])
                path = p
            placed.append((path, vol))
        out = self.wav()
        cmd = SOX + ["-m"] if len(placed) > 1 else list(SOX)
        # scaled by the count so the sum never clips; every recipe normalises at its end
        for path, vol in placed:
            cmd += ["-v", "%g" % (vol / len(placed)), path]
        cmd += ["-b", "16", out] + effects.split()
        run(cmd)
        return out

    def concat(self, paths, effects=""):
        out = self.wav()
        run(SOX + paths + ["-b", "16", out] + effects.split())
        return out


# ---- plain effects -------------------------------------------------------------------------
# Each recipe returns the finished wave file. Levels are set by the final "gain -n": everyday
# effects (touch, card sounds) sit lower than the fanfares so that nothing is harsh.

def L(w, dur, recipe, fx="", at=0.0, vol=1.0, ch=1):
    return (w.synth(dur, recipe, fx, ch), at, vol)


def fx_touch(w):
    return w.mix([L(w, 0.05, "sine 2000:1300", "fade q 0.002 0.05 0.045"),
                  L(w, 0.02, "pinknoise", "highpass 3000 fade 0 0.02 0.018", vol=0.3)],
                 "lowpass 7000 gain -n -10")


def fx_popup(w):
    return w.mix([L(w, 0.2, "sine 480:1000", "fade t 0.01 0.2 0.14"),
                  L(w, 0.2, "sine 960:2000", "fade t 0.01 0.2 0.16", vol=0.25)],
                 "gain -n -6")


def fx_popuptime(w):
    ding = "fade 0 0.18 0.16"
    return w.mix([L(w, 0.18, "sine 1318.5 sine 2637", ding, ch=2),
                  L(w, 0.26, "sine 1568 sine 3136", "fade 0 0.26 0.24", at=0.15, ch=2)],
                 "gain -n -6")


def fx_start(w):
    notes = ["C5", "E5", "G5", "C6"]
    parts = [L(w, 0.5, "pluck " + n, "fade 0 0.5 0.4", at=0.08 * i) for i, n in enumerate(notes)]
    return w.mix(parts, "fade 0 0.75 0.3 lowpass 6000 pad 0 0.3 reverb 30 gain -n -4")


def fx_good(w):
    return w.mix([L(w, 0.6, "sine G5", "fade q 0.005 0.6 0.55"),
                  L(w, 0.6, "sine D6", "fade q 0.005 0.6 0.55", at=0.09),
                  L(w, 0.6, "sine G6", "fade q 0.005 0.6 0.55", at=0.18, vol=0.6)],
                 "pad 0 0.3 reverb 25 gain -n -5")


def fx_action(w):
    return w.mix([L(w, 0.12, "brownnoise", "highpass 300 lowpass 3500 fade 0 0.12 0.11"),
                  L(w, 0.1, "sine 180:90", "fade 0 0.1 0.09", vol=0.8)],
                 "gain -n -4")


def fx_actionstrong(w):
    return w.mix([L(w, 0.2, "brownnoise", "lowpass 2500 fade 0 0.2 0.19"),
                  L(w, 0.2, "sine 140:50", "fade 0 0.2 0.19", vol=0.9),
                  L(w, 0.05, "whitenoise", "highpass 2000 fade 0 0.05 0.045", vol=0.4)],
                 "gain -n -2")


def fx_badak(w):
    return w.mix([L(w, 0.07, "pinknoise", "highpass 900 lowpass 6000 fade 0 0.07 0.065"),
                  L(w, 0.06, "sine 260:150", "fade 0 0.06 0.055", vol=0.5)],
                 "gain -n -5")


def fx_paeup(w):
    return w.mix([L(w, 0.1, "pinknoise", "highpass 2500 lowpass 9000 fade t 0.03 0.1 0.065")],
                 "gain -n -9")


def fx_onepiget(w):
    return w.mix([L(w, 0.12, "sine 900:1500", "fade 0 0.12 0.1"),
                  L(w, 0.1, "pinknoise", "highpass 3000 fade t 0.03 0.1 0.06", vol=0.4)],
                 "gain -n -7")


def fx_piback(w):
    return w.mix([L(w, 0.16, "sine 1200:650", "fade 0 0.16 0.13"),
                  L(w, 0.1, "pinknoise", "highpass 2500 fade t 0.03 0.1 0.06", vol=0.4)],
                 "gain -n -7")


def fx_bomb(w):
    return w.mix([L(w, 1.2, "brownnoise", "lowpass 450 fade q 0.005 1.2 1.1"),
                  L(w, 0.8, "sine 75:32", "fade 0 0.8 0.75", vol=0.9),
                  L(w, 0.15, "whitenoise", "lowpass 3000 fade 0 0.15 0.14", vol=0.5)],
                 "overdrive 4 pad 0 0.3 reverb 35 gain -n -2")


def fx_swing(w):
    return w.mix([L(w, 0.3, "pinknoise", "bandpass 700 1.5q fade t 0.12 0.3 0.16"),
                  L(w, 0.3, "pinknoise", "bandpass 1800 1.5q fade t 0.12 0.3 0.16", at=0.06),
                  L(w, 0.3, "pinknoise", "bandpass 3500 2q fade t 0.1 0.3 0.18", at=0.12, vol=0.6)],
                 "gain -n -5")


def fx_player(w):
    return w.mix([L(w, 0.25, "sine E6", "fade q 0.005 0.25 0.22"),
                  L(w, 0.35, "sine B6", "fade q 0.005 0.35 0.32", at=0.09)],
                 "gain -n -8")


def fx_mission(w):
    tri = "fade q 0.01 %g %g lowpass 4000"
    return w.mix([L(w, 0.2, "triangle C5", tri % (0.2, 0.1)),
                  L(w, 0.2, "triangle E5", tri % (0.2, 0.1), at=0.13),
                  L(w, 0.2, "triangle G5", tri % (0.2, 0.1), at=0.26),
                  L(w, 0.7, "triangle C6 sine G5 sine E5", tri % (0.7, 0.5) + " tremolo 7 20", at=0.39, ch=3)],
                 "pad 0 0.3 reverb 30 gain -n -4")


def fx_missionclear(w):
    notes = ["G5", "B5", "D6", "G6"]
    parts = [L(w, 0.45, "pluck " + n, "fade 0 0.45 0.35", at=0.07 * i) for i, n in enumerate(notes)]
    parts.append(L(w, 0.9, "sine G6 sine D7", "fade q 0.01 0.9 0.8 tremolo 9 30", at=0.3, vol=0.5, ch=2))
    return w.mix(parts, "lowpass 6000 pad 0 0.3 reverb 40 gain -n -4")


def fx_win(w):
    brass = "fade q 0.01 %g %g lowpass 3000 lowpass 3000"
    run_up = [("G4", 0.0), ("C5", 0.12), ("E5", 0.24), ("G5", 0.36)]
    parts = [L(w, 0.14, "triangle %s sine %s" % (n, n), brass % (0.14, 0.05), at=t, vol=0.7, ch=2)
             for n, t in run_up]
    parts.append(L(w, 1.1, "triangle C5 sine E5 sine G5 sine C6", brass % (1.1, 0.7) + " tremolo 6 15",
                   at=0.5, ch=4))
    return w.mix(parts, "pad 0 0.3 reverb 40 gain -n -3")


def fx_lose(w):
    horn = "lowpass 1600 lowpass 1600 fade q 0.02 %g %g"
    seq = [("G4", 0.0, 0.32), ("F#4", 0.32, 0.32), ("F4", 0.64, 0.32)]
    parts = [L(w, d, "sawtooth %s sine %s" % (n, n), horn % (d, 0.08), at=t, ch=2) for n, t, d in seq]
    parts.append(L(w, 0.9, "sawtooth E4 sine E4", horn % (0.9, 0.6) + " tremolo 5 40", at=0.96, ch=2))
    return w.mix(parts, "pad 0 0.3 reverb 30 gain -n -5")


def fx_gameover(w):
    pad = "lowpass 2200 fade q 0.03 %g %g"
    seq = [("A4", 0.0), ("F4", 0.42), ("D4", 0.84)]
    parts = [L(w, 0.5, "triangle %s sine %s" % (n, n), pad % (0.5, 0.2), at=t, ch=2) for n, t in seq]
    parts.append(L(w, 1.5, "triangle A3 sine E3 sine A2", pad % (1.5, 1.1), at=1.26, ch=3))
    parts.append(L(w, 1.2, "brownnoise", "lowpass 150 fade q 0.3 1.2 0.8", at=1.26, vol=0.5))
    return w.mix(parts, "pad 0 0.3 reverb 50 gain -n -4")


def fx_medal(w):
    bells = ["C6", "E6", "G6", "C7"]
    parts = [L(w, 1.2, "sine " + n, "fade q 0.003 1.2 1.15", at=0.12 * i) for i, n in enumerate(bells)]
    parts.append(L(w, 1.0, "sine E7 sine G7", "fade q 0.2 1.0 0.7 tremolo 11 40", at=0.5, vol=0.3, ch=2))
    return w.mix(parts, "pad 0 0.3 reverb 50 gain -n -6")


EFFECTS = {f.__name__: f for f in [
    fx_touch, fx_popup, fx_popuptime, fx_start, fx_good, fx_action, fx_actionstrong, fx_badak,
    fx_paeup, fx_onepiget, fx_piback, fx_bomb, fx_swing, fx_player, fx_mission, fx_missionclear,
    fx_win, fx_lose, fx_gameover, fx_medal]}


# ---- menu music ----------------------------------------------------------------------------
# A minor pentatonic tune on a plucked string over an open-fifth drone: 8 bars of 4/4 at
# 80 beats a minute, 24 s, mixed a little below the effects. The drone's frequencies make whole
# cycles in 24 s and its swell divides 24 s, and the loop is cut from the middle of two rendered
# passes, so the reverb tail of the last note lies at the start of the file and the loop joins
# without a seam.
BEAT = 0.75
TUNE = [
    ("E5", 1), ("G5", .5), ("A5", .5), ("G5", 1), ("E5", 1),
    ("D5", 1), ("E5", .5), ("D5", .5), ("C5", 2),
    ("A4", 1), ("C5", .5), ("D5", .5), ("E5", 1), ("G5", 1),
    ("A5", 1.5), ("G5", .5), ("E5", 2),
    ("G5", 1), ("A5", .5), ("C6", .5), ("A5", 1), ("G5", 1),
    ("E5", 1), ("G5", .5), ("E5", .5), ("D5", 2),
    ("C5", 1), ("D5", .5), ("E5", .5), ("G5", 1), ("E5", .5), ("D5", .5),
    ("C5", 1), ("A4", 1), ("A4", 1.5), (None, .5),
]
BASS = ["A2", "A2", "F2", "C3", "C3", "G2", "F2", "E2"]  # one per bar
LOOP = 24.0


def bgm_main(w):
    beats = sum(b for _, b in TUNE)
    assert abs(beats * BEAT - LOOP) < 1e-9, beats
    notes = []
    for pitch, b in TUNE:
        d = b * BEAT
        if pitch is None:
            notes.append(w.synth(d, "sine 0", "vol 0"))
        else:
            notes.append(w.synth(d, "pluck %s sine %s" % (pitch, pitch),
                                 "fade q 0.004 %g %g" % (d, min(d, 0.25)), channels=2))
    melody = w.concat(notes + notes, "lowpass 4500 gain -n -6")
    bar = 4 * BEAT
    bass_notes = [w.synth(bar, "pluck %s triangle %s" % (n, n),
                          "lowpass 600 fade q 0.01 %g %g" % (bar, 1.0), channels=2) for n in BASS]
    bass = w.concat(bass_notes + bass_notes, "gain -n -10")
    # 110 Hz and 3955/24 Hz both complete whole cycles in 24 s; the swell has a 6 s period.
    drone = w.synth(2 * LOOP, "sine 110 sine %.10f" % (3955 / 24.0), "tremolo %.10f 35" % (1 / 6.0),
                    channels=2)
    drone = w.mix([(drone, 0, 1.0)], "lowpass 900 gain -n -18")
    both = w.mix([(melody, 0, 1.0), (bass, 0, 1.0), (drone, 0, 1.0)],
                 "reverb 45 50 80 trim %g %g" % (LOOP, LOOP))
    return w.mix([(both, 0, 1.0)], "gain -n -5")


# ---- announcer voices ----------------------------------------------------------------------
# espeak-ng's Korean voice with a male and a female variant; the female one speaks higher
# and a little faster so the two are easy to tell apart.
VOICE = {
    "m": ["-v", "ko+m3", "-p", "32", "-s", "150", "-a", "180"],
    "w": ["-v", "ko+f2", "-p", "72", "-s", "160", "-a", "180"],
}


def read_voices(path):
    lines = {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            name, text = line.split("\t", 1)
            lines[name.strip()] = text.strip()
    return lines


def voice(w, text, who):
    raw = w.wav()
    run(["espeak-ng"] + VOICE[who] + ["-w", raw, text])
    out = w.wav()
    run(SOX + [raw, "-r", RATE, "-c", "1", "-b", "16", out,
               "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
               "highpass", "90", "lowpass", "8000",
               "compand", "0.01,0.2", "-60,-60,-30,-14,0,-5", "0", "-90", "0.05",
               "pad", "0.02", "0.15", "reverb", "12", "50", "30",
               "gain", "-n", "-1"])
    return out


def tail_fade(w, wav):
    """Every effect ends at silence, so no click is heard when it stops."""
    out = w.wav()
    run(SOX + [wav, "-b", "16", out, "fade", "h", "0", "-0", "0.02"])
    return out


# ---- main ----------------------------------------------------------------------------------

def all_names(voices_path):
    names = ["bgm_main"] + sorted(EFFECTS)
    for v in sorted(read_voices(voices_path)):
        names += [v + "_m", v + "_w"]
    return names


def build(name, out_path, voices_path):
    work = tempfile.mkdtemp(prefix="gostop-snd-")
    try:
        w = Work(work)
        if name == "bgm_main":
            wav, kbps = bgm_main(w), "96"
        elif name in EFFECTS:
            wav, kbps = tail_fade(w, EFFECTS[name](w)), "80"
        elif name[-2:] in ("_m", "_w") and name[:-2] in read_voices(voices_path):
            wav, kbps = tail_fade(w, voice(w, read_voices(voices_path)[name[:-2]], name[-1])), "80"
        else:
            sys.exit("sounds.py: unknown sound %r" % name)
        os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
        tmp = out_path + ".part"
        run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", kbps,
             "--resample", "44.1", wav, tmp])
        os.replace(tmp, out_path)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_voices = os.path.join(here, "..", "assets", "sound", "voices.txt")
    if len(argv) >= 2 and argv[1] == "--list":
        print("\n".join(all_names(argv[2] if len(argv) > 2 else default_voices)))
        return
    if len(argv) not in (3, 4):
        sys.exit(__doc__)
    build(argv[1], argv[2], argv[3] if len(argv) == 4 else default_voices)


if __name__ == "__main__":
    main(sys.argv)
