#!/usr/bin/env bash
# Fails when a C++ file of the repository does not match .clang-format (names the files).
set -uo pipefail
cd "$(dirname "$0")/.."
fmt=${1:-clang-format}
bad=()
while IFS= read -r f; do
  [[ -f "$f" ]] || continue
  if ! "$fmt" --dry-run -Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h' -not -path './build/*')
if ((${#bad[@]})); then
  echo "not formatted (run: clang-format -i FILE): ${bad[*]}"
  exit 1
fi
echo "every C++ file matches .clang-format"
