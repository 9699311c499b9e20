#!/usr/bin/env bash
# Checks the C side of the compile-and-run cases, without morvane-cli: each case builds
# without a warning under gcc -std=gnu11 -O0 -Wall, ends within a second, prints the same
# bytes and exits with the same code when run twice, when built with -O2 and when built
# by clang with -fsanitize=undefined,address (a difference there means undefined
# behaviour that gcc's -O0 build happens to hide; a case with a `// clang differs: REASON`
# line tests gcc's own behaviour and skips that build), and exits with a code below 124.
# Not part of the test run.
#
#   tests/fpc/check-cases.sh [CASE.c...]     (default: every case in cases/)
#
# Prints one line per case: its exit code, output lines and run time, or its problems.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -eq 0 ]; then
  mapfile -t files < <(find "$here/cases" -name '*.c' | LC_ALL=C sort)
else
  files=("$@")
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
have_clang=0
command -v clang >/dev/null && have_clang=1
bad=0

# run BINARY OUT: runs BINARY with the case's arguments, no input, at most 5 s; prints the status.
run() {
  local status=0
  (cd "$work" && timeout -k 1 5 "$1" ${args[@]+"${args[@]}"} </dev/null >"$2" 2>/dev/null) || status=$?
  echo "$status"
}

for f in "${files[@]}"; do
  problems=()
  args=()
  first="$(head -n 1 "$f")"
  [[ "$first" == "// args:"* ]] && read -r -a args <<<"${first#// args:}"
  if ! gcc -std=gnu11 -O0 -Wall "$f" -o "$work/o0" -lm >"$work/warnings" 2>&1; then
    echo "$f: gcc cannot build it"
    sed 's/^/    /' "$work/warnings"
    bad=$((bad + 1))
    continue
  fi
  [ -s "$work/warnings" ] && problems+=("warnings: $(grep -m 1 'warning:' "$work/warnings")")
  start="$(date +%s%N)"
  s1="$(run "$work/o0" "$work/out1")"
  ms=$((($(date +%s%N) - start) / 1000000))
  if [ "$s1" -eq 124 ]; then
    problems+=("does not end within 5 s")
  elif [ "$s1" -gt 123 ]; then
    problems+=("exit code $s1: keep exit codes below 124 (timeout's code, then signals)")
  fi
  [ "$ms" -lt 1000 ] || problems+=("runs for $ms ms")
  s2="$(run "$work/o0" "$work/out2")"
  { cmp -s "$work/out1" "$work/out2" && [ "$s1" -eq "$s2" ]; } || problems+=("two runs differ")
  if gcc -std=gnu11 -O2 -w "$f" -o "$work/o2" -lm 2>/dev/null; then
    s3="$(run "$work/o2" "$work/out3")"
    { cmp -s "$work/out1" "$work/out3" && [ "$s1" -eq "$s3" ]; } || problems+=("differs when built with -O2")
  fi
  # A case of gcc's own behaviour says why clang's build is left out: `// clang differs: REASON`.
  if [ "$have_clang" -eq 1 ] && ! grep -q '^// clang differs:' "$f" &&
    clang -std=gnu11 -O1 -w -fsanitize=undefined,address -fno-sanitize-recover=all "$f" -o "$work/san" -lm \
      2>/dev/null; then
    s4="$(run "$work/san" "$work/out4")"
    { cmp -s "$work/out1" "$work/out4" && [ "$s1" -eq "$s4" ]; } ||
      problems+=("differs under clang's sanitizers (exit $s4)")
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    printf '%-50s exit %3d, %4d lines, %4d ms\n' "${f#"$here/"}" "$s1" "$(wc -l <"$work/out1")" "$ms"
  else
    bad=$((bad + 1))
    for p in "${problems[@]}"; do echo "${f#"$here/"}: $p"; done
  fi
done
echo "${#files[@]} cases, $bad with problems"
[ "$bad" -eq 0 ]
