"""The village seen from above, for the minimap: its ground, its lake and a dark mark for each thing on it, and the
camera that tells the scripts where a place lies on the picture."""

import math

from paint import mix, rgb

MINIMAP = "uis/minimap"
# Metres from the middle of the village to an edge of the picture.
HALF_SIDE = 80
PIXELS = 192
WATER = rgb("#3E6E8E")
MARK = rgb("#3A3026")


def camera():
    """Straight down over the middle, and switched off: it only measures the picture."""
    return {
        "kind": "Camera",
        "link": "Minimap",
        "position": [0, 100, 0],
        "rotation": [90, 0, 0],
        "enabled": False,
        "orthographic": True,
        "orthographicSize": HALF_SIDE,
        "isMinimapCamera": True,
        "minimapTextureWidth": PIXELS,
        "minimapTextureHeight": PIXELS,
    }


def write(source, village, lake_centre, lake_radius):
    """The picture's v runs downward, and its top is the far end of the village."""
    marked = set()
    for item in village.objects:
        if item.get("kind") == "Renderer" and "ground" not in item["mesh"]:
            x, _, z = item["position"]
            column, row = round((x / (2 * HALF_SIDE) + 0.5) * PIXELS), round((0.5 - z / (2 * HALF_SIDE)) * PIXELS)
            marked.update((column + dx, row + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))

    def paint(u, v):
        x, z = (u - 0.5) * 2 * HALF_SIDE, (0.5 - v) * 2 * HALF_SIDE
        colour = village.colour(x, z)
        if math.hypot(x - lake_centre[0], z - lake_centre[1]) < lake_radius:
            colour = WATER
        pixel = (math.floor(u * PIXELS), math.floor(v * PIXELS))
        return mix(colour, MARK, 0.6) if pixel in marked else colour

    source.png(f"{MINIMAP}/village.png", PIXELS, PIXELS, paint)
