#!/usr/bin/env bash
# Clones the committed tree (the current branch) into a temporary folder and times
# scripts/test.sh and then scripts/run.sh there, as a new developer meets them: the
# second command should build nothing. Usage: scripts/time-fresh-clone.sh [FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
clone="${1:-$(mktemp -d)/morvane}"
branch="$(git -C "$root" rev-parse --abbrev-ref HEAD)"
git clone -q -b "$branch" "$root" "$clone"
cd "$clone"
seconds() { date +%s.%N; }
start=$(seconds)
scripts/test.sh >"$clone/test.log" 2>&1 || { tail -n 30 "$clone/test.log"; echo "test.sh failed" >&2; exit 1; }
middle=$(seconds)
DISPLAY='' WAYLAND_DISPLAY='' scripts/run.sh >"$clone/run.log" 2>&1 || { tail "$clone/run.log"; exit 1; }
end=$(seconds)
grep -E 'tests passed|tests failed' "$clone/test.log"
awk -v a="$start" -v b="$middle" -v c="$end" -v lines="$(wc -l <"$clone/run.log")" -v clone="$clone" 'BEGIN {
  printf "scripts/test.sh: %.0f s\nscripts/run.sh after it: %.1f s (%d lines of Pascal)\nclone: %s\n", b - a, c - b, lines, clone
}'
