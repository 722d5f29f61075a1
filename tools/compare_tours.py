#!/usr/bin/env python3
"""Compares the pictures of two tours (./run tour DIR), pixel for pixel.

The tour waits for the served files and the loading threads with short frames, and how many it takes varies from run to
run, so the same stop may be pictured a few milliseconds of game time later, when what moves (the petals, the snow, the
hero's idle, a camera on its way) has moved on. Each tour's log says when every picture was taken. Two pictures taken
at the same moment must be equal, unless the stop shows what the process measures of itself; the others are listed with
how far apart they were taken. Fails on a picture that one tour lacks, or on two taken at the same moment that differ.

    tools/compare_tours.py build/tour-before build/tour-after
"""

import re
import subprocess
import sys
from pathlib import Path

MOMENT = re.compile(r"^(\S+\.png): (\d+) ms of game time, frame (\d+)$", re.M)
# Stops whose picture shows what the process itself measures, so that it may differ even at the same moment.
MEASURED = {
    "loading": "the bar shows how much of the download has arrived, which the machine's load decides",
    "statistics": "the overlay shows the process's own heap",
}


def read_moments(folder):
    """The picture's game time in milliseconds and frame, by its file name."""
    log = folder / "tour.log"
    text = log.read_text(errors="replace") if log.exists() else ""
    return {name: (int(time), int(frame)) for name, time, frame in MOMENT.findall(text)}


def count_different_pixels(first, second):
    """ImageMagick's compare writes the count on its error output; it exits with 2 when it cannot compare."""
    result = subprocess.run(
        ["compare", "-metric", "AE", str(first), str(second), "null:"], capture_output=True, text=True, check=False
    )
    if result.returncode == 2:
        raise RuntimeError(f"{first.name}: {result.stderr.strip()}")
    return int(float(result.stderr.split()[0]))


def describe(moment):
    return f"{moment[0]} ms, frame {moment[1]}"


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} FIRST_TOUR SECOND_TOUR")
    first, second = Path(sys.argv[1]), Path(sys.argv[2])
    moments = read_moments(first), read_moments(second)
    names = sorted({p.name for p in first.glob("*.png")} | {p.name for p in second.glob("*.png")})
    faults, equal = [], 0
    for name in names:
        if not (first / name).exists() or not (second / name).exists():
            faults.append(f"{name}: only in {first if (first / name).exists() else second}")
            continue
        pixels = count_different_pixels(first / name, second / name)
        when = moments[0].get(name), moments[1].get(name)
        if pixels == 0:
            equal += 1
            print(f"  same      {name}")
        elif None in when:
            faults.append(f"{name}: {pixels} pixels differ, and a log does not say when it was taken")
        elif (stop := name.removesuffix(".png").partition("-")[2]) in MEASURED:
            print(f"  measured  {name}: {pixels} pixels differ, as {MEASURED[stop]}")
        elif when[0] == when[1]:
            faults.append(f"{name}: {pixels} pixels differ, although both were taken at {describe(when[0])}")
        else:
            print(f"  moved on  {name}: {pixels} pixels differ; taken at {describe(when[0])} and {describe(when[1])}")
    for fault in faults:
        print(f"  DIFFERENT {fault}")
    print(f"{equal} of {len(names)} pictures are the same.")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
