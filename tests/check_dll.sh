#!/usr/bin/env bash
# The DLL has its version resource, exports exactly the four undecorated entry points and imports only system DLLs.
set -euo pipefail
dll=$1 objdump=$2
dump=$("$objdump" -p "$dll")
exports=$(sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | sed -n 's/^\s*\[ *[0-9]*\] //p' | sort | tr '\n' ' ')
want="CommandProc FuncProc Init StatProc "
[ "$exports" = "$want" ] || { echo "exports: '$exports', want '$want'"; exit 1; }
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$dump" | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
# An empty list would pass the loop below: the dump was not read as it should be.
[[ " $imports" == *" kernel32.dll "* ]] || { echo "imports: '$imports', want kernel32.dll among them"; exit 1; }
for name in $imports; do
  case $name in
    kernel32.dll|user32.dll|gdi32.dll|comctl32.dll|msvcrt.dll) ;;
    *) echo "imports a non-system DLL: $name (all: $imports)"; exit 1 ;;
  esac
done
echo "exports: $exports; imports: $imports"
resources=$(strings -el "$dll")
for text in "Visual DialogScript Application Extension" "1.0.0.0" "tarvex.dll"; do
  grep -qxF "$text" <<<"$resources" || { echo "version resource lacks '$text'"; exit 1; }
done
