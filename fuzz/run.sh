#!/usr/bin/env bash
# Runs libFuzzer harnesses of a fuzz build (default build/asan, which scripts/test.sh
# configures with -DMORVANE_BUILD_FUZZ=ON) for a number of seconds each, one after
# the other, and prints one summary line per harness: executions, coverage (cov: the
# edges, ft: the features), the corpus size and the findings.
#
#   fuzz/run.sh [-t SECONDS] [-b BUILD_DIR] [HARNESS...]    (default: all of the build, 30 s each)
#
# Harnesses: translate, lextable, parsetable, usertypes, and fpc (the Free Pascal
# target, in a build with it). The seeds come from the golden inputs, examples/,
# fuzz/fpc-seeds/, the user type files and the generated table images; the
# corpus grows in BUILD_DIR/fuzz/corpus/<harness> from run to run. A crash, a leak,
# a timeout (10 s for one input) or a broken property leaves the input in
# BUILD_DIR/fuzz/findings/<harness>/ and makes the script fail; rerun it with
# `BUILD_DIR/fuzz/fuzz-<harness> FILE`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=30
build="$root/build/asan"
while getopts "t:b:" option; do
  case "$option" in
    t) seconds="$OPTARG" ;;
    b) build="$(cd "$OPTARG" && pwd)" ;;
    *) echo "usage: fuzz/run.sh [-t SECONDS] [-b BUILD_DIR] [HARNESS...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  harnesses=(translate lextable parsetable usertypes)
  [ -x "$build/fuzz/fuzz-fpc" ] && harnesses+=(fpc)
fi

generated="$build/cgrammar/generated"
for image in c.dfa c.llr; do
  [ -f "$generated/$image" ] || { echo "fuzz/run.sh: $generated/$image missing: build $build first" >&2; exit 2; }
done

# A 16-bit little-endian length, as the harnesses read it from the end.
length16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }

seed() {
  local name="$1" dir="$build/fuzz/seeds/$1"
  rm -rf "$dir" && mkdir -p "$dir"
  local c n=0
  case "$name" in
    translate)
      # The text, then the flag byte: 0 full unit, 1 piece of code, 6 typedef names and
      # standard types; no user types (those need bytes after the flags).
      for c in "$root"/tests/golden/cases/*.c "$root"/examples/*.c; do
        n=$((n + 1))
        { cat "$c"; printf '\x00'; } >"$dir/full-$n"
        { cat "$c"; printf '\x01'; } >"$dir/piece-$n"
        { cat "$c"; printf '\x06'; } >"$dir/options-$n"
      done
      # One user type from position 0 of the text, Pascal name 0 (Cardinal).
      { printf 'DWORD x; DWORD f(DWORD a);\n'; printf '\x00\x00\x00\x08'; } >"$dir/usertype"
      ;;
    lextable)
      # The C image with a C text, the C image alone, and texts alone (C table).
      for c in "$root"/examples/sample.c "$root"/tests/golden/cases/{strings,comments,constants}.c; do
        [ -f "$c" ] || continue
        n=$((n + 1))
        local size; size=$(($(wc -c <"$c") > 65535 ? 65535 : $(wc -c <"$c")))
        { cat "$generated/c.dfa"; head -c "$size" "$c"; length16 "$size"; } >"$dir/image-text-$n"
        { head -c "$size" "$c"; length16 "$size"; } >"$dir/text-$n"
      done
      { cat "$generated/c.dfa"; length16 0; } >"$dir/image"
      # The C image whose header counts no lists: it loads, and the lexer refuses it.
      { printf '\x00\x00\x00\x00'; tail -c +5 "$generated/c.dfa"; printf 'int x;'; length16 6; } >"$dir/no-lists"
      ;;
    parsetable)
      cp "$generated/c.llr" "$dir/c.llr"
      ;;
    usertypes)
      # A type file and a C text that uses its names.
      for types in "$root"/data/std-types.txt "$root"/bench/realc-curl-types.txt "$root"/tests/golden/cases/*.types; do
        [ -f "$types" ] || continue
        n=$((n + 1))
        local size; size=$(($(wc -c <"$types") > 65535 ? 65535 : $(wc -c <"$types")))
        { head -c "$size" "$types"; printf 'size_t n; FILE *f; uint8_t b; CURL *c; DWORD d;\n'; length16 "$size"; } \
          >"$dir/types-$n"
      done
      ;;
    fpc)
      # Whole C files: the Free Pascal target's own seeds, and the classic golden inputs.
      cp "$root"/fuzz/fpc-seeds/*.c "$dir/"
      for c in "$root"/tests/golden/cases/*.c "$root"/examples/*.c; do
        n=$((n + 1))
        cp "$c" "$dir/classic-$n.c"
      done
      ;;
    *) echo "fuzz/run.sh: no harness $name (translate, lextable, parsetable, usertypes, fpc)" >&2; exit 2 ;;
  esac
}

status=0
for name in "${harnesses[@]}"; do
  binary="$build/fuzz/fuzz-$name"
  [ -x "$binary" ] || { echo "fuzz/run.sh: $binary missing (configure with -DMORVANE_BUILD_FUZZ=ON)" >&2; exit 2; }
  seed "$name"
  corpus="$build/fuzz/corpus/$name"
  findings="$build/fuzz/findings/$name"
  log="$build/fuzz/$name.log"
  mkdir -p "$corpus" "$findings"
  extra=()
  case "$name" in translate | fpc) extra+=(-dict="$root/fuzz/c.dict") ;; esac
  set +e
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}" \
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${extra[@]}" "$corpus" "$build/fuzz/seeds/$name" >"$log" 2>&1
  result=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
  cov=$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")
  ft=$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")
  found=$(find "$findings" -type f | wc -l)
  printf 'fuzz-%s: %s s, %s runs, cov %s, ft %s, corpus %s files, %s finding(s)\n' "$name" "$seconds" "${runs:-?}" \
    "${cov:-?}" "${ft:-?}" "$(find "$corpus" -type f | wc -l)" "$found"
  if [ "$result" -ne 0 ]; then
    echo "fuzz-$name failed (exit $result); the end of $log:" >&2
    grep -v '^#[0-9]' "$log" | tail -n 60 >&2
    status=1
  fi
done
exit "$status"
