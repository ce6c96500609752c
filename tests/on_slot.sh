#!/bin/sh
# Runs a Wine-driven test on the X display and in the Wine prefix of the slot CTest gave it
# (tools/test.sh starts the slots and lists them in the file of resources CTest hands out); without a slot, on the
# caller's DISPLAY and WINEPREFIX. A test that needs a display fails at once without one.
# Usage: on_slot.sh [--no-display] COMMAND [ARG...]
need_display=1
[ "$1" = --no-display ] && { need_display=; shift; }
if [ -n "${CTEST_RESOURCE_GROUP_0_SLOT:-}" ]; then
  # "id:s3,slots:1"
  id=${CTEST_RESOURCE_GROUP_0_SLOT#id:}
  id=${id%%,*}
  slot=${TARVEX_SLOTS:?TARVEX_SLOTS is not set: the slots come from tools/test.sh}/$id
  DISPLAY=$(cat "$slot/display") || exit 1
  export DISPLAY WINEPREFIX=$slot/prefix
elif [ -n "$need_display" ] && [ -z "${DISPLAY:-}" ]; then
  echo "no X display for this Wine-driven test: run it with tools/test.sh -R NAME, which starts one" >&2
  exit 1
fi
exec "$@"
