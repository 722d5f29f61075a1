"""What the engine scenes, the actors and the views are built of: objects with their poses and layers, particle
ranges, the actors' shader, and the figure that the hero and every other actor share, with its skeleton, meshes, parts
and clips."""

from files import asset, component
from models import Gltf, Mesh

ACTOR = asset("resources/shaders/actor.shader")
DEFAULT_LAYER, REFLECTED, CASTS_SHADOW = 1, 2, 4
# Engine layers: the game enters its own in a fixed order after the engine's "Water" (4).
WATER, CLICKABLE, MAIN_ROLE, WATER_SURFACE = 4, 6, 7, 10


def thing(name, *components, at=(0, 0, 0), turn=(0, 0, 0), **members):
    pose = component("Transform", localPosition=at, localRotation=turn)
    return {"name": name, "components": [pose, *components], **members}


def between(least, most):
    return {"mode": "TwoConstants", "constantMin": least, "constantMax": most}


# Each is a child of the hips, and its place is that in the model.
HIPS = (0, 0.9, 0)
LIMBS = {"ArmL": (0.3, 1.42, 0), "ArmR": (-0.3, 1.42, 0), "LegL": (0.11, 0.9, 0), "LegR": (-0.11, 0.9, 0)}


def from_hips(place):
    return [p - h for p, h in zip(place, HIPS)]


# Each part has a colour of the palette, which its two materials of the table give it.
PARTS = {"Body": "robe", "Face": "skin", "Hair": "hair"}


def material(part, quality):
    return {"$material": f"stage/hero/{part.lower()}_{quality}.material"}


def body():
    mesh = Mesh().lathe("robe", [(0, 0.5), (0.33, 0.5), (0.2, 1), (0.26, 1.42), (0.08, 1.54)], 8, stretch=(1, 0.75))
    mesh.lathe("lacquer", [(0.235, 0.94), (0.225, 1.08)], 8, stretch=(1, 0.78))
    mesh.box("wood", (0.06, 0.85, 0.04), (0.14, 0.72, -0.25)).box("gold", (0.18, 0.04, 0.06), (0.14, 1.5, -0.25))
    for mesh.joint, (name, at) in enumerate(LIMBS.items(), 1):
        if name.startswith("Arm"):
            mesh.lathe("plaster", [(0, -0.5), (0.11, -0.5), (0.07, 0), (0, 0.06)], 6, at)
            mesh.ball("skin", 0.05, (at[0], at[1] - 0.55, 0))
        else:
            mesh.lathe("plaster", [(0.06, -0.62), (0.09, 0)], 6, at).box("hair", (0.13, 0.3, 0.2), (at[0], 0, 0.03))
    return mesh


def face():
    return Mesh().ball("skin", 0.14, (0, 1.66, 0.01))


def hair():
    mesh = Mesh().ball("hair", 0.15, (0, 1.68, -0.04)).box("hair", (0.1, 0.4, 0.05), (0, 1.25, -0.2))
    return mesh.lathe("straw", [(0, 1.78), (0.42, 1.73), (0, 1.96)], 10)


def hero_model():
    gltf = Gltf().add(body(), "body", skinned=True).add(face(), "face", skinned=True).add(hair(), "hair", skinned=True)
    joints = [{"name": "Hips", "translation": HIPS, "children": list(range(1, len(LIMBS) + 1))}]
    joints += [{"name": name, "translation": from_hips(at)} for name, at in LIMBS.items()]
    inverses = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1) for x, y, z in (HIPS, *LIMBS.values())]
    parts = [{"name": name, "mesh": index, "skin": 0} for index, name in enumerate(PARTS)]
    gltf.document.update(
        nodes=[*joints, *parts],
        scenes=[{"nodes": [0, *range(len(joints), len(joints) + len(parts))]}],
        skins=[{"joints": list(range(len(joints))), "inverseBindMatrices": gltf.accessor(inverses)}],
    )
    return gltf.finish()


# The full clips, which load when the hero first plays them: each its length, its swing and how far the hips rise.
CLIPS = {"idle": (4, 3, 0.012), "run": (0.7, 42, 0.06), "bow": (1.5, 25, 0)}
ANIMS = "anims/hero"
