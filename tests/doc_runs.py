#!/usr/bin/env python3
"""The runs shown in docs/*.md: every block line "$ curveplot ARGS" (or another program) is
run with the built program, and the lines shown after it must be the last lines it prints (a
line "..." stands for any one line).

    tests/doc_runs.py BIN_DIR DOCS_DIR
"""
import glob
import os
import re
import shlex
import subprocess
import sys


def runs(text):
    """(words, expected lines) of each "$ program ..." in the fenced blocks of text."""
    for block in re.findall(r"```\n(.*?)```", text, re.S):
        lines = block.rstrip("\n").split("\n")
        i = 0
        while i < len(lines):
            if not lines[i].startswith("$ "):
                i += 1
                continue
            words = shlex.split(lines[i][2:])
            expected = []
            i += 1
            while i < len(lines) and lines[i] and not lines[i].startswith("$ "):
                expected.append(lines[i])
                i += 1
            yield words, expected


def main():
    bin_dir, docs_dir = sys.argv[1], sys.argv[2]
    failures = checked = 0
    for path in sorted(glob.glob(os.path.join(docs_dir, "*.md"))):
        with open(path, encoding="utf-8") as handle:
            text = handle.read()
        for words, expected in runs(text):
            program = os.path.join(bin_dir, words[0])
            if not os.path.exists(program):
                continue
            output = subprocess.run([program] + words[1:], capture_output=True, check=False)
            lines = [l for l in output.stdout.decode("cp437").replace("\r", "").split("\n") if l]
            checked += 1
            tail = lines[-len(expected):]
            if len(tail) != len(expected) or any(
                    e != "..." and e != got for e, got in zip(expected, tail)):
                failures += 1
                print("FAIL %s: %s\n  shown: %s\n  got:   %s" % (
                    os.path.basename(path), " ".join(words), expected, lines[-len(expected):]))
    print("%d runs checked, %d failed" % (checked, failures))
    return 1 if failures or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
