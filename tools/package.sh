#!/usr/bin/env bash
# Builds the release zip a script author downloads: BUILD/tarvex-<version>-win32.zip with
# the stripped DLL (its debug information stays in BUILD/tarvex.dll.debug, linked by
# .gnu_debuglink), tvhost.exe, the guide, examples, licence, notices and SHA256SUMS.
# Usage: tools/package.sh [BUILD_DIR]   (default: build; built first if needed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
[ -f "$build/tarvex.dll" ] || "$root/tools/build.sh" "$build" >/dev/null
objcopy=i686-w64-mingw32-objcopy
version=$(sed -n 's/^project(tarvex VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
name=tarvex-$version-win32
stage=$build/package/$name
rm -rf "$build/package"
mkdir -p "$stage/examples" "$stage/pictures"

$objcopy --only-keep-debug "$build/tarvex.dll" "$build/tarvex.dll.debug"
$objcopy --strip-all --add-gnu-debuglink="$build/tarvex.dll.debug" "$build/tarvex.dll" "$stage/tarvex.dll"
$objcopy --strip-all "$build/tvhost.exe" "$stage/tvhost.exe"
sed 's|](\([A-Za-z0-9_-]*\.png\))|](pictures/\1)|g' "$root/docs/guide.md" >"$stage/README.md"
cp "$root"/docs/*.png "$stage/pictures/"
cp "$root"/examples/* "$stage/examples/"
cp "$root/LICENSE" "$stage/LICENSE"
"$root/tools/notices.sh" "$build/deps/src" >"$stage/THIRD-PARTY-NOTICES"
(cd "$stage" && find . -type f ! -name SHA256SUMS -printf '%P\n' | sort | xargs sha256sum >SHA256SUMS)

rm -f "$build/$name.zip"
python3 - "$build/package" "$name" "$build/$name.zip" <<'PY'
import os, sys, zipfile
base, name, out = sys.argv[1:]
with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
    for folder, _, files in sorted(os.walk(os.path.join(base, name))):
        for f in sorted(files):
            path = os.path.join(folder, f)
            info = zipfile.ZipInfo(os.path.relpath(path, base), (2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            with open(path, "rb") as data:
                z.writestr(info, data.read())
PY
echo "$build/$name.zip"
