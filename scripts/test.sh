#!/usr/bin/env bash
# Everything a fresh machine needs to run all the tests: dependencies, configure, build, ctest.
# It builds in the folder scripts/run.sh uses (build/dev), with the same configuration.
# Then the sanitizer build (build/asan: the core, the CLI and their tests with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer; the window's tests
# stay in build/dev) runs the tests again, and with clang each fuzz harness runs for
# MORVANE_FUZZ_SECONDS (30; 0 skips them). Any sanitizer report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
"$root/scripts/format.sh" --check
"$root/scripts/build.sh"
cd "$root/build/${MORVANE_BUILD_NAME:-dev}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600

# The sanitizer build; clang when there is one, so that the fuzz harnesses build too.
asan="$root/build/asan"
compiler=()
fuzz=OFF
if command -v clang++ >/dev/null 2>&1; then
  compiler=(-DCMAKE_CXX_COMPILER=clang++)
  fuzz=ON
fi
cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DMORVANE_SANITIZE=ON -DMORVANE_BUILD_FUZZ="$fuzz" -DMORVANE_BUILD_GUI=OFF -DMORVANE_BUILD_BENCH=OFF \
  "${compiler[@]}" >/dev/null
cmake --build "$asan" --parallel "$(nproc)"

# Reports go to files as well as failing the program, so that one in a child process
# or in a test that expects a failure exit is not missed. The folder is open to all:
# one test runs the CLI as an ordinary user.
reports="$asan/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports" && chmod 1777 "$reports"
export ASAN_OPTIONS="detect_leaks=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
failed=0
ctest --test-dir "$asan" --output-on-failure --parallel "$(nproc)" --timeout 900 -LE package || failed=1
if [ -n "$(ls -A "$reports")" ]; then
  echo "test.sh: sanitizer reports:" >&2
  for report in "$reports"/*; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  failed=1
fi
unset ASAN_OPTIONS UBSAN_OPTIONS
[ "$failed" -eq 0 ] || exit 1

if [ "$fuzz" = ON ] && [ "${MORVANE_FUZZ_SECONDS:-30}" -gt 0 ]; then
  "$root/fuzz/run.sh" -t "${MORVANE_FUZZ_SECONDS:-30}" -b "$asan"
fi
