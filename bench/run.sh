#!/usr/bin/env bash
# The benchmark: Morvane's command line against its flex + bison reference
# (bench/reference) on generated corpora. Builds both (Release, -O2 for the
# reference), checks that the reference reads C as Morvane does, then prints a
# Markdown table on standard output; progress goes to standard error.
#
#   bench/run.sh > results.md
#
# Environment: RUNS (timed runs per cell, at least 5; default 5), SIZES (corpus
# sizes in MB; default "1 8 32"), SKIP_CHECK=1 to skip bench/reference/check.sh.
#
# Each cell is throughput in MB/s (MiB of input per second of wall time, the whole
# process included) as the median of RUNS runs after one warm-up run, with min and
# max. To add a row: add_row. To add a kind of corpus: a corpus_KIND function and a
# measure_table call that names it (a second table of input shapes is one more call).
set -euo pipefail
export LC_ALL=C
script_start=$EPOCHREALTIME

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"
refbuild="$root/build/bench-reference"
RUNS="${RUNS:-5}"
SIZES="${SIZES:-1 8 32}"
(( RUNS >= 5 )) || { echo "run.sh: RUNS must be at least 5" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

say() { echo "run.sh: $*" >&2; }
die() { echo "run.sh: $*" >&2; exit 1; }

# ---------------------------------------------------------------------------
# Tools and builds

ensure_tools() {
  local missing=()
  command -v flex >/dev/null || missing+=(flex)
  command -v bison >/dev/null || missing+=(bison)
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

build_all() {
  say "building Morvane (Release) in $build"
  logged configure-morvane cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMORVANE_BUILD_GUI=OFF -DMORVANE_BUILD_TESTS=OFF
  logged build-morvane cmake --build "$build" --parallel 2 --target morvane-cli morvane-corpus
  say "building the flex + bison reference in $refbuild"
  logged configure-reference cmake -S "$root/bench/reference" -B "$refbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release
  logged build-reference cmake --build "$refbuild" --parallel 2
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
  awk '{ print $2 - $1 }' "$work/times" | sort -g | awk '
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
# Rows: a key, a label and a command in which @FILE@ stands for the corpus file.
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
}

define_rows() {
  local cli="$build/cli/morvane-cli"
  add_row translate "\`morvane-cli FILE > /dev/null\`" "$cli" @FILE@
  add_row check "\`morvane-cli --check FILE\`" "$cli" --check @FILE@
  add_row ref-translate "\`ref-translate FILE\` (to /dev/null)" "$refbuild/ref-translate" @FILE@
  add_row ref-check "\`ref-check FILE\`" "$refbuild/ref-check" @FILE@
  add_row ref-scan "\`ref-scan FILE\` (flex alone)" "$refbuild/ref-scan" @FILE@
  add_row cat "\`cat FILE > /dev/null\` (floor)" cat @FILE@
  # Later rows: a lexer-only run of ours (morvane-cli --tokens, or a dedicated
  # tool), and rows that need a user type file for the 256-user-type corpus.
}

# Pairs "ours reference" shown as time ratios under the table.
RATIOS=("translate ref-translate" "check ref-check")

# ---------------------------------------------------------------------------
# Corpora: corpus_KIND MB FILE writes a corpus of about MB MiB.

corpus_generated() { "$build/bench/morvane-corpus" "${1}M" 1 >"$2"; }
# Later: corpus_declarations (declarations only), corpus_usertypes (256 user types).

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
    rm -f "$file"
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

machine_note() {
  local cpu
  cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
  echo "Machine: $(nproc) cores, ${cpu:-unknown CPU}; $(uname -sr); $(g++ --version | head -1)," \
    "$(flex --version), $(bison --version | head -1)."
  echo "Morvane $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo '(no git)'), Release;" \
    "reference -O2. $RUNS timed runs per cell after one warm-up; wall time of the whole process."
  echo "A time ratio above 1 means ours takes longer than its reference. Times include process start-up and"
  echo "reading the file: a fixed cost that pulls the growth from the smallest size below linear."
}

# ---------------------------------------------------------------------------

ensure_tools
build_all
if [[ "${SKIP_CHECK:-0}" != 1 ]]; then
  say "checking that the reference agrees with morvane-cli"
  "$root/bench/reference/check.sh" "$build" "$refbuild" >&2 || die "the reference disagrees with morvane-cli"
fi
define_rows
measure generated
print_table "Generated corpus (morvane-corpus, seed 1)" generated
machine_note
echo
echo "bench/run.sh took $(awk -v a="$script_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }') s end to end."
