"""The engine scene that is loaded beside every streamed one: the hero, the camera, the sun, the lake and the petals."""

import math

import practice
import townsfolk
import trail
from files import asset, component, link
from landscapes import LAKE_CENTRE
from models import PALETTE, Gltf, Mesh
from paint import smooth

WATER_LEVEL = -0.55
ACTOR = asset("resources/shaders/actor.shader")
DEFAULT_LAYER, REFLECTED, CASTS_SHADOW = 1, 2, 4
# Engine layers: the game enters its own in a fixed order after the engine's "Water" (4).
WATER, CLICKABLE, MAIN_ROLE, WATER_SURFACE = 4, 6, 7, 10

# Each is a child of the hips, and its place is that in the model.
HIPS = (0, 0.9, 0)
LIMBS = {"ArmL": (0.3, 1.42, 0), "ArmR": (-0.3, 1.42, 0), "LegL": (0.11, 0.9, 0), "LegR": (-0.11, 0.9, 0)}


def from_hips(place):
    return [p - h for p, h in zip(place, HIPS)]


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


# The full clips, which load when the hero first plays them: each its length, its swing and how far the hips rise.
CLIPS = {"idle": (4, 3, 0.012), "run": (0.7, 42, 0.06), "bow": (1.5, 25, 0)}
ANIMS = "anims/hero"


def swing(seconds, degrees, bounce):
    """Arms and legs swing against each other, and the hips rise twice in each cycle."""
    phases = [step / 16 for step in range(17)]
    rises = [{"time": p * seconds, "value": [0, HIPS[1] + bounce * abs(math.sin(p * math.tau)), 0]} for p in phases]
    curves = [{"path": "Hips", "channel": "Position", "keys": rises}]
    for name, sign in zip(LIMBS, (1, -1, -1, 1)):
        keys = [{"time": p * seconds, "value": [sign * degrees * math.sin(p * math.tau), 0, 0]} for p in phases]
        curves.append({"path": f"Hips/{name}", "channel": "Rotation", "keys": keys})
    return {"length": seconds, "isLooping": True, "curves": curves}


def stub():
    """What the controller holds in place of a full clip: the hips at rest, in one key."""
    return {"length": 1, "isLooping": True, "curves": [{"path": "Hips", "channel": "Position",
                                                          "keys": [{"time": 0, "value": list(HIPS)}]}]}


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


def hero_controller():
    def state(name, transitions):
        behaviours = [component("ActorAnimStateMachineBehaviour")]
        return {"name": name, "clip": asset(f"stage/hero/{name}.anim"), "behaviours": behaviours, "transitions": transitions}

    def running(to, mode):
        return [{"to": to, "duration": 0.15, "conditions": [{"parameter": "isRunning", "mode": mode}]}]

    bow_done = [{"to": "idle", "duration": 0.2, "exitTime": 1, "conditions": []}]
    states = [state("idle", running("run", "If")), state("run", running("idle", "IfNot")), state("bow", bow_done)]
    return {"parameters": [{"name": "isRunning", "type": "Bool"}], "layers": [{"name": "Base", "states": states}]}


def hero_setting():
    """Which full clip stands in for each stub, for every hero."""
    items = [
        {"clip": asset(f"stage/hero/{name}.anim"), "overrideBundleName": ANIMS, "overrideAssetName": f"{name}.anim",
         "length": seconds}
        for name, (seconds, _, _) in CLIPS.items()
    ]
    return component("ActorAnimControllerSetting", sourceController=asset("stage/hero/hero.overrides.asset"),
                     overrideClipItems=items)


def thing(name, *components, at=(0, 0, 0), turn=(0, 0, 0), **members):
    pose = component("Transform", localPosition=at, localRotation=turn)
    return {"name": name, "components": [pose, *components], **members}


# Each part has a colour of the palette, which its two materials of the table give it.
PARTS = {"Body": "robe", "Face": "skin", "Hair": "hair"}


def material(part, quality):
    return {"$material": f"stage/hero/{part.lower()}_{quality}.material"}


def part(name):
    renderer = component(
        "SkinnedMeshRenderer",
        mesh=asset(f"stage/hero/hero.gltf#{name.lower()}"),
        bones=[link("Hero/Hips"), *(link(f"Hero/Hips/{limb}") for limb in LIMBS)],
        rootBone=link("Hero/Hips"),
        localBounds={"extents": [1, 1.2, 1]},
        renderingLayerMask=DEFAULT_LAYER | REFLECTED | CASTS_SHADOW,
    )
    # Named by its kind: the skin change takes a part by its ending, and the afterimage bakes the one named "Body".
    return thing(name, renderer)


def hand(limb):
    """Weapons and effects hang on the hands, so they stay when the skeleton is stripped."""
    return [thing(f"Hand{limb[-1]}", at=(0, -0.55, 0))] if limb.startswith("Arm") else []


def fashion():
    """Parts are changed by the templates of actors/parts, whose meshes are those of the hero's own parts."""
    meshes = [{"renderer": link(f"Hero/{name}"), "guidStrId": {"$guid": f"actors/parts/{name.lower()}.gltf"}} for name in PARTS]
    exposed = [{"$string": name} for name in ("Hips", "HandL", "HandR")]
    return [component("MeshAttach", meshs=meshes), component("ChangeSkin", exposedTransformStrIds=exposed)]


def hero():
    """An actor: each part draws with its materials of the table, and the full clips come from a bundle of their own."""
    limbs = [thing(name, at=from_hips((-x, y, z)), children=hand(name)) for name, (x, y, z) in LIMBS.items()]
    render = component(
        "ActorRender",
        renderList=[
            {"renderer": link(f"Hero/{name}"), "pbrMaterialId": material(name, "pbr"), "uiMaterialId": material(name, "ui")}
            for name in PARTS
        ],
        nodeArray=[link("Hero/Hips"), *(link(f"Hero/Hips/{limb}") for limb in LIMBS)],
        materialAttach=link("Hero"),
        meshAttach=link("Hero"),
    )
    parts = [
        component("Animator", controller=asset("stage/hero/hero.overrides.asset")),
        component("MaterialAttach", materials=[{"materialId": material(name, q)} for name in PARTS for q in ("pbr", "ui")]),
        render,
        component("ActorAnimController", animator=link("Hero"), setting=asset("stage/hero/hero.setting.asset")),
        *fashion(),
        component("CapsuleCollider", center=[0, 0.9, 0], radius=0.3, height=1.8),
        component("MoveableObject", checkWater=True, waterHeight=0.3),
        component("ClickableObject"),
    ]
    # A tap on the hero turns him to the camera instead of walking him.
    hitbox = thing(
        "Hitbox",
        component("CapsuleCollider", center=[0, 0.9, 0], radius=0.35, height=1.8),
        component("Clickable", owner=link("Hero")),
        layer=CLICKABLE,
    )
    children = [thing("Hips", at=HIPS, children=limbs), *(part(name) for name in PARTS), petals(), hitbox]
    return thing("Hero", *parts, layer=MAIN_ROLE, children=children)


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


def write_hero(source):
    source.json("stage/hero/hero.gltf", hero_model())
    for name, (seconds, degrees, bounce) in CLIPS.items():
        source.json(f"stage/hero/{name}.anim", stub())
        source.json(f"{ANIMS}/{name}.anim", swing(seconds, degrees, bounce))
    source.json("stage/hero/hero.controller", hero_controller())
    overrides = component("AnimatorOverrideController", controller=asset("stage/hero/hero.controller"))
    source.json("stage/hero/hero.overrides.asset", overrides)
    source.json("stage/hero/hero.setting.asset", hero_setting())
    for name, colour in PARTS.items():
        source.json(f"stage/hero/{name.lower()}_pbr.material", {"shader": ACTOR, "colors": {"_Color": PALETTE[colour]}})
        # In the interface, where no sun shines, it glows a little of itself.
        ui = {"_Color": PALETTE[colour], "_EmissionColor": "#303030"}
        source.json(f"stage/hero/{name.lower()}_ui.material", {"shader": ACTOR, "colors": ui})


def follow_camera():
    """Orbits the hero a little above his shoulders and swings behind him; the scripts give it the hero."""
    return component("CameraFollow", OriginAngle=[18, 0], distance=8, TargetOffset=[0, 2, 0], autoRotation=True)


def snapshot_camera(eye):
    """Lets the camera take the blurred picture of the scene that the settings view lies over. The picture goes into
    the raw image of a child of its own, from which the view's backdrop takes it."""
    eye["components"].append(component("UICameraSnapshotF4"))
    carrier = {"name": "Snapshot", "components": [component("RectTransform"), component("RawImage")]}
    eye.setdefault("children", []).append(carrier)
    return eye


def write(source):
    write_hero(source)
    write_looks(source)
    trail.write(source)

    camera = component("Camera", fieldOfView=50, farClipPlane=600, cullingMask=1)
    volume = component("Volume", sharedProfile=asset("stage/looks/evening.asset"))
    sunlight = component("Light", type="Directional", color="#FFE4C0", intensity=0.85, shadows="Soft")
    eye = thing(
        "Camera", camera, volume, component("ClickManager"), follow_camera(), practice.camera_shake(), tag="MainCamera"
    )
    eye = snapshot_camera(eye)
    roots = [hero(), eye, thing("Sun", sunlight, turn=(36, 48, 0)), lake()]
    roots += trail.roots()
    roots += townsfolk.roots()
    roots += practice.roots()
    source.json("stage/stage.scene", {"roots": roots})
