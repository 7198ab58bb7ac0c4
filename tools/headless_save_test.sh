#!/usr/bin/env bash
# A headless run without --data-dir leaves the player's save exactly as it was, and its own
# temporary save is gone afterwards; one whose --data-dir cannot be used refuses to play; a
# save that can be read but not written is played with what it holds.
# Usage: headless_save_test.sh GOSTOP
set -euo pipefail
bin=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export XDG_DATA_HOME=$root/xdg TMPDIR=$root/tmp
mkdir -p "$TMPDIR"
fail() { echo "FAIL: $*"; exit 1; }

demo() {
    "$bin" --headless --seed 5 --rounds 2 >/dev/null 2>"$root/err" || fail "demo run failed: $(cat "$root/err")"
    grep -q "temporary save" "$root/err" || fail "no line about the temporary save: $(cat "$root/err")"
    ! grep -q "^\[main\]" "$root/err" || fail "the debug log reached the terminal: $(cat "$root/err")"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "temporary save left behind: $(ls -A "$TMPDIR")"
}

# No save yet: the demo creates none.
demo
[ ! -e "$XDG_DATA_HOME/gostop" ] || fail "a demo created the default save"

# A player's save: byte for byte the same after a demo.
"$bin" --headless --rounds 1 --money 123456 --data-dir "$XDG_DATA_HOME/gostop" >/dev/null 2>&1
[ -s "$XDG_DATA_HOME/gostop/save.db" ] || fail "the explicit --data-dir run kept no save"
before=$(cd "$XDG_DATA_HOME" && find . -type f -exec sha256sum {} + | sort)
demo
after=$(cd "$XDG_DATA_HOME" && find . -type f -exec sha256sum {} + | sort)
[ "$before" = "$after" ] || fail "the default save changed: $before / $after"
# A folder the player named but the game cannot use: said so, nothing played, non-zero.
touch "$root/a-file"
for dir in /proc/nope "$root/a-file"; do
    if "$bin" --headless --rounds 1 --data-dir "$dir" >"$root/out" 2>"$root/err"; then
        fail "--data-dir $dir was accepted"
    fi
    grep -q "cannot use --data-dir $dir" "$root/err" || fail "no word about --data-dir $dir: $(cat "$root/err")"
    [ ! -s "$root/out" ] || fail "played without the named save: $(head -2 "$root/out")"
done

# A save that can be read but not written: played with its own money, the folder untouched.
# Root may write anything, so then the run is made as nobody (with a temporary folder it may use).
ro=$root/ro
"$bin" --headless --rounds 0 --money 777777 --data-dir "$ro" >/dev/null 2>&1
rm -f "$ro"/save.db-wal "$ro"/save.db-shm
chmod 755 "$root"
chmod 555 "$ro"
chmod 444 "$ro"/*
as=()
[ "$(id -u)" != 0 ] || as=(runuser -u nobody --)
before=$(cd "$ro" && find . -exec stat -c '%n %s %Y' {} + | sort)
"${as[@]}" env -u TMPDIR "$bin" --headless --rounds 1 --data-dir "$ro" >"$root/out" 2>"$root/err" ||
    fail "a read-only save was not played: $(cat "$root/err")"
grep -q "money user 777777 /" "$root/out" || fail "not played with the save's money: $(grep -m1 '^round 1' "$root/out")"
grep -q "1 rounds settled" "$root/out" || fail "the round was not played: $(tail -2 "$root/out")"
after=$(cd "$ro" && find . -exec stat -c '%n %s %Y' {} + | sort)
[ "$before" = "$after" ] || fail "the read-only folder changed: $before / $after"
chmod -R u+w "$ro"

# The debug log is there for a developer who asks.
GOSTOP_DEBUG=1 "$bin" --headless --rounds 0 >/dev/null 2>"$root/err"
grep -q "^\[main\] native app created" "$root/err" || fail "GOSTOP_DEBUG=1 shows no debug line: $(cat "$root/err")"
echo "ok: the default save is untouched by headless runs; an unusable --data-dir is refused; a read-only save is played"
