#!/usr/bin/env python3
"""x_busy.py start|stop DIR: keeps the X server of $DISPLAY busy reading the whole screen for a
client of its own, one read queued behind another, until stop; meanwhile the server answers
everyone else late, as a loaded machine's does. start returns once the client is busy, stop
once it is gone; a client left running by a test that was killed ends after 120 s."""
import os
import signal
import socket
import struct
import sys
import time

LIMIT_S = 120


def read(s, n):
    data = b""
    while len(data) < n:
        chunk = s.recv(n - len(data))
        if not chunk:
            raise SystemExit("the X server closed the connection")
        data += chunk
    return data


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


def path(folder, name):
    return os.path.join(folder, name)


def busy(folder):
    s, root, width, height = connect()
    # GetImage, ZPixmap, all planes; 16 always queued, so the server spends its time slices on
    # them.
    request = struct.pack("<BBHIhhHHI", 73, 2, 5, root, 0, 0, width, height, 0xFFFFFFFF)
    s.sendall(request * 16)
    open(path(folder, "busy"), "w").close()
    queued, end = 16, time.monotonic() + LIMIT_S
    while queued:
        packet = read(s, 32)
        if packet[0] == 0:
            raise SystemExit("the X server answered GetImage with an error")
        if packet[0] != 1:
            continue  # an event every client gets (MappingNotify, say)
        read(s, struct.unpack("<I", packet[4:8])[0] * 4)
        queued -= 1
        if not os.path.exists(path(folder, "stop")) and time.monotonic() < end:
            s.sendall(request)
            queued += 1


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


def start(folder):
    os.makedirs(folder, exist_ok=True)
    if os.path.exists(path(folder, "pid")):
        old = int(open(path(folder, "pid")).read() or 0)
        if old and alive(old):
            os.kill(old, signal.SIGTERM)
    for name in ("stop", "busy", "pid"):
        if os.path.exists(path(folder, name)):
            os.remove(path(folder, name))
    child = os.fork()
    if child == 0:
        os.setsid()
        devnull = os.open(os.devnull, os.O_RDWR)
        for fd in (0, 1):
            os.dup2(devnull, fd)
        try:
            busy(folder)
        finally:
            if os.path.exists(path(folder, "busy")):
                os.remove(path(folder, "busy"))
        os._exit(0)
    open(path(folder, "pid"), "w").write(str(child))
    while not os.path.exists(path(folder, "busy")):
        if os.waitpid(child, os.WNOHANG)[0] == child:
            raise SystemExit("the busy client ended before it was busy")
        time.sleep(0.01)


def stop(folder):
    open(path(folder, "stop"), "w").close()
    pid = int(open(path(folder, "pid")).read())
    while alive(pid) and os.path.exists(path(folder, "busy")):
        time.sleep(0.01)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("start", "stop"):
        raise SystemExit("usage: x_busy.py start|stop DIR")
    (start if sys.argv[1] == "start" else stop)(sys.argv[2])


if __name__ == "__main__":
    main()
