#!/usr/bin/env bash
# Builds the static i686 image libraries from Debian's source packages into DEPS_DIR once;
# later runs reuse them. libjpeg-turbo: v6b interface (library version 62), SIMD. libpng 1.6
# over Debian's packaged mingw zlib. Prints the two install prefixes, one a line.
set -euo pipefail
deps=$(realpath -m "${1:?usage: build-deps.sh DEPS_DIR}")
here=$(cd "$(dirname "$0")/.." && pwd)
zlib=/usr/i686-w64-mingw32

# build NAME SOURCE_PACKAGE SOURCE_DIR_GLOB CHECK_FILE CMAKE_ARGS...
build() {
  local name=$1 package=$2 glob=$3 check=$4
  shift 4
  local prefix=$deps/$name-i686
  if [ ! -f "$prefix/$check" ]; then
    mkdir -p "$deps/src"
    (cd "$deps/src" && { ls -d $glob/ >/dev/null 2>&1 || apt-get source -q "$package" >&2; })
    local src
    src=$(ls -d "$deps"/src/$glob/ | head -n 1)
    cmake -S "$src" -B "$deps/$name-build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >&2
    cmake --build "$deps/$name-build" --target install >&2
  fi
  echo "$prefix"
}

jpeg=$(build libjpeg libjpeg-turbo 'libjpeg-turbo-*' lib/libjpeg.a -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_JPEG7=OFF -DWITH_JPEG8=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON)
grep -q 'JPEG_LIB_VERSION *62' "$jpeg/include/jconfig.h"
png=$(build libpng libpng1.6 'libpng1.6-*' lib/libpng.a -DPNG_SHARED=OFF -DPNG_STATIC=ON \
  -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF -DZLIB_INCLUDE_DIR="$zlib/include" -DZLIB_LIBRARY="$zlib/lib/libz.a")
echo "$jpeg"
echo "$png"
