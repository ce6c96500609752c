# Sourced by the demo, test and benchmark scripts: makes sure this machine can run 32-bit x86
# programs (Wine's), through qemu-i386 from the Debian 13 root where the kernel runs none.
# i386_start: prints "32-bit code: native" or "32-bit code: emulated (qemu-i386 VERSION)";
# exits non-zero where it cannot be done. TARVEX_EMULATE_I386=1 emulates even where the kernel
# runs 32-bit code, and i386_stop then takes that entry away again. I386_MODE: native|emulated.

i386_binfmt=/proc/sys/fs/binfmt_misc
i386_entry=$i386_binfmt/qemu-i386
i386_registered=

i386_runs() { /lib/ld-linux.so.2 --version >/dev/null 2>&1; }

# i386_entry_names QEMU: the entry is enabled, opened at registration (F) and names QEMU.
i386_entry_names() {
  [ -f "$i386_entry" ] && grep -qx enabled "$i386_entry" &&
    grep -qx "interpreter $1" "$i386_entry" && grep -q '^flags:.*F' "$i386_entry"
}

i386_register() {  # i386_register QEMU
  [ -f "$i386_binfmt/register" ] || mount -t binfmt_misc binfmt_misc "$i386_binfmt"
  i386_entry_names "$1" && return 0
  [ -f "$i386_entry" ] && echo -1 >"$i386_entry"
  # F: the kernel opens the interpreter now, so it serves programs inside the chroot as well.
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'"$1"':F' \
    >"$i386_binfmt/register"
  i386_registered=1
}

i386_start() {
  local forced=${TARVEX_EMULATE_I386:-0}
  if [ "$forced" != 1 ] && i386_runs; then
    I386_MODE=native
    echo "32-bit code: native"
    return 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "this machine runs no 32-bit code; running it through qemu-i386 needs root" >&2
    [ "$forced" = 1 ] && echo "(TARVEX_EMULATE_I386=1 asks for the emulator)" >&2
    return 1
  fi
  local here qemu
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  qemu=$("$here/wine10-root.sh")/usr/bin/qemu-i386 || return 1
  # A forced entry over one that was there already is left as it was found.
  if [ "$forced" = 1 ] && i386_entry_names "$qemu"; then forced=0; fi
  i386_register "$qemu" || { echo "could not register $qemu for i386 programs" >&2; return 1; }
  [ "$forced" = 1 ] || i386_registered=
  i386_runs || { echo "32-bit programs do not run even through $qemu" >&2; return 1; }
  I386_MODE=emulated
  echo "32-bit code: emulated (qemu-i386 $("$qemu" --version | sed -n '1s/.*version \([^ ]*\).*/\1/p'))"
}

i386_stop() {
  [ -n "$i386_registered" ] && [ -f "$i386_entry" ] && echo -1 >"$i386_entry"
  i386_registered=
  return 0
}
