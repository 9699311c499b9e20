#!/usr/bin/env bash
# Everything a fresh machine needs to run all the tests: dependencies, configure, build, ctest.
# It builds in the folder scripts/run.sh uses (build/dev), with the same configuration.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/format.sh" --check
"$root/scripts/build.sh"
cd "$root/build/${MORVANE_BUILD_NAME:-dev}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
