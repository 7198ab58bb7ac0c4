#!/usr/bin/env bash
# A headless run without --data-dir leaves the player's save exactly as it was, and its own
# temporary save is gone afterwards.  Usage: headless_save_test.sh GOSTOP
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
echo "ok: the default save is untouched by headless runs"
