#!/usr/bin/env bash
# The benchmark: Morvane's command line against its flex + bison reference
# (bench/reference) on generated corpora. Builds both (Release, -O2 for the
# reference), checks that the reference reads C as Morvane does, then prints a
# Markdown table on standard output; progress goes to standard error.
#
#   bench/run.sh > results.md
#
# Environment: RUNS (timed runs per cell, at least 5; default 5), SIZES (corpus
# sizes in MB; default "1 8 32"), SKIP_CHECK=1 to skip bench/reference/check.sh,
# SKIP_SHAPES=1 to skip the table of input shapes, MORVANE_BUILD_NAME (the build
# folder under build/; default release), JOBS (parallel build jobs; default 2).
#
# The Free Pascal target against clang: `morvane-cli --fpc` and clang 19's
# `-fsyntax-only` on the same generated programs (`morvane-corpus --fpc`), with the
# goals (time at most 1.5 × clang's, peak memory at most 2 × clang's). FPC_SIZES (MB;
# default "4 16"), FPC_CLI (the morvane-cli to time; default the Release build's; it
# is copied with its module first, as bench/fpc-lib.sh does, so a rebuild during the
# run changes nothing), CLANG (default clang-19, else /usr/lib/llvm-19/bin/clang).
# SKIP_FPC=1 skips it; ONLY_FPC=1 builds only morvane-corpus (and morvane-cli when
# FPC_CLI is not given) and runs only it. Without the module or clang it is skipped
# with a note.
#
# Translate as you type (live_table): the window's live translation on 2,000 and
# 20,000 lines in both outputs against the command line; ONLY_LIVE=1 builds what it
# needs and runs only it.
#
# Each cell is throughput in MB/s (MiB of input per second of wall time, the whole
# process included) as the median of RUNS runs after one warm-up run, with min and
# max. To add a row: add_row. To add a kind of corpus: a corpus_KIND function and a
# measure_table call that names it (a second table of input shapes is one more call).
set -euo pipefail
export LC_ALL=C
script_start=$EPOCHREALTIME

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/${MORVANE_BUILD_NAME:-release}"
refbuild="$root/build/bench-reference"
RUNS="${RUNS:-5}"
SIZES="${SIZES:-1 8 32}"
FPC_SIZES="${FPC_SIZES:-4 16}"
JOBS="${JOBS:-2}"
ONLY_FPC="${ONLY_FPC:-0}"
(( RUNS >= 5 )) || { echo "run.sh: RUNS must be at least 5" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

say() { echo "run.sh: $*" >&2; }
die() { echo "run.sh: $*" >&2; exit 1; }

# ---------------------------------------------------------------------------
# Tools and builds

ensure_tools() {
  local missing=()
  if [[ "$ONLY_FPC" != 1 ]]; then
    command -v flex >/dev/null || missing+=(flex)
    command -v bison >/dev/null || missing+=(bison)
  fi
  [[ -x /usr/bin/time ]] || missing+=(time)
  command -v python3 >/dev/null || missing+=(python3)
  command -v cmake >/dev/null || missing+=(cmake)
  command -v ninja >/dev/null || missing+=(ninja-build)
  (( ${#missing[@]} == 0 )) && return
  say "installing ${missing[*]}"
  apt-get install -y "${missing[@]}" >"$work/apt.log" 2>&1 ||
    { apt-get update >>"$work/apt.log" 2>&1 && apt-get install -y "${missing[@]}" >>"$work/apt.log" 2>&1; } ||
    { cat "$work/apt.log" >&2; die "cannot install ${missing[*]}"; }
}

# logged NAME COMMAND...: runs the command with its output in a log, shown on failure.
logged() {
  local name="$1"
  shift
  "$@" >"$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; die "$name failed"; }
}

configure_morvane() {
  logged configure-morvane cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORVANE_BUILD_GUI=ON -DMORVANE_BUILD_TESTS=OFF
}

build_all() {
  say "building Morvane (Release) in $build"
  configure_morvane
  logged build-morvane cmake --build "$build" --parallel "$JOBS" \
    --target morvane-cli morvane-corpus morvane-lex morvane-gui-bench morvane-live-bench morvane_freepascal_module
  say "building the flex + bison reference in $refbuild"
  logged configure-reference cmake -S "$root/bench/reference" -B "$refbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release
  logged build-reference cmake --build "$refbuild" --parallel "$JOBS"
}

# build_fpc_only: what the Free Pascal table alone needs (ONLY_FPC=1).
build_fpc_only() {
  local targets=(morvane-corpus)
  [ -n "${FPC_CLI:-}" ] || targets+=(morvane-cli)
  say "building ${targets[*]} (Release) in $build"
  configure_morvane
  logged build-morvane cmake --build "$build" --parallel "$JOBS" --target "${targets[@]}"
}

# ---------------------------------------------------------------------------
# Measuring

# time_runs N COMMAND...: runs the command once to warm up, then N times with its
# standard output thrown away; prints "median min max" wall seconds.
time_runs() {
  local n="$1" i start end
  shift
  "$@" >/dev/null || die "failed: $*"
  : >"$work/times"
  for ((i = 0; i < n; i++)); do
    start=$EPOCHREALTIME
    "$@" >/dev/null || die "failed: $*"
    end=$EPOCHREALTIME
    echo "$start $end" >>"$work/times"
  done
  awk '{ print $2 - $1 }' "$work/times" | median_min_max
}

# median_min_max: numbers, one a line, on standard input; prints "median min max".
median_min_max() {
  sort -g | awk '
    { t[NR] = $1 }
    END {
      median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%.6f %.6f %.6f\n", median, t[1], t[NR]
    }'
}

# peak_rss_kb COMMAND...: the command's peak resident set in KiB (GNU time -v).
peak_rss_kb() {
  /usr/bin/time -v "$@" >/dev/null 2>"$work/time-v" || { cat "$work/time-v" >&2; die "failed: $*"; }
  awk -F': *' '/Maximum resident set size/ { print $2 }' "$work/time-v"
}

# ---------------------------------------------------------------------------
# Rows: a key, a label and a command in which @FILE@ stands for the corpus file,
# @TYPES@ for its user type file (empty but for the user-type corpus) and @PLAIN@
# for the corpus with the user types already substituted (what the reference reads).
# Standard output goes to /dev/null. morvane-cli writes its Pascal to standard
# output here: -o would write a file atomically, with an fsync.

ROW_KEYS=()
declare -A ROW_LABEL ROW_COMMAND
add_row() {
  local key="$1" label="$2"
  shift 2
  ROW_KEYS+=("$key")
  ROW_LABEL[$key]="$label"
  local IFS=$'\x1f'
  ROW_COMMAND[$key]="$*"
}

# row_command KEY FILE: the row's command for the file, in the array COMMAND.
row_command() {
  local IFS=$'\x1f'
  read -r -a COMMAND <<<"${ROW_COMMAND[$1]}"
  COMMAND=("${COMMAND[@]//@FILE@/$2}")
  COMMAND=("${COMMAND[@]//@TYPES@/$2.types}")
  COMMAND=("${COMMAND[@]//@PLAIN@/$2.plain}")
}

define_rows() {
  local cli="$build/cli/morvane-cli"
  add_row translate "\`morvane-cli --types T FILE > /dev/null\`" "$cli" --types @TYPES@ @FILE@
  add_row check "\`morvane-cli --types T --check FILE\`" "$cli" --types @TYPES@ --check @FILE@
  add_row lex "\`morvane-lex FILE\` (our lexer alone)" "$build/bench/morvane-lex" @PLAIN@
  add_row ref-translate "\`ref-translate FILE\` (to /dev/null)" "$refbuild/ref-translate" @PLAIN@
  add_row ref-check "\`ref-check FILE\`" "$refbuild/ref-check" @PLAIN@
  add_row ref-scan "\`ref-scan FILE\` (flex alone)" "$refbuild/ref-scan" @PLAIN@
  add_row cat "\`cat FILE > /dev/null\` (floor)" cat @FILE@
}

# Pairs "ours reference" shown as time ratios under the table; the goals are a
# translation at most 0.5 of ref-translate's time, a check at most ref-check's, and
# the lexer at most 1/0.6 = 1.67 of ref-scan's.
RATIOS=("translate ref-translate" "check ref-check" "lex ref-scan")

# ---------------------------------------------------------------------------
# Corpora: corpus_KIND MB FILE writes a corpus of about MB MiB.

# Every corpus also gets FILE.types (its user types) and FILE.plain (what the
# reference reads: the user types substituted).
plain_copy() { : >"$1.types" && cp "$1" "$1.plain"; }
corpus_generated() { "$build/bench/morvane-corpus" "${1}M" 1 >"$2" && plain_copy "$2"; }
corpus_declarations() { "$build/bench/morvane-corpus" --declarations "${1}M" 1 >"$2" && plain_copy "$2"; }
corpus_usertypes() {
  "$build/bench/morvane-corpus" --user-types "${1}M" 1 >"$2"
  "$build/bench/morvane-corpus" --user-type-file >"$2.types"
  "$build/bench/morvane-corpus" --substitute <"$2" >"$2.plain"
}

# ---------------------------------------------------------------------------
# The table

declare -A MEDIAN LOW HIGH RSS BYTES

# measure KIND: fills MEDIAN, LOW, HIGH (seconds), RSS (KiB) and BYTES for every
# row and size of the corpus kind.
measure() {
  local kind="$1" mb file key
  for mb in $SIZES; do
    file="$work/$kind-$mb.c"
    "corpus_$kind" "$mb" "$file"
    BYTES[$kind,$mb]=$(stat -c %s "$file")
    for key in "${ROW_KEYS[@]}"; do
      say "$kind $mb MB: $key"
      row_command "$key" "$file"
      read -r "MEDIAN[$kind,$key,$mb]" "LOW[$kind,$key,$mb]" "HIGH[$kind,$key,$mb]" < <(time_runs "$RUNS" "${COMMAND[@]}")
      RSS[$kind,$key,$mb]=$(peak_rss_kb "${COMMAND[@]}")
    done
    rm -f "$file" "$file.types" "$file.plain"
  done
}

mbps() { awk -v b="$1" -v s="$2" 'BEGIN { printf "%.1f", b / 1048576 / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mib() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

# print_table TITLE KIND
print_table() {
  local title="$1" kind="$2" key mb pair ours ref first last line rss
  local sizes=($SIZES)
  first=${sizes[0]}
  last=${sizes[-1]}
  echo "### $title"
  echo
  line="| command |"
  for mb in $SIZES; do line+=" $mb MB: MB/s median (min–max) |"; done
  line+=" time $last MB ÷ time $first MB (linear: $(ratio "${BYTES[$kind,$last]}" "${BYTES[$kind,$first]}")) | peak RSS MiB ($(echo $SIZES | tr ' ' '/') MB) |"
  echo "$line"
  echo "|---|$(for mb in $SIZES; do printf -- '---|'; done)---|---|"
  for key in "${ROW_KEYS[@]}"; do
    line="| ${ROW_LABEL[$key]} |"
    rss=()
    for mb in $SIZES; do
      line+=" $(mbps "${BYTES[$kind,$mb]}" "${MEDIAN[$kind,$key,$mb]}")"
      line+=" ($(mbps "${BYTES[$kind,$mb]}" "${HIGH[$kind,$key,$mb]}")–$(mbps "${BYTES[$kind,$mb]}" "${LOW[$kind,$key,$mb]}")) |"
      rss+=("$(mib "${RSS[$kind,$key,$mb]}")")
    done
    line+=" $(ratio "${MEDIAN[$kind,$key,$last]}" "${MEDIAN[$kind,$key,$first]}")× | $(IFS=/; echo "${rss[*]}") |"
    echo "$line"
  done
  for pair in "${RATIOS[@]}"; do
    read -r ours ref <<<"$pair"
    line="| **time ratio** $ours ÷ $ref |"
    rss=()
    for mb in $SIZES; do
      line+=" $(ratio "${MEDIAN[$kind,$ours,$mb]}" "${MEDIAN[$kind,$ref,$mb]}")× |"
      rss+=("$(ratio "${RSS[$kind,$ours,$mb]}" "${RSS[$kind,$ref,$mb]}")")
    done
    line+=" | RSS ratio $(IFS=/; echo "${rss[*]}") |"
    echo "$line"
  done
  echo
}

machine_line() {
  local cpu
  cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
  echo "Machine: $(nproc) cores, ${cpu:-unknown CPU}; $(uname -sr); $(g++ --version | head -1)$*."
}

machine_note() {
  machine_line ", $(flex --version), $(bison --version | head -1)"
  echo "Morvane $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '(no git)'), Release;" \
    "reference -O2. $RUNS timed runs per cell after one warm-up; wall time of the whole process."
  echo "A time ratio above 1 means ours takes longer than its reference. Times include process start-up and"
  echo "reading the file: a fixed cost that pulls the growth from the smallest size below linear."
}

# ---------------------------------------------------------------------------
# Input shapes, start-up and the window

# shapes_table: every shape of morvane-corpus at 10^4 and 10^5 items (nestings also
# at 10^6), and the generated corpus on one line of about 20 MB.
shapes_table() {
  local corpus="$build/bench/morvane-corpus" cli="$build/cli/morvane-cli" file="$work/shape.c"
  local name kind n sizes t rss bytes previous growth budget
  echo "### Input shapes"
  echo
  echo "\`morvane-cli FILE > /dev/null\`: wall time (median of 3 runs) and peak RSS. The goals: every list at"
  echo "10^5 items under 0.5 s, every nesting at 10^6 under 3 s, ten times the items at most ten times the time"
  echo "(growth), and peak memory at most 4 × the input + 30 MiB."
  echo
  echo "| shape | kind | items | input KiB | time s | growth | peak RSS MiB | memory goal MiB |"
  echo "|---|---|---|---|---|---|---|---|"
  while read -r name kind; do
    sizes="10000 100000"
    [ "$kind" = nesting ] && sizes="10000 100000 1000000"
    previous=""
    for n in $sizes; do
      say "shape $name $n"
      "$corpus" --shape "$name" "$n" >"$file"
      bytes=$(stat -c %s "$file")
      read -r t _ _ < <(time_runs 3 "$cli" "$file")
      rss=$(peak_rss_kb "$cli" "$file")
      growth="—"
      [ -n "$previous" ] && growth="$(ratio "$t" "$previous")×"
      budget=$(awk -v b="$bytes" 'BEGIN { printf "%.0f", (4 * b) / 1048576 + 30 }')
      printf '| %s | %s | %s | %s | %.3f | %s | %s | %s |\n' "$name" "$kind" "$n" "$((bytes / 1024))" "$t" \
        "$growth" "$(mib "$rss")" "$budget"
      previous="$t"
    done
  done < <("$corpus" --shapes)
  "$corpus" 20M 1 | tr '\n' ' ' >"$file"
  bytes=$(stat -c %s "$file")
  read -r t _ _ < <(time_runs 3 "$cli" "$file")
  rss=$(peak_rss_kb "$cli" "$file")
  budget=$(awk -v b="$bytes" 'BEGIN { printf "%.0f", (4 * b) / 1048576 + 30 }')
  printf '| corpus on one line | line | 1 | %s | %.3f | — | %s | %s |\n' "$((bytes / 1024))" "$t" "$(mib "$rss")" "$budget"
  rm -f "$file"
  echo
}

# startup_table: a 1 KiB file, start-up included (the goal: at most 1.5 × the reference).
startup_table() {
  local file="$work/small.c" ours ref
  "$build/bench/morvane-corpus" 1K 1 >"$file"
  read -r ours _ _ < <(time_runs 21 "$build/cli/morvane-cli" "$file")
  read -r ref _ _ < <(time_runs 21 "$refbuild/ref-translate" "$file")
  echo "### A small file, start-up included"
  echo
  echo "| file | \`morvane-cli FILE\` ms | \`ref-translate FILE\` ms | ratio |"
  echo "|---|---|---|---|"
  printf '| %s bytes | %.1f | %.1f | %s× |\n' "$(stat -c %s "$file")" "$(awk -v s="$ours" 'BEGIN { print s * 1000 }')" \
    "$(awk -v s="$ref" 'BEGIN { print s * 1000 }')" "$(ratio "$ours" "$ref")"
  echo
  rm -f "$file"
}

# window_table: the window's Translate on a file of about 30,000 lines against the
# command line on it (the goal: at most 1.3 × the command line's time).
window_table() {
  local gui="$build/bench/morvane-gui-bench" file="$work/lines.c" cli first rest
  [ -x "$gui" ] || { echo "(no morvane-gui-bench: the desktop app was not built)"; echo; return; }
  "$build/bench/morvane-corpus" 1M 1 >"$file"
  while [ "$(wc -l <"$file")" -lt 30000 ]; do cat "$file" "$file" | head -n 30000 >"$file.more" && mv "$file.more" "$file"; done
  head -n 30000 "$file" >"$file.cut" && mv "$file.cut" "$file"
  # A whole unit: cut after the last line that closes a function.
  awk '{ lines[NR] = $0 } /^}$/ { last = NR } END { for (i = 1; i <= last; i++) print lines[i] }' "$file" >"$file.cut"
  mv "$file.cut" "$file"
  read -r cli _ _ < <(time_runs 5 "$build/cli/morvane-cli" "$file")
  mapfile -t runs < <(QT_QPA_PLATFORM=offscreen "$gui" "$file" 5)
  first=${runs[0]}
  rest=$(printf '%s\n' "${runs[@]:1}" | sort -g | awk '{ t[NR] = $1 } END { print (t[2] + t[3]) / 2 }')
  echo "### The window"
  echo
  echo "| file | \`morvane-cli FILE\` s | window's Translate, first run s | later runs s (median) | ratio (first) |"
  echo "|---|---|---|---|---|"
  printf '| %s lines, %s KiB | %.3f | %.3f | %.3f | %s× |\n' "$(wc -l <"$file")" "$(($(stat -c %s "$file") / 1024))" \
    "$cli" "$first" "$rest" "$(ratio "$first" "$cli")"
  echo
  rm -f "$file"
}

# cut_lines FILE N: the first N lines of FILE, cut back after the last line that
# closes a function ("}" alone), so that the text stays a whole unit.
cut_lines() {
  head -n "$2" "$1" | awk '{ lines[NR] = $0 } /^}$/ { last = NR } END { for (i = 1; i <= last; i++) print lines[i] }' \
    >"$1.cut"
  mv "$1.cut" "$1"
}

# live_table: "Translate as you type" in the window, from the keystroke to the
# updated Pascal text less the pause (morvane-live-bench), on 2,000 and 20,000 lines
# in both outputs, against the command line on the same text (the goal: at most
# 1.3 × the command line's time). The classic output reads morvane-corpus's text,
# the Free Pascal output morvane-corpus --fpc's.
live_table() {
  local live="$build/bench/morvane-live-bench" cli="$build/cli/morvane-cli" lines output file runs rest cli_time
  [ -x "$live" ] || { echo "(no morvane-live-bench: the desktop app was not built)"; echo; return; }
  echo "### Translate as you type"
  echo
  echo "| output | file | \`morvane-cli\` s (median) | keystroke to Pascal text, pause excluded: first run s | later runs s (median) | ratio (later runs) |"
  echo "|---|---|---|---|---|---|"
  for output in classic fpc; do
    for lines in 2000 20000; do
      file="$work/live-$output-$lines.c"
      if [[ "$output" == classic ]]; then
        "$build/bench/morvane-corpus" 2M 1 >"$file"
        cut_lines "$file" "$lines"
        read -r cli_time _ _ < <(time_runs 5 "$cli" "$file")
      else
        "$build/bench/morvane-corpus" --fpc 2M 1 >"$file"
        cut_lines "$file" "$lines"
        read -r cli_time _ _ < <(time_runs 5 "$cli" --fpc "$file" -o -)
      fi
      mapfile -t runs < <(QT_QPA_PLATFORM=offscreen "$live" "$file" "$output" 6) || die "morvane-live-bench failed"
      rest=$(printf '%s\n' "${runs[@]:1}" | median_min_max | awk '{ print $1 }')
      printf '| %s | %s lines, %s KiB | %.3f | %.3f | %.3f | %s× |\n' "$([[ $output == classic ]] && echo 'Pascal text' || echo 'Free Pascal program')" \
        "$(wc -l <"$file")" "$(($(stat -c %s "$file") / 1024))" "$cli_time" "${runs[0]}" "$rest" "$(ratio "$rest" "$cli_time")"
      rm -f "$file"
    done
  done
  echo
  echo "The command line's time is the whole process (start-up and, for \`--fpc\`, loading the module); the window's first run loads the tables or the module, later runs reuse them."
  echo
}

# ---------------------------------------------------------------------------
# The Free Pascal target against clang

# fpc_snapshot_cli, shared with the other Free Pascal benches.
# shellcheck source=bench/fpc-lib.sh
. "$root/bench/fpc-lib.sh"

# fpc_clang: the clang 19 driver ($CLANG when set), or nothing.
fpc_clang() {
  local candidate
  for candidate in ${CLANG:-clang-19 /usr/lib/llvm-19/bin/clang}; do
    command -v "$candidate" && return
  done
  return 0
}

# time_alternating N: times the commands in the arrays FIRST and SECOND N times each,
# in turns after one warm-up of each, so that a change in the machine's load falls on
# both; prints "median min max" wall seconds of FIRST, then of SECOND, on two lines.
time_alternating() {
  local n="$1" i
  "${FIRST[@]}" >/dev/null || die "failed: ${FIRST[*]}"
  "${SECOND[@]}" >/dev/null || die "failed: ${SECOND[*]}"
  : >"$work/times-first"
  : >"$work/times-second"
  for ((i = 0; i < n; i++)); do
    time_once "$work/times-first" "${FIRST[@]}"
    time_once "$work/times-second" "${SECOND[@]}"
  done
  median_min_max <"$work/times-first"
  median_min_max <"$work/times-second"
}

# time_once FILE COMMAND...: runs the command with its standard output thrown away and
# adds its wall seconds to FILE.
time_once() {
  local file="$1" start end
  shift
  start=$EPOCHREALTIME
  "$@" >/dev/null || die "failed: $*"
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }' >>"$file"
}

# rss_cpu COMMAND...: one run's peak resident set (KiB) and user + system seconds.
rss_cpu() {
  /usr/bin/time -f '%M %U %S' -o "$work/time-f" "$@" >/dev/null 2>"$work/time-err" ||
    { cat "$work/time-err" >&2; die "failed: $*"; }
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' "$work/time-f"
}

# rss_cpu_alternating N: rss_cpu of FIRST and SECOND N times each, in turns; prints the
# median peak RSS (KiB) and the median CPU seconds of FIRST, then of SECOND.
rss_cpu_alternating() {
  local n="$1" i
  : >"$work/rss-FIRST"
  : >"$work/rss-SECOND"
  for ((i = 0; i < n; i++)); do
    rss_cpu "${FIRST[@]}" >>"$work/rss-FIRST"
    rss_cpu "${SECOND[@]}" >>"$work/rss-SECOND"
  done
  local which rss cpu
  for which in FIRST SECOND; do
    read -r rss _ _ < <(cut -d' ' -f1 "$work/rss-$which" | median_min_max)
    read -r cpu _ _ < <(cut -d' ' -f2 "$work/rss-$which" | median_min_max)
    printf '%.0f %.3f\n' "$rss" "$cpu"
  done
}

verdict() { awk -v r="$1" -v goal="$2" 'BEGIN { print (r <= goal ? "MET" : "NOT MET") }'; }

# fpc_table: `morvane-cli --fpc FILE -o /dev/null` against `clang -std=gnu11
# -fsyntax-only -w FILE` on programs of FPC_SIZES MB from `morvane-corpus --fpc`
# (seed 1): wall time (median of RUNS runs in turns, after a warm-up of each), CPU time
# and peak RSS (medians of 3 runs), their ratios and the goals. The copy of the CLI
# and its module is what runs (fpc_snapshot_cli).
fpc_table() {
  local cli="${FPC_CLI:-$build/cli/morvane-cli}" clang module mb file bytes functions pas
  local om olo ohi cm clo chi orss ocpu crss ccpu time_ratio rss_ratio what
  local rows=() ratios=() time_met=MET rss_met=MET
  echo "### The Free Pascal target against clang"
  echo
  module="${MORVANE_FPC_MODULE:-$(dirname "$cli")/../lib/morvane/morvane-fpc.so}"
  if [ ! -x "$cli" ] || [ ! -f "$module" ]; then
    say "no morvane-cli with its Free Pascal module ($cli, $module): the Free Pascal table is skipped"
    echo "(skipped: no \`morvane-cli\` with its Free Pascal module at $module; a build with"
    echo "-DMORVANE_BUILD_FPC=OFF has none, FPC_CLI or MORVANE_FPC_MODULE names another)"
    echo
    return
  fi
  clang="$(fpc_clang)"
  if [ -z "$clang" ]; then
    say "no clang 19 (${CLANG:-clang-19}): the Free Pascal table is skipped"
    echo "(skipped: no clang 19 to measure against: ${CLANG:-clang-19, Debian package clang-19})"
    echo
    return
  fi
  fpc_snapshot_cli "$cli" "$work/fpc-tools"
  printf 'int main(void)\n{\n    return 0;\n}\n' >"$work/probe.c"
  if ! "$FPC_CLI" --fpc "$work/probe.c" -o "$work/probe.pas" >"$work/probe.log" 2>&1; then
    say "morvane-cli --fpc fails on an empty main: the Free Pascal table is skipped"
    cat "$work/probe.log" >&2
    echo "(skipped: \`morvane-cli --fpc\` fails on an empty main: $(head -n 1 "$work/probe.log"))"
    echo
    return
  fi

  for mb in $FPC_SIZES; do
    file="$work/fpc-$mb.c"
    say "fpc $mb MB: generating, checking with clang and translating once"
    "$build/bench/morvane-corpus" --fpc "${mb}M" 1 >"$file"
    bytes=$(stat -c %s "$file")
    functions=$(grep -c '^static long fn' "$file")
    "$clang" -std=gnu11 -fsyntax-only -w "$file" >"$work/clang.log" 2>&1 ||
      { head -n 20 "$work/clang.log" >&2; die "clang rejects the generated $mb MB program"; }
    "$FPC_CLI" --fpc "$file" -o "$work/fpc-$mb.pas" >"$work/fpc.log" 2>&1 ||
      { head -n 20 "$work/fpc.log" >&2; die "morvane-cli --fpc fails on the generated $mb MB program"; }
    pas=$(stat -c %s "$work/fpc-$mb.pas")
    rm -f "$work/fpc-$mb.pas"
    FIRST=("$FPC_CLI" --fpc "$file" -o /dev/null)
    SECOND=("$clang" -std=gnu11 -fsyntax-only -w "$file")
    say "fpc $mb MB: timing morvane-cli --fpc and clang -fsyntax-only in turns"
    { read -r om olo ohi && read -r cm clo chi; } < <(time_alternating "$RUNS")
    say "fpc $mb MB: peak RSS and CPU time"
    { read -r orss ocpu && read -r crss ccpu; } < <(rss_cpu_alternating 3)
    rm -f "$file"
    time_ratio=$(ratio "$om" "$cm")
    rss_ratio=$(ratio "$orss" "$crss")
    [ "$(verdict "$time_ratio" 1.5)" = MET ] || time_met="NOT MET"
    [ "$(verdict "$rss_ratio" 2)" = MET ] || rss_met="NOT MET"
    what="$mb MB: $bytes bytes, $functions functions → $(awk -v b="$pas" 'BEGIN { printf "%.1f", b / 1048576 }') MiB of Pascal"
    rows+=("| $what | \`morvane-cli --fpc FILE -o /dev/null\` | $(mbps "$bytes" "$om") ($(mbps "$bytes" "$ohi")–$(mbps "$bytes" "$olo")) | $(printf '%.3f' "$om") | $ocpu | $(mib "$orss") |")
    rows+=("| $mb MB | \`$(basename "$clang") -std=gnu11 -fsyntax-only -w FILE\` | $(mbps "$bytes" "$cm") ($(mbps "$bytes" "$chi")–$(mbps "$bytes" "$clo")) | $(printf '%.3f' "$cm") | $ccpu | $(mib "$crss") |")
    ratios+=("| $mb MB | ${time_ratio}× | $(verdict "$time_ratio" 1.5) | $(ratio "$ocpu" "$ccpu")× | ${rss_ratio}× | $(verdict "$rss_ratio" 2) |")
  done

  echo "\`morvane-cli --fpc\` reads the C with clang 19's libraries, builds its own tree, lowers it and writes Free"
  echo "Pascal; clang's \`-fsyntax-only\` only reads the C. The programs come from \`morvane-corpus --fpc SIZE 1\`"
  echo "(clang accepts each one before it is timed). The goals: translation at most 1.5 × clang's time and"
  echo "peak memory at most 2 × clang's. Wall time: median (min–max) of $RUNS runs, the two commands in turns after"
  echo "one warm-up of each; CPU time (user + system) and peak RSS: medians of 3 runs."
  echo
  echo "| program | command | MB/s median (min–max) | wall s | CPU s | peak RSS MiB |"
  echo "|---|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
  echo
  echo "| program | time ours ÷ clang | goal ≤ 1.5× | CPU time ours ÷ clang | peak RSS ours ÷ clang | goal ≤ 2× |"
  echo "|---|---|---|---|---|---|"
  printf '%s\n' "${ratios[@]}"
  echo
  echo "At every size: time goal $time_met, memory goal $rss_met."
  echo "clang: $clang, $("$clang" --version | head -n 1); morvane-cli: $cli (a copy of it and of its module ran)."
  echo
}

# ---------------------------------------------------------------------------

ensure_tools
if [[ "${ONLY_LIVE:-0}" == 1 ]]; then
  say "building the window's benches (Release) in $build"
  configure_morvane
  logged build-morvane cmake --build "$build" --parallel "$JOBS" \
    --target morvane-cli morvane-corpus morvane-live-bench morvane_freepascal_module
  live_table
  machine_line
  exit 0
fi
if [[ "$ONLY_FPC" == 1 ]]; then
  build_fpc_only
  fpc_table
  machine_line
  echo "Morvane $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '(no git)')."
  echo
  echo "bench/run.sh took $(awk -v a="$script_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }') s end to end."
  exit 0
fi
build_all
if [[ "${SKIP_CHECK:-0}" != 1 ]]; then
  say "checking that the reference agrees with morvane-cli"
  "$root/bench/reference/check.sh" "$build" "$refbuild" >&2 || die "the reference disagrees with morvane-cli"
fi
define_rows
measure generated
print_table "Generated corpus (morvane-corpus, seed 1)" generated
measure declarations
print_table "Declarations only (morvane-corpus --declarations)" declarations
measure usertypes
print_table "256 user types (morvane-corpus --user-types; the reference reads the substituted text)" usertypes
startup_table
window_table
live_table
[[ "${SKIP_SHAPES:-0}" == 1 ]] || shapes_table
[[ "${SKIP_FPC:-0}" == 1 ]] || fpc_table
machine_note
echo
echo "bench/run.sh took $(awk -v a="$script_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }') s end to end."
