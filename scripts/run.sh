#!/usr/bin/env bash
# Builds Morvane and runs it on a C file (default: the bundled examples/sample.c).
# With a display it opens the desktop window; without one it prints the translation.
# It builds only the two programs, in the folder scripts/test.sh uses.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
file="${1:-$root/examples/sample.c}"
"$root/scripts/deps.sh"
bin="$root/build/${MORVANE_BUILD_NAME:-dev}"  # where build.sh puts it
targets="morvane-cli"
if grep -q '^MORVANE_BUILD_GUI:BOOL=ON' "$bin/CMakeCache.txt" 2>/dev/null || [ ! -e "$bin/CMakeCache.txt" ]; then
  targets="$targets morvane"
fi
MORVANE_TARGETS="$targets" "$root/scripts/build.sh" >/dev/null ||
  { echo "run.sh: the build failed; scripts/build.sh shows why" >&2; exit 1; }
if [ -x "$bin/app/gui/morvane" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$bin/app/gui/morvane" "$file"
fi
exec "$bin/cli/morvane-cli" "$file"
