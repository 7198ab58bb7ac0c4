#!/bin/sh
# Start-up of the desktop game: time from exec to the first frame, to the title being fully ready
# (first frame drawn, sound device opened or found missing, the JVM up, pictures decoded in the
# background drawn), and peak memory; off-
# screen (--screenshot) and in a window under a virtual X display (software rendering). In the
# window it also measures how long the window stays after the game is told to quit.
#   bench/startup.sh [build/release/gostop] [RUNS]
# Each figure is the median of RUNS runs (default 5). Needs xvfb (apt-get install xvfb).
# The game prints its milestones with GOSTOP_STARTUP_LOG set to the exec time in nanoseconds.
set -eu
GAME=${1:-build/release/gostop}
RUNS=${2:-5}
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (apt-get install time)" >&2; exit 2; }
[ -x "$GAME" ] || { echo "no game at $GAME (build it first)" >&2; exit 2; }
GAME=$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# ms MILESTONE LOG: the milestone's time since exec, "-" when it was not reached.
ms() { awk -v m="$1" '$1 == "startup:" && $2 == m { print $3; found = 1 } END { if (!found) print "-" }' "$2"; }
# The largest of the milestones given (the title is ready when all of them are).
latest() {
    log=$1
    shift
    for m in "$@"; do ms "$m" "$log"; done | awk '$1 != "-" { if ($1 > max) max = $1 } END { print max + 0 }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print v[int((NR + 1) / 2)] }'; }

# One off-screen run: first frame, screenshot written, peak KB.
offscreen() {
    dir=$WORK/off$1
    mkdir -p "$dir"
    GOSTOP_STARTUP_LOG=$(date +%s%N) /usr/bin/time -f "peak %M" -o "$dir/mem" \
        "$GAME" --data-dir "$dir" --screenshot "$dir/shot.png" --after 0.02 2>"$dir/log" >/dev/null
    echo "$(ms first-frame "$dir/log") $(ms screenshot-written "$dir/log") $(awk '/^peak/ {print $2}' "$dir/mem")"
}

# One window run inside the virtual display: quits with SIGTERM (as the window's close button)
# after 2.5 s, well after every start-up milestone.
cat >"$WORK/window.sh" <<'INNER'
#!/bin/sh
GOSTOP_STARTUP_LOG=$(date +%s%N) /usr/bin/time -f "peak %M" -o "$2/mem" \
    timeout -s TERM 2.5 "$1" --data-dir "$2" 2>"$2/log" >/dev/null || true
INNER
chmod +x "$WORK/window.sh"
windowed() {
    dir=$WORK/win$1
    mkdir -p "$dir"
    xvfb-run -a -s "-screen 0 1280x720x24" "$WORK/window.sh" "$GAME" "$dir"
    quit=$(ms quit "$dir/log") closed=$(ms window-closed "$dir/log")
    echo "$(ms first-frame "$dir/log") $(latest "$dir/log" first-frame sound jvm-ready pictures-in)" \
        "$(awk '/^peak/ {print $2}' "$dir/mem")" "$(awk -v a="$quit" -v b="$closed" 'BEGIN { print b - a }')"
}

: >"$WORK/off"
: >"$WORK/win"
for i in $(seq "$RUNS"); do
    offscreen "$i" >>"$WORK/off"
    windowed "$i" >>"$WORK/win"
done
col() { awk -v c="$1" '{ print $c }' "$2" | median; }
echo "off-screen (--screenshot F --after 0.02), median of $RUNS:"
echo "  first frame        $(col 1 "$WORK/off") ms"
echo "  screenshot written $(col 2 "$WORK/off") ms"
echo "  peak memory        $(( $(col 3 "$WORK/off") / 1024 )) MB"
echo "window (xvfb-run, software rendering), median of $RUNS:"
echo "  first frame        $(col 1 "$WORK/win") ms"
echo "  title ready        $(col 2 "$WORK/win") ms   (first frame, sound device, JVM, the card sheet decoded)"
echo "  peak memory        $(( $(col 3 "$WORK/win") / 1024 )) MB"
echo "  quit to hidden     $(col 4 "$WORK/win") ms"
