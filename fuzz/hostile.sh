#!/usr/bin/env bash
# Hostile and huge inputs: deep nesting of every kind the grammar has, very long
# lists, a 100 MB line, NUL and 8-bit bytes, CR-only and mixed line ends, texts cut
# off inside a comment, a string or a character constant, empty and binary files,
# and user type files of every bad shape. Each case runs morvane-cli once (and, with
# -w, the big files also through the window's test program) and prints a table row:
# the input size, the time, the peak memory (RSS) against the bound of 4 x input +
# 30 MB, the exit code and the first line of the message. A crash, a hang (past the
# time limit) or an exit code other than 0, 1 or 2 marks the row FAIL, and the
# script then exits 1; memory above the bound is marked but does not fail.
#
#   fuzz/hostile.sh [-b BUILD_DIR] [-n DEPTH] [-t SECONDS] [-w] [-x] [-k] [CASE...]
#     BUILD_DIR  a build with morvane-cli (default build/dev; -w needs its gui_tests)
#     DEPTH      nesting depth and list length (default 1000000)
#     SECONDS    time limit per case (default 300)
#     -x         also the largest inputs the program takes (2 GiB - 2 line feeds:
#                2 GB of disk and about 7 GB of memory) and one byte more
#     -k         keep the generated inputs (in a temporary folder, printed)
#     CASE       only the cases whose names contain one of these words
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/dev"
depth=1000000
limit=300
window=0
largest=0
keep=0
while getopts "b:n:t:wxk" option; do
  case "$option" in
    b) build="$(cd "$OPTARG" && pwd)" ;;
    n) depth="$OPTARG" ;;
    t) limit="$OPTARG" ;;
    w) window=1 ;;
    x) largest=1 ;;
    k) keep=1 ;;
    *) sed -n '2,20p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
filters=("$@")
cli="$build/cli/morvane-cli"
gui="$build/tests/gui/gui_tests"
[ -x "$cli" ] || { echo "hostile.sh: $cli missing: build first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "hostile.sh: needs /usr/bin/time (Debian package time)" >&2; exit 2; }
work="$(mktemp -d)"
[ "$keep" -eq 1 ] && echo "inputs in $work" || trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
export N="$depth"

# gen NAME PERL: the file NAME.c made by the Perl statement (N is the depth).
gen() { perl -e "my \$n = $N; binmode STDOUT; $2" >"$1.c"; }

selected() {
  [ ${#filters[@]} -eq 0 ] && return 0
  local f
  for f in "${filters[@]}"; do [[ "$1" == *"$f"* ]] && return 0; done
  return 1
}

failures=0
printf '| case | input | time s | peak RSS MB | bound MB | exit | result |\n|---|---|---|---|---|---|---|\n'

# measure NAME INPUT_BYTES COMMAND...: one table row. When OUTPUT names the output
# file, an exit without a message reports its size.
OUTPUT=""
NOTE=""
measure() {
  local name="$1" bytes="$2"
  shift 2
  local start end status rss seconds bound verdict message
  start=$(date +%s.%N)
  timeout --signal=KILL "$limit" /usr/bin/time -f '%M' -o time.txt "$@" >out.txt 2>err.txt
  status=$?
  end=$(date +%s.%N)
  seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
  rss=$(awk 'END { printf "%.0f", $1 / 1024 }' time.txt 2>/dev/null)
  bound=$(awk -v b="$bytes" 'BEGIN { printf "%.0f", 4 * b / 1048576 + 30 }')
  # The message as text: a NUL or 8-bit byte of the input shows as '?'.
  message=$(grep -av '^Command \(exited\|terminated\)\|^QStandardPaths: ' err.txt | head -n 1 | tr -d '\n' | LC_ALL=C tr -c '[:print:]' '?' |
    cut -c1-110 | tr '|' '/')
  case "$status" in
    0 | 1 | 2) verdict="" ;;
    137) verdict="FAIL: killed after ${limit} s"; failures=$((failures + 1)) ;;
    *) verdict="FAIL: exit $status"; failures=$((failures + 1)) ;;
  esac
  [ -n "$rss" ] && [ "$rss" -gt "$bound" ] && verdict="${verdict:+$verdict, }MEMORY ABOVE BOUND"
  printf '| %s | %s | %s | %s | %s | %s | %s%s |\n' "$name" "$(human "$bytes")" "$seconds" "${rss:-?}" "$bound" \
    "$status" "${verdict:+$verdict: }" "${message:-${NOTE:-(no message; $(human "$(wc -c <"${OUTPUT:-out.txt}")") of Pascal)}}"
}

human() { awk -v b="$1" 'BEGIN { if (b >= 1048576) printf "%.1f MB", b / 1048576; else if (b >= 1024) printf "%.1f KB", b / 1024; else printf "%d B", b }'; }

# run NAME [CLI OPTIONS...]: NAME.c through morvane-cli.
run() {
  local name="$1"
  shift
  OUTPUT="$name.pas" measure "$name" "$(wc -c <"$name.c")" "$cli" -q "$@" "$name.c" -o "$name.pas"
}

case_() { # case_ NAME PERL [CLI OPTIONS...]
  local name="$1" code="$2"
  shift 2
  selected "$name" || return 0
  gen "$name" "$code"
  run "$name" "$@"
  rm -f "$name.c" "$name.pas"
}

# Deep nesting, N levels of each kind.
case_ nest-parentheses 'print "int x = ", "(" x $n, "1", ")" x $n, ";\n"'
case_ nest-blocks 'print "void f(void)\n", "{" x $n, "}" x $n, "\n"'
case_ nest-if 'print "void f(void)\n{\n", "if (a) " x $n, "x = 1;\n}\n"'
case_ nest-if-else 'print "void f(void)\n{\n", "if (a) x = 1; else " x $n, "x = 2;\n}\n"'
case_ nest-while 'print "void f(void)\n{\n", "while (a) " x $n, ";\n}\n"'
case_ nest-casts 'print "int x = ", "(int)" x $n, "1;\n"'
case_ nest-unary 'print "int x = ", "-" x $n, "1;\n"'
case_ nest-pointer-declarator 'print "int ", "*" x $n, "p;\n"'
case_ nest-paren-declarator 'print "int ", "(" x $n, "p", ")" x $n, ";\n"'
case_ nest-array-declarator 'print "int p", "[1]" x $n, ";\n"'
case_ nest-function-declarator 'print "int ", "(*" x $n, "f", ")()" x $n, ";\n"'
case_ nest-initializers 'print "int a[] = ", "{" x $n, "1", "}" x $n, ";\n"'
case_ nest-struct 'print "struct s0 { " , (map { "struct s$_ { " } 1 .. $n - 1), "int x; ", "} m; " x ($n - 1), "};\n"'
case_ nest-conditional 'print "int x = ", "a ? b : " x $n, "c;\n"'
case_ nest-assignment 'print "void f(void)\n{\n", "a = " x $n, "1;\n}\n"'
case_ nest-calls 'print "void f(void)\n{\n", "g(" x $n, ")" x $n, ";\n}\n"'
case_ nest-subscripts 'print "void f(void)\n{\n x = a", "[1]" x $n, ";\n}\n"'
# Long lists, N items of each kind.
case_ list-declarations 'print "int a$_;\n" for 1 .. $n'
case_ list-statements 'print "void f(void)\n{\n", "x = 1;\n" x $n, "}\n"'
case_ list-parameters 'print "void f(", join(", ", map { "int a$_" } 1 .. $n), ");\n"'
case_ list-arguments 'print "void f(void)\n{\n g(", join(",", ("1") x $n), ");\n}\n"'
case_ list-initializers 'print "int a[] = {", join(",", ("1") x $n), "};\n"'
case_ list-declarators 'print "int ", join(", ", map { "a$_" } 1 .. $n), ";\n"'
case_ list-enumerators 'print "enum e { ", join(", ", map { "E$_" } 1 .. $n), " };\n"'
case_ list-members 'print "struct s {\n", (map { " int m$_;\n" } 1 .. $n), "};\n"'
case_ list-comma 'print "void f(void)\n{\n x = ", join(",", ("1") x $n), ";\n}\n"'
case_ list-sum 'print "int x = 1", " + 1" x $n, ";\n"'
case_ list-strings 'print "char *s = ", "\"ab\" " x $n, ";\n"'
case_ list-cases 'print "void f(void)\n{\n switch (x) {\n", (map { " case $_: x = $_; break;\n" } 1 .. $n), " }\n}\n"'
case_ list-kr-parameters 'print "int f(", join(", ", map { "a$_" } 1 .. $n), ")\n", (map { "int a$_;\n" } 1 .. $n), "{ return 0; }\n"'
case_ list-fragment-statements 'print "x = 1;\n" x $n' --fragment
# Shapes of the file itself.
case_ line-100mb 'print "int a;" x 17476267'
case_ line-100mb-fragment 'print "x = 1;" x 17476267' --fragment
case_ nul-bytes-between 'print "int a;\0int b;\n" x ($n / 10)'
case_ nul-bytes-everywhere 'srand(1); print map { chr(int(rand(3)) ? 0 : 97 + int(rand(26))) } 1 .. 10 * $n'
case_ nul-in-string-and-comment 'print "char *s = \"a\0b\";\n/* \0 */\nint c;\n" x ($n / 10)'
case_ high-bytes-in-identifiers 'print "int \xe9t\xe9$_;\n" for 1 .. $n / 10'
case_ high-bytes-in-strings 'print "char *s$_ = \"\xe9\xff\x80\";\n" for 1 .. $n / 10'
case_ high-bytes-everywhere 'srand(2); print map { chr(128 + int(rand(128))) } 1 .. 10 * $n'
case_ random-bytes 'srand(3); print map { chr(int(rand(256))) } 1 .. 10 * $n'
case_ cr-only 'print "int a$_;\r" for 1 .. $n'
case_ mixed-line-ends 'print "int a$_;", ("\n", "\r\n", "\r", "\n\r")[$_ % 4] for 1 .. $n'
case_ open-comment-at-end 'print "int a$_;\n" for 1 .. $n; print "/* never closed\n"'
case_ open-string-at-end 'print "int a$_;\n" for 1 .. $n; print "char *s = \"never closed"'
case_ open-char-at-end 'print "int a$_;\n" for 1 .. $n; print "char c = '"'"'x"'
case_ open-line-comment-at-end 'print "int a$_;\n" for 1 .. $n; print "// no line end"'
case_ open-block-at-end 'print "void f(void)\n{\n", "x = 1;\n" x $n'
case_ empty ''
case_ empty-fragment '' --fragment
case_ only-blanks 'print " \t\n" x $n'
if selected binary-program; then
  cp "$cli" binary-program.c
  run binary-program
fi
if selected binary-image; then
  cp "$root/docs/images/main-window.png" binary-image.c
  run binary-image
fi
# User type files.
types_case() { # types_case NAME PERL: NAME.txt by the Perl statement, with a small C text
  local name="$1"
  selected "$name" || return 0
  perl -e "my \$n = $N; binmode STDOUT; $2" >"$name.txt"
  printf 'T1 x;\nT2 y;\n' >"$name.c"
  OUTPUT="$name.pas" measure "$name" "$(wc -c <"$name.txt")" "$cli" -q --types "$name.txt" "$name.c" -o "$name.pas"
  rm -f "$name.txt" "$name.c" "$name.pas"
}
types_case types-100000-rows 'print "T$_\r\nP$_\r\n" for 1 .. 100000'
types_case types-256-rows 'print "T$_\r\nP$_\r\n" for 1 .. 256'
types_case types-1mb-line 'print "T" x 1048576, "\r\nP\r\n"'
types_case types-odd-lines 'print "T1\r\nP1\r\nT2\r\n"'
types_case types-nul-bytes 'print "T1\0\r\nP\0 1\r\nT2\r\n\0\r\n"'
types_case types-no-final-line-end 'print "T1\r\nP1\r\nT2\r\nP2"'
types_case types-binary 'open my $f, "<", "'"$root/docs/images/main-window.png"'"; binmode $f; local $/; print <$f>'

# The largest text: as many line feeds as the line numbers hold (the last line is
# INT32_MAX), then a file one byte too large, refused before it is read.
if [ "$largest" -eq 1 ]; then
  if selected largest-line-feeds; then
    head -c 2147483646 /dev/zero | tr '\0' '\n' >largest-line-feeds.c
    run largest-line-feeds
    rm -f largest-line-feeds.c largest-line-feeds.pas
  fi
  if selected largest-plus-one; then
    truncate -s 2147483647 largest-plus-one.c
    run largest-plus-one
    rm -f largest-plus-one.c
  fi
fi

# The window: the big and the binary files opened and translated by the test program.
if [ "$window" -eq 1 ]; then
  [ -x "$gui" ] || { echo "hostile.sh: $gui missing" >&2; exit 2; }
  window_case() { # window_case NAME PERL
    local name="$1"
    selected "$name" || return 0
    gen "$name" "$2"
    NOTE="the window's test passed: what it did is below" MORVANE_HOSTILE_FILE="$work/$name.c" \
      QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" measure "$name" "$(wc -c <"$name.c")" \
      "$gui" --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_HostileFileOpensAndTranslates'
    grep -aq '^\[  PASSED  \] 1 test' out.txt || {
      echo "| $name | the window test failed: $(grep -m1 -E 'Failure|error' out.txt) | | | | | FAIL |"
      failures=$((failures + 1))
    }
    grep -aE '^(open|message)' out.txt | sed "s/^/    $name: /"
    rm -f "$name.c"
  }
  window_case window-100mb-one-line 'print "int a;" x 17476267'
  window_case window-100mb-lines 'print "int a;\n" x 14979657'
  window_case window-binary 'srand(3); print map { chr(int(rand(256))) } 1 .. 1048576'
  window_case window-nul-everywhere 'print "int a;\0\n" x 1000000'
fi

echo
[ "$failures" -eq 0 ] && echo "hostile.sh: no crash, no hang" || echo "hostile.sh: $failures case(s) failed"
[ "$failures" -eq 0 ]
