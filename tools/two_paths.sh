#!/usr/bin/env bash
# The same seeds through the scenes (--headless) and through the round model (--simulate): the
# JSON Lines transcripts must be byte for byte the same.
#   tools/two_paths.sh [--rounds N] [--players "ai:1 ai:5 ai:9 random:5"] BIN   (those by default)
# Prints one line per case that differs (with the first differing line) and exits 1 if any.
set -euo pipefail
rounds=30
players="ai:1 ai:5 ai:9 random:5"
while [[ $# -gt 1 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --players) players=$2; shift 2 ;;
    *) break ;;
  esac
done
bin=$(realpath "${1:?usage: two_paths.sh [--rounds N] [--players LIST] BIN}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
one() {  # opponent player level
  local d="$work/$1-$2-$3"
  mkdir -p "$d/h" "$d/s"
  for m in headless simulate; do
    "$bin" --$m --seed $((1000 * $1 + 7)) --opponent "$1" --player "$2" --player-level "$3" \
      --money 100000000 --rounds "$rounds" --data-dir "$d/${m:0:1}" --transcript "$d/$m.jsonl" \
      >/dev/null 2>&1 || echo "exit $?" >>"$d/$m.jsonl"
  done
  if ! cmp -s "$d/headless.jsonl" "$d/simulate.jsonl"; then
    echo "opponent $1, $2 bot at level $3: $(cmp "$d/headless.jsonl" "$d/simulate.jsonl" | head -1)"
  fi
}
export -f one
export bin work rounds
for o in 1 2 3 4 5 6 7 8 9; do for p in $players; do echo "$o ${p%:*} ${p#*:}"; done; done |
  xargs -P "$(nproc)" -L 1 bash -c 'one "$@"' _ >"$work/out"
if [[ -s $work/out ]]; then
  sort -n "$work/out"
  echo "the two paths differ"
  exit 1
fi
echo "both paths give the same transcripts ($rounds rounds each)"
