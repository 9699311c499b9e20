#!/usr/bin/env bash
# Runs the examples of a Markdown file (the README) and compares what they print with
# what the file shows, so that the examples cannot go stale.
#
#   check-readme.sh [--no-fpc] FILE.md BIN_DIR
#
# BIN_DIR holds morvane-cli; it comes first on PATH. --no-fpc: the build has no Free
# Pascal target, so the examples that run fpc are left out. Every example runs in one
# temporary folder, in file order, so a later one may use the files of an earlier one.
#
# - A ```console block: a line "$ COMMAND" runs COMMAND with bash; the lines up to
#   the next "$ " are what it prints (stdout and stderr together). "$ cat NAME" of a
#   file that does not exist yet makes the file from those lines instead. A block
#   whose commands run fpc is left out, with a note, when there is no fpc (as is a
#   readme-check of --fpc without the Free Pascal target).
# - <!-- readme-file: NAME --> on the line before a fenced block: the block's text
#   becomes the file NAME.
# - <!-- readme-check: COMMAND --> on the line before a fenced block: COMMAND must
#   print exactly the block's text.
# A fenced block's indentation (inside a list item) is taken off its lines.
set -uo pipefail
have_fpc=1
if [ "${1:-}" = --no-fpc ]; then
  have_fpc=0
  shift
fi
readme="$1"
bin_dir="$(cd "$2" && pwd)"
export PATH="$bin_dir:$PATH"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
command -v fpc >/dev/null 2>&1 || have_fpc=0

fail() {
  echo "check-readme.sh: $readme:$1: $2" >&2
  failures=$((failures + 1))
}

# compare LINE WHAT EXPECTED_FILE ACTUAL_FILE
compare() {
  if ! diff -u "$3" "$4" >"$work/.diff"; then
    fail "$1" "$2 prints something else (- the file, + the program):"
    sed 's/^/    /' "$work/.diff" >&2
  fi
}

# run_console FIRST_LINE < block: the commands of one console block, in one shell so
# that "echo $?" sees the command before it.
run_console() {
  local first="$1"
  local -a commands=() expected=() lines=()
  local current=-1 line n=0
  while IFS= read -r line; do
    n=$((n + 1))
    if [[ "$line" == '$ '* ]]; then
      current=$((current + 1))
      commands[current]="${line#\$ }"
      expected[current]=""
      lines[current]=$((first + n))
    elif [ "$current" -ge 0 ]; then
      expected[current]+="$line"$'\n'
    fi
  done
  if [ "$have_fpc" -eq 0 ] && printf '%s\n' "${commands[@]}" | grep -qw fpc; then
    echo "check-readme.sh: $readme:$first: no fpc or no Free Pascal target, the example is left out" >&2
    return
  fi
  local script="$work/.script" i
  : >"$script"
  for i in "${!commands[@]}"; do
    local command="${commands[i]}"
    if [[ "$command" =~ ^cat\ ([^ ]+)$ ]] && [ ! -e "$work/${BASH_REMATCH[1]}" ]; then
      printf '%s' "${expected[i]}" >"$work/${BASH_REMATCH[1]}"
    fi
    printf '{ %s\n} >.out.%d 2>&1\n' "$command" "$i" >>"$script"
  done
  (cd "$work" && bash "$script" </dev/null)
  for i in "${!commands[@]}"; do
    printf '%s' "${expected[i]}" >"$work/.expected"
    compare "${lines[i]}" "\"${commands[i]}\"" "$work/.expected" "$work/.out.$i"
  done
}

# The blocks: fence, indentation, language, and the directive on the line before.
line_no=0
directive=""
in_block=0
while IFS= read -r line || [ -n "$line" ]; do
  line_no=$((line_no + 1))
  if [ "$in_block" -eq 0 ]; then
    if [[ "$line" =~ ^([\ ]*)\`\`\`([a-z]*)$ ]]; then
      in_block=1
      indent="${#BASH_REMATCH[1]}"
      language="${BASH_REMATCH[2]}"
      block_start=$line_no
      block=""
    elif [[ "$line" =~ ^[\ ]*\<\!--\ readme-(file|check):\ (.*)\ --\>$ ]]; then
      directive="${BASH_REMATCH[1]}"
      directive_arg="${BASH_REMATCH[2]}"
      continue
    fi
    [ "$in_block" -eq 1 ] || directive=""
    continue
  fi
  if [[ "$line" =~ ^[\ ]*\`\`\`$ ]]; then
    in_block=0
    case "$directive" in
      file) printf '%s' "$block" >"$work/$directive_arg" ;;
      check)
        if [ "$have_fpc" -eq 0 ] && [[ "$directive_arg" == *--fpc* ]]; then
          echo "check-readme.sh: $readme:$block_start: no Free Pascal target, the example is left out" >&2
          directive=""
          continue
        fi
        printf '%s' "$block" >"$work/.expected"
        (cd "$work" && bash -c "$directive_arg" </dev/null >.actual 2>&1)
        compare "$block_start" "\"$directive_arg\"" "$work/.expected" "$work/.actual"
        ;;
      *) [ "$language" = console ] && run_console "$block_start" <<<"${block%$'\n'}" ;;
    esac
    directive=""
    continue
  fi
  block+="${line:indent}"$'\n'
done <"$readme"

if [ "$failures" -gt 0 ]; then
  echo "check-readme.sh: $failures example(s) of $readme differ from what the programs print" >&2
  exit 1
fi
echo "check-readme.sh: the examples of $readme print what it shows"
