#!/usr/bin/env bash
# morvane-cli end to end. Usage: cli_tests.sh CLI GENERATED_DIR SOURCE_DIR GROUP
# Every group runs in a fresh temporary folder; the first failed check ends it.
set -uo pipefail
cli="$1"; generated="$2"; source="$3"; group="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

fail() { echo "FAIL [$group]: $*" >&2; exit 1; }
# expect_exit CODE COMMAND...: runs the command with stdout in out, stderr in err.
expect_exit() {
  local want="$1"; shift
  "$@" >out 2>err
  local got=$?
  [ "$got" -eq "$want" ] || { cat err >&2; fail "'$*' exited $got, expected $want"; }
}
expect_same() { cmp -s "$1" "$2" || fail "$1 and $2 differ"; }
expect_line() { grep -qxF -- "$2" "$1" || { cat "$1" >&2; fail "$1 lacks the line: $2"; }; }

printf 'int add(int a, int b)\n{\n    return a + b;\n}\n' >ok.c
printf 'int add(int a, int b)\r\n{\r\n    return a + b;\r\n}\r\n' >crlf.c

case "$group" in
translate)
  expect_exit 0 "$cli" ok.c
  [ -s out ] || fail "no translation on standard output"
  [ ! -s err ] || fail "unexpected standard error: $(cat err)"
  mv out ok.pas
  # The Pascal editor's text: every line ends in CR LF, and nothing else does.
  [ "$(tr -cd '\n' <ok.pas | wc -c)" -eq "$(grep -c $'\r$' ok.pas)" ] || fail "a line without CR LF"
  [ "$(tr -cd '\r' <ok.pas | wc -c)" -eq "$(tr -cd '\n' <ok.pas | wc -c)" ] || fail "a stray CR"
  expect_exit 0 "$cli" crlf.c
  expect_same out ok.pas
  expect_exit 0 "$cli" --lf ok.c
  tr -d '\r' <ok.pas >lf.pas
  expect_same out lf.pas
  expect_exit 0 "$cli" --indent ok.c
  grep -q '^  ' out || fail "--indent indented nothing"
  printf 'x = 1;\n' >piece.c
  expect_exit 0 "$cli" --fragment piece.c
  [ -s out ] || fail "no fragment translation"
  ! grep -q 'test' out || fail "the fragment wrapper is still there: $(cat out)"
  # User types: DWORD becomes a type name, Cardinal its Pascal name.
  printf 'DWORD\r\nCardinal\r\n' >types.txt
  printf 'DWORD x;\n' >dword.c
  expect_exit 0 "$cli" --types types.txt dword.c
  grep -q 'Cardinal' out || fail "the user type was not used: $(cat out)"
  expect_exit 1 "$cli" dword.c
  ;;
outputs)
  expect_exit 0 "$cli" ok.c
  mv out ok.pas
  expect_exit 0 "$cli" - <ok.c
  expect_same out ok.pas
  expect_exit 0 "$cli" ok.c -o written.pas
  [ ! -s out ] || fail "-o also wrote standard output"
  expect_same written.pas ok.pas
  cp ok.c second.c
  expect_exit 0 "$cli" --out-dir pas ok.c second.c
  expect_same pas/ok.pas ok.pas
  expect_same pas/second.pas ok.pas
  [ "$(ls -A pas | wc -l)" -eq 2 ] || fail "temporary files left in pas/: $(ls -A pas)"
  # Two inputs go to standard output one after the other.
  expect_exit 0 "$cli" ok.c second.c
  cat ok.pas ok.pas >twice.pas
  expect_same out twice.pas
  # A read-only output file is refused and kept.
  printf 'keep' >ro.pas
  chmod 444 ro.pas
  expect_exit 2 "$cli" ok.c -o ro.pas
  [ "$(cat ro.pas)" = keep ] || fail "the read-only output was changed"
  grep -q 'ro.pas' err || fail "the error does not name ro.pas: $(cat err)"
  ;;
engine_errors)
  # A "#" on line 3: invalid token; the first declaration is still written.
  printf 'int a;\nint b;\n#\n' >bad.c
  expect_exit 1 "$cli" bad.c -o bad.pas
  expect_line err "bad.c:3:2: error: Lexer0105e: Invalid token, Line 3, Offset 1, #"
  printf 'int a;\n' >a.c
  expect_exit 0 "$cli" a.c -o a.pas
  expect_same bad.pas a.pas
  # The same through standard input names the input "-".
  expect_exit 1 "$cli" - <bad.c
  expect_line err "-:3:2: error: Lexer0105e: Invalid token, Line 3, Offset 1, #"
  # A syntax error; an empty text is one too.
  printf 'int a;\nint b c;\n' >syntax.c
  expect_exit 1 "$cli" syntax.c
  grep -qE '^syntax\.c:2:[0-9]+: error: Parser0105e: SyncErr failed, no valid token$' err || fail "$(cat err)"
  # The note names the token at its own place and what the grammar expected there.
  expect_line err "syntax.c:2:7: note: unexpected identifier 'c'; expected '[', '(', '{', ',', '=' or ';'"
  : >empty.c
  expect_exit 1 "$cli" empty.c
  grep -qE '^empty\.c:[0-9]+:[0-9]+: error: Parser' err || fail "$(cat err)"
  [ ! -s out ] || fail "an empty text gave output: $(cat out)"
  # Every input is translated; the exit code tells that one failed.
  expect_exit 1 "$cli" --out-dir pas bad.c ok.c
  [ -s pas/ok.pas ] || fail "the second input was not translated"
  ;;
other_errors)
  for i in $(seq 1 300); do printf 'T%d\r\nP\r\n' "$i"; done >many.txt
  expect_exit 1 "$cli" --types many.txt ok.c
  expect_line err "ok.c: error: Too many user types: 300 named rows, at most 256"
  ;;
usage)
  expect_exit 2 "$cli"
  expect_exit 2 "$cli" --no-such-option ok.c
  expect_exit 2 "$cli" -o x.pas ok.c crlf.c
  expect_exit 2 "$cli" -o x.pas --out-dir pas ok.c
  expect_exit 2 "$cli" --out-dir pas - <ok.c
  mkdir sub && cp ok.c sub/ok.c
  expect_exit 2 "$cli" --out-dir pas ok.c sub/ok.c
  expect_exit 2 "$cli" - - <ok.c
  expect_exit 2 "$cli" --dump-table xyz
  expect_exit 2 "$cli" --dump-table dfa ok.c
  expect_exit 2 "$cli" --tokens --check ok.c
  expect_exit 2 "$cli" --tokens ok.c crlf.c
  expect_exit 2 "$cli" --check --lf ok.c
  expect_exit 2 "$cli" missing.c
  grep -q 'missing.c' err || fail "the error does not name missing.c: $(cat err)"
  expect_exit 2 "$cli" --types missing.txt ok.c
  [ ! -e x.pas ] && [ ! -e pas ] || fail "a refused run wrote output"
  expect_exit 0 "$cli" --help
  ;;
tokens)
  # s = "A<tab>B\C<e9>"; a backslash, a tab and an 8-bit byte in a string body.
  printf 's = "A\tB\\C\351";\r\n  x\n' >str.c
  expect_exit 0 "$cli" --tokens str.c
  printf '%s\n' '1 0 53 s' '1 2 75 =' '1 4 65 "' '1 5 150 A\tB\\C\xE9' '1 11 151 "' '1 12 76 ;' '2 3 53 x' >want
  expect_same out want
  expect_exit 0 "$cli" --tokens - <str.c
  expect_same out want
  printf 'x = #;\n' >hash.c
  expect_exit 1 "$cli" --tokens hash.c
  printf '%s\n' '1 0 53 x' '1 2 75 =' >want
  expect_same out want
  expect_line err "hash.c:1:5: error: Lexer0105e: Invalid token, Line 1, Offset 4, #"
  # A line break inside a string: the lexer delivers one empty STRING_TEXT, then
  # the line break is an invalid token.
  printf 's = "ab\nc";\n' >open.c
  timeout 10 "$cli" --tokens open.c >out 2>err
  [ $? -eq 1 ] || fail "--tokens on an open string did not end with exit 1"
  printf '%s\n' '1 0 53 s' '1 2 75 =' '1 4 65 "' '1 5 150 ab' '1 7 150 ' >want
  expect_same out want
  expect_line err "open.c:2:1: error: Lexer0105e: Invalid token, Line 1, Offset 7, "
  ;;
check_trace)
  expect_exit 0 "$cli" --check ok.c crlf.c
  [ ! -s out ] && [ ! -s err ] || fail "--check printed something"
  printf 'int a;\nint b c;\n' >syntax.c
  expect_exit 1 "$cli" --check syntax.c
  grep -qE '^syntax\.c:2:[0-9]+: error: Parser0105e' err || fail "$(cat err)"
  [ ! -s out ] || fail "--check printed a translation"
  printf 'int x;\n' >x.c
  expect_exit 0 "$cli" --trace x.c
  [ "$(head -n 1 out)" = "shift 'int' int" ] || fail "first trace line: $(head -n 1 out)"
  [ "$(tail -n 1 out)" = "accept" ] || fail "last trace line: $(tail -n 1 out)"
  grep -qx "shift IDENTIFIER x" out || fail "no shift of x"
  grep -qE '^reduce 241 translation_unit: external_declaration$' out || fail "no reduction 241"
  expect_exit 1 "$cli" --trace syntax.c
  grep -q '^accept$' out && fail "a failed parse was accepted"
  ;;
dump_table)
  for name in dfa llr; do
    expect_exit 0 "$cli" --dump-table "$name"
    expect_same out "$generated/c.$name"
  done
  ;;
grammar_cases)
  # Texts the C grammar accepts, one per row (\n for a line break).
  accepted=(
    'void f(void)\n{\n    if (a) if (b) x = 1; else x = 2;\n}\n'
    'void f(void)\n{\n    a = b = c;\n    a = b - c - d;\n    a = b ? c : d ? e : g;\n}\n'
    'int f(int x)\n{\n    return (int) x + (unsigned char) x;\n}\n'
    'int f(a, b) int a; int b; { return a; }\n'
    'static int f(a) int a; { return a; }\n'
    'int f() { }\nint g() { }\n'
  )
  for text in "${accepted[@]}"; do
    printf "$text" >case.c
    expect_exit 0 "$cli" --check case.c
  done
  # Texts it rejects, with the line the error names: the line where the offending
  # token ends (or, after an invalid character, where the character source stands).
  rejected=(
    '3|int f(int x)\n{\n    return (x) y;\n}\n'
    '2|int a;\nmy_t v;\n'
    '4|void f(void)\n{\n    x = 1;\n    int y;\n}\n'
    '1|'
    '2|int a;\n#include <stdio.h>\n'
    '3|void f(void)\n{\n    s = "";\n}\n'
    '4|void f(void)\n{\n    x = 1\n}\n'
  )
  for row in "${rejected[@]}"; do
    printf "${row#*|}" >case.c
    expect_exit 1 "$cli" --check case.c
    grep -qE "^case\.c:${row%%|*}:[0-9]+: error: (Lexer|Parser|Stack)[0-9]{4}e: " err || fail "row '$row': $(cat err)"
  done
  ;;
version_help)
  expect_exit 0 "$cli" --version
  grep -qE "^morvane-cli ${MORVANE_VERSION//./\\.}( \(git [0-9a-f]+(-dirty)?\))?$" out || fail "version: $(cat out)"
  [ "$(wc -l <out)" -eq 1 ] || fail "--version printed more than one line"
  expect_exit 0 "$cli" --help
  # What CLI11 adds on its own has no place in the help.
  for noise in ':{' 'Excludes' 'FILE FILE' 'Positionals' 'TEXT:' ' ...'; do
    ! grep -qF -- "$noise" out || fail "the help shows '$noise': $(grep -F -- "$noise" out)"
  done
  for line in 'Examples:' 'Exit status:' '  0  every input was translated (or accepted)' \
    '  1  an input could not be translated: a lexer, parser or user type error' \
    '  2  a usage error, or a file that cannot be read or written'; do
    expect_line out "$line"
  done
  # Every option the help lists is one the command line takes, with the argument
  # the help names.
  grep -E '^  -' out | while read -r names argument _; do
    case "$argument" in
    FILE | OUT | DIR) value=(x) ;;
    'dfa|llr') value=(dfa) ;;
    'NAME[=VALUE]') value=(N=1) ;;
    STD) value=(c99) ;;
    *) value=() ;;
    esac
    for option in ${names//,/ }; do
      [ "$option" = --version ] && continue
      "$cli" "$option" "${value[@]}" --help >/dev/null 2>&1 || fail "$option ${value[*]} is listed but refused"
    done
  done || exit 1
  ;;
completion)
  # The completion script, sourced on its own, asked as bash would ask it.
  source "$source/packaging/completion/morvane-cli" || fail "the completion script does not load"
  complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _morvane_cli
    printf '%s\n' "${COMPREPLY[@]}" | sort
  }
  "$cli" --help | grep -E '^  -' | awk '{print $1}' | tr ',' '\n' | sort >help_options
  complete_words morvane-cli - >completed
  expect_same completed help_options
  mkdir files && cd files && cp ../ok.c ../crlf.c . && mkdir sub && : >b.txt
  rows=(
    'dfa llr|--dump-table|'
    'llr|--dump-table|l'
    'crlf.c ok.c sub|ok.c|'
    'ok.c|-o|x.pas|o'
    'sub|--out-dir|'
    'b.txt crlf.c ok.c sub|--types|'
    'gnu11 gnu17 gnu23 gnu89 gnu99|--std|gnu'
    'c11 c17|--std|=|c1'
  )
  for row in "${rows[@]}"; do
    IFS='|' read -r want prev current rest <<<"$row"
    words=(morvane-cli)
    [ -n "$rest" ] && words+=("$prev" "$current" "$rest") || words+=("$prev" "$current")
    got="$(complete_words "${words[@]}" | tr '\n' ' ' | sed 's/ $//')"
    [ "$got" = "$want" ] || fail "completing '${words[*]}': got '$got', expected '$want'"
  done
  ;;
quiet)
  # Over 4 MiB on a terminal: a progress bar on standard error, unless -q.
  for i in $(seq 1 700000); do echo 'int a;'; done >big.c
  script -qec "$cli big.c -o bar.pas" /dev/null >terminal || fail "the run on a terminal failed"
  grep -q '100%' terminal || fail "no progress bar on a terminal"
  for quiet in -q --quiet; do
    script -qec "$cli $quiet big.c -o quiet.pas" /dev/null >terminal || fail "the $quiet run failed"
    ! grep -q '%' terminal || fail "$quiet still shows a bar"
    expect_same quiet.pas bar.pas
  done
  expect_exit 0 "$cli" big.c -o piped.pas
  [ ! -s err ] || fail "a bar without a terminal"
  ;;
file_errors)
  # A file that cannot be read or written is named in the error, exit 2.
  mkdir adir && : >plain.txt
  rows=(
    'missing.c|missing.c'
    'adir|adir'
    '--types missing.txt ok.c|missing.txt'
    '--types adir ok.c|adir'
    '-o adir ok.c|adir'
    '-o nofolder/x.pas ok.c|nofolder/x.pas'
    '--out-dir plain.txt ok.c|plain.txt'
  )
  for row in "${rows[@]}"; do
    read -ra args <<<"${row%%|*}"
    expect_exit 2 "$cli" "${args[@]}"
    grep -q "^morvane-cli: .*${row##*|}" err || fail "'${row%%|*}' does not name ${row##*|}: $(cat err)"
  done
  # Too large to hold (a sparse file of 3 GiB): refused before it is read.
  truncate -s 3G huge.c
  expect_exit 2 "$cli" huge.c
  expect_line err "morvane-cli: cannot read huge.c: the file is too large (3221225472 bytes; at most 2147483646)"
  expect_exit 2 "$cli" --types huge.c ok.c
  grep -q 'huge.c: the file is too large' err || fail "a huge type file: $(cat err)"
  ;;
never_lost)
  # An output that names an input of the run (the same name, another path, a link, a
  # hard link, standard input, the type file) is refused before anything is written.
  expect_exit 0 "$cli" ok.c
  mv out ok.pas
  cp ok.c keep.c && cp ok.c orig.c && cp ok.pas keep.pas
  printf 'DWORD\r\nCardinal\r\n' >types.txt && cp types.txt types.orig
  ln -s keep.c link.c && ln keep.c hard.c && mkdir sub
  rows=(
    '-o keep.c keep.c|keep.c'
    '-o ./keep.c keep.c|keep.c'
    '-o sub/../keep.c keep.c|keep.c'
    '-o link.c keep.c|keep.c'
    '-o keep.c link.c|link.c'
    '-o hard.c keep.c|keep.c'
    '--types types.txt -o types.txt ok.c|types.txt'
    '--out-dir . keep.pas|keep.pas'
    '--out-dir . ok.c keep.pas|keep.pas'
  )
  for row in "${rows[@]}"; do
    read -ra args <<<"${row%%|*}"
    expect_exit 2 "$cli" "${args[@]}"
    grep -q "^morvane-cli: the output .* is the input ${row##*|}, which it would overwrite; nothing was written" err ||
      fail "'${row%%|*}': $(cat err)"
  done
  expect_exit 2 "$cli" -o keep.c - <keep.c
  grep -q 'is the input (standard input)' err || fail "standard input: $(cat err)"
  expect_same keep.c orig.c
  expect_same keep.pas ok.pas
  expect_same types.txt types.orig
  [ ! -e ok.pas.tmp ] && [ "$(ls -A | grep -c '\.tmp$')" -eq 0 ] || fail "a temporary file was left: $(ls -A)"
  [ -L link.c ] && [ "$(stat -c %h keep.c)" -eq 2 ] || fail "a link was replaced"
  # With --preprocess a file that the input includes is an input too: known only once
  # cpp has read it, it is refused before the output is written.
  printf 'int local;\n' >local.h && cp local.h local.orig && printf '#include "local.h"\nint a;\n' >uses.c
  for out in local.h sub/../local.h; do
    expect_exit 2 "$cli" --preprocess -o "$out" uses.c
    expect_line err "morvane-cli: the output $out is the file local.h that uses.c includes, which it would overwrite; nothing was written"
  done
  (cd sub && "$cli" --preprocess -I .. -o ../local.h - <../uses.c) >out 2>err && fail "standard input's header was overwritten"
  grep -q 'local.h that standard input includes' err || fail "standard input: $(cat err)"
  # Also when cpp fails after reading it.
  printf '#include "local.h"\n#error not yet\n' >stops.c
  expect_exit 2 "$cli" --preprocess -o local.h stops.c
  expect_line err "morvane-cli: the output local.h is the file local.h that stops.c includes, which it would overwrite; nothing was written"
  expect_line err "stops.c:2:2: error: C preprocessor: #error not yet"
  expect_same local.h local.orig
  # Two names of one new file are no input: written as usual.
  expect_exit 0 "$cli" -o sub/new.pas keep.c
  expect_same sub/new.pas ok.pas
  # Devices and pipes are written as they are.
  expect_exit 0 "$cli" -o /dev/null ok.c
  [ ! -s out ] && [ ! -s err ] || fail "-o /dev/null: $(cat err)"
  "$cli" -o /dev/stdout ok.c | cat >piped.pas || fail "-o /dev/stdout into a pipe failed"
  expect_same piped.pas ok.pas
  mkfifo fifo
  cat fifo >from-fifo &
  expect_exit 0 "$cli" -o fifo ok.c
  wait
  expect_same from-fifo ok.pas
  [ -p fifo ] || fail "the FIFO was replaced"
  expect_exit 2 "$cli" -o /dev/full ok.c
  grep -q '/dev/full: No space left on device' err || fail "/dev/full: $(cat err)"
  ;;
write_faults)
  # A write that the file size limit stops part-way: the old output stays as it
  # was, no temporary file is left, the reason is given.
  for i in $(seq 1 3000); do echo "int v$i;"; done >big.c
  mkdir outdir && printf 'old' >outdir/out.pas
  (ulimit -f 8 && exec "$cli" -o outdir/out.pas big.c) >out 2>err
  [ $? -eq 2 ] || fail "a write past the file size limit did not exit 2: $(cat err)"
  grep -q 'outdir/out.pas: File too large' err || fail "no reason: $(cat err)"
  [ "$(cat outdir/out.pas)" = old ] || fail "the old output changed"
  [ "$(ls -A outdir)" = out.pas ] || fail "a temporary file was left: $(ls -A outdir)"
  # A read-only folder, for an ordinary user (root's runs go through setpriv).
  runas=()
  if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || { echo "setpriv missing: read-only folder case skipped"; exit 0; }
    runas=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    chmod 755 "$work"
  fi
  # A copy of the program, which that user can reach wherever the build lies.
  cp "$cli" ./cli-copy && chmod 755 cli-copy
  mkdir ro && printf 'old' >ro/out.pas && chmod 555 ro && chmod 644 ro/out.pas
  "${runas[@]}" ./cli-copy -o ro/out.pas ok.c >out 2>err
  [ $? -eq 2 ] || fail "a write into a read-only folder did not exit 2: $(cat err)"
  grep -q 'ro/out.pas: Permission denied' err || fail "no reason: $(cat err)"
  [ "$(cat ro/out.pas)" = old ] && [ "$(ls -A ro)" = out.pas ] || fail "the read-only folder changed: $(ls -A ro)"
  chmod 755 ro
  ;;
realc)
  # --preprocess: the library header is left out, the user's header beside the file
  # is expanded, one-constant macros become the const block.
  mkdir -p src inc
  printf '#include <stdio.h>\n#include "local.h"\n#include "extra.h"\n#define N 4\nint a[N];\n' >src/prog.c
  printf 'int local;\n' >src/local.h
  printf '#ifdef WIDE\nlong extra;\n#else\nshort extra;\n#endif\n' >inc/extra.h
  expect_exit 0 "$cli" --lf --preprocess -I inc src/prog.c
  printf '%s\n' 'const' 'N = 4;' 'local:Integer;' 'extra:Byte;' 'a: array [0..N-1] of Integer;' >want
  expect_same out want
  # -D NAME, and the values joined to the options.
  expect_exit 0 "$cli" --lf --preprocess -Iinc -DWIDE src/prog.c
  grep -qx 'extra:Longint;' out || fail "-DWIDE did not reach the header: $(cat out)"
  # Standard input looks for its headers in the current folder.
  (cd src && "$cli" --lf --preprocess -I ../inc - <prog.c) >out2 2>err || fail "standard input: $(cat err)"
  expect_same out2 want
  # --check and --trace take the options too; --tokens lists the preprocessed text.
  expect_exit 0 "$cli" --check --preprocess -I inc src/prog.c
  expect_exit 0 "$cli" --trace --preprocess -I inc src/prog.c
  expect_exit 0 "$cli" --tokens --preprocess -I inc src/prog.c
  [ "$(head -n 1 out)" = "1 0 129 int" ] || fail "first token: $(head -n 1 out)"
  # An error in an included file names that file and its line.
  printf 'int ok;\nint bad bad;\n' >src/broken.h
  printf 'int a;\n#include "broken.h"\n' >src/uses.c
  expect_exit 1 "$cli" --preprocess src/uses.c
  grep -qE '^src/broken\.h:2:[0-9]+: error: Parser0105e' err || fail "$(cat err)"
  expect_line err "src/broken.h:2:9: note: unexpected identifier 'bad'; expected '[', '(', '{', ',', '=' or ';'"
  expect_exit 1 "$cli" --check --preprocess src/uses.c
  grep -qE '^src/broken\.h:2:' err || fail "$(cat err)"
  # cpp's own errors, at their place.
  printf 'int a;\n#include "nowhere.h"\n' >src/missing.c
  expect_exit 1 "$cli" --preprocess src/missing.c
  expect_line err "src/missing.c:2:10: error: C preprocessor: nowhere.h: No such file or directory"
  # Without cpp on the PATH the run stops with an error that names the package.
  PATH=/nonexistent "$cli" --preprocess src/prog.c >out 2>err
  [ $? -eq 1 ] || fail "a missing cpp did not end with exit 1"
  grep -q 'install the Debian package cpp' err || fail "$(cat err)"
  # -I and -D without --preprocess are refused.
  expect_exit 2 "$cli" -I inc src/prog.c
  expect_exit 2 "$cli" -D N=1 src/prog.c
  # --std-types, and the user's own row before it.
  printf 'size_t n;\nuint8_t b;\n' >std.c
  expect_exit 1 "$cli" std.c
  expect_exit 0 "$cli" --lf --std-types std.c
  printf '%s\n' 'n:SizeUInt;' 'b:Byte;' >want
  expect_same out want
  printf 'size_t\r\nCardinal\r\n' >types.txt
  expect_exit 0 "$cli" --lf --std-types --types types.txt std.c
  printf '%s\n' 'n:Cardinal;' 'b:Byte;' >want
  expect_same out want
  # All three together.
  expect_exit 0 "$cli" --typedef-names --preprocess --std-types -I inc src/prog.c
  ;;
typedef_names)
  # A typedef name is a type from the end of its declarator on; a parameter hides it in
  # its function, a block's own typedef ends with the block.
  printf '%s\n' 'typedef unsigned long ulong;' 'typedef struct node *Link;' 'ulong total;' \
    'Link next(Link l, int ulong)' '{' '    { typedef int Link; Link depth; }' '    return (Link) 0;' '}' >types.c
  expect_exit 0 "$cli" --lf --typedef-names types.c
  printf '%s\n' 'ulong:{TYPEDEF} {UNSIGNED} Longint;' 'Link^:{TYPEDEF} node:Record;' 'total:ulong;' \
    'function next(l:Link;ulong:Integer):Link;' 'Begin ' 'Var ' 'Link:{TYPEDEF} Integer;' 'depth:Link;' \
    'Begin end;' 'Begin' 'Result := Link(0);' 'Exit;' 'end;' 'end;' >want
  expect_same out want
  # Without the option the first use stops, as it always did.
  expect_exit 1 "$cli" types.c
  grep -q '^types.c:3:' err || fail "$(cat err)"
  expect_exit 1 "$cli" --check types.c
  expect_exit 0 "$cli" --check --typedef-names types.c
  [ ! -s out ] && [ ! -s err ] || fail "--check was not silent: $(cat out err)"
  # --trace shows the parser's token; --tokens lists the lexer's own (IDENTIFIER, 53).
  expect_exit 0 "$cli" --trace --typedef-names types.c
  grep -qx 'shift TYPEDEF_NAME ulong' out || fail "no TYPEDEF_NAME in the trace"
  expect_exit 0 "$cli" --tokens --typedef-names types.c
  expect_line out '3 1 53 ulong'
  # A piece of code, and a user type beside the typedef names.
  printf '%s\n' 'typedef DWORD Flags;' 'Flags f;' 'f = (Flags) sizeof(DWORD);' >piece.c
  printf 'DWORD\r\nCardinal\r\n' >types.txt
  expect_exit 0 "$cli" --lf --fragment --typedef-names --types types.txt piece.c
  printf '%s\n' 'Flags:{TYPEDEF} Cardinal;' 'f:Flags;' '' 'Begin' 'f := Flags(sizeof(Cardinal));' >want
  expect_same out want
  ;;
fpc)
  # The Free Pascal module that the build made, found beside the program's build tree.
  unset MORVANE_FPC_MODULE
  if [ "${MORVANE_TEST_FPC_BUILT:-0}" != 1 ]; then
    expect_exit 2 "$cli" --fpc ok.c
    grep -q 'has no Free Pascal target' err || fail "$(cat err)"
    exit 0
  fi
  # A construct the target refuses (arithmetic on a label's address has no Pascal form):
  # FILE:LINE:COLUMN, the refusal's prefix, exit 1 and no output file, not even an empty one.
  printf 'int main(void)\n{\n    void *p = &&out + 1;\n    goto *p;\nout:\n    return 0;\n}\n' >jump.c
  expect_exit 1 "$cli" --fpc jump.c -o jump.pas
  grep -qE '^jump\.c:[0-9]+:[0-9]+: error: cannot translate to Free Pascal: .' err || fail "$(cat err)"
  [ ! -s out ] && [ ! -e jump.pas ] || fail "a refused translation wrote output"
  expect_exit 1 "$cli" --fpc --out-dir pas jump.c
  [ ! -e pas ] || fail "a refused translation made the output folder: $(ls -A pas)"
  # A C error is reported at its place; nothing reaches standard output.
  printf 'int f(\n' >broken.c
  expect_exit 1 "$cli" --fpc broken.c
  grep -qE '^broken\.c:[0-9]+:[0-9]+: error: ' err || fail "$(cat err)"
  [ ! -s out ] || fail "a failed translation printed: $(cat out)"
  # A module that is not there: its path and the loader's reason, exit 2, nothing written.
  MORVANE_FPC_MODULE=/nonexistent/morvane-fpc.so "$cli" --fpc ok.c -o ok.pas >out 2>err
  [ $? -eq 2 ] || fail "a missing module did not exit 2: $(cat err)"
  expect_line err "morvane-cli: the Free Pascal module was not found: /nonexistent/morvane-fpc.so: cannot open shared object file: No such file or directory (MORVANE_FPC_MODULE=PATH tells where it is)"
  [ ! -e ok.pas ] || fail "a missing module wrote output"
  printf 'not a module' >fake.so
  MORVANE_FPC_MODULE="$PWD/fake.so" "$cli" --fpc ok.c >out 2>err
  [ $? -eq 2 ] || fail "a broken module did not exit 2"
  grep -q "^morvane-cli: cannot load the Free Pascal module $PWD/fake.so: " err || fail "$(cat err)"
  # The classic translation never loads clang's libraries.
  LD_DEBUG=files "$cli" ok.c >out 2>err || fail "the classic translation failed"
  ! grep -qE 'morvane-fpc|libclang|libLLVM' err || fail "the classic translation loaded: $(grep -oE '[^ ]*(morvane-fpc|libclang|libLLVM)[^ ]*' err | sort -u)"
  ;;
fpc_usage)
  # --fpc with an option of the classic translation, or what names no unit: exit 2 and
  # the reason, before anything is read or written.
  mkdir sub && cp ok.c sub/ok.c && cp ok.c OK.c && cp ok.c a-b.c && cp ok.c a_b.c
  rows=(
    '--fpc --fragment ok.c|--fpc cannot go with --fragment'
    '--fpc --check ok.c|--fpc cannot go with --check'
    '--fpc --trace ok.c|--fpc cannot go with --trace'
    '--fpc --tokens ok.c|--fpc cannot go with --tokens'
    '--fpc --indent --lf ok.c|--fpc cannot go with --indent, --lf'
    '--fpc --preprocess ok.c|--fpc cannot go with --preprocess'
    '--fpc --typedef-names ok.c|--fpc cannot go with --typedef-names'
    '--fpc --std-types ok.c|--fpc cannot go with --std-types'
    '--fpc --dump-table dfa|--fpc cannot go with --dump-table'
    '--std=c99 ok.c|--std needs --fpc'
    '--fpc -o x.pas ok.c crlf.c|-o takes exactly one input file'
    '--fpc -o x.pas --out-dir pas ok.c|-o and --out-dir exclude one another'
    '--fpc --out-dir pas -|--out-dir needs input files'
    '--fpc ok.c sub/ok.c|the inputs ok.c and sub/ok.c would both be the unit ok'
    '--fpc --out-dir pas ok.c OK.c|the inputs ok.c and OK.c would both be the unit OK'
    '--fpc a-b.c a_b.c|the inputs a-b.c and a_b.c would both be the unit a_b'
    '--fpc|no input file'
  )
  for row in "${rows[@]}"; do
    read -ra args <<<"${row%%|*}"
    expect_exit 2 "$cli" "${args[@]}"
    grep -qF -- "${row##*|}" err || fail "'${row%%|*}': $(cat err)"
  done
  [ ! -e x.pas ] && [ ! -e pas ] || fail "a refused run wrote output"
  expect_exit 2 "$cli" -I inc ok.c
  expect_line err "morvane-cli: -I and -D need --preprocess or --fpc"
  ;;
fpc_outputs)
  # The program's outputs over the fake module, which makes a program of a file with
  # main( and a unit of any other, named as asked, listing the options it was given.
  export MORVANE_FPC_MODULE="$MORVANE_TEST_FAKE_FPC_MODULE"
  printf 'int twice(int x);\nint main(void) { return twice(0); }\n' >main.c
  printf 'int twice(int x) { return 2 * x; }\n' >util-funcs.c
  # Standard output: the name of the input, with or without -o -.
  expect_exit 0 "$cli" --fpc main.c
  [ "$(head -n 1 out)" = 'program main;' ] || fail "standard output: $(cat out)"
  cp out main.want
  expect_exit 0 "$cli" --fpc -o - main.c
  expect_same out main.want
  # -o: the name of the output, made a Pascal identifier.
  expect_exit 0 "$cli" --fpc -o 9-lives.pas main.c
  [ ! -s out ] || fail "-o also wrote standard output"
  [ "$(head -n 1 9-lives.pas)" = 'program _9_lives;' ] || fail "-o 9-lives.pas: $(head -n 1 9-lives.pas)"
  # --out-dir: one file per unit, named after the unit; no temporary file is left.
  expect_exit 0 "$cli" --fpc --out-dir pas main.c util-funcs.c
  [ "$(head -n 1 pas/main.pas)" = 'program main;' ] || fail "pas/main.pas: $(cat pas/main.pas)"
  [ "$(head -n 1 pas/util_funcs.pas)" = 'unit util_funcs;' ] || fail "pas/util_funcs.pas: $(cat pas/util_funcs.pas)"
  [ "$(ls -A pas | tr '\n' ' ')" = 'main.pas util_funcs.pas ' ] || fail "pas/ holds: $(ls -A pas)"
  # The options reach the translator; --types gives its rows as type names.
  printf 'DWORD\r\nCardinal\r\n  \r\nOrphan\r\n' >types.txt
  expect_exit 0 "$cli" --fpc --std=c99 -I inc -D N=4 -DWIDE --types types.txt main.c
  for line in '{ from main.c, std c99 }' '{ include inc }' '{ define N=4 }' '{ define WIDE }' \
    '{ type DWORD = Cardinal }'; do
    expect_line out "$line"
  done
  [ "$(grep -c '^{ type' out)" -eq 1 ] || fail "a row without a C name was passed: $(cat out)"
  expect_exit 0 "$cli" --fpc main.c
  expect_line out '{ from main.c, std gnu11 }'
  # Standard input: the translator names it; its "..." includes are looked for here.
  expect_exit 0 "$cli" --fpc - <main.c
  expect_line out "{ folder $PWD }"
  # An error anywhere: every error on standard error, exit 1, no file written, the
  # old output kept.
  printf 'int a;\nint FAKE_ERROR;\n' >bad.c
  printf 'FAKE_NOPLACE\n' >worse.c
  printf 'old' >kept.pas
  expect_exit 1 "$cli" --fpc -o kept.pas bad.c
  expect_line err 'bad.c:2:5: error: cannot translate to Free Pascal: a fake refusal'
  [ "$(cat kept.pas)" = old ] || fail "a failed translation changed the output"
  expect_exit 1 "$cli" --fpc --out-dir errors main.c bad.c worse.c
  [ "$(cat err)" = "$(printf '%s\n' 'bad.c:2:5: error: cannot translate to Free Pascal: a fake refusal' \
    'worse.c: error: a fake error without a place')" ] || fail "errors: $(cat err)"
  [ ! -e errors ] && [ ! -s out ] || fail "a failed translation wrote output"
  # An output that is an input is refused before the translation, and also when the
  # translator's own unit name makes it one (here the type file).
  expect_exit 2 "$cli" --fpc -o main.c main.c
  grep -q 'the output main.c is the input main.c' err || fail "$(cat err)"
  printf 'int FAKE_UNIT=types;\n' >renamed.c
  cp types.txt types.pas && cp types.pas types.orig
  expect_exit 2 "$cli" --fpc --types types.pas --out-dir . renamed.c
  grep -q 'the output ./types.pas is the input types.pas' err || fail "$(cat err)"
  expect_same types.pas types.orig
  # A unit name that is no Pascal identifier does not become a path.
  printf 'int FAKE_UNIT=../escaped;\n' >escape.c
  expect_exit 2 "$cli" --fpc --out-dir inner escape.c
  grep -q "named a unit '../escaped', which is no Pascal identifier" err || fail "$(cat err)"
  [ ! -e escaped.pas ] && [ ! -e inner ] || fail "the unit was written"
  ;;
sample)
  expect_exit 0 "$cli" "$source/examples/sample.c"
  [ -s out ] || fail "no translation of examples/sample.c"
  expect_exit 0 "$cli" --check "$source/examples/sample.c"
  ;;
*)
  fail "unknown group"
  ;;
esac
exit 0
