#!/usr/bin/env bash
# One case of the Free Pascal target, end to end.
#
#   tests/fpc/run-case.sh CASE.c MORVANE-CLI SCRATCH-DIR
#
# A program case (cases/<family>/<name>.c) is built by gcc and, through
# `morvane-cli --fpc`, by a plain `fpc`; both programs run with the arguments of the
# case's `// args: ...` first line and no input, and must write the same bytes to
# stdout and exit with the same code. A refusal case (refusals/<name>.c) starts with
# `// refuse: LINE[:COL]` or `// error: LINE[:COL]`: morvane-cli must exit with 1,
# write no output file, and its first error must be `CASE:LINE:COL: error: ` followed,
# for `refuse`, by "cannot translate to Free Pascal: " (for `error`, by clang's own
# message instead).
#
# Everything is written inside SCRATCH-DIR, which is emptied first. The gcc build and
# its run live in SCRATCH-DIR/gcc, the translation, fpc's files and their run in
# SCRATCH-DIR itself; each program runs as ./NAME from its own folder, so both see the
# same argv[0]. Exit status 0: same behaviour (or the expected refusal); 1: a
# difference or a failure, whose first output line is `FAIL: REASON` (triage.sh reads
# it); 2: a usage or set-up error. MORVANE_GCC and MORVANE_FPC name the compilers
# (default: gcc and fpc from PATH).
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: run-case.sh CASE.c MORVANE-CLI SCRATCH-DIR" >&2
  exit 2
fi
case_file="$1"
cli="$2"
scratch="$3"
gcc_bin="${MORVANE_GCC:-gcc}"
fpc_bin="${MORVANE_FPC:-fpc}"
run_seconds=10
refusal_prefix="cannot translate to Free Pascal: "

[ -f "$case_file" ] || { echo "run-case.sh: no case $case_file" >&2; exit 2; }
[ -x "$cli" ] || { echo "run-case.sh: no morvane-cli at $cli" >&2; exit 2; }
name="$(basename "$case_file" .c)"

# The scratch folder is ours only if it is new, empty or marked by an earlier run.
marker="$scratch/.fpc-case-scratch"
if [ -d "$scratch" ] && [ ! -f "$marker" ] && [ -n "$(ls -A "$scratch")" ]; then
  echo "run-case.sh: $scratch holds files of someone else; give an empty folder" >&2
  exit 2
fi
mkdir -p "$scratch"
find "$scratch" -mindepth 1 -delete
touch "$marker"
scratch="$(cd "$scratch" && pwd)"

fail() {
  echo "FAIL: $*"
}

# The first `FILE:LINE:COL: error: ...` line that morvane-cli wrote (stderr first).
first_cli_error() {
  cat "$scratch/cli.stderr" "$scratch/cli.stdout" | grep -m 1 -F ': error: ' || true
}

# The case's first line: `// args: A B C`, `// refuse: L[:C]` or `// error: L[:C]`.
first_line="$(head -n 1 "$case_file")"
args=()
expect=""
where=""
case "$first_line" in
  "// args:"*) read -r -a args <<<"${first_line#// args:}" ;;
  "// refuse:"*) expect=refuse; where="${first_line#// refuse:}" ;;
  "// error:"*) expect=error; where="${first_line#// error:}" ;;
esac
where="${where//[[:space:]]/}"

# Describes an exit status the way a reader wants it: a signal by its number.
describe_status() {
  if [ "$1" -eq 124 ]; then
    echo "124 (timed out after ${run_seconds} s)"
  elif [ "$1" -gt 128 ]; then
    echo "$1 (signal $(($1 - 128)))"
  else
    echo "$1"
  fi
}

# ---- refusal cases -------------------------------------------------------------
if [ -n "$expect" ]; then
  if ! [[ "$where" =~ ^([0-9]+)(:([0-9]+))?$ ]]; then
    echo "run-case.sh: $case_file: the first line must be // $expect: LINE or LINE:COL" >&2
    exit 2
  fi
  line="${BASH_REMATCH[1]}"
  column="${BASH_REMATCH[3]}"
  out="$scratch/$name.pas"
  status=0
  timeout -k 2 60 "$cli" --fpc "$case_file" -o "$out" >"$scratch/cli.stdout" 2>"$scratch/cli.stderr" || status=$?
  first_error="$(first_cli_error)"
  message="${first_error#*: error: }"
  verdict=""
  if [ "$status" -ne 1 ]; then
    verdict="morvane-cli exited with $(describe_status "$status"), not 1"
  elif [ -e "$out" ]; then
    verdict="morvane-cli wrote $name.pas although it failed"
  elif [ -z "$first_error" ]; then
    verdict="morvane-cli printed no error"
  elif [ -n "$column" ] && [[ "$first_error" != "$case_file:$line:$column: error: "* ]]; then
    verdict="the first error is not at $line:$column: $first_error"
  elif [ -z "$column" ] && ! [[ "$first_error" =~ ^"$case_file:$line:"[0-9]+": error: " ]]; then
    verdict="the first error is not on line $line: $first_error"
  elif [ "$expect" = refuse ] && [[ "$message" != "$refusal_prefix"* ]]; then
    verdict="the first error is not a refusal: $first_error"
  elif [ "$expect" = error ] && [[ "$message" == "$refusal_prefix"* ]]; then
    verdict="clang's error became a refusal: $first_error"
  fi
  if [ -n "$verdict" ]; then
    fail "$verdict"
    if [ "$expect" = refuse ]; then
      echo "expected: $case_file:$line:${column:-COL}: error: $refusal_prefix..."
    else
      echo "expected: $case_file:$line:${column:-COL}: error: (clang's message)"
    fi
    echo "--- morvane-cli's output:"
    cat "$scratch/cli.stdout" "$scratch/cli.stderr"
    exit 1
  fi
  echo "PASS: $first_error"
  exit 0
fi

# ---- program cases ---------------------------------------------------------------
# gcc's build is the reference.
mkdir -p "$scratch/gcc"
if ! "$gcc_bin" -std=gnu11 -O0 -w "$case_file" -o "$scratch/gcc/$name" -lm >"$scratch/gcc.log" 2>&1; then
  fail "gcc cannot build the case"
  cat "$scratch/gcc.log"
  exit 1
fi
gcc_status=0
(cd "$scratch/gcc" && timeout -k 2 "$run_seconds" "./$name" ${args[@]+"${args[@]}"} </dev/null \
  >"$scratch/gcc.stdout" 2>"$scratch/gcc.stderr") || gcc_status=$?
if [ "$gcc_status" -eq 124 ]; then
  fail "gcc's build of the case did not end within ${run_seconds} s"
  exit 1
fi

# The translation.
cli_status=0
timeout -k 2 60 "$cli" --fpc "$case_file" -o "$scratch/$name.pas" >"$scratch/cli.stdout" 2>"$scratch/cli.stderr" ||
  cli_status=$?
if [ "$cli_status" -ne 0 ]; then
  first_error="$(first_cli_error)"
  if [ -z "$first_error" ]; then
    first_error="$(head -n 1 "$scratch/cli.stderr")"
  fi
  case "$first_error" in
    *": error: $refusal_prefix"*) fail "refused: ${first_error#*: error: "$refusal_prefix"}" ;;
    *": error: "*) fail "morvane-cli error: ${first_error#*: error: }" ;;
    *) fail "morvane-cli exited with $(describe_status "$cli_status")${first_error:+: $first_error}" ;;
  esac
  echo "--- morvane-cli's output:"
  cat "$scratch/cli.stdout" "$scratch/cli.stderr"
  exit 1
fi
if [ ! -f "$scratch/$name.pas" ]; then
  fail "morvane-cli exited with 0 but wrote no $name.pas"
  exit 1
fi

# fpc's build: the translated file carries its own mode switches and libraries.
fpc_status=0
(cd "$scratch" && timeout -k 2 120 "$fpc_bin" -v0 -l- "$name.pas") >"$scratch/fpc.log" 2>&1 || fpc_status=$?
if [ "$fpc_status" -ne 0 ] || [ ! -x "$scratch/$name" ]; then
  first_error="$(grep -m 1 -E '(Error|Fatal): ' "$scratch/fpc.log" || true)"
  fail "fpc: ${first_error:-exit status $fpc_status}"
  echo "--- fpc's output:"
  cat "$scratch/fpc.log"
  # The Pascal lines around the first error.
  if [[ "$first_error" =~ \(([0-9]+)(,[0-9]+)?\) ]]; then
    at="${BASH_REMATCH[1]}"
    echo "--- $scratch/$name.pas around line $at:"
    awk -v at="$at" 'NR >= at - 3 && NR <= at + 3 { printf "%6d%s %s\n", NR, NR == at ? ">" : " ", $0 }' \
      "$scratch/$name.pas"
  fi
  exit 1
fi

fpc_run_status=0
(cd "$scratch" && timeout -k 2 "$run_seconds" "./$name" ${args[@]+"${args[@]}"} </dev/null \
  >"$scratch/fpc.stdout" 2>"$scratch/fpc.stderr") || fpc_run_status=$?

same_out=1
cmp -s "$scratch/gcc.stdout" "$scratch/fpc.stdout" || same_out=0
if [ "$same_out" -eq 1 ] && [ "$fpc_run_status" -eq "$gcc_status" ]; then
  echo "PASS: $(wc -c <"$scratch/gcc.stdout") bytes on stdout, exit code $gcc_status"
  exit 0
fi
reason=""
[ "$same_out" -eq 1 ] || reason="stdout differs"
if [ "$fpc_run_status" -eq 124 ]; then
  reason="fpc's build did not end within ${run_seconds} s${reason:+; $reason}"
elif [ "$fpc_run_status" -ne "$gcc_status" ]; then
  reason="${reason:+$reason; }exit code $(describe_status "$fpc_run_status"), gcc's $(describe_status "$gcc_status")"
fi
fail "$reason"
if [ "$same_out" -eq 0 ]; then
  echo "--- stdout, gcc's build (-) against fpc's (+):"
  diff -u --text --label gcc --label fpc "$scratch/gcc.stdout" "$scratch/fpc.stdout" | head -n 80 || true
fi
if [ -s "$scratch/fpc.stderr" ]; then
  echo "--- stderr of fpc's build:"
  head -n 20 "$scratch/fpc.stderr"
fi
echo "--- the translation: $scratch/$name.pas"
exit 1
