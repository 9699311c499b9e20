#!/usr/bin/env bash
# A stand-in for `morvane-cli --fpc FILE -o OUT` that run-case.sh's own test drives:
# FAKE_PASCAL=FILE copies FILE to OUT; FAKE_ERROR="LINE:COL: MESSAGE" reports that
# error on FILE and exits with 1 (FAKE_WRITE=1 writes OUT all the same); FAKE_STATUS=N
# exits with N and says nothing.
set -euo pipefail
file=""
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fpc) shift ;;
    -o) out="$2"; shift 2 ;;
    *) file="$1"; shift ;;
  esac
done
if [ -n "${FAKE_STATUS:-}" ]; then exit "$FAKE_STATUS"; fi
if [ -n "${FAKE_ERROR:-}" ]; then
  [ "${FAKE_WRITE:-0}" != 1 ] || echo "program partial;" >"$out"
  echo "$file:$FAKE_ERROR" >&2
  exit 1
fi
cp "$FAKE_PASCAL" "$out"
