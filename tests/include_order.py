#!/usr/bin/env python3
"""The library's includes point only down: host/ -> overlay/, capture/ -> screen/, script/ ->
state.h, and inside a folder no file reaches itself again through the files it includes.

  include_order.py ROOT

The files are those sources.txt lists, each with its header.
"""
import os
import re
import sys

RANK = {"host": 3, "overlay": 2, "capture": 2, "screen": 1, "script": 1, "state": 0}


def includes(root):
    mods = {}
    for line in open(os.path.join(root, "sources.txt")):
        if not line.strip() or line.startswith("#"):
            continue
        base = line.split()[0][:-len(".cpp")]
        deps = set()
        for path in (base + ".cpp", base + ".h"):
            if os.path.exists(os.path.join(root, path)):
                deps |= set(re.findall(r'^#include "([\w/]+)\.h"', open(os.path.join(root, path)).read(), re.M))
        deps.discard(base)
        mods[base] = deps
    return mods


def cycles(mods):
    """The groups of files that include each other round (Tarjan's strongly connected parts)."""
    index, low, stack, found = {}, {}, [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        for w in sorted(mods[v]):
            if w not in mods:
                continue
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted(mods):
        if v not in index:
            visit(v)
    return found


def main(root):
    mods = includes(root)
    wrong = []
    for base, deps in sorted(mods.items()):
        room = base.split("/")[0]
        for dep in sorted(deps):
            there = dep.split("/")[0]
            if there in RANK and there != room and RANK[there] >= RANK[room]:
                wrong.append("%s includes %s" % (base, dep))
    rings = cycles(mods)
    for group in rings:
        wrong.append("these include each other round: " + ", ".join(group))
    if wrong:
        print("FAIL: " + "; ".join(wrong))
        return 1
    print("the %d files' includes point down, with no ring" % len(mods))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
