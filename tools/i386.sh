# Sourced by the demo, test and benchmark scripts: makes sure this machine can run 32-bit x86
# programs (Wine's), through qemu-i386 from the Debian 13 root where the kernel runs none.
# i386_start: prints "32-bit code: native" or "32-bit code: emulated (qemu-i386 VERSION)";
# returns non-zero where it cannot be done. TARVEX_EMULATE_I386=1 emulates even where the
# kernel runs 32-bit code, and i386_stop then takes that entry away again. I386_MODE:
# native|emulated.

i386_binfmt=/proc/sys/fs/binfmt_misc
i386_entry=$i386_binfmt/qemu-i386
i386_registered=

i386_runs() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

i386_entry_enabled() { [ -f "$i386_entry" ] && grep -qx enabled "$i386_entry"; }

# i386_entry_names QEMU: the entry is enabled, opened at registration (F) and names QEMU.
i386_entry_names() {
  i386_entry_enabled && grep -qxF "interpreter $1" "$i386_entry" && grep -q '^flags:.*F' "$i386_entry"
}

i386_register() {  # i386_register QEMU
  if [ ! -f "$i386_binfmt/register" ]; then
    mount -t binfmt_misc binfmt_misc "$i386_binfmt" || return 1
  fi
  if [ -f "$i386_entry" ]; then echo -1 >"$i386_entry" || return 1; fi
  # F: the kernel opens the interpreter now, so it serves programs inside the chroot as well.
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$1"':F' \
    >"$i386_binfmt/register" || return 1
  i386_entry_names "$1"
}

i386_say_emulated() {  # i386_say_emulated QEMU
  local version
  version=$("$1" --version 2>/dev/null | sed -n '1s/.*version \([^ ]*\).*/\1/p') || version=
  I386_MODE=emulated
  echo "32-bit code: emulated (qemu-i386 ${version:-of unknown version, $1})"
}

i386_start() {
  local forced=${TARVEX_EMULATE_I386:-0}
  if [ "$forced" != 1 ] && i386_runs; then
    # An enabled entry comes before the kernel's own loader: 32-bit code runs through it.
    if i386_entry_enabled; then
      i386_say_emulated "$(sed -n 's/^interpreter //p' "$i386_entry")"
    else
      I386_MODE=native
      echo "32-bit code: native"
    fi
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    if [ "$forced" = 1 ]; then
      echo "TARVEX_EMULATE_I386=1: running 32-bit code through qemu-i386 needs root" >&2
    else
      echo "this machine runs no 32-bit code; running it through qemu-i386 needs root" >&2
    fi
    return 1
  fi
  local here qemu
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  qemu=$("$here/wine10.sh" root)/usr/bin/qemu-i386 || return 1
  if ! i386_entry_names "$qemu"; then
    # Where 32-bit code runs natively, an entry of the machine's own is never replaced.
    if [ "$forced" = 1 ] && [ -f "$i386_entry" ]; then
      echo "TARVEX_EMULATE_I386=1: $i386_entry already names $(sed -n 's/^interpreter //p' "$i386_entry"); leaving it" >&2
      return 1
    fi
    i386_register "$qemu" || { echo "could not register $qemu for i386 programs" >&2; return 1; }
    # On a machine that needs it the entry stays; a forced one goes again at the end.
    [ "$forced" = 1 ] && i386_registered=1
  fi
  i386_runs || { echo "32-bit programs do not run even through $qemu" >&2; return 1; }
  i386_say_emulated "$qemu"
}

i386_stop() {
  if [ -n "$i386_registered" ] && [ -f "$i386_entry" ]; then echo -1 >"$i386_entry" || true; fi
  i386_registered=
  return 0
}
