#!/usr/bin/env python3
"""Checks that the includes under src/ follow the order that src/layers.txt declares."""

import re
import sys
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def read_declaration():
    """Returns the folders, lowest first, the (caller, callee) pairs that may go against that order, and what is wrong
    with the declaration itself."""
    folders, upward_calls, faults = [], set(), []
    follows_comment = False
    for line in (SOURCE / "layers.txt").read_text().splitlines():
        code, hash_sign, _ = line.partition("#")
        words = code.split()
        if len(words) == 1:
            folders.append(words[0])
        elif words:
            pair = (words[0], words[-1])
            if len(words) != 3 or words[1] != "->":
                faults.append(f'src/layers.txt: "{code.strip()}" is neither a folder nor "caller -> callee"')
            elif not follows_comment:
                faults.append(f'src/layers.txt: "{words[0]} -> {words[-1]}" needs a comment above it that says why')
            elif pair in upward_calls:
                faults.append(f'src/layers.txt: "{words[0]} -> {words[-1]}" is declared twice')
            upward_calls.add(pair)
        follows_comment = bool(hash_sign) and not words
    return folders, upward_calls, faults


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
    folders, upward_calls, faults = read_declaration()
    used = set()
    for file in sorted([*SOURCE.rglob("*.h"), *SOURCE.rglob("*.cpp")]):
        path = file.relative_to(SOURCE).as_posix()
        for included in INCLUDE.findall(file.read_text()):
            if fault := judge(path, included, folders, upward_calls):
                faults.append(f'src/{path} includes "{included}": {fault}')
            else:
                used.add((folder_of(path, folders), folder_of(included, folders)))
    # A pair that no call needs any more would let the next one in without a word.
    for caller, callee in sorted(upward_calls - used):
        faults.append(f'src/layers.txt: no file of {caller} calls {callee} any more: remove "{caller} -> {callee}"')
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
