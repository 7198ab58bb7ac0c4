#!/usr/bin/env bash
# The same seeds through the scenes (--headless) and through the round model (--simulate): the
# JSON Lines transcripts must be byte for byte the same.
#   tools/two_paths.sh [--rounds N] [--players "ai:1 ai:5 ai:9 random:5"] [--seed-offset K] BIN
#   (those by default, K 7: opponent o plays seed 1000 o + K)
# Prints one line per case that differs (with the first differing line) and exits 1 if any.
# The two transcripts are compared as they are written, so a long run keeps nothing on disk.
set -euo pipefail
rounds=30
players="ai:1 ai:5 ai:9 random:5"
offset=7
while [[ $# -gt 1 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --players) players=$2; shift 2 ;;
    --seed-offset) offset=$2; shift 2 ;;
    *) break ;;
  esac
done
bin=$(realpath "${1:?usage: two_paths.sh [--rounds N] [--players LIST] [--seed-offset K] BIN}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
transcript() {  # mode opponent player level dir: the transcript on stdout; dir/failed if it failed
  "$bin" --$1 --seed $((1000 * $2 + offset)) --opponent "$2" --player "$3" --player-level "$4" \
    --money 100000000 --rounds "$rounds" --data-dir "$5" --transcript /dev/fd/3 \
    3>&1 >/dev/null 2>&1 || {
    # 141: the pipe closed, as cmp stops reading at the first difference
    local s=$?
    [[ $s == 141 ]] || echo $s >"$5/failed"
  } 2>/dev/null
}
one() {  # opponent player level
  local d="$work/$1-$2-$3" diff m
  mkdir -p "$d/h" "$d/s"
  diff=$(cmp <(transcript headless "$@" "$d/h") <(transcript simulate "$@" "$d/s") 2>&1 | head -1) || true
  # Two runs that fail alike would give the same (short) transcripts: a failure is a difference.
  for m in headless simulate; do
    [[ -f $d/${m:0:1}/failed ]] && echo "opponent $1, $2 bot at level $3: --$m exited $(cat "$d/${m:0:1}/failed")"
  done
  rm -rf "$d"
  [[ -z $diff ]] && return
  local at=${diff##*byte } where
  where="line ${at#*line }, byte ${at%%,*}"
  if [[ $diff == *empty* ]]; then
    echo "opponent $1, $2 bot at level $3: one transcript is empty"
  elif [[ $diff == *EOF* ]]; then
    echo "opponent $1, $2 bot at level $3: one transcript ends after $where, the other goes on"
  else
    echo "opponent $1, $2 bot at level $3: first difference at $where"
  fi
}
export -f transcript one
export bin work rounds offset
for o in 1 2 3 4 5 6 7 8 9; do for p in $players; do echo "$o ${p%:*} ${p#*:}"; done; done |
  xargs -P "$(nproc)" -L 1 bash -c 'one "$@"' _ >"$work/out"
if [[ -s $work/out ]]; then
  sort -n "$work/out"
  echo "the two paths differ"
  exit 1
fi
echo "both paths give the same transcripts ($rounds rounds each)"
