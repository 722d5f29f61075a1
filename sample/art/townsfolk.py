"""The village's townsfolk: actors built as the hero is, in colours of their own, and the plates that name them."""

import actors
import pieces
import views
from files import asset, component, link
from models import PALETTE

FOLK = "actors/townsfolk"
# Each one's name, where it stands in the street and which way it faces, and the colours of its body, face and hair.
# Seen from where the hero comes in, no two of them stand in one line.
TOWNSFOLK = {
    "Elder": ((-4.5, -6), 150, {"Body": "plaster", "Face": "skin", "Hair": "snow"}),
    "Smith": ((4.8, -4), 220, {"Body": "lacquer", "Face": "skin", "Hair": "hair"}),
    "Herbalist": ((-2.6, 3), 170, {"Body": "bamboo", "Face": "skin", "Hair": "straw"}),
    "Fisher": ((-9, 10), 160, {"Body": "tile", "Face": "skin", "Hair": "straw"}),
    "Boatman": ((8.5, 10), 200, {"Body": "wood", "Face": "skin", "Hair": "hair"}),
    "Monk": ((9.1, 3.5), 250, {"Body": "gold", "Face": "skin", "Hair": "skin"}),
    "Scholar": ((-11, 2), 110, {"Body": "snow", "Face": "skin", "Hair": "hair"}),
    "Potter": ((6.5, -10.5), 290, {"Body": "stone", "Face": "skin", "Hair": "hair"}),
    "Cook": ((-6.5, -11.5), 70, {"Body": "leaf", "Face": "skin", "Hair": "blossom"}),
    "Embroiderer": ((3.2, 7), 220, {"Body": "blossom", "Face": "skin", "Hair": "hair"}),
}
# The one whose hair the settings change for a hat; his hair is the plain part's, so that it can be put back. He comes
# from a template of his own, which with RGUI on is a data file's: only its actor takes the parts of data files.
HATTED = "Smith"
# The point over each head that its plate keeps to; the smith's is higher, so that his plate leaves his hat free.
HEAD = (0, 2.25, 0)
HATTED_HEAD = (0, 2.5, 0)
# The plates are whole up to this distance from the camera, half at the next and hidden beyond.
NEAR, FAR = 9, 40
FAR_SCALE = 0.5
DISTANCE_CURVE = "uis/view/plates/distance.asset"
# The client raises each plate's own canvas by this many orders for each unit of its scale, so that nearer plates draw
# over farther ones. The whole range stays under every view, the bag's model included, or a near plate would draw
# over an open window.
ORDERS_PER_SCALE = 1000
PLATES_ORDER = views.PREVIEW_ORDER - 1 - ORDERS_PER_SCALE


def head(who):
    return HATTED_HEAD if who == HATTED else HEAD


def material(who, part, quality):
    return {"$material": f"{FOLK}/{who.lower()}_{part.lower()}_{quality}.material"}


def person(who, root=None):
    """An actor of the hero's skeleton, meshes and clips, which stands idle where it is placed. Its links lead from
    `root`: its own name on the stage, "" in a template."""
    (x, z), facing, _ = TOWNSFOLK[who]
    root = who if root is None else root

    def path(below):
        return "/".join(step for step in (root, below) if step)

    bones = [link(path("Hips")), *(link(path(f"Hips/{limb}")) for limb in pieces.LIMBS)]

    def part(name):
        renderer = component(
            "SkinnedMeshRenderer",
            mesh=asset(f"stage/hero/hero.gltf#{name.lower()}"),
            bones=bones,
            rootBone=link(path("Hips")),
            localBounds={"extents": [1, 1.2, 1]},
            renderingLayerMask=pieces.DEFAULT_LAYER | pieces.REFLECTED | pieces.CASTS_SHADOW,
        )
        return pieces.thing(name, renderer)

    limbs = [pieces.thing(name, at=pieces.from_hips((-lx, ly, lz))) for name, (lx, ly, lz) in pieces.LIMBS.items()]
    render = component(
        "ActorRender",
        renderList=[
            {"renderer": link(path(name)), "pbrMaterialId": material(who, name, "pbr"), "uiMaterialId": material(who, name, "ui")}
            for name in pieces.PARTS
        ],
        nodeArray=bones,
        materialAttach=link(path("")),
    )
    parts = [
        component("Animator", controller=asset("stage/hero/hero.overrides.asset")),
        component("MaterialAttach", materials=[{"materialId": material(who, name, q)} for name in pieces.PARTS for q in ("pbr", "ui")]),
        render,
        component("ActorAnimController", animator=link(path("")), setting=asset("stage/hero/hero.setting.asset")),
    ]
    if who == HATTED:
        # As the hero's: a part's mesh comes through the mesh attachment, which the actor render must know.
        meshes = [{"renderer": link(path(name)), "guidStrId": {"$guid": actors.mesh_path(name)}} for name in pieces.PARTS]
        render["meshAttach"] = link(path(""))
        parts += [component("MeshAttach", meshs=meshes), component("ChangeSkin")]
    children = [pieces.thing("Hips", at=pieces.HIPS, children=limbs), *(part(name) for name in pieces.PARTS), pieces.thing("Head", at=head(who))]
    return pieces.thing(who, *parts, at=(x, 0, z), turn=(0, facing, 0), layer=pieces.MAIN_ROLE, children=children)


def rgui_person(who):
    """The same actor as a data file's template, for a start with RGUI on; its meshes are those of the plain parts."""
    (x, z), facing, _ = TOWNSFOLK[who]
    pose = [component("Transform", localPosition=[x, 0, z], localRotation=[0, facing, 0])]
    point = {"name": "Head", "components": [component("Transform", localPosition=list(head(who)))]}
    return actors.rgui_actor(who, lambda kind, quality: material(who, kind, quality), actors.mesh_path, {}, pose, [point])


def roots():
    return [person(who) for who in TOWNSFOLK if who != HATTED]


def plate(who, band, words, canvas, **distance):
    """A name on a dark band, with a canvas of its own so that nearer plates draw over farther ones. The plate keeps to
    the canvas of the view, which the scripts give the target."""
    band = views.node("Band", views.fill(), *band)
    name = views.node("Name", views.fill(8, 2), words)
    distance.update(minDistance=NEAR, maxDistance=FAR, fadeTime=0.2)
    components = [views.rect((150, 38)), component("Canvas"), component("UIFollowTarget", canvas=canvas), component("UIFollowDistance", **distance)]
    return views.node(who, *components, children=[band, name])


def rgui_plates():
    return views.view(PLATES_ORDER, *(plate(who, views.sprite("shade"), views.words("", 22, views.GOLD), "") for who in TOWNSFOLK))


def distance_curve():
    """By default the engine plates would shrink to nothing at the farther distance; like the RGUI ones, they stop at half."""
    keys = [{"time": 0, "value": 1}, {"time": 1, "value": FAR_SCALE}]
    return component("UIFollowDistanceAnimationCurve", curve={"keys": keys})


def engine_plates():
    curve = asset(DISTANCE_CURVE)
    plates = [plate(who, views.tint("shade"), views.label("", 22, views.GOLD), link(""), animationCurve=curve) for who in TOWNSFOLK]
    return views.engine_view(PLATES_ORDER, *plates)


def write(source):
    for who, (_, _, colours) in TOWNSFOLK.items():
        for name, colour in colours.items():
            source.json(f"{FOLK}/{who.lower()}_{name.lower()}_pbr.material", {"shader": pieces.ACTOR, "colors": {"_Color": PALETTE[colour]}})
            ui = {"_Color": PALETTE[colour], "_EmissionColor": "#303030"}
            source.json(f"{FOLK}/{who.lower()}_{name.lower()}_ui.material", {"shader": pieces.ACTOR, "colors": ui})
    source.json(f"{FOLK}/{HATTED.lower()}.prefab", person(HATTED, root=""))
    source.json(f"{FOLK}/{HATTED.lower()}.rgui", rgui_person(HATTED))
    source.json("uis/view/plates/plates.rgui", rgui_plates())
    source.json(DISTANCE_CURVE, distance_curve())
    source.json("uis/view/plates/plates.prefab", engine_plates())
