#!/usr/bin/env bash
# Builds the Debian package varlokken_<version>_amd64.deb, checks it with lintian, unpacks it
# into a scratch root and starts varlokken-admin --help from there, and varlokken to find the
# browser module there.
#   scripts/package.sh                      a Release build in build-package/, the package in dist/
#   scripts/package.sh --from <build> --out <dir>
#                                           packages an existing build folder (the tests do)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
from=""; out="$here/dist"
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from=$(cd "$2" && pwd); shift 2 ;;
    --out) out=$2; shift 2 ;;
    *) echo "usage: $0 [--from <build folder>] [--out <folder>]" >&2; exit 2 ;;
  esac
done
mkdir -p "$out"; out=$(cd "$out" && pwd)

if [ -z "$from" ]; then
  "$here/scripts/install-deps.sh"
  from="$here/build-package"
  "$here/scripts/build.sh" "$from" Release -DVARLOKKEN_TESTS=OFF -DVARLOKKEN_BENCH=OFF
fi
cmake --build "$from" --target varlokken varlokken-admin package_docs >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$from/CMakeCache.txt")
deb="$out/varlokken_${version}_amd64.deb"
rm -f "$deb"
(cd "$from" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
[ -f "$deb" ] || { echo "no package $deb" >&2; cat "$out/cpack.log"; exit 1; }

# Errors fail the check; warnings are shown. (As root lintian first says it should not run
# as root.)
status=0
lintian --fail-on error "$deb" >"$out/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$out/lintian.log" || true
[ "$status" -eq 0 ] || { echo "lintian found errors in $deb" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
"$root/usr/bin/varlokken-admin" --help >"$out/admin-help.txt"
grep -q "^Bruk: varlokken-admin" "$out/admin-help.txt"
# The unpacked program finds and loads the browser module the package brings, not the one
# the build left behind.
if [ -f "$from/bin/varlokken_browser.so" ]; then
  module=$(env -u VARLOKKEN_BROWSER_MODULE "$root/usr/bin/varlokken" --browser-module) ||
    { echo "the installed program finds no browser module in $deb" >&2; exit 1; }
  case "$module" in
    "$root"/*) ;;
    *) echo "the installed program loads the browser module from $module, not from $deb" >&2
       exit 1 ;;
  esac
fi
echo "Pakken er laget og kontrollert: $deb"
