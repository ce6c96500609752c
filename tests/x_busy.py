#!/usr/bin/env python3
"""x_busy.py start|stop DIR: keeps the X server of $DISPLAY busy reading the whole screen for a
client of its own, one read queued behind another, until stop; meanwhile the server answers
everyone else late, as a loaded machine's does. start returns once the client is busy, stop
once it is gone."""
import os
import socket
import struct
import sys
import time


def connect():
    display = os.environ["DISPLAY"].split(":")[1].split(".")[0]
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect("/tmp/.X11-unix/X" + display)
    s.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
    head = read(s, 8)
    if head[0] != 1:
        raise SystemExit("the X server refused the connection")
    setup = read(s, struct.unpack("<H", head[6:8])[0] * 4)
    vendor, formats = struct.unpack("<H", setup[16:18])[0], setup[21]
    root_at = 32 + (vendor + 3) // 4 * 4 + 8 * formats
    root = struct.unpack("<I", setup[root_at:root_at + 4])[0]
    width, height = struct.unpack("<HH", setup[root_at + 20:root_at + 24])
    return s, root, width, height


def read(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            raise SystemExit("the X server closed the connection")
        data += chunk
    return data


def busy(folder):
    s, root, width, height = connect()
    # GetImage, ZPixmap, all planes; 16 always queued, so the server spends its time slices on
    # them.
    request = struct.pack("<BBHIhhHHI", 73, 2, 5, root, 0, 0, width, height, 0xFFFFFFFF)
    s.sendall(request * 16)
    open(os.path.join(folder, "busy"), "w").close()
    queued = 16
    while queued:
        reply = read(s, 32)
        if reply[0] != 1:
            raise SystemExit("the X server answered GetImage with an error")
        read(s, struct.unpack("<I", reply[4:8])[0] * 4)
        queued -= 1
        if not os.path.exists(os.path.join(folder, "stop")):
            s.sendall(request)
            queued += 1
    os.remove(os.path.join(folder, "busy"))


def main():
    command, folder = sys.argv[1], sys.argv[2]
    if command == "start":
        os.makedirs(folder, exist_ok=True)
        for name in ("stop", "busy"):
            if os.path.exists(os.path.join(folder, name)):
                os.remove(os.path.join(folder, name))
        if os.fork() == 0:
            os.setsid()
            devnull = os.open(os.devnull, os.O_RDWR)
            for fd in (0, 1, 2):
                os.dup2(devnull, fd)
            busy(folder)
            os._exit(0)
        while not os.path.exists(os.path.join(folder, "busy")):
            time.sleep(0.01)
    elif command == "stop":
        open(os.path.join(folder, "stop"), "w").close()
        while os.path.exists(os.path.join(folder, "busy")):
            time.sleep(0.01)
    else:
        raise SystemExit("usage: x_busy.py start|stop DIR")


if __name__ == "__main__":
    main()
