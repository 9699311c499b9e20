#!/usr/bin/env bash
# Several C files as one program: gcc builds them together; `morvane-cli --fpc` writes
# one unit per file and a program for the file with main into a folder, and a plain
# `fpc` builds that program with its units. Both programs must print the same bytes
# and exit with the same code.
#
#   tests/fpc/run-multi.sh FOLDER-OF-C-FILES MORVANE-CLI SCRATCH-DIR
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: run-multi.sh FOLDER MORVANE-CLI SCRATCH-DIR" >&2; exit 2; }
folder="$(cd "$1" && pwd)"
cli="$2"
scratch="$3"
rm -rf "$scratch" && mkdir -p "$scratch/gcc" "$scratch/pas"
cd "$scratch"
"${MORVANE_GCC:-gcc}" -std=gnu11 -O0 -w "$folder"/*.c -o gcc/program -lm
set +e
(cd gcc && timeout 10 ./program > ../gcc.out); expected=$?
set -e
"$cli" --fpc "$folder"/*.c --out-dir pas
(cd pas && "${MORVANE_FPC:-fpc}" -v0 main.pas > ../fpc.log 2>&1) || { echo "FAIL: fpc"; cat fpc.log; exit 1; }
set +e
(cd pas && timeout 10 ./main > ../pas.out); actual=$?
set -e
if [ "$expected" -ne "$actual" ] || ! cmp -s gcc.out pas.out; then
  echo "FAIL: gcc's build exited $expected, fpc's $actual"
  diff gcc.out pas.out || true
  exit 1
fi
echo "PASS: $(wc -c < gcc.out) bytes on stdout, exit code $expected"
