"""What stands in the landscape. Each function gives one mesh, with its foot at the origin."""

import math

from models import Mesh


def house():
    mesh = Mesh().box("stone", (8, 1.4, 6.4), (0, -1, 0)).box("plaster", (6.6, 3, 4.8), (0, 0.4, 0))
    for x in (-3.3, -1.1, 1.1, 3.3):
        for z in (-2.5, 2.5):
            mesh.post("wood", 0.16, 3, (x, 0.4, z))
    mesh.box("wood", (6.9, 0.25, 5.1), (0, 3, 0)).box("lacquer", (1.4, 2.2, 4.95), (0, 0.4, 0))
    for x in (-2.2, 2.2):
        mesh.box("wood", (1.1, 1, 4.9), (x, 1.5, 0))
    return mesh.roof(3.8, 2.6, (0, 3.3, 0), stretch=(1.3, 1))


def pavilion():
    mesh = Mesh().lathe("stone", [(3.8, -3), (3.8, 0.4), (0, 0.4)])
    for side in range(6):
        angle = (side + 0.5) * math.tau / 6
        mesh.post("lacquer", 0.18, 3.4, (3.1 * math.cos(angle), 0.4, 3.1 * math.sin(angle)))
    mesh.lathe("lacquer", [(2.9, 3.3), (2.9, 3.8)]).roof(4.4, 2.2, (0, 3.8, 0), 6)
    mesh.lathe("lacquer", [(1.5, 4.4), (1.5, 5.7)]).roof(2.7, 2.2, (0, 5.6, 0), 6)
    return mesh.ball("gold", 0.3, (0, 7.9, 0))


def pagoda():
    mesh = Mesh().lathe("stone", [(5.2, -4), (5.2, 0.6), (0, 0.6)], 8)
    for storey in range(5):
        radius, floor = 3.4 - 0.45 * storey, 0.6 + 3.4 * storey
        mesh.lathe("plaster", [(radius, floor), (radius, floor + 3.4)], 8)
        mesh.lathe("lacquer", [(radius + 0.05, floor + 1.9), (radius + 0.05, floor + 2.7)], 8)
        mesh.roof(radius + 1.8, 2.4, (0, floor + 2.6, 0), 8)
    return mesh.lathe("gold", [(0.25, 18.6), (0.4, 19.4), (0, 22)])


def gate():
    mesh = Mesh()
    for x in (-3, 3):
        mesh.box("stone", (0.9, 1.4, 0.9), (x, -0.5, 0)).post("lacquer", 0.26, 5.4, (x, 0, 0))
    mesh.box("lacquer", (7.6, 0.35, 0.4), (0, 4.1, 0)).box("lacquer", (7, 0.35, 0.5), (0, 5.1, 0))
    return mesh.box("gold", (1.8, 0.6, 0.3), (0, 4.48, 0)).roof(1.2, 1.3, (0, 5.4, 0), stretch=(4, 1))


def lantern_post():
    mesh = Mesh().box("stone", (0.5, 0.6, 0.5), (0, -0.3, 0)).post("wood", 0.07, 2.3, (0, 0, 0))
    return mesh.roof(0.45, 0.35, (0, 2.85, 0))


def lantern():
    return Mesh().ball("snow", 0.3, (0, 2.56, 0), squash=1.1, sides=8)


def bamboo():
    mesh = Mesh().lathe("bamboo", [(0.08, -0.3), (0.06, 4), (0, 7.5)], 3)
    for tuft in range(5):
        angle = tuft * 2.4
        at = (0.35 * math.cos(angle), 3.6 + 0.8 * tuft, 0.35 * math.sin(angle))
        mesh.lathe("leaf" if tuft % 2 else "bamboo", [(0, 0.25), (0.55 - 0.06 * tuft, 0), (0, 0.7)], 3, at)
    return mesh


def pine():
    mesh = Mesh().lathe("wood", [(0.25, -1), (0.15, 3)], 4)
    for tier in range(3):
        mesh.lathe("pine", [(0, 0), (2.1 - 0.55 * tier, 0), (0, 3)], 6, (0, 1.8 + 1.6 * tier, 0), rough=0.15)
    return mesh


def cherry():
    mesh = Mesh().lathe("wood", [(0.4, -0.5), (0.22, 1), (0.16, 3.4)], 5, rough=0.2)
    for radius, at in ((1.8, (0, 4.3, 0)), (1.3, (1.6, 3.5, 0.4)), (1.4, (-1.4, 3.6, -0.5)), (1.1, (0.1, 3.3, 1.5))):
        mesh.ball("blossom", radius, at, squash=0.7, rough=0.18)
    return mesh


def rock():
    return Mesh().ball("stone", 0.6, (0, 0.1, 0), squash=0.7, sides=5, rough=0.3)


def grass():
    mesh = Mesh()
    for x, z, height in ((0, 0, 0.55), (0.16, 0.08, 0.4), (-0.12, 0.12, 0.32)):
        mesh.lathe("bamboo", [(0.04, -0.05), (0, height)], 3, (x, 0, z))
    return mesh


def peak():
    mesh = Mesh().lathe("cliff", [(26, -10), (17, 16), (13, 34), (9, 50), (7, 56)], 7, rough=0.2)
    return mesh.lathe("pine", [(6, 52), (8.5, 54), (5, 61), (0, 64)], 7, rough=0.15)


ALL = (house, pavilion, pagoda, gate, lantern_post, lantern, bamboo, pine, cherry, rock, grass, peak)
