#!/usr/bin/env bash
# Fails when a C++ file of the repository does not match .clang-format (names the files).
set -uo pipefail
cd "$(dirname "$0")/.."
fmt=${1:-clang-format}
files() {
  if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
  else
    find . \( -name '*.cpp' -o -name '*.h' \) -not -path './build/*' -print0
  fi
}
bad=$(files | xargs -0 -P "$(nproc)" -n 16 "$fmt" --dry-run 2>&1 | grep -o '^[^:]*:[0-9]*:[0-9]*: warning' | cut -d: -f1 | sort -u)
if [[ -n "$bad" ]]; then
  echo "not formatted (run: clang-format -i FILE):" $bad
  exit 1
fi
echo "every C++ file matches .clang-format"
