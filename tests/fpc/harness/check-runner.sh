#!/usr/bin/env bash
# run-case.sh's own test: with a stand-in for morvane-cli (fake-cli.sh) and
# hand-written Pascal files, the runner must pass a faithful translation and fail, with
# the right reason, every kind of difference and every wrong refusal.
#
#   tests/fpc/harness/check-runner.sh SCRATCH-DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$1"
mkdir -p "$scratch"
runner="$here/../run-case.sh"
fake="$here/fake-cli.sh"
failures=0

# expect NAME CASE-FILE EXPECTED-FIRST-LINE-PREFIX [VAR=VALUE...]
expect() {
  local name="$1" case_file="$2" wanted="$3"
  shift 3
  local output status=0
  output="$(env "$@" bash "$runner" "$case_file" "$fake" "$scratch/$name" 2>&1)" || status=$?
  local first
  first="$(printf '%s\n' "$output" | grep -m 1 -E '^(PASS|FAIL): ' || true)"
  local wanted_status=1
  [[ "$wanted" == PASS* ]] && wanted_status=0
  if [[ "$first" != "$wanted"* ]] || [ "$status" -ne "$wanted_status" ]; then
    echo "not ok $name: wanted \"$wanted...\" (status $wanted_status), got status $status:"
    printf '%s\n' "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok $name: $first"
  fi
}

fixture="$here/fixture.c"
refusal="$here/refusal.c"
clang_error="$here/clang-error.c"
expect same "$fixture" "PASS: 6 bytes on stdout, exit code 3" FAKE_PASCAL="$here/fixture.pas"
expect extra-newline "$fixture" "FAIL: stdout differs" FAKE_PASCAL="$here/fixture-newline.pas"
expect exit-code "$fixture" "FAIL: exit code 0, gcc's 3" FAKE_PASCAL="$here/fixture-exit.pas"
expect fpc-error "$fixture" "FAIL: fpc: fixture.pas(3," FAKE_PASCAL="$here/fixture-broken.pas"
expect refused "$fixture" "FAIL: refused: not yet" FAKE_ERROR="1:1: error: cannot translate to Free Pascal: not yet"
expect cli-crash "$fixture" "FAIL: morvane-cli exited with 139 (signal 11)" FAKE_STATUS=139

expect refusal-right "$refusal" "PASS: " FAKE_ERROR="4:5: error: cannot translate to Free Pascal: inline assembly"
expect refusal-line "$refusal" "FAIL: the first error is not at 4:5" \
  FAKE_ERROR="5:5: error: cannot translate to Free Pascal: inline assembly"
expect refusal-column "$refusal" "FAIL: the first error is not at 4:5" \
  FAKE_ERROR="4:6: error: cannot translate to Free Pascal: inline assembly"
expect refusal-kind "$refusal" "FAIL: the first error is not a refusal" FAKE_ERROR="4:5: error: unknown"
expect refusal-output "$refusal" "FAIL: morvane-cli wrote refusal.pas" FAKE_WRITE=1 \
  FAKE_ERROR="4:5: error: cannot translate to Free Pascal: inline assembly"
expect refusal-status "$refusal" "FAIL: morvane-cli exited with 0, not 1" FAKE_PASCAL="$here/fixture.pas"
expect error-right "$clang_error" "PASS: " FAKE_ERROR="4:12: error: use of undeclared identifier 'undeclared_name'"
expect error-line "$clang_error" "FAIL: the first error is not on line 4" FAKE_ERROR="1:1: error: not yet"
expect error-refused "$clang_error" "FAIL: clang's error became a refusal" \
  FAKE_ERROR="4:12: error: cannot translate to Free Pascal: undeclared_name"

[ "$failures" -eq 0 ] || { echo "$failures of run-case.sh's checks failed"; exit 1; }
