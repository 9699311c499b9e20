# shellcheck shell=bash
# Shared by bench/fpc-torture.sh and bench/fpc-csmith.sh (sourced, not run): one C
# program through `morvane-cli --fpc` and a plain fpc, its run against gcc's run, and
# the summary of many such results.
#
# A result is one line, NAME<TAB>CLASS<TAB>GROUP<TAB>DETAIL: CLASS is one of same,
# different, refused, clang-error, cli-failure, fpc-error, timeout (or a class of the
# calling script's own for programs that never reach the translator); GROUP is the
# reason with its numbers and quoted names replaced, so that reasons of one kind count
# together; DETAIL is the first line of the reason as it was printed.

fpc_refusal_prefix="cannot translate to Free Pascal: "

# fpc_normalise TEXT [KEEP-QUOTES]: TEXT with numbers as N and quoted names as 'X'
# (unless KEEP-QUOTES is 1: fpc's type messages are worth grouping by their types).
fpc_normalise() {
  local text="$1" keep="${2:-0}"
  if [ "$keep" != 1 ]; then
    text="$(sed -E -e "s/'[^']*'/'X'/g" -e 's/"[^"]*"/"X"/g' -e 's/`[^`]*`/`X`/g' <<<"$text")"
  fi
  sed -E -e 's/0[xX][0-9a-fA-F]+/N/g' -e 's/\b[0-9]+\b/N/g' -e 's/[[:space:]]+$//' <<<"$text"
}

# fpc_bench_start NAME CLI KEEP: what both benches do first: the tools they need, CLI
# as an absolute path in $cli, a temporary folder $work (removed on exit) holding a
# snapshot of the CLI, and the output folder $out (KEEP when given) with programs/ and
# runs/, and $work/results.
fpc_bench_start() {
  local name="$1" keep="$3"
  command -v fpc >/dev/null || { echo "$name: no fpc (Debian package fpc)" >&2; exit 2; }
  command -v gcc >/dev/null || { echo "$name: no gcc" >&2; exit 2; }
  cli="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  fpc_snapshot_cli "$cli" "$work/tools"
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    out="$(cd "$keep" && pwd)"
  else
    out="$work/out"
  fi
  mkdir -p "$out/programs" "$out/runs" "$work/results"
}

# fpc_snapshot_cli CLI FOLDER: copies CLI and its Free Pascal module (MORVANE_FPC_MODULE,
# or lib/morvane/morvane-fpc.so beside the CLI's folder, as the build and the package lay
# them out) into FOLDER and sets FPC_CLI and MORVANE_FPC_MODULE to the copies, so that a
# build during the run changes nothing. Without a module to copy, FPC_CLI is CLI itself.
fpc_snapshot_cli() {
  local cli="$1" folder="$2"
  local module="${MORVANE_FPC_MODULE:-$(dirname "$cli")/../lib/morvane/morvane-fpc.so}"
  FPC_CLI="$cli"
  if [ -f "$module" ]; then
    mkdir -p "$folder"
    cp "$cli" "$folder/morvane-cli"
    cp "$module" "$folder/morvane-fpc.so"
    FPC_CLI="$folder/morvane-cli"
    MORVANE_FPC_MODULE="$folder/morvane-fpc.so"
    export MORVANE_FPC_MODULE
  fi
  export FPC_CLI
}

fpc_result() {  # NAME CLASS GROUP DETAIL
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$(tr '\t' ' ' <<<"$3")" "$(tr '\t' ' ' <<<"$4")"
}

# fpc_try NAME C-FILE DIR GCC-STDOUT GCC-STATUS RUN-SECONDS [CLI-OPTION...]
# Translates C-FILE into DIR/NAME.pas with $FPC_CLI, builds it in DIR with fpc
# ($FPC_COMPILER, default fpc), runs ./NAME there for at most RUN-SECONDS and prints
# the result line, comparing stdout and exit code with gcc's run.
fpc_try() {
  local name="$1" c_file="$2" dir="$3" gcc_out="$4" gcc_status="$5" seconds="$6"
  shift 6
  local status=0 first
  timeout -k 5 120 "$FPC_CLI" --fpc "$@" "$c_file" -o "$dir/$name.pas" >"$dir/cli.stdout" 2>"$dir/cli.stderr" ||
    status=$?
  if [ "$status" -eq 124 ]; then
    fpc_result "$name" timeout "translation did not end within 120 s" ""
    return
  fi
  if [ "$status" -ne 0 ]; then
    first="$(cat "$dir/cli.stderr" "$dir/cli.stdout" | grep -m 1 -F ': error: ' || true)"
    local message="${first#*: error: }"
    if [ "$status" -eq 1 ] && [[ "$message" == "$fpc_refusal_prefix"* ]]; then
      message="${message#"$fpc_refusal_prefix"}"
      fpc_result "$name" refused "$(fpc_normalise "${message//$name/NAME}")" "$first"
    elif [ "$status" -eq 1 ] && [ -n "$first" ]; then
      fpc_result "$name" clang-error "$(fpc_normalise "${message//$name/NAME}")" "$first"
    else
      local what="exit $status"
      [ "$status" -gt 128 ] && what="signal $((status - 128))"
      first="$(head -n 1 "$dir/cli.stderr")"
      fpc_result "$name" cli-failure "$what${first:+: $(fpc_normalise "${first//$name/NAME}")}" "$first"
    fi
    return
  fi
  if [ ! -f "$dir/$name.pas" ]; then
    fpc_result "$name" cli-failure "exit 0 without an output file" ""
    return
  fi

  status=0
  (cd "$dir" && timeout -k 5 120 "${FPC_COMPILER:-fpc}" -v0 -l- "$name.pas") >"$dir/fpc.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || [ ! -x "$dir/$name" ]; then
    first="$(grep -m 1 -E '(Error|Fatal): ' "$dir/fpc.log" || true)"
    [ -n "$first" ] || first="fpc exit status $status"
    # NAME.pas(LINE,COL) Error: MESSAGE -> Error: MESSAGE
    local message
    message="$(sed -E 's/^[^ ]*\.pas\([0-9,]+\) //' <<<"$first")"
    local keep=0
    grep -qi 'type' <<<"$message" && keep=1
    fpc_result "$name" fpc-error "$(fpc_normalise "${message//$name/NAME}" "$keep")" "$first"
    return
  fi

  status=0
  (cd "$dir" && timeout -k 2 "$seconds" "./$name" </dev/null >"$dir/fpc.stdout" 2>"$dir/fpc.stderr") || status=$?
  if [ "$status" -eq 124 ]; then
    fpc_result "$name" timeout "the program did not end within $seconds s" ""
    return
  fi
  if cmp -s "$gcc_out" "$dir/fpc.stdout" && [ "$status" -eq "$gcc_status" ]; then
    fpc_result "$name" same "" ""
    return
  fi
  local why=""
  cmp -s "$gcc_out" "$dir/fpc.stdout" || why="stdout differs"
  [ "$status" -eq "$gcc_status" ] || why="${why:+$why, }exit $status (gcc's $gcc_status)"
  fpc_result "$name" different "$why" "$why"
}

# fpc_groups RESULTS CLASS TITLE: the groups of one class, the most frequent first.
fpc_groups() {
  local results="$1" class="$2" title="$3" count
  count="$(awk -F '\t' -v c="$class" '$2 == c' "$results" | wc -l)"
  [ "$count" -gt 0 ] || return 0
  echo "== $title: $count"
  awk -F '\t' -v c="$class" '$2 == c { print $3 }' "$results" | LC_ALL=C sort | uniq -c | sort -rn -k1,1 -s |
    sed 's/^ *\([0-9]*\) /   \1  /'
}

# fpc_names RESULTS CLASS TITLE: the names of one class, several to a line.
fpc_names() {
  local results="$1" class="$2" title="$3" count
  count="$(awk -F '\t' -v c="$class" '$2 == c' "$results" | wc -l)"
  [ "$count" -gt 0 ] || return 0
  echo "== $title: $count"
  awk -F '\t' -v c="$class" '$2 == c { print $1 }' "$results" | LC_ALL=C sort -V | xargs -n 8 echo | sed 's/^/   /'
}

# fpc_count RESULTS CLASS
fpc_count() {
  awk -F '\t' -v c="$2" '$2 == c' "$1" | wc -l
}

# fpc_table RESULTS: the classes of the translated programs, one a line, and the
# groups and names behind them.
fpc_table() {
  local results="$1" class
  printf '   %-12s %6s\n' class programs
  for class in same refused clang-error cli-failure fpc-error timeout different; do
    printf '   %-12s %6d\n' "$class" "$(fpc_count "$results" "$class")"
  done
  fpc_groups "$results" refused "refused, by reason"
  fpc_groups "$results" clang-error "clang errors, by message"
  fpc_groups "$results" fpc-error "fpc errors, by first error"
  fpc_groups "$results" cli-failure "morvane-cli failures (a crash, or no FILE:LINE:COL error)"
  fpc_groups "$results" timeout "timeouts"
  fpc_names "$results" timeout "timed out"
  local different
  different="$(fpc_count "$results" different)"
  if [ "$different" -gt 0 ]; then
    echo "== DIFFERENT (gcc's build and fpc's build disagree): $different"
    awk -F '\t' '$2 == "different" { print "   " $1 ": " $4 }' "$results" | LC_ALL=C sort -V
  fi
  return 0
}
