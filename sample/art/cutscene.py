"""The short scene that greets the hero at the summit: he bows to the peak between two dark bands, under its name, and
a button skips it."""

import views
from files import component, link
from pieces import HIPS

CUT = "cutscenes/summit"
SECONDS = 4
# How far the hips bend forward at the depth of the bow, and the arms with them.
BOW_DEGREES, ARM_DEGREES = 38, 18
BAND_HEIGHT = 110
ORDER = 30


def bow():
    """Down in the first half, a rest, and up again; the hips keep their height."""
    shares = [0, 0.25, 0.75, 1]
    bends = [0, 1, 1, 0]
    hips = [{"time": share * SECONDS, "value": [BOW_DEGREES * bend, 0, 0]} for share, bend in zip(shares, bends)]
    arms = [{"time": share * SECONDS, "value": [ARM_DEGREES * bend, 0, 0]} for share, bend in zip(shares, bends)]
    height = [{"time": 0, "value": list(HIPS)}, {"time": SECONDS, "value": list(HIPS)}]
    curves = [
        {"path": "Hips", "channel": "Position", "keys": height},
        {"path": "Hips", "channel": "Rotation", "keys": hips},
        {"path": "Hips/ArmL", "channel": "Rotation", "keys": arms},
        {"path": "Hips/ArmR", "channel": "Rotation", "keys": arms},
    ]
    return {"length": SECONDS, "isLooping": False, "curves": curves}


def band(name, anchor, colour):
    place = component("RectTransform", anchorMin=(0, anchor), anchorMax=(1, anchor), pivot=(0.5, anchor), sizeDelta=(0, BAND_HEIGHT))
    # The scene is short and skippable, so the HUD under it still takes taps.
    return views.node(name, place, component("Image", color=colour, raycastTarget=False))


def frame(title, skip):
    """The bands, the place's name in the lower one, and the skip button in the upper."""
    name = views.node("Title", views.rect((600, 60), (0, 24), views.BOTTOM), title)
    return [band("Top", 1, "#05070CF0"), band("Bottom", 0, "#05070CF0"), name, skip]


def skip_place():
    return views.rect((140, 54), (-24, -28), views.TOP_RIGHT)


def rgui_cutscene():
    title = views.words("凌云峰", 40, views.GOLD)
    template = views.view(ORDER, *frame(title, views.button("Skip", "跳过", skip_place())))
    template["components"] += [
        component("PlayableDirector", playOnAwake=False),
        component("TimelineAssetAttach", timeline=f"{CUT}/summit_rgui.playable", bindings=["Hero"], tracks=[{"clips": [f"{CUT}/bow.anim"]}]),
        component("CGController", skinBtn="Skip"),
    ]
    # The place that the hero's double takes while the scene lasts.
    template["children"] = [*template["children"], views.node("Hero", component("Animator"))]
    return template


def engine_cutscene():
    director = component("PlayableDirector", playableAsset={"$asset": f"{CUT}/summit.playable"}, playOnAwake=False)
    controller = component("CGController", skinBtn=link("Skip"))
    title = views.label("凌云峰", 40, views.GOLD)
    return views.engine_view(ORDER, *frame(title, views.engine_button("Skip", "跳过", skip_place())), extras=(director, controller))


def write(source):
    source.json(f"{CUT}/bow.anim", bow())
    track = {"class": "AnimationTrack", "name": "Hero"}
    source.json(f"{CUT}/summit.playable", {"tracks": [{**track, "clips": [{"duration": SECONDS, "clip": {"$asset": f"{CUT}/bow.anim"}}]}]})
    source.json(f"{CUT}/summit_rgui.playable", {"tracks": [{**track, "clips": [{"duration": SECONDS}]}]})
    source.json(f"{CUT}/summit.rgui", rgui_cutscene())
    source.json(f"{CUT}/summit.prefab", engine_cutscene())
