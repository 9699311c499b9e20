#!/usr/bin/env bash
# Runs every case of tests/fpc (cases/*/*.c and refusals/*.c) through run-case.sh and
# prints which pass and why the others fail, so that expected-failures.txt can follow
# the translator. Not part of the test run.
#
#   tests/fpc/triage.sh [--write] [--jobs J] [--keep DIR] [MORVANE-CLI]
#
#   MORVANE-CLI   the morvane-cli to try (default: build/dev/cli/morvane-cli)
#   --write       rewrite expected-failures.txt: every failing case with its reason
#   --jobs J      cases run at the same time (default 1)
#   --keep DIR    keep each case's scratch folder (translation, outputs, logs) in DIR
#
# Prints one line per case (PASS or FAIL with run-case.sh's reason) in path order,
# then the counts; a case that passes but is listed, or fails but is not, is marked.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cli="$root/build/dev/cli/morvane-cli"
write=0
jobs=1
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --write) write=1; shift ;;
    --jobs|-j) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "triage.sh: unknown option $1" >&2; exit 2 ;;
    *) cli="$1"; shift ;;
  esac
done
[ -x "$cli" ] || { echo "triage.sh: no morvane-cli at $cli" >&2; exit 2; }
cli="$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")"
list="$here/expected-failures.txt"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
scratch_root="$work/scratch"
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  scratch_root="$(cd "$keep" && pwd)"
fi
mkdir -p "$work/results"

# Listed cases: the first word of every line that is not a comment.
listed="$work/listed"
if [ -f "$list" ]; then
  grep -v -E '^[[:space:]]*(#|$)' "$list" | awk '{ print $1 }' | LC_ALL=C sort -u >"$listed"
else
  : >"$listed"
fi

mapfile -t cases < <(cd "$here" && find cases refusals -name '*.c' | LC_ALL=C sort)
echo "triage.sh: ${#cases[@]} cases through $cli" >&2

# One case: writes results/<n>.txt as `PASS|FAIL<TAB>case<TAB>reason`.
run_one() {
  local index="$1" case_path="$2"
  local id="${case_path#cases/}"
  id="${id%.c}"
  id="${id//\//.}"
  local output status=0
  output="$(bash "$here/run-case.sh" "$here/$case_path" "$cli" "$scratch_root/$id" 2>&1)" || status=$?
  local reason
  # The reason without this checkout's folder, so that the list reads the same everywhere.
  reason="$(printf '%s\n' "$output" | grep -m 1 -E '^(PASS|FAIL): ' | sed "s|$here/||g" || true)"
  if [ "$status" -eq 0 ]; then
    printf 'PASS\t%s\t%s\n' "$case_path" "${reason#PASS: }" >"$work/results/$index.txt"
  else
    [ -n "$reason" ] || reason="FAIL: run-case.sh exited with $status: $(printf '%s\n' "$output" | head -n 1)"
    printf 'FAIL\t%s\t%s\n' "$case_path" "${reason#FAIL: }" >"$work/results/$index.txt"
  fi
  echo "  $(cut -f1,2 "$work/results/$index.txt" | tr '\t' ' ')" >&2
}
export -f run_one
export here cli scratch_root work

# The case paths hold no blanks: xargs hands each index and path over as two words.
for i in "${!cases[@]}"; do printf '%05d %s\n' "$i" "${cases[$i]}"; done |
  xargs -P "$jobs" -n 2 bash -c 'run_one "$1" "$2"' _

pass=0
fail=0
surprises=0
for f in "$work"/results/*.txt; do
  IFS=$'\t' read -r verdict case_path reason <"$f"
  mark=""
  if [ "$verdict" = PASS ]; then
    pass=$((pass + 1))
    grep -qxF "$case_path" "$listed" && { mark="  (listed as failing)"; surprises=$((surprises + 1)); }
  else
    fail=$((fail + 1))
    grep -qxF "$case_path" "$listed" || { mark="  (not listed)"; surprises=$((surprises + 1)); }
  fi
  printf '%s %s: %s%s\n' "$verdict" "$case_path" "$reason" "$mark"
done
echo "passing: $pass of $((pass + fail)); failing: $fail; differing from expected-failures.txt: $surprises"

if [ "$write" -eq 1 ]; then
  {
    echo "# Cases that fail today: registered with CTest but disabled. One case a line, its path"
    echo "# inside tests/fpc, then the reason (run-case.sh's FAIL line when triage.sh wrote it)."
    echo "# tests/fpc/triage.sh --write MORVANE-CLI rewrites this file from a run."
    for f in "$work"/results/*.txt; do
      IFS=$'\t' read -r verdict case_path reason <"$f"
      # CMake reads this file as a list: no semicolons or brackets in reasons.
      if [ "$verdict" = FAIL ]; then
        printf '%s\t%s\n' "$case_path" "$(printf '%s' "$reason" | tr ';[]' ',()' | cut -c1-160)"
      fi
    done
  } >"$list.new"
  mv "$list.new" "$list"
  echo "wrote $list ($fail cases)"
fi
