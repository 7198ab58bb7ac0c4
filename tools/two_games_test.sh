#!/usr/bin/env bash
# Two games started at the same moment on one damaged save, again and again: one sets it aside
# and salvages the money, the other finds the save in use and stops with its own status; the
# player's money survives every time.  Usage: two_games_test.sh GOSTOP [TRIALS] [ROUNDS]
set -euo pipefail
bin=$1
trials=${2:-20}
rounds=${3:-200}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL (trial $t): $*"; exit 1; }
field() { sed -n "s/.*\"$2\":\([0-9-]*\).*/\1/p" "$1"; }

for t in $(seq 1 "$trials"); do
    d=$root/data$t
    "$bin" --headless --rounds 0 --money 60000000 --data-dir "$d" >/dev/null 2>&1
    printf '\x7f' | dd of="$d/save.db" bs=1 seek=18 conv=notrunc status=none
    cp "$d/save.db" "$root/damaged"
    # Both wait for one file, so they start within a few milliseconds of each other.
    for s in 11 31; do
        (
            while [ ! -e "$root/go$t" ]; do sleep 0.002; done
            rc=0
            "$bin" --headless --rounds "$rounds" --seed $s --data-dir "$d" --summary "$root/sum$s" \
                >/dev/null 2>"$root/err$s" || rc=$?
            echo $rc >"$root/rc$s"
        ) &
    done
    sleep 0.05
    touch "$root/go$t"
    wait
    rc11=$(cat "$root/rc11") rc31=$(cat "$root/rc31")
    case "$rc11 $rc31" in
        "0 5") win=11 lose=31 ;;
        "5 0") win=31 lose=11 ;;
        *) fail "exit statuses $rc11 and $rc31, not one 0 and one 5: $(cat "$root"/err*)" ;;
    esac
    [ "$(grep -c "another gostop is running" "$root/err$lose")" = 1 ] ||
        fail "the second game did not say once that the save is in use: $(cat "$root/err$lose")"
    [ "$(field "$root/sum$win" money_user_start)" = 60000000 ] ||
        fail "the game started with $(field "$root/sum$win" money_user_start), not the salvaged 60000000"
    "$bin" --headless --rounds 1 --data-dir "$d" --summary "$root/after" >/dev/null 2>&1
    [ "$(field "$root/after" money_user_start)" = "$(field "$root/sum$win" money_user_end)" ] ||
        fail "the save holds $(field "$root/after" money_user_start), the game ended at $(field "$root/sum$win" money_user_end)"
    asides=$(cd "$d" && ls | grep -c corrupt || true)
    [ "$asides" = 1 ] || fail "$asides files set aside: $(ls "$d")"
    cmp -s "$d/save.db.corrupt-1" "$root/damaged" || fail "the copy set aside is not the file as found"
    rm -f "$root"/sum* "$root"/rc* "$root"/err* "$root/after"
done
echo "ok: $trials of $trials races kept the salvaged money; the second game stopped each time"
