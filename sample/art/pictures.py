"""The pictures of the interface."""

import math

from paint import mix, noise, rgb, smooth

ATLAS = "uis/common/images_atlas"
# Copies of the pictures that the login view shows, so that the first view needs only the one small atlas. The
# sample's cook.json lists them under the same names.
LOGIN_ATLAS = "uis/icons/aliasatlas/login_atlas"
LOGIN_PICTURES = ("panel", "field", "button", "shade", "list")
GOLD = rgb("#D9B56A")
INK = rgb("#3A2A1E")
CORNER = 16  # of the sliced pictures, in pixels

# The colour of each ridge and the height of its foot, from the farthest on.
RIDGES = (("#D9B3AE", 0.62), ("#A98FA6", 0.72), ("#6F7391", 0.84), ("#3B4C66", 0.98), ("#1C2A3A", 1.12))


def paint_backdrop(u, v):
    colour = mix(rgb("#5673A8"), rgb("#FBD9B5"), v / 0.55)
    from_sun = math.hypot((u - 0.76) * 16 / 9, v - 0.3)
    colour = mix(colour, rgb("#FFF3DA"), smooth(0.075, 0.07, from_sun) + 0.4 * smooth(0.35, 0.05, from_sun))
    for index, (tint, foot) in enumerate(RIDGES):
        crest = foot - 0.3 * noise(u * (7 - index), index * 9) ** 2 - 0.03 * noise(u * 30, index) - 0.04
        if v > crest - 0.003:
            ridge = mix(rgb(tint), rgb("#F3D3BC"), (v - crest) * (2.2 - 0.45 * index))
            colour = mix(colour, ridge, smooth(crest - 0.003, crest + 0.003, v))
    return colour


def frame(top, bottom, rim=GOLD, radius=0.2):
    """A rounded box with a thin rim. With a radius of 0.5 it is a disc."""

    def paint(u, v):
        inside = radius - math.hypot(*(max(abs(w - 0.5) - 0.5 + radius, 0) for w in (u, v)))
        colour = mix((*rim, 255), mix(rgb(top), rgb(bottom), v), smooth(0.025, 0.045, inside))
        return *colour[:3], colour[3] * smooth(0, 0.02, inside)

    return paint


def gem(tint):
    def paint(u, v):
        reach = abs(u - 0.5) * 1.25 + abs(v - 0.5)
        facet = mix(rgb(tint), rgb("#FFFFFF") if u < 0.5 else INK, 0.4 if v < 0.5 else 0.15)
        return *mix(facet, rgb(tint), smooth(0.24, 0.22, reach)), 255 * smooth(0.46, 0.43, reach)

    return paint


def face(mouth_bend):
    def paint(u, v):
        eyes = smooth(0.07, 0.05, math.hypot(abs(u - 0.5) - 0.16, v - 0.38))
        mouth = smooth(0.05, 0.03, abs(v - 0.7 + mouth_bend * (u - 0.5) ** 2)) * smooth(0.25, 0.22, abs(u - 0.5))
        return *mix(rgb("#FFD04A"), INK, eyes + mouth), 255 * smooth(0.49, 0.45, math.hypot(u - 0.5, v - 0.5))

    return paint


SLICED = {
    "panel": frame("#202C3CF0", "#141B26F0"),
    # Opaque, as an open list lies over other controls.
    "list": frame("#202C3CFF", "#141B26FF"),
    "shade": frame("#10161F90", "#10161F90", rim=rgb("#4A5566")),
    "field": frame("#0C1119E0", "#1A2230E0", rim=rgb("#6D6650")),
    "button": frame("#C2483AFF", "#8A2620FF"),
}
PLAIN = {
    "ring": frame("#10161F50", "#10161F70", radius=0.5),
    "knob": frame("#F6E7BEFF", "#C9A357FF", radius=0.5),
    **{f"gem{index}": gem(tint) for index, tint in enumerate(("#4FBF8B", "#D8503F", "#4F8FE0", "#E8B93F", "#A56BD6"))},
}


def write(source):
    source.png("uis/backdrop/valley.png", 800, 450, paint_backdrop)
    source.json("uis/backdrop/valley.png.import", {"wrapMode": "Clamp"})
    for name, paint in SLICED.items():
        source.png(f"{ATLAS}/{name}.png", 64, 64, paint)
    for name, paint in PLAIN.items():
        source.png(f"{ATLAS}/{name}.png", 96, 96, paint)
    borders = [{"image": f"{name}.png", "name": name, "border": [CORNER] * 4} for name in SLICED]
    source.json(f"{ATLAS}/images_atlas.rguiatlas", {"sprites": borders})
    for name in LOGIN_PICTURES:
        source.png(f"{LOGIN_ATLAS}/login_{name}.png", 64, 64, SLICED[name])
    copies = [{"image": f"login_{name}.png", "name": f"login_{name}", "border": [CORNER] * 4} for name in LOGIN_PICTURES]
    source.json(f"{LOGIN_ATLAS}/images_atlas.rguiatlas", {"sprites": copies})

    faces = {"smile": 2.2, "sad": -2.2}
    for name, bend in faces.items():
        source.png(f"uis/emoji_atlas/{name}.png", 32, 32, face(bend))
    source.json("uis/emoji_atlas/emoji.list", {"emoji": [{"key": name, "image": f"{name}.png"} for name in faces]})
