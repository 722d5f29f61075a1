"""The engine scene that is loaded beside every streamed one: the hero, the camera, the sun, the lake and the petals."""

import math

import practice
import townsfolk
import trail
from files import asset, component, link
from landscapes import LAKE_CENTRE
from models import PALETTE, Gltf, Mesh
from paint import smooth
from pieces import (ACTOR, ANIMS, CASTS_SHADOW, CLICKABLE, CLIPS, DEFAULT_LAYER, HIPS, LIMBS, MAIN_ROLE, PARTS, REFLECTED,
                    WATER, WATER_SURFACE, between, from_hips, hero_model, material, thing)

WATER_LEVEL = -0.55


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
