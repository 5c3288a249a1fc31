#!/usr/bin/env python3
"""Fails when a user-visible text of the converted sources (sources.txt) is
not wrapped in tr()/translate(), or has no finished English translation.

usage: check_translations.py LUPDATE SOURCE_ROOT

1. lupdate reads the listed sources into a copy of every .ts file: a text it
   finds that the .ts lacks, or an entry left unfinished, is reported.
2. A scan of the same sources for Chinese string literals outside tr(),
   QCoreApplication::translate(), QT_TR_NOOP() and QT_TRANSLATE_NOOP(); a
   literal that is data, not a text (a file name, a stored value), carries the
   comment "not a text" on its line. The pages' .html and .js files must hold
   no Chinese at all: their texts come from the program.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

CJK = re.compile(r"[\u3000-\u303f\u3400-\u9fff\uff00-\uffef]")
TRANSLATING_CALLS = {"tr", "qsTr", "QT_TR_NOOP", "QT_TR_N_NOOP"}
CONTEXT_CALLS = {"translate", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_N_NOOP", "qsTranslate"}
TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|[A-Za-z_]\w*|\S', re.S)


def listed_paths(root):
    with open(os.path.join(root, "translations", "sources.txt"), encoding="utf-8") as f:
        lines = [line.strip() for line in f]
    return [os.path.join(root, line) for line in lines if line and not line.startswith("#")]


def files_under(paths, suffixes):
    for path in paths:
        if os.path.isfile(path):
            if path.endswith(suffixes):
                yield path
            continue
        for name in sorted(glob.glob(os.path.join(path, "**", "*"), recursive=True)):
            if name.endswith(suffixes) and os.path.isfile(name):
                yield name


def unwrapped_literals(path):
    """(line, literal) of each Chinese string literal of a C++ file that no translating call takes."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    tokens = []  # (kind, value, line)
    exempt_lines = set()
    for match in TOKEN.finditer(text):
        value = match.group(0)
        line = text.count("\n", 0, match.start()) + 1
        if value.startswith("//") or value.startswith("/*"):
            if "not a text" in value:
                exempt_lines.add(line)
            continue
        tokens.append(("string" if value.startswith('"') else "code", value, line))
    found = []
    i = 0
    while i < len(tokens):
        if tokens[i][0] != "string":
            i += 1
            continue
        start = i  # adjacent literals are one string
        while i + 1 < len(tokens) and tokens[i + 1][0] == "string":
            i += 1
        literal = "".join(t[1] for t in tokens[start:i + 1])
        i += 1
        if not CJK.search(literal) or any(t[2] in exempt_lines for t in tokens[start:i]):
            continue
        before = [t[1] for t in tokens[max(0, start - 4):start]]
        wrapped = (before[-2:] and len(before) >= 2 and before[-1] == "(" and before[-2] in TRANSLATING_CALLS) or (
            len(before) >= 4 and before[-1] == "," and tokens[start - 2][0] == "string" and before[-3] == "("
            and before[-4] in CONTEXT_CALLS)
        if not wrapped:
            found.append((tokens[start][2], literal))
    return found


def page_files_with_chinese(paths):
    problems = []
    for path in files_under(paths, (".html", ".js")):
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                code = re.sub(r"<!--.*?-->|//.*$", "", line)
                if CJK.search(code):
                    problems.append("%s:%d: a Chinese text in a page: %s" % (path, number, line.strip()))
    return problems


def unfinished_translations(lupdate, root, paths):
    problems = []
    work = tempfile.mkdtemp(prefix="hv-ts-check-")
    try:
        for ts in sorted(glob.glob(os.path.join(root, "translations", "*.ts"))):
            copy = os.path.join(work, os.path.basename(ts))
            shutil.copy(ts, copy)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", "-extensions", "cpp,h",
                            *paths, "-ts", copy], check=True)
            for context in ET.parse(copy).getroot().iter("context"):
                name = context.findtext("name")
                for message in context.iter("message"):
                    translation = message.find("translation")
                    if translation is None or translation.get("type") == "unfinished" or not (
                            translation.text or "").strip():
                        problems.append("%s: %s: no finished translation of %r" %
                                        (os.path.basename(ts), name, message.findtext("source")))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return problems


def main():
    lupdate, root = sys.argv[1], os.path.abspath(sys.argv[2])
    paths = listed_paths(root)
    problems = [p for p in paths if not os.path.exists(p)]
    problems = ["listed but missing: " + p for p in problems]
    for path in files_under(paths, (".cpp", ".h")):
        for line, literal in unwrapped_literals(path):
            problems.append("%s:%d: a Chinese literal outside tr(): %s" % (os.path.relpath(path, root), line, literal))
    problems += page_files_with_chinese(paths)
    problems += unfinished_translations(lupdate, root, paths)
    for problem in problems:
        print(problem)
    print("%d problem(s) in the texts of %d listed path(s)" % (len(problems), len(paths)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
