#!/usr/bin/env bash
# Installs, through apt-get, whatever the build and the tests need and this machine lacks.
set -euo pipefail

packages=(
  g++ make cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  bison clang-format cpp
  clang libclang-rt-14-dev time
  qt6-base-dev libqscintilla2-qt6-dev libgl-dev fonts-liberation
  dpkg-dev file lintian desktop-file-utils appstream
  # The window's tests on a real X server (xvfb-run), besides the offscreen platform.
  xvfb xauth
  # The Free Pascal target: clang 19's libraries to build it, fpc to build what it
  # writes, csmith's programs and GCC's test programs (bench/realc.sh) to try it on.
  libclang-cpp19-dev libclang-19-dev llvm-19-dev clang-19 fp-compiler
  csmith libcsmith-dev gcc-12-source
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps.sh: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "deps.sh: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Progress goes to stderr so that scripts/run.sh prints only the translation on stdout.
$sudo apt-get update -qq >&2
$sudo apt-get install -y -qq "${missing[@]}" >&2
