#!/usr/bin/env python3
"""Checks the generated music, effects, voices and animations beyond their existence.

    check_media.py --res DIR --manifest assets/manifest.txt [--voices assets/sound/voices.txt]

- every `sound` entry decodes as mono 44.1 kHz, is audible (peak at least -20 dBFS) and lasts
  between 0.05 s and 30 s; every announcer line exists in both voices, and the Go lines and
  Go announcements cover every Go count a round can reach (1 to 9);
- every `anim` movement parses, lasts 0.05-3 s, has strictly increasing key times inside its
  duration and shows something; only the shop button's "ani_shop" loops (every other movement
  is waited for by the game, so it must complete), and a looping layer ends where it starts;
- every layer picture is a PNG with at least one visible pixel;
- with --repeat: a noise effect, a voice and an animation built again come out byte-identical
  to the build's (the generators must stay deterministic).
Prints each problem and exits 1 when there is any.
"""
import argparse
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

MAX_GO = 9  # one Go per own play at most, none on the tenth play
LOOPING = {("shop", "ani_shop")}


def read_manifest(path):
    sounds, anims = [], []
    with open(path, encoding="utf-8") as f:
        for line in f:
            p = line.split("#", 1)[0].split()
            if len(p) >= 2 and p[0] == "sound":
                sounds.append(p[1])
            elif len(p) == 3 and p[0] == "anim":
                anims.append((p[1], p[2]))
    return sounds, anims


def sound_stats(path):
    info = subprocess.run(["soxi", path], capture_output=True, text=True).stdout
    stat = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True).stderr
    fields = {}
    for line in (info + "\n" + stat).splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            fields[k.strip()] = v.strip()
    return fields


def check_sounds(res, sounds, voices_path, problems):
    for rel in sounds:
        path = os.path.join(res, rel)
        if not os.path.isfile(path):
            problems.append("%s: missing" % rel)
            continue
        f = sound_stats(path)
        try:
            length = float(f["Length (seconds)"])
            peak = max(abs(float(f["Maximum amplitude"])), abs(float(f["Minimum amplitude"])))
        except (KeyError, ValueError):
            problems.append("%s: does not decode" % rel)
            continue
        if f.get("Channels") != "1" or f.get("Sample Rate") != "44100":
            problems.append("%s: not mono 44.1 kHz (%s ch, %s Hz)" % (rel, f.get("Channels"), f.get("Sample Rate")))
        if not 0.05 <= length <= 30:
            problems.append("%s: length %.2f s" % (rel, length))
        if peak < 0.1:
            problems.append("%s: nearly silent (peak %.3f)" % (rel, peak))
    have = set(sounds)
    if voices_path:
        with open(voices_path, encoding="utf-8") as f:
            names = [l.split("\t", 1)[0] for l in f if l.strip() and not l.lstrip().startswith("#")]
        for n in names:
            for v in ("_m", "_w"):
                if "fx/%s%s.mp3" % (n, v) not in have:
                    problems.append("voice fx/%s%s.mp3 is not in the manifest" % (n, v))
    for n in range(1, MAX_GO + 1):
        for v in ("_m", "_w"):
            if "fx/fx_%dgo%s.mp3" % (n, v) not in have:
                problems.append("Go voice fx/fx_%dgo%s.mp3 is not in the manifest" % (n, v))


def parse_arm(path):
    moves = {}
    cur = layer = None
    with open(path, encoding="utf-8") as f:
        for no, line in enumerate(f, 1):
            p = line.split("#", 1)[0].split()
            if not p:
                continue
            if p[0] == "movement" and len(p) == 4:
                cur = moves[p[1]] = {"dur": float(p[2]), "loop": p[3] == "loop", "layers": [], "line": no}
                layer = None
            elif p[0] == "layer" and len(p) == 2 and cur is not None:
                layer = (p[1], [])
                cur["layers"].append(layer)
            elif p[0] == "key" and len(p) == 7 and layer is not None:
                layer[1].append(tuple(float(v) for v in p[1:]))
            elif p[0] != "armature":
                raise ValueError("%s:%d: unexpected line" % (path, no))
    return moves


def picture_visible(path, cache):
    if path not in cache:
        try:
            from PIL import Image
            with Image.open(path) as im:
                alpha = im.convert("RGBA").getchannel("A")
                cache[path] = alpha.getextrema()[1] > 0
        except (OSError, ValueError):
            cache[path] = False
    return cache[path]


def check_anims(res, anims, problems):
    for n in range(1, MAX_GO + 1):
        if ("go_eff_re", "ani_go%d" % n) not in anims:
            problems.append("Go announcement go_eff_re ani_go%d is not in the manifest" % n)
    parsed, seen_pics = {}, {}
    for name, mv in anims:
        if name not in parsed:
            path = os.path.join(res, "anim", name + ".arm")
            try:
                parsed[name] = parse_arm(path)
            except (OSError, ValueError) as e:
                problems.append("anim/%s.arm: %s" % (name, e))
                parsed[name] = {}
        m = parsed[name].get(mv)
        if m is None:
            problems.append("%s %s: no such movement" % (name, mv))
            continue
        where = "%s %s" % (name, mv)
        if not 0.05 <= m["dur"] <= 3.0:
            problems.append("%s: duration %.2f s" % (where, m["dur"]))
        if m["loop"] != ((name, mv) in LOOPING):
            problems.append("%s: should %s" % (where, "loop" if (name, mv) in LOOPING else "play once"))
        visible = False
        for pic, keys in m["layers"]:
            if not keys:
                problems.append("%s: layer %s has no keys" % (where, pic))
                continue
            times = [k[0] for k in keys]
            if any(a >= b for a, b in zip(times, times[1:])) or times[0] < 0 or times[-1] > m["dur"] + 1e-6:
                problems.append("%s: layer %s key times %s" % (where, pic, times))
            if m["loop"] and keys[0][1:] != keys[-1][1:]:
                problems.append("%s: looping layer %s does not end where it starts" % (where, pic))
            pic_path = os.path.join(res, pic)
            if not picture_visible(pic_path, seen_pics):
                problems.append("%s: layer picture %s is missing or blank" % (where, pic))
            elif any(k[5] > 0 and k[3] > 0 for k in keys):
                visible = True
        if not visible:
            problems.append("%s: shows nothing" % where)


def check_repeat(res, voices_path, problems):
    tools = os.path.dirname(os.path.abspath(__file__))
    tmp = tempfile.mkdtemp(prefix="gostop-media-")
    try:
        for name in ("fx_bomb", "fx_kiss_w"):
            out = os.path.join(tmp, name + ".mp3")
            cmd = [sys.executable, os.path.join(tools, "sounds.py"), name, out]
            subprocess.run(cmd + ([voices_path] if voices_path else []), check=True)
            if not filecmp.cmp(out, os.path.join(res, "fx", name + ".mp3"), shallow=False):
                problems.append("fx/%s.mp3 differs when built again" % name)
        subprocess.run([sys.executable, os.path.join(tools, "anim.py"), "mission", tmp], check=True)
        for root, _, files in os.walk(os.path.join(tmp, "anim")):
            for f in files:
                rel = os.path.relpath(os.path.join(root, f), tmp)
                if not filecmp.cmp(os.path.join(tmp, rel), os.path.join(res, rel), shallow=False):
                    problems.append("%s differs when built again" % rel)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--res", required=True)
    ap.add_argument("--manifest", required=True)
    ap.add_argument("--voices")
    ap.add_argument("--repeat", action="store_true")
    a = ap.parse_args(argv[1:])
    sounds, anims = read_manifest(a.manifest)
    problems = []
    check_sounds(a.res, sounds, a.voices, problems)
    check_anims(a.res, anims, problems)
    if a.repeat:
        check_repeat(a.res, a.voices, problems)
    for p in problems:
        print("check_media: " + p)
    print("check_media: %d sounds, %d movements, %d problems" % (len(sounds), len(anims), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
