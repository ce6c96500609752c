#!/usr/bin/env bash
# Builds libjpeg-turbo (v6b interface, static, i686, SIMD) from Debian's source package
# into DEPS_DIR once; later runs reuse it. Prints the install prefix.
set -euo pipefail
deps=$(realpath -m "${1:?usage: build-libjpeg.sh DEPS_DIR}")
here=$(cd "$(dirname "$0")/.." && pwd)
prefix=$deps/libjpeg-i686
if [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jconfig.h" ]; then
  echo "$prefix"; exit 0
fi
mkdir -p "$deps/src"
cd "$deps/src"
if ! ls -d libjpeg-turbo-*/ >/dev/null 2>&1; then
  apt-get source -q libjpeg-turbo >&2
fi
src=$(ls -d "$deps"/src/libjpeg-turbo-*/ | head -n 1)
cmake -S "$src" -B "$deps/libjpeg-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF -DWITH_TURBOJPEG=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON >&2
cmake --build "$deps/libjpeg-build" --target install >&2
grep -q 'JPEG_LIB_VERSION *62' "$prefix/include/jconfig.h"
echo "$prefix"
