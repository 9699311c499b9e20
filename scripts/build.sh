#!/usr/bin/env bash
# Configures and builds the project into build/<name> (default: build/dev). Extra
# arguments go to cmake's configure step; MORVANE_TARGETS (space-separated) builds
# only those targets. scripts/run.sh and scripts/test.sh both build here with the
# same configuration, so whichever runs second builds only what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
name="${MORVANE_BUILD_NAME:-dev}"
dir="$root/build/$name"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${MORVANE_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for target in ${MORVANE_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
