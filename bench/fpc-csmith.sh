#!/usr/bin/env bash
# Random programs through the Free Pascal target: csmith writes N C programs (seeds 1
# to N) that avoid undefined behaviour and print a checksum of their whole state; each
# one that gcc's build runs within 5 s is translated with `morvane-cli --fpc`, built
# with a plain fpc and run for at most 10 s, and must print the same checksum and exit
# with the same code. A translation that gets one bit of one variable wrong prints
# another checksum. Programs whose gcc build does not end in time are skipped (csmith
# writes some that loop for long). The programs live in a temporary folder, removed at
# the end. Progress goes to stderr, the figures to stdout. Not part of scripts/test.sh.
#
#   bench/fpc-csmith.sh [--seed-start S] [--cli PATH] [--jobs J] [--keep DIR] N
#
#   N              how many programs (seeds S to S + N - 1)
#   --seed-start S the first seed (default 1)
#   --cli PATH     morvane-cli to run (default: build/dev/cli/morvane-cli); copied with its
#                  Free Pascal module, as bench/fpc-torture.sh does
#   --jobs J       programs handled at the same time (default 2)
#   --keep DIR     keep the programs (DIR/programs/csmith_SEED.c), each one's translation,
#                  outputs and logs (DIR/runs/csmith_SEED/) and the results
#                  (DIR/results.tsv) in DIR
#
# Needs the Debian packages csmith and libcsmith-dev (its headers are in
# /usr/include/csmith, given to gcc and to morvane-cli with -I). The last line reads
# `same: N of M translated; different: K; translated: T of G (P %)`, where G counts the
# programs that gcc's build ran to the end within the 5 s.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$root/build/dev/cli/morvane-cli"
seed_start=1
count=""
jobs=2
keep=""
include=/usr/include/csmith
while [ $# -gt 0 ]; do
  case "$1" in
    --seed-start) seed_start="$2"; shift 2 ;;
    --cli) cli="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    -*) echo "fpc-csmith.sh: unknown option $1" >&2; exit 2 ;;
    *) count="$1"; shift ;;
  esac
done
[[ "$count" =~ ^[0-9]+$ ]] && [ "$count" -gt 0 ] ||
  { echo "usage: bench/fpc-csmith.sh [--seed-start S] [--cli PATH] [--jobs J] [--keep DIR] N" >&2; exit 2; }
[[ "$seed_start" =~ ^[0-9]+$ ]] || { echo "fpc-csmith.sh: --seed-start takes a number" >&2; exit 2; }
[ -x "$cli" ] || { echo "fpc-csmith.sh: no morvane-cli at $cli (build first)" >&2; exit 2; }
command -v csmith >/dev/null || { echo "fpc-csmith.sh: no csmith (Debian packages csmith libcsmith-dev)" >&2; exit 2; }
[ -f "$include/csmith.h" ] || { echo "fpc-csmith.sh: no $include/csmith.h (Debian package libcsmith-dev)" >&2; exit 2; }
# shellcheck source=bench/fpc-lib.sh
. "$root/bench/fpc-lib.sh"
fpc_bench_start fpc-csmith.sh "$cli" "$keep"
seed_end=$((seed_start + count - 1))
echo "fpc-csmith.sh: seeds $seed_start to $seed_end, $jobs at a time, through $cli" >&2

# One seed: csmith, gcc's build and run, then the translation's.
csmith_one() {
  local seed="$1" name="csmith_$1"
  local c_file="$out/programs/$name.c" dir="$out/runs/$name" status=0
  mkdir -p "$dir/gcc"
  # csmith writes platform.info into the current folder: its own one.
  if ! (cd "$dir" && timeout -k 5 60 csmith --seed "$seed") >"$c_file" 2>"$dir/csmith.log"; then
    fpc_result "$name" not-generated "" "" >"$work/results/$name.tsv"
  elif ! timeout -k 5 120 gcc -std=gnu11 -O0 -w -I"$include" "$c_file" -o "$dir/gcc/$name" >"$dir/gcc.log" 2>&1; then
    fpc_result "$name" gcc-rejected "" "" >"$work/results/$name.tsv"
  else
    (cd "$dir/gcc" && timeout -k 2 5 "./$name" </dev/null >"$dir/gcc.stdout" 2>"$dir/gcc.stderr") || status=$?
    if [ "$status" -eq 124 ]; then
      fpc_result "$name" gcc-slow "" "" >"$work/results/$name.tsv"
    elif [ "$status" -gt 128 ]; then
      fpc_result "$name" gcc-failed "signal $((status - 128))" "" >"$work/results/$name.tsv"
    else
      fpc_try "$name" "$c_file" "$dir" "$dir/gcc.stdout" "$status" 10 -I "$include" >"$work/results/$name.tsv"
    fi
  fi
  if [ -z "$keep" ]; then rm -rf "$dir" "$c_file"; fi
  echo "  [$(find "$work/results" -name '*.tsv' | wc -l)/$count] seed $seed: $(cut -f2 "$work/results/$name.tsv")" >&2
}
export -f csmith_one fpc_try fpc_result fpc_normalise
export out work keep count include fpc_refusal_prefix

seq "$seed_start" "$seed_end" | xargs -P "$jobs" -n 1 bash -c 'csmith_one "$1"' _

results="$out/results.tsv"
cat "$work"/results/*.tsv | LC_ALL=C sort -V >"$results"
not_generated="$(fpc_count "$results" not-generated)"
rejected="$(fpc_count "$results" gcc-rejected)"
failed="$(fpc_count "$results" gcc-failed)"
slow="$(fpc_count "$results" gcc-slow)"
generated=$((count - not_generated))
kept=$((generated - rejected - failed - slow))
translated_results="$work/translated.tsv"
awk -F '\t' '$2 !~ /^(gcc-|not-generated)/' "$results" >"$translated_results"
# Translated: morvane-cli wrote a Pascal file (whatever fpc then made of it).
translated="$(awk -F '\t' '$2 == "same" || $2 == "different" || $2 == "fpc-error" ||
  ($2 == "timeout" && $3 !~ /^translation/)' "$results" | wc -l)"
same="$(fpc_count "$results" same)"
different="$(fpc_count "$results" different)"

echo "fpc-csmith.sh: seeds $seed_start to $seed_end ($(cd "$work" && csmith --version 2>/dev/null | head -n 1))"
echo "generated: $generated; skipped (gcc's build over 5 s): $slow; gcc rejected: $rejected; gcc's build crashed: $failed"
echo "morvane-cli: $cli"
fpc_table "$translated_results"
if [ "$different" -gt 0 ]; then
  echo "DIFFERENT seeds: $(awk -F '\t' '$2 == "different" { sub(/^csmith_/, "", $1); print $1 }' "$results" |
    LC_ALL=C sort -n | xargs)"
fi
[ -z "$keep" ] || echo "kept: $out (results.tsv, programs/, runs/NAME/)"
echo "same: $same of $translated translated; different: $different; translated: $translated of $kept" \
  "($((kept ? translated * 100 / kept : 0)) %)"
