#!/usr/bin/env bash
# How far real C gets: runs morvane-cli --check over a set of short real C programs
# from a Debian package, first with no option, then with the real-C options, and
# prints the counts and the failures by kind (bench/realc-classify.pl). The programs
# are unpacked into a temporary folder and never kept. Not part of scripts/test.sh.
#
#   bench/realc.sh [--corpus gcc|curl] [--cli PATH] [--set DIR] [--limit N]
#                  [--typedef-names] [--keep DIR]
#
#   --corpus gcc      (default) the torture tests of GCC's test suite, from the upstream
#                     tarball in gcc-12-source (installed, or downloaded for the run)
#   --corpus curl     the examples of libcurl's documentation (libcurl4-doc); both runs
#                     read bench/realc-curl-types.txt, the user type file a user porting
#                     them would write for libcurl's own type names; with libcurl's
#                     headers installed (libcurl4-openssl-dev) the examples' version
#                     checks see their values, without them they stop at #error
#   --cli PATH        morvane-cli to run (default: build/dev/cli/morvane-cli)
#   --set DIR         with gcc: the folder of the test suite to read, inside the GCC tree
#                     (default: gcc/testsuite/gcc.c-torture/execute)
#   --limit N         only the first N files, in name order
#   --typedef-names   add --typedef-names to the options
#   --keep DIR        keep the unpacked programs and the per-file results in DIR
#   --reclassify DIR  only count again, with bench/realc-classify.pl, the results
#                     that an earlier run kept in DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$root/build/dev/cli/morvane-cli"
set_dir="gcc/testsuite/gcc.c-torture/execute"
limit=0
corpus=gcc
options=(--preprocess --std-types)
keep=""
reclassify=""
while [ $# -gt 0 ]; do
  case "$1" in
    --corpus) corpus="$2"; shift 2 ;;
    --cli) cli="$2"; shift 2 ;;
    --set) set_dir="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --typedef-names) options+=(--typedef-names); shift ;;
    --keep) keep="$2"; shift 2 ;;
    --reclassify) reclassify="$2"; shift 2 ;;
    *) echo "realc.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
summarise() {
  local label="$1" total="$2" failures="$3"
  local failed clean
  failed="$(wc -l <"$failures")"
  clean=$((total - failed))
  echo "== $label: $clean of $total clean ($((total ? clean * 100 / total : 0)) %)"
  cut -f2 "$failures" | sort | uniq -c | sort -rn | sed 's/^/   /'
}

if [ -n "$reclassify" ]; then
  total="$(find "$reclassify/programs" -maxdepth 1 -name '*.c' | wc -l)"
  for label in no-option options; do
    [ -f "$reclassify/$label.failures" ] || continue
    mode=""
    if [ "$label" = options ]; then
      mode=preprocessed
      case " ${options[*]} " in *" --typedef-names "*) mode="$mode,typedef-names" ;; esac
    fi
    while IFS=$'\t' read -r f _ message; do
      printf '%s\t%s\t%s\n' "$f" "$(cd "$reclassify/programs" && perl "$root/bench/realc-classify.pl" "$f" "$message" "$mode")" "$message"
    done <"$reclassify/$label.failures" >"$reclassify/$label.reclassified"
    mv "$reclassify/$label.reclassified" "$reclassify/$label.failures"
    summarise "$label" "$total" "$reclassify/$label.failures"
  done
  exit 0
fi
[ -x "$cli" ] || { echo "realc.sh: no morvane-cli at $cli (build first)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A copy, so that a build during the run changes nothing.
cp "$cli" "$work/morvane-cli"
cli="$work/morvane-cli"
if [ -n "$keep" ]; then mkdir -p "$keep"; work_out="$keep"; else work_out="$work"; fi

download() {
  if ! apt-get download "$1" >/dev/null 2>&1; then
    apt-get update -qq >/dev/null 2>&1 || true
    apt-get download "$1" >/dev/null
  fi
}

cd "$work"
common=()
case "$corpus" in
  gcc)
    # The Debian package holds the upstream tarball: the installed one (scripts/deps.sh
    # installs it), else a downloaded copy.
    tarball="$(ls /usr/src/gcc-12/gcc-*.tar.xz 2>/dev/null | head -n 1 || true)"
    if [ -z "$tarball" ]; then
      download gcc-12-source
      dpkg-deb --fsys-tarfile gcc-12-source_*.deb | tar -x --wildcards './usr/src/gcc-12/gcc-*.tar.xz'
      tarball="$(ls "$work"/usr/src/gcc-12/gcc-*.tar.xz)"
    fi
    tar -xJf "$tarball" --wildcards "*/$set_dir/*.[ch]"
    src="$(find "$work" -type d -path "*/$set_dir" | head -1)"
    [ -n "$src" ] && [ -d "$src" ] || { echo "realc.sh: no folder $set_dir in $tarball" >&2; exit 2; }
    origin="$set_dir ($(basename "$tarball"))"
    ;;
  curl)
    download libcurl4-doc
    dpkg-deb -x libcurl4-doc_*.deb curl-doc
    src="$(find "$work/curl-doc" -type d -name examples | head -1)"
    [ -n "$src" ] || { echo "realc.sh: no examples in libcurl4-doc" >&2; exit 2; }
    common=(--types "$root/bench/realc-curl-types.txt")
    origin="the examples of $(basename libcurl4-doc_*.deb .deb)"
    ;;
  *) echo "realc.sh: unknown corpus $corpus (gcc or curl)" >&2; exit 2 ;;
esac
mkdir -p "$work_out/programs"
# Only the folder's own programs (not its subfolders), in name order.
mapfile -t files < <(find "$src" -maxdepth 1 -name '*.c' -printf '%f\n' | LC_ALL=C sort)
if [ "$limit" -gt 0 ]; then files=("${files[@]:0:$limit}"); fi
for f in "${files[@]}"; do cp "$src/$f" "$work_out/programs/"; done
# Headers beside the programs, for their #include "...".
find "$src" -maxdepth 1 -name '*.h' -exec cp {} "$work_out/programs/" \;

run_set() {
  local label="$1"; shift
  local mode=""
  case " $* " in *" --preprocess "*) mode=preprocessed ;; esac
  case " $* " in *" --typedef-names "*) mode="${mode:+$mode,}typedef-names" ;; esac
  local clean=0 failed=0
  : >"$work_out/$label.failures"
  for f in "${files[@]}"; do
    local program="$work_out/programs/$f"
    if (cd "$work_out/programs" && "$cli" --check ${common[@]+"${common[@]}"} "$@" "$f") >/dev/null 2>"$work_out/err"; then
      clean=$((clean + 1))
    else
      failed=$((failed + 1))
      local kind
      kind="$(cd "$work_out/programs" && perl "$root/bench/realc-classify.pl" "$f" "$(head -1 "$work_out/err")" "$mode")"
      printf '%s\t%s\t%s\n' "$f" "$kind" "$(head -1 "$work_out/err")" >>"$work_out/$label.failures"
    fi
  done
  summarise "$label" $((clean + failed)) "$work_out/$label.failures"
}

echo "realc.sh: ${#files[@]} programs from $origin"
[ ${#common[@]} -eq 0 ] || echo "(both runs: ${common[*]})"
run_set "no-option"
run_set "options" "${options[@]}"
echo "(options: ${options[*]})"
[ -n "$keep" ] && echo "per-file results: $keep/no-option.failures, $keep/options.failures"
exit 0
