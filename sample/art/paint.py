"""Colours and noise."""

import math


def rgb(text):
    return tuple(int(text[i : i + 2], 16) for i in range(1, len(text), 2))


def mix(a, b, share):
    share = min(1, max(0, share))
    return tuple(x + (y - x) * share for x, y in zip(a, b))


def smooth(start, end, value):
    share = min(1, max(0, (value - start) / (end - start)))
    return share * share * (3 - 2 * share)


def noise(x, y):
    """Soft hills between 0 and 1, about one unit apart."""

    def corner(i, j):
        return math.sin(i * 127.1 + j * 311.7) * 43758.5453 % 1

    i, j = math.floor(x), math.floor(y)
    across, down = smooth(0, 1, x - i), smooth(0, 1, y - j)
    near = corner(i, j) + (corner(i + 1, j) - corner(i, j)) * across
    far = corner(i, j + 1) + (corner(i + 1, j + 1) - corner(i, j + 1)) * across
    return near + (far - near) * down
