#!/usr/bin/env bash
# How far real C gets: runs morvane-cli --check over a set of short C programs that
# come with Debian's GCC source package (gcc-12-source: the torture tests of
# gcc/testsuite), first with no option, then with the real-C options, and prints the
# counts and the failures by kind. The programs are unpacked into a temporary
# folder and never kept. Not part of scripts/test.sh.
#
#   bench/realc.sh [--cli PATH] [--set DIR] [--limit N] [--typedef-names] [--keep DIR]
#
#   --cli PATH        morvane-cli to run (default: build/dev/cli/morvane-cli)
#   --set DIR         the folder of the test suite to read, inside the GCC tree
#                     (default: gcc/testsuite/gcc.c-torture/execute)
#   --limit N         only the first N files, in name order
#   --typedef-names   add --typedef-names to the options
#   --keep DIR        keep the unpacked programs and the per-file results in DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$root/build/dev/cli/morvane-cli"
set_dir="gcc/testsuite/gcc.c-torture/execute"
limit=0
options=(--preprocess --std-types)
keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cli) cli="$2"; shift 2 ;;
    --set) set_dir="$2"; shift 2 ;;
    --limit) limit="$2"; shift 2 ;;
    --typedef-names) options+=(--typedef-names); shift ;;
    --keep) keep="$2"; shift 2 ;;
    *) echo "realc.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$cli" ] || { echo "realc.sh: no morvane-cli at $cli (build first)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -n "$keep" ]; then mkdir -p "$keep"; work_out="$keep"; else work_out="$work"; fi

# The GCC source: the Debian package holds the upstream tarball.
cd "$work"
if ! apt-get download gcc-12-source >/dev/null 2>&1; then
  apt-get update -qq >/dev/null 2>&1 || true
  apt-get download gcc-12-source >/dev/null
fi
dpkg-deb --fsys-tarfile gcc-12-source_*.deb | tar -x --wildcards './usr/src/gcc-12/gcc-*.tar.xz'
tarball="$(ls usr/src/gcc-12/gcc-*.tar.xz)"
tar -xJf "$tarball" --wildcards "*/$set_dir/*.[ch]"
src="$(find "$work" -type d -path "*/$set_dir" | head -1)"
[ -n "$src" ] && [ -d "$src" ] || { echo "realc.sh: no folder $set_dir in $tarball" >&2; exit 2; }
mkdir -p "$work_out/programs"
# Only the folder's own programs (not its subfolders), in name order.
mapfile -t files < <(find "$src" -maxdepth 1 -name '*.c' -printf '%f\n' | LC_ALL=C sort)
if [ "$limit" -gt 0 ]; then files=("${files[@]:0:$limit}"); fi
for f in "${files[@]}"; do cp "$src/$f" "$work_out/programs/"; done
# Headers beside the programs, for their #include "...".
find "$src" -maxdepth 1 -name '*.h' -exec cp {} "$work_out/programs/" \;

# The kind of a failure, from the error line and the text at its place.
classify() {
  local file="$1" err="$2"
  local message line column text
  message="$(head -1 "$err")"
  case "$message" in
    *"C preprocessor"*) echo "preprocessor error"; return ;;
    *"Too many user types"*) echo "user type limit"; return ;;
    *"parse stopped"*) echo "parse stopped"; return ;;
  esac
  # FILE:LINE:OFFSET: error: ...
  local where="${message%%: error:*}"
  local place="$file"
  line="$(echo "$where" | awk -F: '{print $(NF-1)}')"
  column="$(echo "$where" | awk -F: '{print $NF}')"
  place="$(echo "$where" | awk -F: '{NF-=2; print}' OFS=:)"
  [ -f "$place" ] || place="$file"
  text="$(sed -n "${line}p" "$place" 2>/dev/null || true)"
  # The text from a little before the column on, without blanks at either end.
  local start=$((column > 12 ? column - 12 : 1))
  local near="${text:$((start - 1)):40}"
  case "$message" in
    *"Invalid token"*)
      case "$message" in
        *", #"*) echo "preprocessor line (#)"; return ;;
        *) echo "invalid token: $(echo "$message" | sed 's/.*Offset [0-9]*, //' | cut -c1-12)"; return ;;
      esac ;;
  esac
  if echo "$text" | grep -qE '__attribute__|__asm__|\basm\b|__extension__|__builtin_|__typeof__|\btypeof\b|__label__|__complex__|_Complex|__int128|__restrict|\brestrict\b|__inline|\binline\b|__alignof__|_Alignof|_Alignas|_Static_assert|_Generic|_Atomic|_Noreturn|_Thread_local|__thread|\b__auto_type\b'; then
    echo "GNU or C99/C11 keyword (attribute, asm, inline, typeof, ...)"; return
  fi
  if echo "$text" | grep -qE '\(\{|\}\)'; then echo "statement expression ({ ... })"; return; fi
  if echo "$near" | grep -qE '(^|[,{[:space:]])\.[A-Za-z_][A-Za-z_0-9]*[[:space:]]*=|\[[^]]*\][[:space:]]*='; then
    if echo "$text" | grep -qE '=[[:space:]]*\{|^[[:space:]]*\.|,[[:space:]]*\.|\{[[:space:]]*\['; then
      echo "designated initializer"; return
    fi
  fi
  if echo "$text" | grep -qE '\)[[:space:]]*\{' && echo "$text" | grep -qE '\([^()]*\)[[:space:]]*\{[^}]*\}' && echo "$text" | grep -qE '=[[:space:]]*\(|\([[:space:]]*(struct|union|int|char|long|short|unsigned|double|float)[^)]*\)[[:space:]]*\{'; then
    echo "compound literal"; return
  fi
  if echo "$text" | grep -qE '\.\.\.' && echo "$text" | grep -qE 'case'; then echo "case range (GNU)"; return; fi
  if echo "$text" | grep -qE '^[[:space:]]*for[[:space:]]*\([[:space:]]*(int|unsigned|long|char|short|const|struct|size_t|[A-Za-z_]+_t)[[:space:]]'; then
    echo "declaration in for (C99)"; return
  fi
  if echo "$text" | grep -qE '\blong[[:space:]]+long\b'; then echo "long long"; return; fi
  if echo "$near" | grep -qE '&&[A-Za-z_]|goto[[:space:]]*\*'; then echo "label address (GNU)"; return; fi
  if echo "$text" | grep -qE '^[[:space:]]*(const[[:space:]]+|static[[:space:]]+|volatile[[:space:]]+|register[[:space:]]+|unsigned[[:space:]]+|signed[[:space:]]+)*(int|char|long|short|double|float|struct[[:space:]]+[A-Za-z_]+|union[[:space:]]+[A-Za-z_]+|enum[[:space:]]+[A-Za-z_]+|UserDefined[0-9]+)\b[^(]*(;|=)'; then
    # A declaration where the grammar wanted a statement.
    local before
    before="$(sed -n "1,$((line - 1))p" "$place" | grep -vE '^[[:space:]]*$' | tail -1)"
    if echo "$before" | grep -qE ';[[:space:]]*$|\}[[:space:]]*$' && ! echo "$before" | grep -qE '^[[:space:]]*(const[[:space:]]+|static[[:space:]]+|unsigned[[:space:]]+)*(int|char|long|short|double|float|struct|union|enum|typedef)\b'; then
      echo "declaration after statement (C99)"; return
    fi
  fi
  # A name the grammar took as an identifier where a type belongs: a typedef name.
  if grep -qE '^[[:space:]]*typedef\b' "$place" 2>/dev/null; then
    local names
    names="$(grep -ohE 'typedef[^;]*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(\[[^]]*\])?[[:space:]]*;' "$place" | sed -E 's/.*[^A-Za-z0-9_]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*(\[[^]]*\])?[[:space:]]*;$/\1/' | sort -u)"
    local n
    for n in $names; do
      if echo "$text" | grep -qE "(^|[^A-Za-z0-9_])$n([^A-Za-z0-9_]|$)"; then echo "typedef name"; return; fi
    done
  fi
  if echo "$text" | grep -qE '^[[:space:]]*[A-Za-z_][A-Za-z_0-9]*[[:space:]]*\([^;]*\)[[:space:]]*$' && sed -n "$((line + 1))p" "$place" | grep -qE '^[[:space:]]*[a-z]'; then
    echo "K&R or implicit int declaration"; return
  fi
  echo "other syntax"
}

run_set() {
  local label="$1"; shift
  local clean=0 failed=0
  : >"$work_out/$label.failures"
  for f in "${files[@]}"; do
    local program="$work_out/programs/$f"
    if (cd "$work_out/programs" && "$cli" --check "$@" "$f") >/dev/null 2>"$work_out/err"; then
      clean=$((clean + 1))
    else
      failed=$((failed + 1))
      local kind
      kind="$(cd "$work_out/programs" && classify "$f" "$work_out/err")"
      printf '%s\t%s\t%s\n' "$f" "$kind" "$(head -1 "$work_out/err")" >>"$work_out/$label.failures"
    fi
  done
  local total=$((clean + failed))
  echo "== $label: $clean of $total clean ($((total ? clean * 100 / total : 0)) %)"
  cut -f2 "$work_out/$label.failures" | sort | uniq -c | sort -rn | sed 's/^/   /'
}

echo "realc.sh: ${#files[@]} programs from $set_dir ($(basename "$tarball"))"
run_set "no-option"
run_set "options" "${options[@]}"
echo "(options: ${options[*]})"
[ -n "$keep" ] && echo "per-file results: $keep/no-option.failures, $keep/options.failures"
exit 0
