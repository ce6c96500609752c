#!/usr/bin/env python3
"""The guide's table of result numbers, run row by row through tvhost; the guide as the release
zip holds it; and tvhost's help.

  guide_results.py GUIDE STATE_H TVHOST TVHOST_TEST DLL FAULTY_DLL HOLDER WORKDIR BUILD_DIR

Each row's example call (the interpreter's form, `tarvex ARG,ARG` or `@tarvex(ARG,ARG)`, and
at most one of the situations below after it) must give the row's number, leave the row's
text in ERROR (a "…" stands for any text) and the row's status. A row without a runnable
example fails, and so does a result number of the library's that no row shows.

The zip that tools/package.sh makes of BUILD_DIR must hold every picture its guide links and
every file its guide names, and `tvhost --help` must name every line and option that the
host's sources handle (the shipped one, TVHOST, no line for the tests; the test build,
TVHOST_TEST, those too, marked *); a wrong option or an unknown line must fail with a message.

The project's own pages (README.md, docs/*.md) must link only to files that exist, and every
file, folder and command they name in backticks (a path with a slash, or a name ending in one
of FILE_ENDINGS) must exist in the project or in BUILD_DIR.
"""
import os
import re
import subprocess
import sys
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TVHOST_SOURCES = os.path.join(ROOT, "tvhost")
TVHOST_TEST_SOURCES = os.path.join(ROOT, "tests", "tvhost")

# A span that names a file of the package: a relative path of plain names, or a name with one
# of these endings (pictures are named by their links; other names in the guide are examples).
# In the paragraph that says what the package holds every name is one, LICENSE too.
FILE_SPAN = re.compile(r"[\w.-]+(?:[/\\][\w.-]+)*[/\\]?")
FILE_ENDINGS = (".sh", ".cpp", ".h", ".py", ".tvs", ".vds", ".md", ".exe", ".dll")
PACKAGE_HOLDS = "The package holds"

# Scripts for the command lines below, by name.
HOST_SCRIPTS = {
    "script": "CMD VERSION\n",
    "unset": "cmd SET TEXT ${TVHOST_NOT_SET}\nfn VERSION => \"1.0.0.0\" 0\n",
    "fntext": "fn VERSION => 1.0.0.0\nfn VERSION => \"1.0.0.0\" 0\nfn VERSION => \"1.0.0.0\" 7\nfn VERSION => 1.0.0.1\n",
}

# tvhost's command lines that must fail, each with its exit code and a line of what it prints;
# {dll} is the library, {script} a script of one unknown line, {unset} one that names a
# variable that is not set, {fntext} one that checks a function's text alone (two of its
# four checks fail).
HOST_ERRORS = [
    (["--help", "x"], 2, "tvhost: --help takes nothing after it"),
    (["--callback"], 2, "tvhost: --callback takes stdcall, cdecl, fastcall or register"),
    (["--callback", "foo", "{dll}"], 2, "tvhost: --callback takes stdcall, cdecl, fastcall or register, not foo"),
    (["--version", "{dll}"], 2, "tvhost: unknown option --version"),
    (["-help"], 2, "tvhost: unknown option -help"),
    (["--no-init", "-x", "{dll}"], 2, "tvhost: unknown option -x"),
    (["{dll}", "-x"], 2, "tvhost: unknown option -x"),
    (["--no-init", "{dll}", "{script}"], 1, "CMD VERSION -> unknown line"),
    (["--no-init", "{dll}", "{unset}"], 1, "cmd SET TEXT ${TVHOST_NOT_SET} -> ${TVHOST_NOT_SET} is not set: the line did not run"),
    (["--no-init", "{dll}", "{fntext}"], 1, "MISMATCH at line 3: want \"1.0.0.0\" 7\nfn VERSION -> \"1.0.0.0\" 0\nMISMATCH at line 4: want 1.0.0.1\n2 MISMATCH(ES)"),
]

# The lines of the tests' build of the host that a situation uses.
TEST_LINES = {"clipholder", "scroller", "scrolllist"}

TABLE_HEAD = "| result | what gives it | for example | `ERROR` then | status then |"

# Situation after the call: lines before it and their results, lines after it, and whether it
# needs the variant whose platform calls fail on request. A situation made with a line of the
# tests' own (a window that scrolls) runs on the tests' build of the host.
SITUATIONS = {
    "": ([], [], False),
    "while the screen cannot be read": ([("env TVFAULT bitblt", "ok")], [("env TVFAULT none", "ok")], True),
    "while memory runs short": ([("env TVFAULT globalalloc", "ok")], [("env TVFAULT none", "ok")], True),
    "while another program holds the clipboard open":
        ([("clipholder hold Z:{holder} 4000", "held")], [("clipholder released", "released")], False),
    "with a list box of the host's of 10000 items":
        ([("scrolllist L 100 50 300 300 10000 7", "ok")], [("scrolllist none", "ok")], False),
    "with the scroller growing at each step past SCROLLMAX 2000":
        ([("scroller S 100 50 400 300 grow=10", "ok"), ("cmd SET SCROLLMAX 2000", "0")],
         [("cmd SET SCROLLMAX 30000", "0"), ("scroller none", "ok")], False),
    "with the scroller's step beyond its window":
        ([("scroller S 100 50 400 300 line=400", "ok")], [("scroller none", "ok")], False),
    "with a window of the host's that does not scroll":
        ([("testwindow W 100 100 300 200 popup pattern", "ok")], [("testwindow none", "ok")], False),
}

# "with the path 233 bytes long", "with the argument 253 bytes long": the call's text after
# the keyword grows to that length by repeating its first byte.
LONGER = re.compile(r"with the (?:path|argument) (\d+) bytes long")

# Sets an ERROR text that a function must leave as it is.
BEFORE_FUNCTION = ('cmd "frob"', 'unknown command "frob"')


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def quote(word):
    return '"' + word.replace("\\", "\\\\").replace('"', '\\"') + '"'


def unquote(result):
    """tvhost's "text" STATUS: the text unescaped and the status; (None, STATUS) for <null>."""
    if result.startswith("<null> "):
        return None, int(result[7:])
    match = re.fullmatch(r'"((?:[^"\\]|\\.)*)" (-?\d+)', result)
    if not match:
        fail("not a function's result: " + result)
    text = re.sub(r"\\x([0-9A-F]{2})|\\(.)",
                  lambda m: chr(int(m.group(1), 16)) if m.group(1) else m.group(2), match.group(1))
    return text, int(match.group(2))


def host_line(call):
    """The tvhost line for an example call, or None when it is no call."""
    match = re.fullmatch(r"tarvex(?: (.*))?", call)
    if match:
        args = match.group(1)
        return "cmd" + ("" if args is None else " " + " ".join(quote(a) for a in args.split(",")))
    match = re.fullmatch(r"@tarvex\((.*)\)", call)
    if match:
        return "fn " + " ".join(quote(a) for a in match.group(1).split(","))
    return None


def lengthened(call, length):
    """The call with its second text grown to `length` bytes."""
    match = re.fullmatch(r"(tarvex |@tarvex\()([^,]*,)([^,)]*)(.*)", call)
    if not match:
        fail("no second text to lengthen in " + call)
    text = match.group(3)
    return match.group(1) + match.group(2) + text[0] * (length - len(text)) + text + match.group(4)


def rows(guide):
    lines = open(guide, encoding="utf-8").read().split("\n")
    if TABLE_HEAD not in lines:
        fail("no table of result numbers in " + guide)
    start = lines.index(TABLE_HEAD) + 2
    table = []
    for line in lines[start:]:
        if not line.startswith("|"):
            break
        table.append([c.strip() for c in line.strip().strip("|").split("|")])
    return table


def parse_row(cells, holder):
    if len(cells) != 5:
        fail("a row without five cells: " + " | ".join(cells))
    number_cell, meaning, example, error_cell, status_cell = cells
    number = re.match(r"-?\d+", number_cell)
    status = re.fullmatch(r"-?\d+", status_cell)
    spans = re.findall(r"`([^`]*)`", example)
    situation = re.sub(r"`[^`]*`", "", example, count=1).strip()
    longer = LONGER.fullmatch(situation)
    if spans and longer:
        spans[0] = lengthened(spans[0], int(longer.group(1)))
        situation = ""
    line = host_line(spans[0]) if spans else None
    if not number or not status or line is None or situation not in SITUATIONS:
        fail("no runnable example in the row: " + " | ".join(cells))
    function = line.startswith("fn")
    if error_cell.startswith("(empty)"):
        error = ""
    elif error_cell.startswith("(unchanged"):
        error = BEFORE_FUNCTION[1] if function else None
    else:
        texts = re.findall(r"`([^`]*)`", error_cell)
        error = texts[0] if texts else None
    if error is None:
        fail("no ERROR text in the row: " + " | ".join(cells))
    returns = None
    if function:
        returns = "<null>" if "returns null" in meaning else '""' if "returns the empty text" in meaning else None
        if returns is None:
            fail("the row does not say what the function returns: " + " | ".join(cells))
    before, after, faulty = SITUATIONS[situation]
    tests_host = any(line.split()[0] in TEST_LINES for line, _ in before)
    return {
        "cells": cells, "number": int(number.group()), "status": int(status.group()), "line": line,
        "error": error, "returns": returns, "faulty": faulty, "tests_host": tests_host,
        "before": [(l.format(holder=holder), r) for l, r in before],
        "after": [(l.format(holder=holder), r) for l, r in after],
    }


def script(checked):
    out = []
    for i, row in enumerate(checked):
        out.append("# row %d" % i)
        out += [l for l, _ in row["before"]]
        if row["returns"] is not None:
            out.append(BEFORE_FUNCTION[0])
        out += [row["line"], "status", "fn ERROR"]
        out += [l for l, _ in row["after"]]
    return "\n".join(out) + "\n"


def run(checked, tvhost, dll, workdir, name):
    path = os.path.join(workdir, name)
    with open(path, "w") as f:
        f.write(script(checked))
    wine = os.environ.get("WINE", "wine")
    done = subprocess.run([wine, tvhost, dll, path], cwd=workdir, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, timeout=600)
    output = done.stdout.decode("latin-1").replace("\r", "").split("\n")
    print("\n".join(output))
    results = {}
    row = None
    for text in output:
        marker = re.fullmatch(r"# row (\d+)", text)
        if marker:
            row = int(marker.group(1))
            results[row] = []
        elif row is not None and " -> " in text:
            results[row].append(text)
    return results


def result_of(outputs, line):
    """The result tvhost printed for the line; a ${NAME} in it is printed as its value."""
    pattern = re.sub(r"\\\$\\\{\w+\\\}", lambda m: '[^" ]*', re.escape(line)) + " -> (.*)"
    match = re.fullmatch(pattern, outputs[0]) if outputs else None
    if not match:
        fail("tvhost did not run: " + line)
    outputs.pop(0)
    return match.group(1)


def check(row, outputs):
    name = " | ".join(row["cells"])
    for line, want in row["before"]:
        if result_of(outputs, line) != want:
            fail("the situation was not made (%s): %s" % (line, name))
    if row["returns"] is not None:
        result_of(outputs, BEFORE_FUNCTION[0])
    result = result_of(outputs, row["line"])
    status = int(result_of(outputs, "status"))
    error, _ = unquote(result_of(outputs, "fn ERROR"))
    if row["returns"] is not None:
        text, number = result.rsplit(" ", 1)
        if text != row["returns"] or int(number) != row["number"]:
            fail("gave %s: %s" % (result, name))
    elif int(result) != row["number"]:
        fail("gave %s: %s" % (result, name))
    if status != row["status"]:
        fail("left the status %d: %s" % (status, name))
    pattern = ".*".join(re.escape(piece) for piece in row["error"].split("\u2026"))
    if not re.fullmatch(pattern, error, re.S):
        fail("left ERROR %r: %s" % (error, name))
    for line, want in row["after"]:
        if result_of(outputs, line) != want:
            fail("the situation was not undone (%s): %s" % (line, name))


def names_a_file(span):
    if not FILE_SPAN.fullmatch(span):
        return False
    return bool(re.search(r"[/\\]", span)) or span.lower().endswith(FILE_ENDINGS)


def check_zip(build):
    """Every link and every file name in the zip's guide resolves inside the zip."""
    made = subprocess.run([os.path.join(ROOT, "tools", "package.sh"), build], stdout=subprocess.PIPE,
                          check=True)
    path = made.stdout.decode().strip().split("\n")[-1]
    with zipfile.ZipFile(path) as z:
        names = set(z.namelist())
    guides = [n for n in names if n.count("/") == 1 and n.endswith("/README.md")]
    if len(guides) != 1:
        fail("no guide (one folder's README.md) in " + path)
    folder = guides[0][:-len("README.md")]
    with zipfile.ZipFile(path) as z:
        guide = z.read(guides[0]).decode("utf-8")
    missing = []
    holds = next((p for p in guide.split("\n\n") if PACKAGE_HOLDS in p), None)
    if holds is None:
        fail("the zip's guide does not say what the package holds (%r)" % PACKAGE_HOLDS)
    listed = set(s for s in re.findall(r"`([^`]+)`", holds) if FILE_SPAN.fullmatch(s))
    for target in re.findall(r"\]\(([^)\s]+)\)", guide):
        if not re.match(r"[a-z]+:|#", target) and folder + target not in names:
            missing.append("link " + target)
    for span in sorted(set(re.findall(r"`([^`\n]+)`", guide))):
        if not names_a_file(span) and span not in listed:
            continue
        inside = folder + span.replace("\\", "/")
        held = any(n.startswith(inside) for n in names) if inside.endswith("/") else inside in names
        if not held:
            missing.append("file " + span)
    if missing:
        fail("the zip's guide names what the zip does not hold: " + ", ".join(missing))
    print("every link and file name of the zip's guide is in %s" % os.path.basename(path))


def source_lines(folders):
    """What the host's sources in these folders handle: the names of their verb tables, the
    words a verb is compared with anywhere, and the options main reads."""
    tables, compared, options = set(), set(), set()
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".cpp"):
                continue
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            table = re.search(r"const Verb kVerbs\[\] = \{(.*?)\n\};", text, re.S)
            if table:
                tables |= set(re.findall(r'^    \{"([a-z]+)",', table.group(1), re.M))
            compared |= set(re.findall(r'\b(?:verb|words\[0\])\s*==\s*"([a-z]+)"', text))
            options |= set(re.findall(r'(?:argv\[[^]]*\]|\barg),\s*"(--?[a-z][a-z-]*|/\?)"', text))
    if not tables:
        fail("no verb table found in " + ", ".join(folders))
    return tables, compared, options


def run_host(tvhost, args, errors=True):
    """The exit code and what tvhost printed; without errors, its standard output alone, which
    Wine's own messages on standard error (more of them under an emulator) do not reach."""
    wine = os.environ.get("WINE", "wine")
    done = subprocess.run([wine, tvhost] + args, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT if errors else subprocess.DEVNULL, timeout=120)
    return done.returncode, done.stdout.decode("latin-1").replace("\r", "")


def check_help(tvhost, folders, test_folder=None):
    """tvhost --help names every line and option the sources handle, and no line they do not,
    with a * before exactly the lines of test_folder's sources; -h and /? print the same."""
    code, text = run_host(tvhost, ["--help"], errors=False)
    if code != 0:
        fail("tvhost --help gave %d: %s" % (code, text.strip()))
    for other in ("-h", "/?"):
        if run_host(tvhost, [other], errors=False) != (0, text):
            fail("tvhost %s does not print the help" % other)
    shown = set(re.findall(r"^[* ] ([a-z]+)\b", text, re.M))
    marked = set(re.findall(r"^\* ([a-z]+)\b", text, re.M))
    shipped, compared, options = source_lines(folders)
    tests_only, test_compared, _ = source_lines([test_folder]) if test_folder else (set(), set(), set())
    # A shipped source may name a test line (until's "typed"); it is the test build's to show.
    lines = shipped | tests_only | ((compared | test_compared) - (set() if test_folder else source_lines(
        [TVHOST_TEST_SOURCES])[0]))
    unnamed = sorted(lines - shown) + sorted(o for o in options if o not in text)
    name = os.path.basename(tvhost)
    if unnamed:
        fail("%s --help does not name: %s" % (name, ", ".join(unnamed)))
    if shown - lines:
        fail("%s --help names lines the host does not handle: %s" % (name, ", ".join(sorted(shown - lines))))
    if marked != tests_only:
        fail("%s --help marks * %s, not the tests' lines %s" % (name, sorted(marked), sorted(tests_only)))
    print("%s --help names all %d lines (%d of them for the tests) and %d options its sources handle"
          % (name, len(lines), len(marked), len(options)))


# Backticked spans of the pages that name commands or files: a path with a slash, or a name
# with one of FILE_ENDINGS; the first word of a span is the command. Spans of a Windows path
# or a variable are examples, not the project's files.
PAGE_SPAN = re.compile(r"`([^`\n]+)`")


def page_names(span):
    """The project's file a backticked span names, if any: its first word when that is a path
    or a file's name (a command is one). Examples (a drive, a variable, a switch), what a run
    makes (build/..., BUILD/...) and a type (image/png) are not."""
    words = span.split()
    word = words[0] if words else ""
    if re.search(r"[$:*<>{}\\=]|^[~/.-]", word) or not FILE_SPAN.fullmatch(word):
        return []
    first = word.split("/")[0]
    if first in ("build", "image") or re.fullmatch(r"[A-Z_]+", first) and "/" in word:
        return []
    if "/" in word or word.lower().endswith(FILE_ENDINGS):
        return [word.rstrip("/")]
    return []


def project_files():
    """Every file and folder of the project, by path and by its name alone."""
    paths, names = set(), set()
    for top, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not d.startswith(".") and not os.path.exists(os.path.join(top, d, "CMakeCache.txt"))]
        for n in dirs + files:
            paths.add(os.path.relpath(os.path.join(top, n), ROOT))
            names.add(n)
    return paths, names


def check_pages(build):
    """Every link of README.md and docs/*.md to a file resolves, and every file or command they
    name exists in the project (or, for what the build makes, in BUILD_DIR)."""
    pages = [os.path.join(ROOT, "README.md")] + sorted(
        os.path.join(ROOT, "docs", n) for n in os.listdir(os.path.join(ROOT, "docs")) if n.endswith(".md"))
    missing = []
    paths, names = project_files()
    for page in pages:
        text = open(page, encoding="utf-8").read()
        here = os.path.dirname(page)
        short = os.path.relpath(page, ROOT)
        for target in re.findall(r"\]\(([^)\s]+)\)", text):
            if re.match(r"[a-z]+:|#", target):
                continue
            if not os.path.exists(os.path.join(here, target.split("#")[0])):
                missing.append("%s: link %s" % (short, target))
        # The guide speaks of the unpacked zip, whose names check_zip resolves.
        if short == os.path.join("docs", "guide.md"):
            continue
        for span in sorted(set(PAGE_SPAN.findall(text))):
            for name in page_names(span):
                if name not in paths and ("/" in name or name not in names) and \
                        not any(os.path.exists(os.path.join(build, sub, name)) for sub in ("", "tests")):
                    missing.append("%s: %s" % (short, name))
    if missing:
        fail("the pages name what does not exist: " + ", ".join(missing))
    print("every link, file and command of the %d pages exists" % len(pages))


def check_host_errors(tvhost, dll, workdir):
    scripts = {}
    for name, text in HOST_SCRIPTS.items():
        scripts[name] = os.path.join(workdir, "host_%s.tvs" % name)
        with open(scripts[name], "w") as f:
            f.write(text)
    for args, want_code, want in HOST_ERRORS:
        args = [a.format(dll=dll, **scripts) for a in args]
        code, text = run_host(tvhost, args)
        if code != want_code or want not in text:
            fail("tvhost %s gave %d: %s" % (" ".join(args), code, text.strip()))
    print("tvhost fails with its message on %d wrong command lines" % len(HOST_ERRORS))


def main(argv):
    guide, state_h, tvhost, tvhost_test, dll, faulty_dll, holder, workdir, build = argv[1:10]
    checked = [parse_row(cells, holder) for cells in rows(guide)]
    numbers = {int(n) for n in re.findall(r"\bkStatus\w+ = (-?\d+)", open(state_h).read())}
    missing = numbers - {row["number"] for row in checked}
    if missing:
        fail("the table shows no example of result %s" % ", ".join(str(n) for n in sorted(missing)))
    os.makedirs(workdir, exist_ok=True)
    for faulty, tests_host, name in ((False, False, "guide_results.tvs"), (True, False, "guide_results_faulty.tvs"),
                                     (False, True, "guide_results_tests.tvs")):
        chosen = [row for row in checked if row["faulty"] == faulty and row["tests_host"] == tests_host]
        results = run(chosen, tvhost_test if tests_host else tvhost, faulty_dll if faulty else dll, workdir, name)
        for i, row in enumerate(chosen):
            check(row, results.get(i, []))
    print("all %d rows of the guide's table of result numbers hold" % len(checked))
    check_zip(build)
    check_pages(build)
    check_help(tvhost, [TVHOST_SOURCES])
    check_help(tvhost_test, [TVHOST_SOURCES], TVHOST_TEST_SOURCES)
    check_host_errors(tvhost, dll, workdir)


if __name__ == "__main__":
    main(sys.argv)
