#!/bin/sh
# CPU the desktop window costs on screens that wait for the player: the game runs under a
# virtual X display (software rendering), each screen is reached with taps, then the process's
# CPU time is read over the next SECONDS seconds. A match in motion (--autoplay) reports the
# clock steps and the drawn frames per second.
#   bench/idle_cpu.sh [build/release/gostop] [SECONDS]
# Needs xvfb (apt-get install xvfb) and sqlite3 (the menu runs start from a seen prologue).
set -eu
GAME=${1:-build/release/gostop}
SECONDS_MEASURED=${2:-10}
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
command -v sqlite3 >/dev/null || { echo "needs sqlite3 (apt-get install sqlite3)" >&2; exit 2; }
[ -x "$GAME" ] || { echo "no game at $GAME (build it first)" >&2; exit 2; }
GAME=$(cd "$(dirname "$GAME")" && pwd)/$(basename "$GAME")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
TICKS=$(getconf CLK_TCK)

# measure NAME WAIT SEEN ARGS...: CPU % of one core from WAIT s after start for SECONDS_MEASURED.
measure() {
    name=$1 wait=$2 seen=$3
    shift 3
    dir=$WORK/$name
    mkdir -p "$dir"
    if [ "$seen" = 1 ]; then
        sqlite3 "$dir/save.db" "CREATE TABLE kv(key TEXT PRIMARY KEY, value);
                                INSERT INTO kv VALUES('PROLOG', 1);"
    fi
    xvfb-run -a -s "-screen 0 1280x720x24" env GOSTOP_FRAME_STATS=1 \
        "$GAME" --data-dir "$dir" "$@" >"$dir/out" 2>"$dir/err" &
    runner=$!
    pid=""
    for _ in $(seq 100); do
        pid=$(pgrep -n -f "^$GAME --data-dir $dir" || true)
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo "$name: the game did not start" >&2; cat "$dir/err" >&2; return 1; }
    sleep "$wait"
    t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    f0=$(grep '^\[frames\]' "$dir/err" | tail -n 1)
    sleep "$SECONDS_MEASURED"
    t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    f1=$(grep '^\[frames\]' "$dir/err" | tail -n 1)
    kill "$pid"
    wait "$runner" 2>/dev/null || true
    # [frames] SECONDS s STEPS steps DRAWN drawn: running totals, one line a second
    echo "$f0 $f1" | awk -v n="$name" -v a="$t0" -v b="$t1" -v hz="$TICKS" \
        -v s="$SECONDS_MEASURED" '{
            secs = $9 - $2
            printf "%-16s %6.1f %% of a core   %5.1f steps/s  %5.1f frames drawn/s\n",
                   n, (b - a) / hz / s * 100, ($11 - $4) / secs, ($13 - $6) / secs
        }'
}

echo "CPU over $SECONDS_MEASURED s once the screen is up (xvfb, software rendering):"
measure title 8 0
measure prologue-still 10 0 --tap 568,320@7
measure menu 10 1 --tap 568,320@7
measure match-waiting 20 1 --tap 568,320@7 --tap 175,425@9 --tap 728,120@10
measure match-autoplay 15 1 --autoplay
