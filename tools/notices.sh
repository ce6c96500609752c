#!/usr/bin/env bash
# Prints the notices the libraries linked into tarvex.dll ask its documentation to carry,
# taken from their own source trees. Usage: notices.sh DEPS_SRC_DIR
set -euo pipefail
src=${1:?usage: notices.sh DEPS_SRC_DIR}
jpeg=$(ls -d "$src"/libjpeg-turbo-*/ | head -n 1)
png=$(ls -d "$src"/libpng1.6-*/ | head -n 1)
rule() { printf '\n%s\n%s\n\n' "$1" "$(printf '%*s' ${#1} '' | tr ' ' '=')"; }

cat <<'TEXT'
Third-party notices for tarvex.dll
==================================

tarvex.dll contains libjpeg-turbo, libpng and zlib, linked statically.

This software is based in part on the work of the Independent JPEG Group.
TEXT
rule "libjpeg-turbo $(basename "$jpeg" | sed 's/libjpeg-turbo-//; s|/||'): its licenses (LICENSE.md)"
cat "$jpeg/LICENSE.md"
rule "libjpeg-turbo: the IJG License (README.ijg, LEGAL ISSUES)"
sed -n '/^LEGAL ISSUES$/,/^REFERENCES$/p' "$jpeg/README.ijg" | sed '$d'
rule "libjpeg-turbo: the zlib License of the SIMD extensions (simd/nasm/jsimdext.inc)"
sed -n '4,27p' "$jpeg/simd/nasm/jsimdext.inc" | sed 's/^; \{0,1\}//'
rule "libpng $(basename "$png" | sed 's/libpng1.6-//; s|/||') (LICENSE)"
cat "$png/LICENSE"
rule "zlib $(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' /usr/i686-w64-mingw32/include/zlib.h) (zlib.h)"
sed -n '4,23p' /usr/i686-w64-mingw32/include/zlib.h | sed 's/^  //'
