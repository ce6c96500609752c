#!/usr/bin/env python3
"""Checks where the X pointer is: check_pointer.py X Y, where a number ending in "+" means
at least that much. Prints the position; exits 1 when it differs."""
import subprocess
import sys

out = subprocess.run(["xdotool", "getmouselocation"], check=True, stdout=subprocess.PIPE).stdout.decode()
fields = dict(part.split(":") for part in out.split())
for axis, want in (("x", sys.argv[1]), ("y", sys.argv[2])):
    got = int(fields[axis])
    ok = got >= int(want[:-1]) if want.endswith("+") else got == int(want)
    if not ok:
        print("pointer %s = %d, want %s" % (axis, got, want))
        sys.exit(1)
print("pointer at %s,%s" % (fields["x"], fields["y"]))
