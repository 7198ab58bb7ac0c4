#!/usr/bin/env bash
# A long monkey run across cores: seeds FIRST.. (one process per seed, JOBS at once), EVENTS
# each; prints every seed's finding and the merged share of each scene. Exit 1 on any finding.
#   tools/monkey_long.sh [--events N] [--seeds K] [--first S] [--jobs J] [GOSTOP]
set -euo pipefail
events=100000 seeds=$(nproc) first=1 jobs=$(nproc)
while [[ $# -gt 0 ]]; do
  case $1 in
    --events) events=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) break ;;
  esac
done
gostop=${1:-build/release/gostop}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
seq "$first" $((first + seeds - 1)) |
  xargs -P "$jobs" -I{} sh -c '"$1" --headless --monkey "$2" --seed {} > "$3/{}.txt" 2>/dev/null || true' _ "$gostop" "$events" "$out"
cat "$out"/*.txt | awk '
  /^monkey: seed / { ev += $4; fr += $6; rs += $13; ro += $15 }
  /^monkey:   / { n = $(NF - 2); name = $2; for (i = 3; i < NF - 2; i++) name = name " " $i; sc[name] += n }
  /^monkey: FINDING/ { finds = finds $0 "\n" }
  END {
    printf "monkey long run: %d events, %d frames (%.0f h of game time), %d restarts, %d rounds settled\n", ev, fr, fr / 216000, rs, ro
    for (s in sc) printf "%12d events %6.2f%%  %s\n", sc[s], 100 * sc[s] / ev, s | "sort -nr"
    close("sort -nr")
    if (finds == "") print "no finding"; else { printf "%s", finds; exit 1 }
  }'
