"""The engine scene that is loaded beside every streamed one: the hero, the camera, the sun, the lake and the petals."""

import math

from files import asset, component, link
from landscapes import LAKE_CENTRE, LIT
from models import Gltf, Mesh, paint_palette
from paint import smooth

WATER_LEVEL = -0.55
DEFAULT_LAYER, REFLECTED, CASTS_SHADOW = 1, 2, 4
# Engine layers: the game enters its own in a fixed order after the engine's "Water" (4).
WATER, MAIN_ROLE, WATER_SURFACE = 4, 7, 10

# Each is a child of the hips, and its place is that in the model.
HIPS = (0, 0.9, 0)
LIMBS = {"ArmL": (0.3, 1.42, 0), "ArmR": (-0.3, 1.42, 0), "LegL": (0.11, 0.9, 0), "LegR": (-0.11, 0.9, 0)}


def from_hips(place):
    return [p - h for p, h in zip(place, HIPS)]


def body():
    mesh = Mesh().lathe("robe", [(0, 0.5), (0.33, 0.5), (0.2, 1), (0.26, 1.42), (0.08, 1.54)], 8, stretch=(1, 0.75))
    mesh.lathe("lacquer", [(0.235, 0.94), (0.225, 1.08)], 8, stretch=(1, 0.78))
    mesh.ball("skin", 0.14, (0, 1.66, 0.01)).ball("hair", 0.15, (0, 1.68, -0.04))
    mesh.box("hair", (0.1, 0.4, 0.05), (0, 1.25, -0.2))
    mesh.lathe("straw", [(0, 1.78), (0.42, 1.73), (0, 1.96)], 10)
    mesh.box("wood", (0.06, 0.85, 0.04), (0.14, 0.72, -0.25)).box("gold", (0.18, 0.04, 0.06), (0.14, 1.5, -0.25))
    for mesh.joint, (name, at) in enumerate(LIMBS.items(), 1):
        if name.startswith("Arm"):
            mesh.lathe("plaster", [(0, -0.5), (0.11, -0.5), (0.07, 0), (0, 0.06)], 6, at)
            mesh.ball("skin", 0.05, (at[0], at[1] - 0.55, 0))
        else:
            mesh.lathe("plaster", [(0.06, -0.62), (0.09, 0)], 6, at).box("hair", (0.13, 0.3, 0.2), (at[0], 0, 0.03))
    return mesh


def swing(gltf, name, seconds, degrees, bounce):
    """Arms and legs swing against each other, and the hips rise twice in each cycle."""
    phases = [step / 16 for step in range(17)]
    times = gltf.accessor([(phase * seconds,) for phase in phases])
    rises = [(0, HIPS[1] + bounce * abs(math.sin(phase * math.tau)), 0) for phase in phases]
    tracks = [(0, "translation", rises)]
    for node, sign in enumerate((1, -1, -1, 1), 1):
        halves = [sign * math.radians(degrees) * math.sin(phase * math.tau) / 2 for phase in phases]
        tracks.append((node, "rotation", [(math.sin(half), 0, 0, math.cos(half)) for half in halves]))
    return {
        "name": name,
        "samplers": [{"input": times, "output": gltf.accessor(values)} for _, _, values in tracks],
        "channels": [
            {"sampler": index, "target": {"node": node, "path": path}} for index, (node, path, _) in enumerate(tracks)
        ],
    }


def hero_model():
    gltf = Gltf().add(body(), "body", skinned=True)
    joints = [{"name": "Hips", "translation": HIPS, "children": list(range(1, len(LIMBS) + 1))}]
    joints += [{"name": name, "translation": from_hips(at)} for name, at in LIMBS.items()]
    inverses = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1) for x, y, z in (HIPS, *LIMBS.values())]
    gltf.document.update(
        nodes=[*joints, {"name": "Body", "mesh": 0, "skin": 0}],
        scenes=[{"nodes": [0, len(joints)]}],
        skins=[{"joints": list(range(len(joints))), "inverseBindMatrices": gltf.accessor(inverses)}],
        animations=[swing(gltf, "idle", 4, 3, 0.012), swing(gltf, "run", 0.7, 42, 0.06)],
    )
    return gltf.finish()


def hero_controller():
    def state(name, to, mode):
        condition = {"parameter": "isRunning", "mode": mode}
        transition = {"to": to, "duration": 0.15, "conditions": [condition]}
        return {"name": name, "clip": asset(f"stage/hero/hero.gltf#{name}"), "transitions": [transition]}

    states = [state("idle", "run", "If"), state("run", "idle", "IfNot")]
    return {"parameters": [{"name": "isRunning", "type": "Bool"}], "layers": [{"name": "Base", "states": states}]}


def thing(name, *components, at=(0, 0, 0), turn=(0, 0, 0), **members):
    pose = component("Transform", localPosition=at, localRotation=turn)
    return {"name": name, "components": [pose, *components], **members}


def hero():
    limbs = [thing(name, at=from_hips((-x, y, z))) for name, (x, y, z) in LIMBS.items()]
    renderer = component(
        "SkinnedMeshRenderer",
        mesh=asset("stage/hero/hero.gltf#body"),
        materials=[asset("stage/hero/hero.mat")],
        bones=[link("Hero/Hips"), *(link(f"Hero/Hips/{name}") for name in LIMBS)],
        rootBone=link("Hero/Hips"),
        localBounds={"extents": [1, 1.2, 1]},
        renderingLayerMask=DEFAULT_LAYER | REFLECTED | CASTS_SHADOW,
    )
    children = [thing("Hips", at=HIPS, children=limbs), thing("Body", renderer), petals()]
    animator = component("Animator", controller=asset("stage/hero/hero.controller"))
    capsule = component("CapsuleCollider", center=[0, 0.9, 0], radius=0.3, height=1.8)
    mover = component("MoveableObject", checkWater=True, waterHeight=0.3)
    return thing("Hero", animator, capsule, mover, layer=MAIN_ROLE, children=children)


def between(least, most):
    return {"mode": "TwoConstants", "constantMin": least, "constantMax": most}


def petals():
    system = component(
        "ParticleSystem",
        main={
            "startLifetime": between(8, 10),
            "startSpeed": between(0, 0),
            "startSize": {"x": between(0.1, 0.2)},
            "startRotation": {"z": between(0, math.tau)},
            "simulationSpace": "World",
            "prewarm": True,
            "duration": 10,
        },
        emission={"rateOverTime": between(45, 45)},
        shape={"shapeType": "Box", "scale": [36, 4, 36]},
        velocityOverLifetime={
            "enabled": True,
            "space": "World",
            "linear": {"x": between(0.2, 0.9), "y": between(-1, -0.6), "z": between(-0.3, 0.3)},
        },
        rotationOverLifetime={"enabled": True, "axes": {"z": between(-2, 2)}},
    )
    renderer = component("ParticleSystemRenderer", materials=[asset("stage/looks/petal.mat")], maxParticleSize=0.03)
    return thing("Petals", system, renderer, at=(0, 7, 6))


def lake():
    surface = thing(
        "Surface",
        component("MeshFilter", mesh=asset("stage/looks/lake.gltf")),
        component("MeshRenderer", materials=[asset("stage/looks/lake.mat")]),
    )
    mirror = component("SRPScenePlanarReflections", planars=[link("Lake/Surface")])
    # One surface carries the movers, the other keeps the camera above the water.
    colliders = [
        thing(name, component("BoxCollider", center=[0, -0.05, 0], size=[2 * 21 * 1.3, 0.1, 2 * 21]), layer=layer)
        for name, layer in (("Water", WATER), ("WaterSurface", WATER_SURFACE))
    ]
    return thing("Lake", mirror, at=(LAKE_CENTRE[0], WATER_LEVEL, LAKE_CENTRE[1]), children=[surface, *colliders])


def paint_petal(u, v):
    return 255, 200 + 40 * v, 215 + 25 * v, 255 * smooth(0.48, 0.4, math.hypot((u - 0.5) * 1.6, v - 0.5))


def write_looks(source):
    source.png("stage/looks/petal.png", 32, 32, paint_petal)
    petal = {"shader": asset("resources/shaders/particle.shader"), "textures": {"_MainTex": asset("stage/looks/petal.png")}}
    source.json("stage/looks/petal.mat", petal)
    source.json("stage/looks/lake.gltf", Gltf().add(Mesh().lathe("snow", [(21, 0), (0, 0)], 16, stretch=(1.3, 1))).finish())
    water = {"colors": {"_Color": "#2A6F78E6"}, "floats": {"_Reflectivity": 0.5}}
    source.json("stage/looks/lake.mat", {"shader": asset("resources/shaders/water.shader"), **water})
    bloom = {name: {"overrideState": True, "value": value} for name, value in (("threshold", 0.95), ("intensity", 0.9))}
    source.json("stage/looks/evening.asset", component("VolumeProfile", components=[component("Bloom", **bloom)]))


def write(source):
    source.json("stage/hero/hero.gltf", hero_model())
    source.json("stage/hero/hero.gltf.import", {"clips": [{"name": name, "isLooping": True} for name in ("idle", "run")]})
    source.json("stage/hero/hero.controller", hero_controller())
    source.png("stage/hero/palette.png", 256, 16, paint_palette)
    source.json("stage/hero/hero.mat", {"shader": LIT, "textures": {"_MainTex": asset("stage/hero/palette.png")}})
    write_looks(source)

    camera = component("Camera", fieldOfView=50, farClipPlane=600, cullingMask=1)
    volume = component("Volume", sharedProfile=asset("stage/looks/evening.asset"))
    sunlight = component("Light", type="Directional", color="#FFE4C0", intensity=0.85, shadows="Soft")
    eye = thing("Camera", camera, volume, component("ClickManager"), tag="MainCamera")
    roots = [hero(), eye, thing("Sun", sunlight, turn=(36, 48, 0)), lake()]
    source.json("stage/stage.scene", {"roots": roots})
