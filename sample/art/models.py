"""Meshes, all turned on a lathe and coloured from one palette, and the glTF files that hold them."""

import base64
import math
import random
import struct

from paint import rgb

PALETTE = {
    "wood": "#6B4226", "lacquer": "#B5352A", "tile": "#3A4A5C", "plaster": "#EFE6D2",
    "stone": "#9A978E", "gold": "#E0B04A", "bamboo": "#7FAE4B", "leaf": "#4E8B3C",
    "pine": "#2C5A40", "blossom": "#F5A9C0", "cliff": "#66758A", "snow": "#F4F6FA",
    "robe": "#2F6FA8", "skin": "#F0C8A0", "hair": "#1E1A20", "straw": "#D2B570",
}  # fmt: skip


def paint_palette(u, _):
    return rgb(list(PALETTE.values())[int(u * len(PALETTE))])


class Mesh:
    """Flat triangles in glTF's space, which the cooker mirrors along x."""

    def __init__(self):
        self.positions, self.normals, self.uvs, self.joints = [], [], [], []
        self.joint = 0

    def vertex(self, position, normal, uv):
        self.positions.append(position)
        self.normals.append(normal)
        self.uvs.append(uv)
        self.joints.append((self.joint, 0, 0, 0))

    def triangle(self, a, b, c, colour):
        u, v = [q - p for p, q in zip(a, b)], [q - p for p, q in zip(a, c)]
        normal = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        length = math.hypot(*normal)
        if length > 1e-9:
            uv = ((list(PALETTE).index(colour) + 0.5) / len(PALETTE), 0.5)
            for corner in (a, b, c):
                self.vertex(corner, [n / length for n in normal], uv)

    def lathe(self, colour, profile, sides=6, at=(0, 0, 0), stretch=(1, 1), rough=0):
        """The profile is pairs of radius and height, from the bottom up. A radius reaches the middle of a side."""
        chance = random.Random(sides)

        def ring(radius, height):
            points = []
            for side in range(sides):
                angle = (side + 0.5) * math.tau / sides
                reach = radius / math.cos(math.pi / sides) * (1 + chance.uniform(-rough, rough))
                x, z = reach * math.cos(angle) * stretch[0], -reach * math.sin(angle) * stretch[1]
                points.append((at[0] + x, at[1] + height, at[2] + z))
            return points

        rings = [ring(*step) for step in profile]
        for low, high in zip(rings, rings[1:]):
            for side in range(sides):
                self.triangle(low[side - 1], low[side], high[side], colour)
                self.triangle(low[side - 1], high[side], high[side - 1], colour)
        return self

    def box(self, colour, size, at):
        """`at` is the middle of its bottom."""
        return self.lathe(colour, [(0, 0), (0.5, 0), (0.5, size[1]), (0, size[1])], 4, at, (size[0], size[2]))

    def post(self, colour, radius, height, at):
        return self.lathe(colour, [(radius, 0), (radius, height), (0, height)], 8, at)

    def ball(self, colour, radius, at, squash=1, sides=7, rough=0):
        angles = [math.pi * step / 5 for step in range(6)]
        profile = [(radius * math.sin(angle), -radius * squash * math.cos(angle)) for angle in angles]
        return self.lathe(colour, profile, sides, at, rough=rough)

    def roof(self, radius, height, at, sides=4, stretch=(1, 1)):
        """Hollow-curved, with eaves that turn up."""
        self.lathe("wood", [(0, 0), (radius * 0.85, 0), (radius, height * 0.12)], sides, at, stretch)
        curve = [(1, 0.12), (0.97, 0.17), (0.8, 0.16), (0.52, 0.34), (0.26, 0.62), (0.04, 1), (0, 1)]
        return self.lathe("tile", [(r * radius, h * height) for r, h in curve], sides, at, stretch)


class Gltf:
    FLOAT, BYTE = 5126, 5121
    TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}

    def __init__(self):
        self.data = bytearray()
        self.document = {"asset": {"version": "2.0"}, "bufferViews": [], "accessors": [], "meshes": []}

    def accessor(self, rows, kind=FLOAT):
        flat = [number for row in rows for number in row]
        packed = struct.pack(f"<{len(flat)}{'f' if kind == self.FLOAT else 'B'}", *flat)
        views, accessors = self.document["bufferViews"], self.document["accessors"]
        views.append({"buffer": 0, "byteOffset": len(self.data), "byteLength": len(packed)})
        accessors.append(
            {"bufferView": len(views) - 1, "componentType": kind, "count": len(rows), "type": self.TYPES[len(rows[0])]}
        )
        self.data += packed
        return len(accessors) - 1

    def add(self, mesh, name="mesh", skinned=False):
        attributes = {
            "POSITION": self.accessor(mesh.positions),
            "NORMAL": self.accessor(mesh.normals),
            "TEXCOORD_0": self.accessor(mesh.uvs),
        }
        if skinned:
            attributes["JOINTS_0"] = self.accessor(mesh.joints, self.BYTE)
            attributes["WEIGHTS_0"] = self.accessor([(1, 0, 0, 0)] * len(mesh.joints))
        self.document["meshes"].append({"name": name, "primitives": [{"attributes": attributes}]})
        return self

    def finish(self):
        uri = "data:application/octet-stream;base64," + base64.b64encode(self.data).decode()
        return {**self.document, "buffers": [{"byteLength": len(self.data), "uri": uri}]}
