#!/usr/bin/env bash
# The Debian package end to end: cpack builds it from the build folder, dpkg-deb
# unpacks it into a temporary root, and the programs and files it holds are run and
# checked there; lintian, when installed, must report no error.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID GUI(ON|OFF) FPC_MODULE
# FPC_MODULE: the Free Pascal module's path under /usr, or - for a build without it.
set -uo pipefail
build="$1"; source="$2"; version="$3"; app_id="$4"; gui="$5"; fpc_module="${6:--}"
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps.sh installs it)"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

arch="$(dpkg --print-architecture)"
cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb="$work/out/morvane_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$work/out")"
echo "built $(basename "$deb"), $(stat -c %s "$deb") bytes"

# The control fields, and dependencies that dpkg-shlibdeps found.
dpkg-deb --field "$deb" Package Version Architecture Maintainer Depends >"$work/control"
cat "$work/control"
grep -qx "Package: morvane" "$work/control" || fail "package name"
grep -qx "Version: $version" "$work/control" || fail "version"
depends="$(sed -n 's/^Depends: //p' "$work/control")"
for library in libc6 libstdc++6; do
  [[ "$depends" == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
if [ "$gui" = ON ]; then
  for library in libqt6widgets6 libqscintilla2-qt6; do
    [[ "$depends" == *"$library"* ]] || fail "Depends lacks $library: $depends"
  done
fi

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
expected=(
  usr/bin/morvane-cli usr/bin/morvane-tablegen
  usr/share/man/man1/morvane-cli.1.gz usr/share/man/man1/morvane-tablegen.1.gz
  usr/share/bash-completion/completions/morvane-cli usr/share/morvane/std-types.txt
  usr/share/doc/morvane/copyright usr/share/doc/morvane/changelog.gz
)
if [ "$gui" = ON ]; then
  expected+=(
    usr/bin/morvane usr/share/man/man1/morvane.1.gz usr/share/doc/morvane/morvanehelp.html
    "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml"
    usr/share/icons/hicolor/scalable/apps/morvane.svg
  )
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/morvane.png")
  done
fi
[ "$fpc_module" != - ] && expected+=("usr/$fpc_module")
for path in "${expected[@]}"; do
  [ -f "$root/$path" ] || fail "the package lacks /$path"
done
for binary in "$root"/usr/bin/*; do
  file -b "$binary" | grep -q ', stripped' || fail "$binary is not stripped: $(file -b "$binary")"
done
for icon in "$root"/usr/share/icons/hicolor/*x*/apps/morvane.png; do
  [ -e "$icon" ] || continue  # no desktop app, no icons
  size="$(basename "$(dirname "$(dirname "$icon")")")"
  file -b "$icon" | grep -q "${size/x/ x }," || fail "$icon is not $size: $(file -b "$icon")"
done

# The unpacked programs run, and translate as the built ones do.
cli="$root/usr/bin/morvane-cli"
"$cli" --version >"$work/version" || fail "morvane-cli --version failed"
grep -qE "^morvane-cli $version( \(git [0-9a-f]+(-dirty)?\))?$" "$work/version" || fail "version: $(cat "$work/version")"
cat "$work/version"
"$cli" "$source/examples/sample.c" >"$work/sample.pas" || fail "the unpacked morvane-cli failed on the sample"
"$build/cli/morvane-cli" "$source/examples/sample.c" >"$work/built.pas"
cmp -s "$work/sample.pas" "$work/built.pas" || fail "the unpacked and the built morvane-cli translate differently"
echo "the unpacked morvane-cli translated examples/sample.c: $(wc -l <"$work/sample.pas") lines"
if [ "$fpc_module" != - ]; then
  # The unpacked program opens the unpacked module (not the build tree's), which is
  # stripped, not executable, and whose libraries (clang's, LLVM's) are all in Depends.
  module="$root/usr/$fpc_module"
  file -b "$module" | grep -q ', stripped' || fail "$module is not stripped: $(file -b "$module")"
  [ "$(stat -c %a "$module")" = 644 ] || fail "$module has mode $(stat -c %a "$module")"
  env -u MORVANE_FPC_MODULE LD_DEBUG=files "$cli" --fpc -o "$work/sample-fpc.pas" "$source/examples/sample.c" \
    >/dev/null 2>"$work/fpc.log"
  status=$?
  [ $status -le 1 ] || { grep -vE '^ *[0-9]+:' "$work/fpc.log" >&2; fail "morvane-cli --fpc exited $status"; }
  grep -q "file=$module " "$work/fpc.log" || fail "the unpacked morvane-cli did not open $module"
  while read -r needed; do
    # ldd names the dynamic loader (needed for thread-local storage) by its path.
    library="$(ldd "$module" | awk -v name="$needed" '$1 == name { print $3 } $1 ~ ("/" name "$") { print $1 }')"
    [ -n "$library" ] || fail "$module needs $needed, which this machine lacks"
    # The package that owns it, under whichever name of the merged /usr dpkg knows.
    owner=""
    for name in "$library" "$(readlink -f "$library")" "/usr$library"; do
      owner="$(dpkg -S "$name" 2>/dev/null | head -n 1 | cut -d: -f1)" && [ -n "$owner" ] && break
    done
    [ -n "$owner" ] || fail "no package owns $library, which $module needs"
    [[ "$depends" == *"$owner"* ]] || fail "Depends lacks $owner (for $needed): $depends"
  done < <(readelf -d "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
  echo "the unpacked morvane-cli opened its module ($(readelf -d "$module" | grep -c NEEDED) libraries needed, all in Depends)"
fi
if [ "$gui" = ON ]; then
  DISPLAY='' WAYLAND_DISPLAY='' "$root/usr/bin/morvane" --version | grep -q "^morvane $version" ||
    fail "the unpacked morvane --version"
fi
(source "$root/usr/share/bash-completion/completions/morvane-cli" && complete -p morvane-cli) >/dev/null ||
  fail "the completion does not register"
zcat "$root/usr/share/man/man1/morvane-cli.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "man page without exit status"

# Validators of the desktop files, where this machine has them.
if [ "$gui" = ON ] && command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop-file-validate"
fi
if [ "$gui" = ON ] && command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "appstreamcli validate"
fi
if command -v lintian >/dev/null; then
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1
  status=$?
  cat "$work/lintian"
  [ $status -eq 0 ] || fail "lintian reports errors"
  echo "lintian: $(grep -c '^E:' "$work/lintian") errors, $(grep -c '^W:' "$work/lintian") warnings"
else
  echo "lintian is not installed: not run"
fi
echo "package test passed"
