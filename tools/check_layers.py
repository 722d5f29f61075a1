#!/usr/bin/env python3
"""Checks that the includes under src/ follow the order that src/layers.txt declares."""

import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def read_declaration():
    """Returns the folders, lowest first, and the (caller, callee) pairs that may go against that order."""
    folders, upward_calls = [], set()
    for line in (SOURCE / "layers.txt").read_text().splitlines():
        words = line.partition("#")[0].split()
        if len(words) == 1:
            folders.append(words[0])
        elif words:
            upward_calls.add((words[0], words[-1]))
    return folders, upward_calls


def folder_of(path, folders):
    return max((folder for folder in folders if path.startswith(folder + "/")), key=len, default=None)


def layer_of(folder):
    return folder.partition("/")[0]


def judge(path, included, folders, upward_calls):
    """Returns what is wrong with the include, or None."""
    caller, callee = folder_of(path, folders), folder_of(included, folders)
    if caller is None or callee is None:
        return "one of the two is in no folder of src/layers.txt"
    if folders.index(callee) <= folders.index(caller):
        return None
    if layer_of(caller) != layer_of(callee):
        return "a layer never includes from a higher one"
    if not path.endswith(".cpp"):
        return "a header never includes from a later folder"
    if (caller, callee) not in upward_calls:
        return f'move the class down, or declare "{caller} -> {callee}" in src/layers.txt'
    return None


def main():
    folders, upward_calls = read_declaration()
    faults = 0
    for file in sorted([*SOURCE.rglob("*.h"), *SOURCE.rglob("*.cpp")]):
        path = file.relative_to(SOURCE).as_posix()
        for included in INCLUDE.findall(file.read_text()):
            if fault := judge(path, included, folders, upward_calls):
                print(f'src/{path} includes "{included}": {fault}')
                faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
