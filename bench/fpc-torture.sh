#!/usr/bin/env bash
# How many of GCC's torture execute tests behave the same through the Free Pascal
# target: each program that gcc builds, that exits with 0 (the tests abort() on a
# failure) and that prints the same twice is translated with `morvane-cli --fpc`, built with a plain fpc and run; its
# stdout and exit code must equal those of gcc's build. Every program ends in one
# class: same, refused (grouped by reason), clang error, morvane-cli failure, fpc error
# (grouped by the first error), timeout, or DIFFERENT (the worst: each one is named).
# The programs are unpacked into a temporary folder, removed at the end. Progress goes
# to stderr, the figures to stdout. Not part of scripts/test.sh.
#
#   bench/fpc-torture.sh [--cli PATH] [--set DIR] [--limit N] [--jobs J] [--keep DIR]
#
#   --cli PATH   morvane-cli to run (default: build/dev/cli/morvane-cli); it is copied
#                with its Free Pascal module ($MORVANE_FPC_MODULE, or
#                lib/morvane/morvane-fpc.so beside its folder), so that a build during
#                the run changes nothing
#   --set DIR    the folder of the test suite to read, inside the GCC tree
#                (default: gcc/testsuite/gcc.c-torture/execute)
#   --limit N    only the first N files, in name order
#   --jobs J     programs handled at the same time (default 2)
#   --keep DIR   keep the programs, each one's translation, outputs and logs
#                (DIR/runs/NAME/) and the results (DIR/results.tsv) in DIR
#
# The tests come from the upstream tarball of Debian's gcc-12-source: the installed
# one in /usr/src/gcc-12 when the package is there, else one fetched with apt-get
# download. gcc builds them with -std=gnu11 -O0 -w (and -lm) and runs them for at most
# 5 s; fpc's builds run for at most 10 s.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$root/build/dev/cli/morvane-cli"
set_dir="gcc/testsuite/gcc.c-torture/execute"
limit=0
jobs=2
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cli) cli="$2"; shift 2 ;;
    --set) set_dir="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "fpc-torture.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$cli" ] || { echo "fpc-torture.sh: no morvane-cli at $cli (build first)" >&2; exit 2; }
# shellcheck source=bench/fpc-lib.sh
. "$root/bench/fpc-lib.sh"
fpc_bench_start fpc-torture.sh "$cli" "$keep"

# The upstream tarball: installed with gcc-12-source, or fetched.
tarball="$(ls /usr/src/gcc-12/gcc-*.tar.xz 2>/dev/null | head -n 1 || true)"
if [ -z "$tarball" ]; then
  echo "fpc-torture.sh: fetching gcc-12-source" >&2
  (cd "$work" && { apt-get download gcc-12-source >/dev/null 2>&1 ||
    { apt-get update -qq >/dev/null 2>&1 || true; apt-get download gcc-12-source >/dev/null; }; })
  (cd "$work" && dpkg-deb --fsys-tarfile gcc-12-source_*.deb | tar -x --wildcards './usr/src/gcc-12/gcc-*.tar.xz')
  tarball="$(ls "$work"/usr/src/gcc-12/gcc-*.tar.xz | head -n 1)"
fi
echo "fpc-torture.sh: unpacking $set_dir from $(basename "$tarball")" >&2
mkdir -p "$work/gcc"
tar -xJf "$tarball" -C "$work/gcc" --wildcards "*/$set_dir/*.[ch]"
src="$(find "$work/gcc" -type d -path "*/$set_dir" | head -n 1)"
[ -n "$src" ] && [ -d "$src" ] || { echo "fpc-torture.sh: no folder $set_dir in $tarball" >&2; exit 2; }

# Only the folder's own programs (not its subfolders), in name order; the headers
# beside them for their #include "...".
mapfile -t files < <(find "$src" -maxdepth 1 -name '*.c' -printf '%f\n' | LC_ALL=C sort)
if [ "$limit" -gt 0 ]; then files=("${files[@]:0:$limit}"); fi
for f in "${files[@]}"; do cp "$src/$f" "$out/programs/"; done
find "$src" -maxdepth 1 -name '*.h' -exec cp {} "$out/programs/" \;
rm -rf "$work/gcc"
total=${#files[@]}
echo "fpc-torture.sh: ${#files[@]} programs, $jobs at a time, through $cli" >&2

# One program: gcc's build and run, then the translation's.
torture_one() {
  local file="$1" name="${1%.c}"
  local dir="$out/runs/$name" status=0
  mkdir -p "$dir/gcc"
  if ! (cd "$out/programs" && timeout -k 5 60 gcc -std=gnu11 -O0 -w "$file" -o "$dir/gcc/$name" -lm) \
    >"$dir/gcc.log" 2>&1; then
    fpc_result "$name" gcc-rejected "" "" >"$work/results/$name.tsv"
  else
    (cd "$dir/gcc" && timeout -k 2 5 "./$name" </dev/null >"$dir/gcc.stdout" 2>"$dir/gcc.stderr") || status=$?
    if [ "$status" -eq 124 ]; then
      fpc_result "$name" gcc-slow "" "" >"$work/results/$name.tsv"
    elif [ "$status" -ne 0 ]; then
      fpc_result "$name" gcc-failed "exit $status" "" >"$work/results/$name.tsv"
    elif ! (cd "$dir/gcc" && timeout -k 2 5 "./$name" </dev/null 2>/dev/null | cmp -s - "$dir/gcc.stdout"); then
      # A second run that prints otherwise (addresses of the stack): nothing to compare with.
      fpc_result "$name" gcc-unsteady "" "" >"$work/results/$name.tsv"
    else
      fpc_try "$name" "$out/programs/$file" "$dir" "$dir/gcc.stdout" 0 10 >"$work/results/$name.tsv"
    fi
  fi
  [ -n "$keep" ] || rm -rf "$dir"
  echo "  [$(find "$work/results" -name '*.tsv' | wc -l)/$total] $name: $(cut -f2 "$work/results/$name.tsv")" >&2
}
export -f torture_one fpc_try fpc_result fpc_normalise
export out work keep total fpc_refusal_prefix

printf '%s\n' "${files[@]}" | xargs -P "$jobs" -n 1 bash -c 'torture_one "$1"' _

results="$out/results.tsv"
cat "$work"/results/*.tsv | LC_ALL=C sort >"$results"
rejected="$(fpc_count "$results" gcc-rejected)"
failed="$(fpc_count "$results" gcc-failed)"
slow="$(fpc_count "$results" gcc-slow)"
unsteady="$(fpc_count "$results" gcc-unsteady)"
kept=$((total - rejected - failed - slow - unsteady))
translated_results="$work/translated.tsv"
awk -F '\t' '$2 !~ /^gcc-/' "$results" >"$translated_results"
same="$(fpc_count "$results" same)"
different="$(fpc_count "$results" different)"

echo "fpc-torture.sh: $total programs of $set_dir ($(basename "$tarball"))"
echo "gcc: $kept build and exit with 0; left out: $rejected that gcc does not build, $failed that fail, $slow over 5 s," \
  "$unsteady whose output differs from run to run"
echo "morvane-cli: $cli"
fpc_table "$translated_results"
[ -z "$keep" ] || echo "kept: $out (results.tsv, runs/NAME/)"
echo "same: $same of $kept ($((kept ? same * 100 / kept : 0)) %)"
echo "different: $different"
