#!/usr/bin/env python3
"""Checks that the maps of the tree still match it.

The map of the folders in docs/architecture.md: every top-level folder of
the source tree has a row, every row names a folder that is there, and no
file includes one from a folder whose row comes after its own, as the map
says. The whole of docs/architecture.md: every file and every code name it
puts in backquotes is still in the tree. A file
counts as there when it is, or, for one the build makes, when a source
file names it; a code name (an identifier, or a call written out) when a
source file other than the documents holds it as a word. Other quoted text
(a line of code, an option) is left alone.

Usage: map_check.py [SOURCE_ROOT]; exits with 1 and one line per finding.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))

with open(os.path.join(ROOT, ".gitignore"), encoding="utf-8") as f:
    IGNORED = {line.strip().strip("/") for line in f if line.strip() and not line.startswith("#")}


# What is not the project's source: hidden files and folders, and what
# .gitignore names (build output, installed modules).
def Ignored(name):
    return name.startswith(".") or name in IGNORED


def SourceFiles():
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = [d for d in dirs if not Ignored(d)]
        for name in files:
            if not Ignored(name):
                yield os.path.join(folder, name)


def SourceText():
    """Every text file but the documents, as one string."""
    parts = []
    for path in SourceFiles():
        if path.endswith(".md") or os.path.getsize(path) > 4 << 20:
            continue
        try:
            with open(path, encoding="utf-8") as f:
                parts.append(f.read())
        except UnicodeDecodeError:
            pass  # a picture or another binary file
    return "\n".join(parts)


ARCHITECTURE = os.path.join("docs", "architecture.md")


def MapFolders(architecture):
    """The folders in the first column of the architecture's map."""
    section = architecture.split("\n## The map of the folders\n", 1)[1].split("\n## ", 1)[0]
    return re.findall(r"^\| `([^`]+)/` \|", section, re.M)


def CheckMap(findings):
    with open(os.path.join(ROOT, ARCHITECTURE), encoding="utf-8") as f:
        rows = MapFolders(f.read())
    for row in rows:
        if not os.path.isdir(os.path.join(ROOT, row)):
            findings.append(f"{ARCHITECTURE}: the map names {row}/, which is not there")
    top = {row.split("/")[0] for row in rows}
    for name in sorted(os.listdir(ROOT)):
        if os.path.isdir(os.path.join(ROOT, name)) and not Ignored(name) and name not in top:
            findings.append(f"{ARCHITECTURE}: the map has no row for {name}/")
    CheckMapOrder(findings, rows)


def RowOf(path, rows):
    """The index of the map's row the path lies in (its longest folder), or None."""
    found = [i for i, row in enumerate(rows) if path.startswith(row + "/")]
    return max(found, key=lambda i: len(rows[i])) if found else None


def CheckMapOrder(findings, rows):
    for path in SourceFiles():
        if not path.endswith((".h", ".cpp", ".rc", ".in")):
            continue
        name = os.path.relpath(path, ROOT)
        own = RowOf(name, rows)
        if own is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for included in re.findall(r'^\s*#\s*include\s+"([^"]+)"', f.read(), re.M):
                row = RowOf(included, rows)
                if row is not None and row > own:
                    findings.append(f"{ARCHITECTURE}: the map puts {rows[row]}/ after {rows[own]}/, "
                                    f"but {name} includes {included}")


FILE = re.compile(r"^[\w.-]+(/[\w.-]+)*/?$")
NAME = re.compile(r"^([A-Za-z_]\w*)(\(.*\))?$")


def CheckArchitecture(findings, sources):
    with open(os.path.join(ROOT, ARCHITECTURE), encoding="utf-8") as f:
        quoted = sorted(set(re.findall(r"`([^`\n]+)`", f.read())))
    basenames = {os.path.basename(p) for p in SourceFiles()}
    for text in quoted:
        name = NAME.match(text)
        if name and "." not in text:
            if not re.search(r"\b" + re.escape(name.group(1)) + r"\b", sources):
                findings.append(f"{ARCHITECTURE}: `{text}` is in no source file")
        elif FILE.match(text) and ("/" in text or "." in text):
            there = (os.path.exists(os.path.join(ROOT, text)) or ("/" not in text and text in basenames) or
                     re.search(r"(?<![\w.-])" + re.escape(text) + ("" if text.endswith("/") else r"(?![\w.-])"),
                               sources))
            if not there:
                findings.append(f"{ARCHITECTURE}: `{text}` is not in the tree")


def main():
    findings = []
    CheckMap(findings)
    CheckArchitecture(findings, SourceText())
    for finding in findings:
        print(finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
