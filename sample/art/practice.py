"""The village's practice post, which rocks when it is hit, the dart that the hero throws at it and the flash of the
hit, as engine templates and as a data file's."""

import math

import pieces
from files import asset, component, link
from models import Gltf, Mesh, paint_palette
from paint import smooth

POST = "stage/practice"
EFFECTS = "effects/practice"
# By the street, a few steps ahead on the left of where the hero comes into the village.
HOME = (-2.4, 0, -9.2)
# Where darts strike: the middle of the straw.
MARK = (0, 1.3, 0)
# How the hurt of one throw is split, and how far apart the hits come.
HITS, HIT_INTERVAL = 3, 0.18
ACTION = "practice"
PARTICLE = asset("resources/shaders/particle.shader")
# Blended by adding its light: a glow brightens what lies behind it.
ADDITIVE = {"_SrcBlend": 5, "_DstBlend": 1}
GOLD, EMBER, WHITE = "#FFD27A", "#FF7A2E", "#FFF6E0"


def post_model():
    """A wooden man: a pole on a stone foot, a waist wound with straw, three arms and a lacquered head."""
    mesh = Mesh().lathe("stone", [(0.42, 0), (0.42, 0.18), (0.3, 0.26), (0, 0.26)], 8)
    mesh.post("wood", 0.13, 2, (0, 0.26, 0))
    mesh.lathe("straw", [(0.17, 0.95), (0.3, 1.05), (0.32, 1.3), (0.3, 1.55), (0.17, 1.65)], 10, rough=0.08)
    mesh.lathe("lacquer", [(0.31, 1.2), (0.33, 1.26), (0.33, 1.34), (0.31, 1.4)], 10)
    mesh.ball("lacquer", 0.17, (0, 2.25, 0), squash=1.1, sides=8)
    for height, reach, across in ((1.72, 0.5, 0.13), (1.48, 0.5, -0.13), (0.72, 0.42, 0)):
        mesh.box("wood", (0.07, 0.07, reach), (across, height, 0.12))
    return Gltf().add(mesh, "post").finish()


def sway(degrees):
    """Knocked back, then swinging out a little either way."""
    tilts = [(0, 0), (0.06, -degrees), (0.18, degrees * 0.45), (0.3, -degrees * 0.2), (0.42, degrees * 0.07), (0.5, 0)]
    keys = [{"time": time, "value": [tilt, 0, 0]} for time, tilt in tilts]
    return {"length": 0.5, "isLooping": False, "curves": [{"path": "Body", "channel": "Rotation", "keys": keys}]}


def rest():
    upright = [{"time": 0, "value": [0, 0, 0]}]
    return {"length": 1, "isLooping": True, "curves": [{"path": "Body", "channel": "Rotation", "keys": upright}]}


def post_controller():
    back = [{"to": "idle", "duration": 0.05, "exitTime": 1, "conditions": []}]
    idle = {"name": "idle", "clip": asset(f"{POST}/practice_idle.anim")}
    hurt = {"name": "hurt", "clip": asset(f"{POST}/practice_hurt.anim"), "transitions": back}
    states = [idle, hurt]
    return {"parameters": [], "layers": [{"name": "Base", "states": states}]}


def post():
    """A tap on its hitbox reaches its click listener; its controller splits each throw's hurt into hits."""
    body = pieces.thing(
        "Body",
        component("MeshFilter", mesh=asset(f"{POST}/practice_post.gltf")),
        component(
            "MeshRenderer",
            materials=[asset(f"{POST}/practice_post.mat")],
            renderingLayerMask=pieces.DEFAULT_LAYER | pieces.REFLECTED | pieces.CASTS_SHADOW,
        ),
    )
    hitbox = pieces.thing(
        "Hitbox",
        component("CapsuleCollider", center=[0, 1.2, 0], radius=0.45, height=2.5),
        component("Clickable", owner=link("Post")),
        layer=pieces.CLICKABLE,
    )
    hurts = [{"Action": ACTION, "HitCount": HITS, "HitInterval": HIT_INTERVAL}]
    parts = [
        component("Animator", controller=asset(f"{POST}/practice_post.controller")),
        component("ActorController", hurts=hurts),
        component("ClickableObject"),
    ]
    children = [body, hitbox, pieces.thing("Mark", at=MARK)]
    return pieces.thing("Post", *parts, at=HOME, turn=(0, 150, 0), children=children)


def camera_shake():
    """The stage camera's, which the scripts start at each hit with RGUI off: a knock that dies in three swings."""
    return component("CameraShake", **SHAKE)


SHAKE = {
    "numberOfShakes": 3,
    "shakeAmount": [1, 1, 0.4],
    "rotationAmount": [0.8, 0.8, 0.5],
    "distance": 0.14,
    "speed": 55,
    "decay": 0.35,
    "guiShakeModifier": 0,
    "multiplyByTimeScale": True,
}


def roots():
    """The post, and the dispatcher through which a projectile hands its hit effect to the scripts."""
    return [post(), pieces.thing("Dispatcher", component("EventDispatcher"))]


def between(least, most):
    return {"mode": "TwoConstants", "constantMin": least, "constantMax": most}


def fading(colour):
    return {"mode": "Gradient", "gradientMax": {
        "colorKeys": [{"color": WHITE, "time": 0}, {"color": colour, "time": 0.35}],
        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0.8, "time": 0.5}, {"alpha": 0, "time": 1}]}}


def shrinking(start=1):
    curve = {"keys": [{"time": 0, "value": start}, {"time": 1, "value": 0}]}
    return {"mode": "Curve", "curveMax": curve, "curveMultiplier": 1}


def colour(value):
    return {"mode": "Color", "colorMax": value}


def main(lifetime, speed, size, tint, **more):
    start = {"startLifetime": between(*lifetime), "startSpeed": between(*speed), "startSize": {"x": between(*size)}}
    return {"playOnAwake": False, **start, "startColor": colour(tint), **more}


def burst(count):
    return {"rateOverTime": between(0, 0), "bursts": [{"time": 0, "count": between(count, count)}]}


def growing():
    curve = {"keys": [{"time": 0, "value": 0.4}, {"time": 1, "value": 1}]}
    return {"mode": "Curve", "curveMax": curve, "curveMultiplier": 1}


def point():
    return {"shapeType": "Sphere", "radius": 0.01}


# The engine's particle systems, each by its modules; the data file's twins are made from them. The dart's comet
# trails behind it, round a bright head; the hit flashes and throws sparks that fall.
COMET = {
    "main": main((0.22, 0.34), (0, 0.3), (0.16, 0.26), GOLD, simulationSpace="World"),
    "emission": {"rateOverTime": between(140, 140)},
    "shape": {"shapeType": "Sphere", "radius": 0.05},
    "colorOverLifetime": {"enabled": True, "color": fading(EMBER)},
    "sizeOverLifetime": {"enabled": True, "axes": {"x": shrinking()}},
}
HEAD = {
    "main": main((0.08, 0.08), (0, 0), (0.42, 0.42), WHITE),
    "emission": {"rateOverTime": between(40, 40)},
    "shape": point(),
}
SPARKS = {
    "main": main((0.25, 0.6), (3.5, 8), (0.07, 0.15), GOLD, loop=False, duration=0.3,
                 gravityModifier=between(0.9, 0.9), simulationSpace="World"),
    "emission": burst(70),
    "shape": {"shapeType": "Sphere", "radius": 0.12},
    "colorOverLifetime": {"enabled": True, "color": fading(EMBER)},
    "sizeOverLifetime": {"enabled": True, "axes": {"x": shrinking()}},
}
FLASH = {
    "main": main((0.22, 0.22), (0, 0), (1.3, 1.3), GOLD, loop=False, duration=0.3),
    "emission": burst(2),
    "shape": point(),
    "colorOverLifetime": {"enabled": True, "color": fading(GOLD)},
    "sizeOverLifetime": {"enabled": True, "axes": {"x": growing()}},
}


def engine_system(name, modules):
    renderer = component("ParticleSystemRenderer", materials=[asset(f"{EFFECTS}/glow.mat")], maxParticleSize=0.3)
    return pieces.thing(name, component("ParticleSystem", **modules), renderer)


def rgui_settings(modules):
    """The same modules as a data file spells them: a size is a plain number, and a burst is counted between bounds."""
    start = {**modules["main"], "startSize": modules["main"]["startSize"]["x"]}
    emission = {"rateOverTime": modules["emission"]["rateOverTime"]}
    if "bursts" in modules["emission"]:
        count = modules["emission"]["bursts"][0]["count"]
        bounds = {"minCount": count["constantMin"], "maxCount": count["constantMax"]}
        emission.update(burstCount=1, burstIndex=[{"time": 0, **bounds}])
    settings = {"MainModule": start, "EmissionModule": emission, "ShapeModule": modules["shape"]}
    if "colorOverLifetime" in modules:
        settings["ColorOverLifetimeModule"] = {"color": modules["colorOverLifetime"]["color"]}
    if "sizeOverLifetime" in modules:
        settings["SizeOverLifetimeModule"] = {"x": modules["sizeOverLifetime"]["axes"]["x"]}
    settings["RendererModule"] = {"maxParticleSize": 0.3}
    return settings


def rgui_system(name, modules):
    return {"name": name, "components": [component("ParticleSystem", settings=rgui_settings(modules))]}


def glow_look(names):
    """The data file's renderers take their material from the table, which loads its texture only when asked to."""
    glow = {"$material": f"{EFFECTS}/glow.material"}
    renderers = [{"renderer": name, "material": glow} for name in names]
    return component("MaterialAttach", renderers=renderers, materials=[{"material": glow, "isAutoEnable": True}])


def hump():
    """The dart rises over the straight way and comes down onto the post."""
    keys = [{"time": t / 8, "value": math.sin(math.pi * t / 8)} for t in range(9)]
    return {"keys": keys}


DART = {"speed": 7, "acceleration": 16, "moveYMultiplier": 0.7, "moveYCurve": hump(), "moveXMultiplier": 0}
# The dart's own glow plays until the scripts stop it on arrival; the flash runs once.
DART_LOOK = {"looping": True, "duration": 5, "fadeout": 0.4}
FLASH_LOOK = {"delay": 0, "duration": 0.3, "fadeout": 0.7}


def engine_dart():
    """Its hit effect is loaded by name on arrival and handed to the scripts."""
    projectile = component("ProjectileSingle", **DART, bundleName=EFFECTS, assetName="spark.prefab")
    children = [engine_system("Comet", COMET), engine_system("Head", HEAD)]
    return {"name": "Dart", "components": [projectile, component("EffectControl", **DART_LOOK)], "children": children}


def rgui_dart():
    """A data file's projectile loads no hit effect, so the scripts show the flash themselves. It also carries the
    camera shake of a start with RGUI on, which shakes the main camera, since it names none."""
    projectile = component("ProjectileSingle", **DART)
    shake = component("CameraShake", **SHAKE)
    components = [projectile, component("EffectControl", **DART_LOOK), shake, glow_look(["Comet", "Head"])]
    children = [rgui_system("Comet", COMET), rgui_system("Head", HEAD)]
    return {"name": "Dart", "components": components, "children": children}


def engine_spark():
    return {"name": "Spark", "components": [component("EffectControl", **FLASH_LOOK)],
            "children": [engine_system("Flash", FLASH), engine_system("Sparks", SPARKS)]}


def rgui_spark():
    components = [component("EffectControl", **FLASH_LOOK), glow_look(["Flash", "Sparks"])]
    children = [rgui_system("Flash", FLASH), rgui_system("Sparks", SPARKS)]
    return {"name": "Spark", "components": components, "children": children}


def paint_glow(u, v):
    """White in the middle, fading softly to nothing at the rim."""
    return 255, 255, 255, 255 * smooth(0.5, 0.05, math.hypot(u - 0.5, v - 0.5)) ** 1.6


def write(source):
    source.json(f"{POST}/practice_post.gltf", post_model())
    source.png(f"{POST}/practice_palette.png", 256, 16, paint_palette)
    palette = {"_MainTex": asset(f"{POST}/practice_palette.png")}
    look = {"shader": asset("resources/shaders/phong_lit.shader"), "textures": palette}
    source.json(f"{POST}/practice_post.mat", look)
    source.json(f"{POST}/practice_hurt.anim", sway(16))
    source.json(f"{POST}/practice_idle.anim", rest())
    source.json(f"{POST}/practice_post.controller", post_controller())

    source.png(f"{EFFECTS}/glow.png", 64, 64, paint_glow)
    glow = {"shader": PARTICLE, "textures": {"_MainTex": asset(f"{EFFECTS}/glow.png")}, "floats": ADDITIVE}
    source.json(f"{EFFECTS}/glow.mat", glow)
    source.json(f"{EFFECTS}/glow.material", glow)
    source.json(f"{EFFECTS}/dart.prefab", engine_dart())
    source.json(f"{EFFECTS}/dart.rgui", rgui_dart())
    source.json(f"{EFFECTS}/spark.prefab", engine_spark())
    source.json(f"{EFFECTS}/spark.rgui", rgui_spark())
