#!/usr/bin/env python3
"""Fails when a C++ file includes across a line that tools/layers.txt does not allow.

Prints each offending include as FILE:LINE: folder -> folder ("path"), and every file in a
folder that has no line of its own, so a new folder gets its arrows written down. Reads every
C++ file on disk (tracked or not, so a file not yet added cannot hide an arrow), and both
include forms: "..." and <...> when <...> names one of our files.
"""

import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hpp", ".inl")


def read_rules(path):
    """Returns ({folder: allowed set or None for any}, [test patterns])."""
    allowed, tests = {}, []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            key, sep, rest = line.partition(":")
            if not sep:
                raise SystemExit(f"{path}:{n}: expected 'folder: folders'")
            key, names = key.strip(), rest.split()
            if key == "tests":
                tests = names
            else:
                allowed[key] = None if "*" in names else set(names)
    return allowed, tests


def layer_of(path, allowed):
    """The longest listed folder path lies in (None when it lies in none)."""
    best = None
    for folder in allowed:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def is_test(path, patterns):
    name = os.path.basename(path)
    return any(fnmatch.fnmatch(path, p) or fnmatch.fnmatch(name, p) for p in patterns)


def is_build_tree(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def source_files(root):
    """Every C++ file under root, skipping hidden folders and build trees."""
    found = []
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if not x.startswith(".") and x != "build"
                         and not is_build_tree(os.path.join(d, x)))
        found += [os.path.relpath(os.path.join(d, f), root) for f in files
                  if f.endswith(SOURCE_ENDINGS)]
    return found


def check(root, rules_path):
    allowed, tests = read_rules(rules_path)
    faults = []
    for path in sorted(source_files(root)):
        src = layer_of(path, allowed)
        if src is None:
            faults.append(f"{path}: its folder has no line in {os.path.relpath(rules_path, root)}")
            continue
        test = is_test(path, tests)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                inc, angled = m.group(1) or m.group(2), m.group(2) is not None
                beside = os.path.normpath(os.path.join(os.path.dirname(path), inc))
                if os.path.isfile(os.path.join(root, inc)):
                    target = inc
                elif not angled and os.path.isfile(os.path.join(root, beside)):
                    target = beside
                else:
                    continue  # not ours (a system or generated header)
                dst = layer_of(target, allowed)
                if is_test(target, tests) and not test:
                    faults.append(f"{path}:{n}: only tests may include test support (\"{inc}\")")
                elif test or dst == src or dst is None:
                    continue
                elif allowed[src] is not None and dst not in allowed[src]:
                    faults.append(f"{path}:{n}: {src} -> {dst} (\"{inc}\")")
    return faults


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    rules = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "tools", "layers.txt")
    if len(sys.argv) > 2:
        root = sys.argv[2]
    faults = check(root, rules)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include(s) across a forbidden line (allowed arrows: {rules})")
        return 1
    print("every include runs along an allowed arrow")
    return 0


if __name__ == "__main__":
    sys.exit(main())
