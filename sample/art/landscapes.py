"""The two streamed scenes: their ground, which the hero walks on, what stands on it, and their walk grids."""

import math
import random

import minimap
import props
from files import asset
from models import Gltf, Mesh, paint_palette
from paint import mix, noise, rgb, smooth

SIDE = 200  # of the ground, which lies around the origin
CELL = 2.5
CELLS_PER_TILE = 16
LAKE_CENTRE = (0, 30)
LAKE_RADIUS = 19
LIT = asset("resources/shaders/phong_lit.shader")

# The game enters its layers in a fixed order, and "Walkable" takes the first free one.
WALKABLE_LAYER = 3
# The walk grid, in whole units as the light-body jump wants them, over the whole ground.
GRID_CELL = 2
GRID_SIDE = SIDE // GRID_CELL
OBSTACLE, WAY, WATER, ROAD = 0, 1, 4, 5
# Beyond it the hero may not climb.
STEEPEST = 0.6


class Landscape:
    """A subclass gives the height and the colour of the ground, and plants it."""

    def __init__(self):
        self.objects = []
        self.chance = random.Random(self.name)

    def put(self, prop, x, z, turn=0, size=1, culling="CullNone", layers="Default, ShadowCaster, Reflection", y=None):
        self.objects.append(
            {
                "kind": "Renderer",
                "mesh": f"scenes/props/{prop.__name__}.gltf",
                "material": f"scenes/props/{'glow' if prop is props.lantern else 'palette'}.material",
                "meshBundle": "High",
                "position": [round(x, 2), round(self.height(x, z) if y is None else y, 2), round(z, 2)],
                "rotation": [0, turn, 0],
                "scale": [size] * 3,
                "culling": culling,
                "renderingLayerMask": layers,
            }
        )

    def put_lantern(self, x, z):
        self.put(props.lantern_post, x, z)
        self.put(props.lantern, x, z, layers="Default, Reflection")

    def scatter(self, prop, count, reach, is_suited, **options):
        while count > 0:
            x, z = self.chance.uniform(-reach, reach), self.chance.uniform(-reach, reach)
            if is_suited(x, z):
                self.put(prop, x, z, self.chance.randrange(0, 360, 30), self.chance.choice((0.8, 1, 1.25)), **options)
                count -= 1

    def ring_with_peaks(self, foot):
        for index in range(26):
            angle, distance = index * math.tau / 26, self.chance.uniform(125, 210)
            size = self.chance.choice((0.7, 0.9, 1.1, 1.4))
            x, z = distance * math.sin(angle), distance * math.cos(angle)
            self.put(props.peak, x, z, index * 50, size, layers="Default, Reflection", y=foot)

    def tile(self, left, near):
        mesh = Mesh()
        for row in range(CELLS_PER_TILE):
            for column in range(CELLS_PER_TILE):
                for across, along in ((0, 0), (1, 0), (1, 1), (0, 0), (1, 1), (0, 1)):
                    x, z = left + (column + across) * CELL, near + (row + along) * CELL
                    slope_x = (self.height(x + 1, z) - self.height(x - 1, z)) / 2
                    slope_z = (self.height(x, z + 1) - self.height(x, z - 1)) / 2
                    length = math.hypot(slope_x, 1, slope_z)
                    normal = (slope_x / length, 1 / length, -slope_z / length)
                    mesh.vertex((-x, self.height(x, z), z), normal, (x / SIDE + 0.5, z / SIDE + 0.5))
        return mesh

    def write_ground(self, source, folder):
        source.png(f"{folder}/ground.png", 384, 384, lambda u, v: self.colour((u - 0.5) * SIDE, (v - 0.5) * SIDE))
        textures = {"_MainTex": asset(f"{folder}/ground.png")}
        source.json(f"{folder}/ground.material", {"shader": LIT, "textures": textures})
        corners = range(-SIDE // 2, SIDE // 2, round(CELL * CELLS_PER_TILE))
        for index, (left, near) in enumerate((left, near) for left in corners for near in corners):
            path = f"{folder}/ground{index}.gltf"
            source.json(path, Gltf().add(self.tile(left, near)).finish())
            # Colliders read the triangles, so the mesh stays readable.
            source.json(f"{path}.import", {"isReadable": True})
            self.objects.append(
                {
                    "kind": "Renderer",
                    "mesh": path,
                    "material": f"{folder}/ground.material",
                    "meshBundle": "High",
                    "renderingLayerMask": "Default, Reflection, HighPriorityLoad",
                    "useCollider": True,
                    "layer": WALKABLE_LAYER,
                }
            )

    def is_too_steep(self, x, z):
        rise = max(abs(self.height(x + dx, z + dz) - self.height(x, z)) for dx, dz in ((1, 0), (0, 1), (-1, 0), (0, -1)))
        return rise > STEEPEST

    def cell_type(self, x, z):
        if self.is_too_steep(x, z) or max(abs(x), abs(z)) > self.reach:
            return OBSTACLE
        return WAY

    def write_grid(self, source):
        centres = [(index + 0.5) * GRID_CELL - SIDE / 2 for index in range(GRID_SIDE)]
        cells = [self.cell_type(x, z) for z in centres for x in centres]
        grid = {"sceneIds": [self.scene_id], "width": GRID_SIDE, "height": GRID_SIDE, "cells": cells}
        source.json(f"maps/{self.name}.grid", grid)
        valued = sum(1 for cell in cells if cell != OBSTACLE)
        fields = f"sceneId={self.scene_id},origin={-SIDE // 2},cell={GRID_CELL},side={GRID_SIDE},valued={valued}"
        source.text(f"lua/gamecfg/grid_{self.name}.lua", f"return {{{fields}}}\n")

    def write(self, source):
        folder = f"scenes/{self.name}"
        self.write_ground(source, folder)
        self.write_grid(source)
        self.plant()
        scene = {
            "sky": {"mesh": "scenes/props/dome.gltf", "topColor": self.sky, "midColor": self.haze, "botColor": self.haze},
            "lightmaps": ["scenes/props/unbaked.png"],
            "environment": {
                "ambientMode": "Flat",
                "ambientSkyColor": self.ambient,
                "isEnableFog": True,
                "fogMode": "Linear",
                "fogColor": self.haze,
                "fogStartDistance": 25,
                "fogEndDistance": 290,
            },
            "objects": self.objects,
        }
        source.json(f"{folder}/{self.name}.rscene", scene)


class Village(Landscape):
    """A street that leads through a gate to a lake, among bamboo and hills."""

    name = "village"
    scene_id = 1
    reach = 70
    sky, haze, ambient = "#5C86C4", "#F6D5BC", "#7C82A0"

    @staticmethod
    def from_shore(x, z):
        return math.hypot((x - LAKE_CENTRE[0]) / 1.3, z - LAKE_CENTRE[1]) - LAKE_RADIUS

    def from_path(self, x, z):
        return min(abs(x) if z < 10 else math.inf, abs(self.from_shore(x, z) - 4) + 0.8)

    def height(self, x, z):
        hills = smooth(42, 100, math.hypot(x, z - 10)) * (8 + 22 * noise(x / 26, z / 26))
        return hills - 2.6 * smooth(1.5, -5, self.from_shore(x, z))

    def cell_type(self, x, z):
        if self.from_shore(x, z) < 0:
            return WATER
        if self.from_path(x, z) < 2.2 or (abs(x) < 3 and -45 < z < 8):
            return ROAD
        return super().cell_type(x, z)

    def colour(self, x, z):
        meadow = mix(rgb("#5E9440"), rgb("#9DB852"), noise(x / 6, z / 6) * 0.7 + noise(x, z) * 0.3)
        meadow = mix(meadow, rgb("#3F6E44"), self.height(x, z) / 14)
        shore = mix(meadow, rgb("#B7A77C"), smooth(1.8, 0.4, self.from_shore(x, z)))
        paving = mix(rgb("#B9AE98"), rgb("#D2C7AE"), noise(x * 1.3, z * 1.3))
        return mix(shore, paving, smooth(3, 2.2, self.from_path(x, z)))

    def is_wild(self, x, z):
        is_in_street = abs(x) < 17 and -45 < z < 8
        return self.from_shore(x, z) > 7 and self.from_path(x, z) > 4 and not is_in_street

    def plant(self):
        self.put(props.gate, 0, 0)
        self.put(props.pavilion, 9, 34, y=0)
        self.put(props.pagoda, -16, 62)
        for z in (-36, -24, -12):
            self.put(props.house, -11, z, 90)
            self.put(props.house, 11, z + 3, 270)
        for z in range(-40, 8, 9):
            self.put_lantern(-3.6, z)
            self.put_lantern(3.6, z)
        for index in range(18):
            angle = (index + 0.5) * math.tau / 18
            x, z = math.sin(angle) * 1.3, math.cos(angle)
            self.put(props.cherry, x * (LAKE_RADIUS + 8), LAKE_CENTRE[1] + z * (LAKE_RADIUS + 8), index * 70)
            self.put_lantern(x * (LAKE_RADIUS + 2), LAKE_CENTRE[1] + z * (LAKE_RADIUS + 2))

        def is_grove(x, z):
            return self.is_wild(x, z) and noise(x / 14, z / 14) > 0.55

        def is_verge(x, z):
            return self.from_shore(x, z) > 0.5 and self.from_path(x, z) > 3

        self.scatter(props.bamboo, 2000, 70, is_grove, culling="Cull30", layers="Default, ShadowCaster")
        self.scatter(props.pine, 450, 98, lambda x, z: self.height(x, z) > 3, layers="Default, Reflection")
        self.scatter(props.grass, 2200, 55, is_verge, culling="Cull30", layers="Default")
        self.scatter(props.rock, 220, 60, is_verge, culling="Cull30", layers="Default")
        self.ring_with_peaks(0)


class Summit(Landscape):
    """A snowy top with a pagoda, above the haze."""

    name = "summit"
    scene_id = 2
    reach = 45
    sky, haze, ambient = "#2F5FB0", "#D9E6F5", "#8798B8"

    def height(self, x, z):
        distance = math.hypot(x, z)
        return 3 * smooth(20, 40, distance) * noise(x / 9, z / 9) - 60 * smooth(40, 100, distance)

    def colour(self, x, z):
        snow = mix(rgb("#C4D2E4"), rgb("#E4EAF2"), noise(x / 4, z / 4))
        return mix(snow, rgb("#8E9096"), smooth(2.8, 2, abs(x)) * smooth(22, 20, z))

    def cell_type(self, x, z):
        if abs(x) < 2.8 and z < 22 and super().cell_type(x, z) != OBSTACLE:
            return ROAD
        return super().cell_type(x, z)

    def plant(self):
        self.put(props.gate, 0, 0)
        self.put(props.pagoda, 0, 28)
        self.put(props.pavilion, -15, 12)
        for z in range(-22, 22, 9):
            self.put_lantern(-3.6, z)
            self.put_lantern(3.6, z)
        self.scatter(props.pine, 260, 70, lambda x, z: abs(x) > 20)
        self.scatter(props.rock, 160, 45, lambda x, z: abs(x) > 5, culling="Cull30")
        self.ring_with_peaks(-40)


def write(source):
    folder = "scenes/props"
    source.png(f"{folder}/palette.png", 256, 16, paint_palette)
    source.png(f"{folder}/unbaked.png", 8, 8, lambda u, v: rgb("#FFFFFF"))
    source.json(f"{folder}/palette.material", {"shader": LIT, "textures": {"_MainTex": asset(f"{folder}/palette.png")}})
    glow = {"_Color": "#802010", "_EmissionColor": [1.9, 0.32, 0.1, 1]}
    source.json(f"{folder}/glow.material", {"shader": LIT, "colors": glow})
    source.json(f"{folder}/dome.gltf", Gltf().add(Mesh().ball("snow", 400, (0, 0, 0), sides=16)).finish())
    for prop in props.ALL:
        source.json(f"{folder}/{prop.__name__}.gltf", Gltf().add(prop()).finish())
    village = Village()
    village.objects.append(minimap.camera())
    for landscape in (village, Summit()):
        landscape.write(source)
    minimap.write(source, village, LAKE_CENTRE, LAKE_RADIUS)
