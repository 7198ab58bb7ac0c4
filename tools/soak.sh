#!/usr/bin/env bash
# Many headless runs on every core, one process per seed (the game's state is per process),
# merged into one table.
#   tools/soak.sh [--bin B] [--out DIR] [--opponents "1 2 …"] [--seeds N] [--rounds R]
#                 [--player ai|random] [--levels "5 9"] [--simulate]
# --simulate plays the rounds through the round model (gostop --simulate) instead of the scenes.
# Writes DIR/<player>-<level>-<opponent>-<seed>.json and DIR/merged.json, prints the table and
# the rounds per second of the whole machine. Exits 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/gostop out=
opponents="1 2 3 4 5 6 7 8 9" seeds=$(nproc) rounds=500 player=ai levels=5 mode=--headless
while [[ $# -gt 0 ]]; do
  case $1 in
    --simulate) mode=--simulate; shift; continue ;;
    --bin) bin=$2 ;; --out) out=$2 ;; --opponents) opponents=$2 ;; --seeds) seeds=$2 ;;
    --rounds) rounds=$2 ;; --player) player=$2 ;; --levels) levels=$2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
[[ -x $bin ]] || { echo "soak.sh: no game at $bin (build first: cmake --build build/release)" >&2; exit 2; }
bin=$(realpath "$bin")
[[ -n $out ]] || out=$(mktemp -d)
mkdir -p "$out"
run() {  # level opponent seed
  local d
  d=$(mktemp -d)
  "$bin" "$mode" --seed "$3" --opponent "$2" --player "$player" --player-level "$1" \
    --money 1000000000000 --rounds "$rounds" --data-dir "$d" \
    --summary "$out/$player-$1-$2-$3.json" >/dev/null 2>"$d/err" || true
  rm -rf "$d"
}
export -f run
export bin out rounds player mode
start=$(date +%s.%N)
for l in $levels; do for o in $opponents; do for s in $(seq 1 "$seeds"); do
  echo "$l $o $((o * 100000 + l * 1000 + s))"
done; done; done | xargs -P "$(nproc)" -L 1 bash -c 'run "$@"' _
end=$(date +%s.%N)
status=0
python3 tools/soak_merge.py --json "$out/merged.json" "$out"/"$player"-*-*-*.json || status=1
total=$(python3 -c "import json,sys; print(sum(g['rounds'] for g in json.load(open(sys.argv[1]))))" "$out/merged.json")
python3 -c "import sys; n,t=int(sys.argv[1]),float(sys.argv[2]); print(f'{n} rounds in {t:.1f} s on $(nproc) cores: {n/t:.0f} rounds/s')" "$total" "$(echo "$end - $start" | bc)"
echo "summaries in $out"
exit $status
