"""The hero's fashion parts, two of each kind, and the afterimage that his leap leaves behind."""

import pieces
from files import asset, component, link
from models import PALETTE, Gltf, Mesh

PARTS = "actors/parts"
# Each kind's two looks: its name and the colour of the palette that its materials give it.
LOOKS = {"Body": {"plain": "robe", "dyed": "lacquer"}, "Face": {"plain": "skin", "dyed": "plaster"},
         "Hair": {"plain": "hair", "dyed": "straw"}}
MESHES = {"Body": pieces.body, "Face": pieces.face, "Hair": pieces.hair}
# A tall lacquered hat over the hair, a second hair of the same bones, which the settings put on a townsman.
HAT = "hat"
HAT_COLOUR = "gold"


def hat():
    return Mesh().ball("hair", 0.15, (0, 1.68, -0.04)).lathe(HAT_COLOUR, [(0.34, 1.74), (0.34, 1.79), (0.17, 1.79), (0.15, 2.12), (0, 2.12)], 10)


def mesh_path(name):
    return f"{PARTS}/{name.lower()}.gltf"


def material(kind, look, quality):
    return {"$material": f"{PARTS}/{kind.lower()}_{look}_{quality}.material"}


def part_model(name, mesh):
    """One skinned mesh on the hero's skeleton, so that its weights fit his bones."""
    gltf = Gltf().add(mesh, name.lower(), skinned=True)
    joints = [{"name": "Hips", "translation": pieces.HIPS, "children": list(range(1, len(pieces.LIMBS) + 1))}]
    joints += [{"name": name, "translation": pieces.from_hips(at)} for name, at in pieces.LIMBS.items()]
    inverses = [(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1) for x, y, z in (pieces.HIPS, *pieces.LIMBS.values())]
    gltf.document.update(
        nodes=[*joints, {"name": name, "mesh": 0, "skin": 0}],
        scenes=[{"nodes": [0, len(joints)]}],
        skins=[{"joints": list(range(len(joints))), "inverseBindMatrices": gltf.accessor(inverses)}],
    )
    return gltf.finish()


def part(kind, look, mesh=None):
    """An actor of one renderer whose bones carry the hero's names; its mesh and materials come by id."""
    name = f"{kind}{look.capitalize()}"
    bones = [link("Hips"), *(link(f"Hips/{limb}") for limb in pieces.LIMBS)]
    skin = pieces.thing("Skin", component("SkinnedMeshRenderer", bones=bones, rootBone=link("Hips")))
    limbs = [pieces.thing(limb) for limb in pieces.LIMBS]
    materials = [material(kind, look, quality) for quality in ("pbr", "ui")]
    return pieces.thing(
        name,
        component("MaterialAttach", materials=[{"materialId": item} for item in materials]),
        component("MeshAttach", meshs=[{"renderer": link("Skin"), "guidStrId": {"$guid": mesh_path(mesh or kind)}}]),
        component(
            "ActorRender",
            renderList=[{"renderer": link("Skin"), "pbrMaterialId": materials[0], "uiMaterialId": materials[1]}],
            materialAttach=link(""),
            meshAttach=link(""),
        ),
        children=[pieces.thing("Hips", children=limbs), skin],
    )


def write(source):
    for kind, looks in LOOKS.items():
        source.json(mesh_path(kind), part_model(kind, MESHES[kind]()))
        for look, colour in looks.items():
            source.json(f"{PARTS}/{kind.lower()}_{look}.prefab", part(kind, look))
            write_materials(source, kind, look, colour)
    source.json(mesh_path(HAT), part_model(HAT, hat()))
    source.json(f"{PARTS}/hair_{HAT}.prefab", part("Hair", HAT, HAT))
    write_materials(source, "Hair", HAT, HAT_COLOUR)
    write_ghosts(source)
    write_rgui_hero(source)


def write_materials(source, kind, look, colour):
    source.json(f"{PARTS}/{kind.lower()}_{look}_pbr.material", {"shader": pieces.ACTOR, "colors": {"_Color": PALETTE[colour]}})
    ui = {"_Color": PALETTE[colour], "_EmissionColor": "#303030"}
    source.json(f"{PARTS}/{kind.lower()}_{look}_ui.material", {"shader": pieces.ACTOR, "colors": ui})


GHOSTS = "misc/roleghost_prefab"
GHOST_MATERIAL = {"$material": "misc/roleghost/ghost.material"}


def ghost():
    """A baked pose drawn see-through, for a start with RGUI off; the ghost fades it out by its alpha multiplier."""
    materials = component("MaterialAttach", renderers=[{"renderer": link(""), "materialId": GHOST_MATERIAL}])
    return {"components": [component("MeshFilter"), component("MeshRenderer"), materials]}


def rgui_ghost():
    """The same in a data file, which is where every template comes from with RGUI on."""
    materials = component("MaterialAttach", renderers=[{"renderer": "", "material": GHOST_MATERIAL}])
    return {"components": [component("MeshFilter"), component("MeshRenderer"), materials]}


def write_ghosts(source):
    source.json("misc/roleghost/ghost.material", {"shader": asset("resources/shaders/ghost.shader")})
    source.json(f"{GHOSTS}/roleghost_1.prefab", ghost())
    source.json(f"{GHOSTS}/roleghost_1.rgui", rgui_ghost())


RGUI_HERO = "actors/hero"
# Native data, as the meshes of data files' templates are.
HERO_MESHES = "actors/heromesh"
HERO_BONES = ["Hips", *(f"Hips/{limb}" for limb in pieces.LIMBS)]


def rgui_renderer(kind):
    renderer = component("SkinnedMeshRenderer", rootBone="Hips", bones=HERO_BONES, center=[0, 0.9, 0], extent=[1, 1.2, 1],
                         renderingLayerMask=pieces.DEFAULT_LAYER | pieces.REFLECTED | pieces.CASTS_SHADOW)
    return {"name": kind, "components": [renderer]}


def rgui_actor(name, material, mesh, skin, pose=(), children=()):
    """An actor of the hero's skeleton as a data file's template: each part draws with `material(kind, quality)` and the
    mesh at `mesh(kind)`, plays the full clips, and takes parts by its bone table, whose indices parts name. `skin` holds
    the skin change's further fields, `pose` the root's transform."""
    limbs = [
        {"name": limb, "components": [component("Transform", localPosition=pieces.from_hips((-x, y, z)))],
         "children": [{"name": f"Hand{limb[-1]}", "components": [component("Transform", localPosition=[0, -0.55, 0])]}]
         if limb.startswith("Arm") else []}
        for limb, (x, y, z) in pieces.LIMBS.items()
    ]
    hips = {"name": "Hips", "components": [component("Transform", localPosition=list(pieces.HIPS))], "children": limbs}
    kinds = list(pieces.PARTS)
    clips = [
        {"clipBundle": "stage", "clipAsset": f"{clip}.anim", "overrideBundle": pieces.ANIMS, "overrideAsset": f"{clip}.anim",
         "length": seconds}
        for clip, (seconds, _, _) in pieces.CLIPS.items()
    ]
    components = [
        *pose,
        component("Animator", controllerBundle="stage", controllerAsset="hero.controller", controllerID=0),
        component("MaterialAttach", materials=[{"material": material(kind, q)} for kind in kinds for q in ("pbr", "ui")]),
        component("MeshAttach", meshs=[{"renderer": kind, "mesh": mesh(kind)} for kind in kinds]),
        component("ActorRender", meshAttach="", materialAttach="", nodeArray=HERO_BONES,
                  renderers=[{"renderer": kind, "pbrMaterial": material(kind, "pbr"),
                              "uiMaterial": material(kind, "ui")} for kind in kinds],
                  bonesID=list(range(len(HERO_BONES)))),
        component("ActorAnimController", animator="", setting=clips),
        component("ChangeSkin", bones=HERO_BONES, **skin),
    ]
    return {"name": name, "components": components, "children": [hips, *(rgui_renderer(kind) for kind in kinds), *children]}


def rgui_hero():
    """The stage's hero as a data file's template: the same meshes, materials and clips, and a bone table by index."""
    exposed = [{"$string": name} for name in ("Hips", "HandL", "HandR")]
    return rgui_actor("Hero", pieces.material, lambda kind: f"{HERO_MESHES}/hero.gltf#{kind.lower()}",
                      {"exposedTransformStrIds": exposed})


# The parts that actors of data files put on: a data file's part names its bones by index into the actor's table, here
# the hero's, so that the smith can wear the hat and his plain hair again.
RGUI_PARTS = (("Hair", "plain", None), ("Hair", HAT, HAT))


def rgui_part(kind, look, mesh=None):
    """The twin of `part` in a data file: one renderer, its mesh and materials by id, and its bones by index."""
    materials = [material(kind, look, quality) for quality in ("pbr", "ui")]
    components = [
        component("MaterialAttach", materials=[{"material": item} for item in materials]),
        component("MeshAttach", meshs=[{"renderer": "Skin", "mesh": mesh_path(mesh or kind)}]),
        component("ActorRender", meshAttach="", materialAttach="",
                  renderers=[{"renderer": "Skin", "pbrMaterial": materials[0], "uiMaterial": materials[1]}],
                  bonesID=list(range(len(HERO_BONES)))),
    ]
    skin = {"name": "Skin", "components": [component("SkinnedMeshRenderer")]}
    return {"name": f"{kind}{look.capitalize()}", "components": components, "children": [skin]}


def write_rgui_hero(source):
    source.json(f"{HERO_MESHES}/hero.gltf", pieces.hero_model())
    source.json(f"{RGUI_HERO}/hero.rgui", rgui_hero())
    for kind, look, mesh in RGUI_PARTS:
        source.json(f"{PARTS}/{kind.lower()}_{look}.rgui", rgui_part(kind, look, mesh))
