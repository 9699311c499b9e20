#!/usr/bin/env bash
# Checks that the flex + bison reference reads C as Morvane does: for every text,
# ref-check and morvane-cli --check must give the same verdict, and when both
# lexers get through it, ref-scan --tokens and morvane-cli --tokens the same token
# numbers and texts. The texts: generated corpora, the golden cases that need no
# options, and small snippets around the edges of the token set and grammar.
# Usage: bench/reference/check.sh [MORVANE_BUILD [REFERENCE_BUILD]]
# Exit 0 when all agree, 1 on any disagreement.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/release}"
refbuild="${2:-$root/build/bench-reference}"
cli="$build/cli/morvane-cli"
corpus="$build/bench/morvane-corpus"
for tool in "$cli" "$corpus" "$refbuild/ref-check" "$refbuild/ref-scan"; do
  [[ -x "$tool" ]] || { echo "check.sh: $tool is missing; build it first" >&2; exit 2; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
texts=0
disagreements=0

# Runs the command with its output thrown away; prints its exit code.
exit_code() {
  local rc=0
  "$@" >/dev/null 2>&1 || rc=$?
  echo "$rc"
}

verdict_name() {
  case "$1" in
    0) echo accepted ;;
    1) echo rejected ;;
    *) echo "failed ($1)" ;;
  esac
}

disagree() {
  echo "DISAGREE  $1: $2"
  disagreements=$((disagreements + 1))
}

# compare LABEL FILE [EXPECTED]: verdicts and token streams of both sides. An
# EXPECTED verdict that neither side gives is noted only: the snippet then no
# longer tests what its name says.
compare() {
  local label="$1" file="$2" expected="${3:-}"
  texts=$((texts + 1))
  local ours ref
  ours=$(exit_code "$cli" --check "$file")
  ref=$(exit_code "$refbuild/ref-check" "$file")
  if [[ "$ours" != "$ref" ]]; then
    disagree "$label" "morvane-cli --check $(verdict_name "$ours"), ref-check $(verdict_name "$ref")"
    return
  fi
  if [[ -n "$expected" && "$(verdict_name "$ours")" != "$expected" ]]; then
    echo "note      $label: both $(verdict_name "$ours"), the snippet expects $expected"
  fi
  local ours_lex=0 ref_lex=0
  "$cli" --tokens "$file" 2>/dev/null | cut -d' ' -f3- >"$tmp/ours.tokens" || ours_lex=$?
  "$refbuild/ref-scan" --tokens "$file" >"$tmp/ref.tokens" 2>/dev/null || ref_lex=$?
  if [[ "$ours_lex" == 0 && "$ref_lex" == 0 ]]; then
    if ! cmp -s "$tmp/ours.tokens" "$tmp/ref.tokens"; then
      disagree "$label" "token streams differ; first difference:"
      diff "$tmp/ours.tokens" "$tmp/ref.tokens" | head -6 | sed 's/^/          /' || true
    fi
  elif [[ "$ours_lex" == 0 || "$ref_lex" == 0 ]]; then
    disagree "$label" "one lexer gets through the text and the other does not (ours $ours_lex, ref-scan $ref_lex)"
  fi
}

echo "== corpora"
for spec in "256K 1" "2M 7" "4M 20240"; do
  read -r size seed <<<"$spec"
  "$corpus" "$size" "$seed" >"$tmp/corpus.c"
  compare "corpus $size seed $seed" "$tmp/corpus.c" accepted
done

echo "== golden cases (those without .opts or .types)"
skipped=0
for case in "$root"/tests/golden/cases/*.c; do
  base="${case%.c}"
  if [[ -e "$base.opts" || -e "$base.types" ]]; then
    skipped=$((skipped + 1))
    continue
  fi
  compare "golden $(basename "$case")" "$case"
done
echo "          ($skipped skipped for options or user types)"

echo "== snippets"
# name | expected verdict | printf format of the text
snippets=(
  'declaration|accepted|int x;\n'
  'missing semicolon|rejected|int x\n'
  '#include line|rejected|#include <stdio.h>\nint x;\n'
  'unterminated string|rejected|char *s = "abc;\n'
  'line break in a string|rejected|char *s = "ab\ncd";\n'
  'empty string|rejected|char *s = "";\n'
  'string escapes|accepted|char *s = "a\\"b\\\\c" "d";\n'
  # \\ before the closing quote: the token definition takes \\" as an escaped quote
  'string ending in an escaped backslash|rejected|char *s = "a\\\\";\n'
  'NUL byte in the text|rejected|int x;\0\n'
  'NUL byte in comments|accepted|int x; /* a\0b */ // c\0d\nint y;\n'
  'NUL byte in a string|accepted|char *s = "a\0b";\n'
  'dangling else|accepted|void f(void) { if (a) if (b) x = 1; else x = 2; }\n'
  'else without if|rejected|void f(void) { else x = 2; }\n'
  'K&R definition|accepted|int f(a, b) int a; char *b; { return a; }\n'
  'K&R definition, pointer result|accepted|char *g(s) char *s; { return s; }\n'
  'block comments|accepted|/* one */ int x; /* two\nlines */ int y; /**/\n'
  'nested block comment|rejected|/* a /* b */ c */ int x;\n'
  'unterminated block comment|accepted|int x; /* open'
  'line comment at the end|accepted|int x; // no line feed'
  'line comments|accepted|// first\nint x; // second\n'
  'CR LF line ends|accepted|int x;\r\nint y;\r\n'
  'form feed|rejected|int\fx;\n'
  'empty text|rejected|'
  "constants|accepted|int a[] = { 0, 017, 42, 0x1F, 12lu, 7U, 1., .5, 1e5, 2.5e3f, 'a', '\\\\n', '\\\\0', '\\\\x41', L'w' };\n"
  "character escapes, one a line|accepted|int a = '\\\\0';\nint b = '\\\\x41';\nint c = '\\\\n';\nint d = L'\\\\177';\n"
  'long long suffix|rejected|long x = 12ll;\n'
  "character constant to the last quote|accepted|int c = 'a' + 'b';\n"
  "lone quote|rejected|int c = ';\n"
  'byte above 127|rejected|int x; \351\n'
  'typedef name in use|rejected|typedef int T;\nT x;\n'
  'user type|accepted|UserDefined3 x;\n'
  'variadic prototype|accepted|int printf(char *fmt, ...);\n'
  'struct, union, enum|accepted|struct s { int a : 3; union { int b; } u; }; enum e { A, B = 2 };\n'
  'statements|accepted|void f(void) { int i; for (i = 0; i < 3; i++) { switch (i) { case 1: break; default: continue; } } do i--; while (i); l: goto l; }\n'
)
for entry in "${snippets[@]}"; do
  IFS='|' read -r name expected format <<<"$entry"
  # shellcheck disable=SC2059  # the format is the snippet
  printf "$format" >"$tmp/snippet.c"
  compare "snippet '$name'" "$tmp/snippet.c" "$expected"
done

echo "== $texts texts, $disagreements disagreements"
[[ "$disagreements" == 0 ]]
