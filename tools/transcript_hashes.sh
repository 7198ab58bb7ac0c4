#!/usr/bin/env bash
# Hashes of headless transcripts from fixed seeds: 9 opponents x both bots.
# A refactor or speed-up must leave every line unchanged.
#   tools/transcript_hashes.sh [--rounds N] BIN            print "opponent bot rounds sha256" lines
#   tools/transcript_hashes.sh [--rounds N] --check FILE BIN compare with FILE, exit 1 on a difference
#   --simulate                                             hash gostop --simulate instead: the
#                                                          same file must match both paths
set -euo pipefail
rounds=1000
check=
mode=--headless
while [[ $# -gt 1 ]]; do
  case $1 in
    --simulate) mode=--simulate; shift ;;
    --rounds) rounds=$2; shift 2 ;;
    --check) check=$2; shift 2 ;;
    *) break ;;
  esac
done
bin=${1:?usage: transcript_hashes.sh [--rounds N] [--check FILE] BIN}
bin=$(realpath "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

one() {  # opponent bot
  local d="$work/$1-$2"
  mkdir -p "$d"
  "$bin" "$mode" --seed $((1000 * $1 + 7)) --opponent "$1" --player "$2" --money 100000000 \
    --rounds "$rounds" --data-dir "$d" --transcript "$d/t.jsonl" >/dev/null 2>&1 || echo "exit $?" >>"$d/t.jsonl"
  echo "$1 $2 $rounds $(sha256sum <"$d/t.jsonl" | cut -d' ' -f1)"
}
export -f one
export bin work rounds mode
for o in 1 2 3 4 5 6 7 8 9; do for p in ai random; do echo "$o $p"; done; done |
  xargs -P "$(nproc)" -L 1 bash -c 'one "$@"' _ | sort -k1,1n -k2,2 >"$work/out"
if [[ -n $check ]]; then
  if diff -u "$check" "$work/out"; then echo "transcripts unchanged (${rounds} rounds each)"; else echo "transcripts differ"; exit 1; fi
else
  cat "$work/out"
fi
