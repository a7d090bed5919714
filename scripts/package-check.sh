#!/usr/bin/env bash
# Checks the library as a package other programs build on, from a finished build folder:
# installs it into a temporary prefix, builds examples/consumer against the installed
# CMake package (and once more with pkg-config) and runs it on the example, runs the
# installed program, and makes the Debian package and checks what it holds and needs.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$top/build}" && pwd)"
cd "$top"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
version="$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$prefix"/lib*/cmake/tzprint/tzprintConfigVersion.cmake)"
shown="$("$prefix/bin/tzprint" --version)"
[ "$shown" = "tzprint $version" ] || { echo "tzprint --version says '$shown', the package $version"; exit 1; }
echo "installed tzprint $version"

cmake -S examples/consumer -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$work/consumer" >/dev/null
"$work/consumer/consumer" examples/planning.dxf "A3图则模板" "$work/sheet.dxf"
"$prefix/bin/tzprint" inspect "$work/sheet.dxf" | grep -q "print record of" \
  || { echo "the consumer's sheet has no print record"; exit 1; }

export PKG_CONFIG_PATH="$(echo "$prefix"/lib*/pkgconfig)"
[ "$(pkg-config --modversion tzprint)" = "$version" ]
# shellcheck disable=SC2046
c++ -std=c++17 -o "$work/consumer-pc" examples/consumer/consumer.cpp $(pkg-config --cflags --libs tzprint)
LD_LIBRARY_PATH="$(echo "$prefix"/lib*)" "$work/consumer-pc" examples/planning.dxf "A3图则模板" "$work/sheet-pc.dxf" >/dev/null

(cd "$build" && cpack -G DEB >/dev/null 2>&1)
deb="$(ls "$build"/tzprint_"$version"_*.deb)"
contents="$(dpkg-deb --contents "$deb")"
for f in ./usr/bin/tzprint ./usr/include/tzprint/layout/sheet_composer.h ./usr/include/tzprint/platform/db/database.h \
         /cmake/tzprint/tzprintConfig.cmake /cmake/tzprint/tzprintTargets.cmake /pkgconfig/tzprint.pc \
         ./usr/share/tzprint/patterns/tzprint.pat; do
  grep -qF -- "$f" <<<"$contents" || { echo "$(basename "$deb") lacks $f"; exit 1; }
done
depends="$(dpkg-deb --field "$deb" Depends)"
for d in libc6 libstdc++6 libgeos-c libfreetype libfontconfig libcairo; do
  grep -q "$d" <<<"$depends" || { echo "$(basename "$deb") does not declare $d: $depends"; exit 1; }
done
echo "$(basename "$deb"): Depends: $depends"
