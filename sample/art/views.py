"""The templates of the interface, laid out for a screen of 1334 by 750."""

import math

import pieces
import sounds
from files import asset, component
from models import Gltf, paint_palette
from paint import smooth
from pictures import ATLAS

CREAM, GOLD, FAINT = "#F4EAD2", "#E8C77E", "#8C94A0"
CENTRE, TOP, BOTTOM, LEFT = (0.5, 0.5), (0.5, 1), (0.5, 0), (0, 0.5)
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = (0, 1), (1, 1), (0, 0), (1, 0)
ROW_WIDTH = 380
# From one row of a window to the next.
ROW_STEP = 70


def rect(size, at=(0, 0), anchor=CENTRE):
    """`at` leads from the parent's anchor to the same point of this rectangle."""
    return component("RectTransform", anchorMin=anchor, anchorMax=anchor, pivot=anchor, sizeDelta=size, anchoredPosition=at)


def fill(margin_x=0, margin_y=0):
    return component("RectTransform", anchorMin=(0, 0), anchorMax=(1, 1), sizeDelta=(-2 * margin_x, -2 * margin_y))


def node(name, *components, children=(), **members):
    return {"name": name, "components": list(components), "children": list(children), **members}


def sprite(name, kind="Sliced", **fields):
    return component("Image", type=kind, **fields), component("ImageAttach", bundleName=ATLAS, assetName=name)


def words(text, size=24, colour=CREAM, alignment="MiddleCenter", kind="Text", rich=True, **fields):
    font = {"name": "gamefont.ttf", "fontSize": size, "alignment": alignment, "richText": rich}
    return component(kind, text=text, color=colour, font=font, **{"raycastTarget": False, **fields})


def shadow():
    return component("Shadow", effectColor="#1A1420B0", effectDistance=(2, -2))


def button(name, text, place):
    feedback = component("ButtonClickScale"), component("ClickSound", abName=sounds.SOUNDS, assetName="click.asset")
    label = node("Label", fill(), words(text))
    return node(name, place, *sprite("button"), component("Button"), *feedback, children=[label])


def input_field(path, hint, place, **fields):
    field = component("InputField", textComponent=f"{path}/Text", placeholder=f"{path}/Hint", **fields)
    children = [
        node("Hint", fill(16, 4), words(hint, 22, FAINT, "MiddleLeft")),
        node("Text", fill(16, 4), words("", 22, alignment="MiddleLeft", rich=False)),
    ]
    return node(path.split("/")[-1], place, *sprite("field"), field, children=children)


def dropdown(path, place):
    item = node(
        "Item",
        rect((ROW_WIDTH - 12, 46)),
        *sprite("shade"),
        component("Toggle"),
        children=[node("Label", fill(12), words("", 22, alignment="MiddleLeft"))],
    )
    # The list is cut to the height of the content, which therefore starts at its top and holds the margins itself.
    content = node("Content", rect((ROW_WIDTH - 12, 58), (0, 0), TOP), children=[item])
    template = node("Template", rect((ROW_WIDTH, 160), (0, -place["sizeDelta"][1]), TOP), *sprite("list"), children=[content], active=False)
    links = {"template": f"{path}/Template", "captionText": f"{path}/Caption", "itemText": f"{path}/Template/Content/Item/Label"}
    children = [
        node("Caption", fill(16, 4), words("", 22, alignment="MiddleLeft")),
        node("Arrow", fill(16, 4), words("▼", 16, GOLD, "MiddleRight")),
        template,
    ]
    return node(path.split("/")[-1], place, *sprite("field"), component("DropDown", **links), children=children)


def slider(path, place):
    handle = node("Handle", component("RectTransform", sizeDelta=(36, 0)), *sprite("knob", "Simple"))
    children = [node("Track", fill(0, 10), *sprite("field")), node("Run", fill(18), children=[handle])]
    return node(path.split("/")[-1], place, component("Slider", handleRect=f"{path}/Run/Handle", maxValue=1), children=children)


def view(order, *children):
    canvas = component("Canvas", renderMode="ScreenSpaceCamera", sortingOrder=order)
    scaler = component("CanvasScaler", referenceResolution=(1334, 750), matchWidthOrHeight=0.5)
    return {"layer": "UI", "baseView": True, "components": [canvas, scaler, component("GraphicRaycaster")], "children": children}


def window(title, size, *children):
    veil = node("Veil", fill(), component("Image", color="#0A0E1680"))
    heading = node("Title", rect((300, 60), (0, -14), TOP), words(title, 32, GOLD))
    close = button("Close", "×", rect((52, 52), (-16, -16), TOP_RIGHT))
    return view(20, veil, node("Panel", rect(size), *sprite("panel"), children=[heading, close, *children]))


def row(index, x=0, top=-36):
    return rect((ROW_WIDTH, 54), (x, top - ROW_STEP * index), TOP)


def login():
    backdrop = component("RawImage"), component("RawImageAttach", bundleName="uis/backdrop", assetName="valley.png")
    form = [
        input_field("Panel/Name", "名号", row(0), characterLimit=12),
        input_field("Panel/Password", "密码", row(1), characterLimit=24, contentType="Password"),
        button("Enter", "踏入江湖", row(3)),
        node("Notice", rect((ROW_WIDTH, 36), (0, 14), BOTTOM), words("", 20, GOLD)),
        dropdown("Panel/Server", row(2)),
    ]
    return view(
        0,
        node("Backdrop", fill(), *backdrop),
        node("Title", rect((800, 140), (0, 225)), words("轻 功", 104), shadow()),
        node("Motto", rect((800, 40), (0, 136)), words("山高水长 · 踏雪无痕", 26), shadow()),
        node("Panel", rect((452, 360), (0, -90)), *sprite("panel"), children=form),
    )


def joystick():
    thumb = node("Thumb", rect((76, 76)), *sprite("knob", "Simple", raycastTarget=False))
    ring = node("Ring", fill(), *sprite("ring", "Simple", raycastTarget=False), children=[thumb])
    stick = component("UIJoystick", visibleRoot="Joystick/Ring", bg="Joystick/Ring", thumb="Joystick/Ring/Thumb", radius=70)
    return node("Joystick", rect((190, 190), (60, 50), BOTTOM_LEFT), stick, children=[ring])


def chat():
    log = words("", 20, alignment="LowerLeft", kind="EmojiText", raycastTarget=True, workingRowWidth=424)
    log["font"]["verticalOverflow"] = "Overflow"
    children = [
        node("Lines", rect((432, 116), (0, -10), TOP), component("RectMask2D"), children=[node("Log", rect((424, 110), (4, 4), BOTTOM_LEFT), log)]),
        input_field("Chat/Line", "说点什么……", rect((340, 44), (10, 10), BOTTOM_LEFT), characterLimit=60),
        button("Send", "发送", rect((92, 44), (-10, 10), BOTTOM_RIGHT)),
    ]
    return node("Chat", rect((460, 190), (-20, 20), BOTTOM_RIGHT), *sprite("shade"), children=children)


# The developer tools' statistics overlay writes its lines across the top of the screen from the left, so the HUD
# keeps its plate and its menu out of that band: the plate under the hero's feet, the menu in a column under the map.
PLATE_PLACE = rect((270, 88), (0, 20), BOTTOM)
MENU = (("Settings", "设置"), ("Bag", "行囊"), ("Travel", "远行"))
# The column starts 20 below the map, whose frame ends 266 below the top.
MENU_TOP, MENU_STEP = -286, 66
# Why the hero is still here, over the ground before him and clear of the plates, while the scripts show it.
NOTICE_PLACE = rect((640, 52), (0, 70))


def menu_place(index):
    return rect((124, 54), (-20, MENU_TOP - MENU_STEP * index), TOP_RIGHT)


def hud():
    buttons = [button(name, text, menu_place(i)) for i, (name, text) in enumerate(MENU)]
    plate = [
        node("Name", rect((230, 36), (20, -10), TOP_LEFT), words("", 26, GOLD, "MiddleLeft", rich=False)),
        node("Place", rect((230, 30), (20, 10), BOTTOM_LEFT), words("", 20, alignment="MiddleLeft")),
    ]
    notice = node("Notice", NOTICE_PLACE, *sprite("shade", raycastTarget=False), children=[node("Label", fill(), words("", 22, GOLD), shadow())], active=False)
    return view(10, node("Plate", PLATE_PLACE, *sprite("shade"), children=plate), *buttons, joystick(), chat(), minimap(), notice)


def bag():
    contents = [
        node("Icon", rect((52, 52), (14, 0), LEFT), *sprite("gem0", "Simple")),
        node("Name", fill(84), words("", 24, alignment="MiddleLeft")),
        node("Count", fill(24), words("", 22, GOLD, "MiddleRight")),
    ]
    cell = node("Cell", rect((560, 68)), *sprite("shade"), component("ListViewCell"), children=contents)
    scroller = (
        component("Image", color="#00000000"),
        component("RectMask2D"),
        component("ScrollRect", horizontal=False, vertical=True),
        component("RecyclingScroller", spacing=6),
        component("ListViewSimpleDelegate", cell="Panel/Spare/Cell", cellWidth=560, cellHeight=68),
    )
    items = node("List", rect((560, 506), (BAG_LIST_X, 26), BOTTOM), *scroller)
    bag_window = window("行囊", BAG_SIZE, items, node("Spare", children=[cell], active=False), portrait())
    bag_window["children"] = [*bag_window["children"], node("UIClearZDepth", fill(), component("Canvas"), active=False)]
    return bag_window


# The bag is wide enough for the hero's portrait beside the list.
BAG_SIZE = (900, 620)
BAG_LIST_X = 140
PORTRAIT = rect((260, 506), (-285, 26), BOTTOM)
# Taller than the panel, so that a drag lifts his hat out of it.
PORTRAIT_HEIGHT = 800
# Where he stands, from the top of the figure's rectangle, which lies 20 below the top of the content.
PORTRAIT_FEET = -432
# Reference pixels to a metre of the hero, who stands about two metres high.
PORTRAIT_SCALE = 200


def portrait():
    """The turntable on which the scripts stand the hero, in a panel that scrolls and clips him."""
    turntable = node("Turntable", component("RectTransform", anchorMin=TOP, anchorMax=TOP, anchoredPosition=(0, PORTRAIT_FEET), localScale=[PORTRAIT_SCALE] * 3))
    figure = node("Figure", rect((260, PORTRAIT_HEIGHT - 40), (0, -20), TOP), component("UI3DModel"), children=[turntable])
    content = node("Content", rect((260, PORTRAIT_HEIGHT), (0, 0), TOP), children=[figure])
    scroller = (
        *sprite("shade"),
        component("RectMask2D"),
        component("ScrollRect", content="Panel/Portrait/Content", horizontal=False, vertical=True, inertia=False),
    )
    return node("Portrait", PORTRAIT, *scroller, children=[content])


# The settings' rows: quality, volume, language, and the button that puts a hat on the smith or takes it off. The
# window is tall enough for the four rows over its restart button.
CAPTIONS = ("画质", "音量", "语言", "帽子")
HAT = "换帽"
HAT_ROW = row(3, 85, -100)
SETTINGS_SIZE = (620, 480)


def settings():
    def caption(index, text):
        return node(f"Caption{index}", rect((130, 54), (-215, -100 - ROW_STEP * index), TOP), words(text, alignment="MiddleLeft"))

    template = window(
        "设置",
        SETTINGS_SIZE,
        *(caption(index, text) for index, text in enumerate(CAPTIONS)),
        button("Restart", "重新启动", rect((240, 54), (0, 36), BOTTOM)),
        button("Hat", HAT, HAT_ROW),
        slider("Panel/Volume", rect((ROW_WIDTH, 36), (85, -179), TOP)),
        dropdown("Panel/Language", row(2, 85, -100)),
        dropdown("Panel/Quality", row(0, 85, -100)),
    )
    return over_snapshot(template)


def over_snapshot(template):
    """Lays the view over a blurred picture of the scene, which the scene camera takes as the view opens."""
    backdrop = node("Backdrop", fill(), component("RawImage", raycastTarget=False))
    template["children"] = [backdrop, *template["children"]]
    return template


# The engine's own templates, for a start with RGUI off. They name objects and assets by reference, and lay out what
# the RGUI views lay out, with the engine's controls.
UI_LAYER = 5
FONT = {"$asset": "ttfs/gamefont/gamefont.ttf"}
# The atlas is RGUI's own, so these views are drawn in plain colours.
SHADES = {"panel": "#1C2230E8", "field": "#0E121AD0", "list": "#202C3C", "button": "#8A6A34", "shade": "#2A3244C0", "knob": "#E8C77E"}


def tint(name):
    return (component("Image", color=SHADES[name]),)


def on_ui_layer(template):
    template["layer"] = UI_LAYER
    for child in template.get("children", ()):
        on_ui_layer(child)
    return template


def label(text, size=24, colour=CREAM, alignment="MiddleCenter"):
    return component("Text", text=text, font=FONT, fontSize=size, color=colour, alignment=alignment, raycastTarget=False)


def engine_button(name, text, place):
    feedback = (
        component("ButtonClickScale"),
        component("ClickSound", audioAsset={"bundleName": sounds.SOUNDS, "assetName": "click.asset"}),
    )
    return node(name, place, *tint("button"), component("Button"), *feedback, children=[node("Label", fill(), label(text))])


def engine_field(path, hint, place, **fields):
    links = {"textComponent": {"$object": f"{path}/Text"}, "placeholder": {"$object": f"{path}/Hint"}}
    children = [
        node("Hint", fill(16, 4), label(hint, 22, FAINT, "MiddleLeft")),
        node("Text", fill(16, 4), label("", 22, alignment="MiddleLeft")),
    ]
    return node(path.split("/")[-1], place, *tint("field"), component("InputField", **links, **fields), children=children)


def engine_view(order, *children, extras=()):
    canvas = component("Canvas", renderMode="ScreenSpaceCamera", sortingOrder=order)
    scaler = component("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=(1334, 750), matchWidthOrHeight=0.5)
    components = [component("RectTransform"), canvas, scaler, component("GraphicRaycaster"), *extras]
    return on_ui_layer({"components": components, "children": list(children)})


# A server's page stands in the middle of its row; its neighbours lie a whole margin beyond the row's ends, where the
# row clips them away.
PAGE_WIDTH = ROW_WIDTH - 60
PAGE_SPACING = ROW_WIDTH - PAGE_WIDTH


def server_pages(path, place):
    """A page for each game server, which a drag or a dot turns."""
    page = node("Page", rect((PAGE_WIDTH, 54)), *tint("shade"), children=[node("Name", fill(12), label("", 22))])

    def dot(index):
        """Faint, with the bright mark of the page that shows."""
        mark = node("On", fill(), *tint("knob"))
        toggle = component("Toggle", isOn=index == 0, graphic={"$object": f"{path}/Dots/Dot{index}/On"}, group={"$object": f"{path}/Dots"})
        return node(f"Dot{index}", rect((10, 10), (-10 + 20 * index, 4), BOTTOM), component("Image", color=FAINT), toggle, children=[mark])

    dots = [dot(index) for index in range(2)]
    content = node("Content", component("RectTransform"))
    pages = (
        component("Image", color="#00000000"),
        component("RectMask2D"),
        component("ScrollRect", content={"$object": f"{path}/Content"}, viewport={"$object": path}, vertical=False, inertia=False),
        component("PageView", pageSize=(PAGE_WIDTH, 54), spacing=PAGE_SPACING, snapping=True, snapSpeed=8),
        component("PageViewSimpleDelegate", cellPrefab={"$object": f"{path}/Spare/Page"}),
        component("ListViewPageScroll2", pageCellNumber=1, pageToggles=[{"$object": f"{path}/Dots/Dot{index}"} for index in range(2)]),
    )
    spare = node("Spare", children=[page], active=False)
    dot_row = node("Dots", rect((ROW_WIDTH, 22), (0, -2), BOTTOM), component("ToggleGroup"), children=dots)
    return node(path.split("/")[-1], place, *pages, children=[content, spare, dot_row])


def engine_login():
    backdrop = component("RawImage"), component("RawImageAttach", bundleName="uis/backdrop", assetName="valley.png")
    form = [
        engine_field("Panel/Name", "名号", row(0), characterLimit=12),
        engine_field("Panel/Password", "密码", row(1), characterLimit=24, contentType="Password"),
        server_pages("Panel/Servers", row(2)),
        engine_button("Enter", "踏入江湖", row(3)),
        node("Notice", rect((ROW_WIDTH, 36), (0, 14), BOTTOM), label("", 20, GOLD)),
    ]
    return engine_view(
        0,
        node("Backdrop", fill(), *backdrop),
        node("Title", rect((800, 140), (0, 225)), label("轻 功", 104)),
        node("Motto", rect((800, 40), (0, 136)), label("山高水长 · 踏雪无痕", 26)),
        node("Panel", rect((452, 420), (0, -90)), *tint("panel"), children=form),
    )


def engine_joystick():
    thumb = node("Thumb", rect((76, 76)), component("Image", color=SHADES["knob"], raycastTarget=False))
    ring = node("Ring", fill(), component("Image", color=SHADES["shade"], raycastTarget=False), children=[thumb])
    links = {"visibleRoot": {"$object": "Joystick/Ring"}, "bg": {"$object": "Joystick/Ring"}, "thumb": {"$object": "Joystick/Ring/Thumb"}}
    return node("Joystick", rect((190, 190), (60, 50), BOTTOM_LEFT), component("UIJoystick", radius=70, **links), children=[ring])


def engine_hud():
    """The HUD's plate, menu, joystick, chat and notice."""
    buttons = [engine_button(name, text, menu_place(i)) for i, (name, text) in enumerate(MENU)]
    plate = [
        node("Name", rect((230, 36), (20, -10), TOP_LEFT), label("", 26, GOLD, "MiddleLeft")),
        node("Place", rect((230, 30), (20, 10), BOTTOM_LEFT), label("", 20, alignment="MiddleLeft")),
    ]
    shade = component("Image", color=SHADES["shade"], raycastTarget=False)
    notice = node("Notice", NOTICE_PLACE, shade, children=[node("Label", fill(), label("", 22, GOLD))], active=False)
    feedback = (component("UIMouseClick"), component("SafeAreaAdpater"))
    children = (node("Plate", PLATE_PLACE, *tint("shade"), children=plate), *buttons, engine_joystick(), engine_chat(), engine_minimap(), notice)
    return engine_view(10, *children, extras=feedback)


def engine_bag():
    contents = [
        node("Icon", rect((52, 52), (14, 0), LEFT), *tint("knob")),
        node("Name", fill(84), label("", 24, alignment="MiddleLeft")),
        node("Count", fill(24), label("", 22, GOLD, "MiddleRight")),
    ]
    cell = node("Cell", rect((560, 68)), *tint("shade"), children=contents)
    grid = (
        component("Image", color="#00000000"),
        component("RectMask2D"),
        component("ScrollRect", content={"$object": "Panel/List/Content"}, viewport={"$object": "Panel/List"}, horizontal=False),
        component("GridView", scrollDirection="Vertical", cellSize=(560, 68), spacing=(0, 6), arrangeCount=1),
    )
    items = node("List", rect((560, 506), (BAG_LIST_X, 26), BOTTOM), *grid, children=[node("Content", component("RectTransform"))])
    spare = node("Spare", children=[cell], active=False)
    bag_window = engine_window("行囊", BAG_SIZE, items, spare, engine_portrait(), extras=(portrait_materials(),))
    bag_window["children"].append(on_ui_layer(engine_clear_depth()))
    return bag_window


def engine_window(title, size, *children, extras=()):
    """A panel over a veil, with its title and a close button, as RGUI's windows are."""
    veil = node("Veil", fill(), component("Image", color="#0A0E1680"))
    heading = node("Title", rect((300, 60), (0, -14), TOP), label(title, 32, GOLD))
    close = engine_button("Close", "×", rect((52, 52), (-16, -16), TOP_RIGHT))
    return engine_view(20, veil, node("Panel", rect(size), *tint("panel"), children=[heading, close, *children]), extras=extras)


def engine_portrait():
    """The hero's likeness on the same turntable, in the same panel that scrolls and clips it."""
    body = pieces.thing("Body", component("MeshFilter", mesh=asset(f"{PREVIEW}/figure.gltf")), component("MeshRenderer"))
    turntable = pieces.thing("Turntable", at=(0, PORTRAIT_FEET, 0), turn=(0, 180, 0))
    turntable["components"][0]["localScale"] = [PORTRAIT_SCALE] * 3
    turntable["children"] = [body]
    figure = node("Figure", rect((260, PORTRAIT_HEIGHT - 40), (0, -20), TOP), component("UI3DModel", isSupportClip=True), children=[turntable])
    content = node("Content", rect((260, PORTRAIT_HEIGHT), (0, 0), TOP), children=[figure])
    scroller = (
        *tint("shade"),
        component("RectMask2D"),
        component("ScrollRect", content={"$object": "Panel/Portrait/Content"}, viewport={"$object": "Panel/Portrait"}, horizontal=False, inertia=False),
    )
    return node("Portrait", PORTRAIT, *scroller, children=[content])


def portrait_materials():
    """The model clones what it draws with, so the likeness's material comes from the table."""
    figure_look = {"$material": f"{PREVIEW}/figure.material"}
    renderer = {"renderer": {"$object": "Panel/Portrait/Content/Figure/Turntable/Body"}, "materialId": figure_look}
    return component("MaterialAttach", renderers=[renderer], materials=[{"materialId": figure_look, "isAutoEnable": True}])


def engine_clear_depth():
    """Drawn at the last order of the view's band, so that what opens above it is not hidden by the model's depth."""
    clear = component("Image", material=asset(f"{PREVIEW}/clear_depth.mat"), raycastTarget=False)
    return node("UIClearZDepth", fill(), component("Canvas"), clear, active=False)


def engine_chat():
    """The last lines said, in emoji text whose links take taps, over the line to write and its button."""
    log = component("EmojiText", text="", font=FONT, fontSize=20, color=CREAM, alignment="LowerLeft", verticalOverflow="Overflow", _workingRowWidth=424)
    lines = node("Lines", rect((432, 116), (0, -10), TOP), component("RectMask2D"), children=[node("Log", rect((424, 110), (4, 4), BOTTOM_LEFT), log)])
    children = [
        lines,
        engine_field("Chat/Line", "说点什么……", rect((340, 44), (10, 10), BOTTOM_LEFT), characterLimit=60),
        engine_button("Send", "发送", rect((92, 44), (-10, 10), BOTTOM_RIGHT)),
    ]
    return node("Chat", rect((460, 190), (-20, 20), BOTTOM_RIGHT), *tint("shade"), children=children)


PREVIEW = "uis/preview"
# The band of orders above it, which its models take, ends below the HUD's.
PREVIEW_ORDER = -60
# Reference pixels to a unit of the hero's model: he stands about 200 high.
FIGURE_SCALE = 100


def paint_spark(u, v):
    return 255, 226, 150, 255 * smooth(0.5, 0.1, math.hypot(u - 0.5, v - 0.5))


def figure():
    """The hero's likeness, which a panel that scrolls clips, and a glow of sparks at his feet."""
    body = pieces.thing(
        "Body",
        component("MeshFilter", mesh=asset(f"{PREVIEW}/figure.gltf")),
        component("MeshRenderer"),
        at=(0, -200, 0),
        turn=(0, 200, 0),
    )
    body["components"][0]["localScale"] = [FIGURE_SCALE] * 3
    model = node("Figure", rect((180, 230), (0, -10), TOP), component("UI3DModel", isSupportClip=True), children=[body])
    # Under the canvas's scale the sparks are measured in reference pixels, and rise from a strip at his feet.
    sparks = component(
        "ParticleSystem",
        main={"startLifetime": pieces.between(1, 1.6), "startSpeed": pieces.between(0, 0), "startSize": {"x": pieces.between(14, 22)}, "scalingMode": "Hierarchy", "prewarm": True, "duration": 2},
        emission={"rateOverTime": pieces.between(16, 16)},
        shape={"shapeType": "Box", "scale": [110, 6, 1]},
        velocityOverLifetime={"enabled": True, "space": "Local", "linear": {"x": pieces.between(-6, 6), "y": pieces.between(24, 44), "z": pieces.between(0, 0)}},
    )
    renderer = component("ParticleSystemRenderer")
    glow = node("Glow", rect((120, 40), (0, -235), TOP), component("UIEffect"), children=[pieces.thing("Sparks", sparks, renderer)])
    return model, glow


def engine_preview():
    """A view of its own, whose canvas the scripts give the interface camera that draws the models."""
    content = node("Content", rect((200, 300), (0, 0), TOP), children=list(figure()))
    scroller = (
        component("Image", color=SHADES["shade"]),
        component("RectMask2D"),
        component("ScrollRect", content={"$object": "Preview/Content"}, viewport={"$object": "Preview"}, horizontal=False),
    )
    panel = node("Preview", rect((200, 250), (20, -124), TOP_LEFT), *scroller, children=[content])
    # Models clone what they draw with, so their materials come from the table.
    looks = {"Figure/Body": "figure", "Glow/Sparks": "spark"}
    table = [{"$material": f"{PREVIEW}/{name}.material"} for name in looks.values()]
    attach = component(
        "MaterialAttach",
        renderers=[{"renderer": {"$object": f"Preview/Content/{path}"}, "materialId": look} for path, look in zip(looks, table)],
        materials=[{"materialId": look, "isAutoEnable": True} for look in table],
    )
    return engine_view(PREVIEW_ORDER, panel, engine_clear_depth(), extras=(attach,))


def figure_mesh():
    """The hero's body, face and hair in one unskinned mesh."""
    mesh = pieces.body()
    for part in (pieces.face(), pieces.hair()):
        mesh.positions += part.positions
        mesh.normals += part.normals
        mesh.uvs += part.uvs
        mesh.joints += part.joints
    return mesh


def write_preview(source):
    source.json(f"{PREVIEW}/figure.gltf", Gltf().add(figure_mesh()).finish())
    source.png(f"{PREVIEW}/palette.png", 64, 1, paint_palette)
    unlit = asset("resources/shaders/unlit.shader")
    source.json(f"{PREVIEW}/figure.material", {"shader": unlit, "textures": {"_MainTex": asset(f"{PREVIEW}/palette.png")}})
    source.png(f"{PREVIEW}/spark.png", 16, 16, paint_spark)
    particle = asset("resources/shaders/particle.shader")
    source.json(f"{PREVIEW}/spark.material", {"shader": particle, "textures": {"_MainTex": asset(f"{PREVIEW}/spark.png")}})
    source.json(f"{PREVIEW}/clear_depth.mat", {"shader": asset("shaders/clear_depth.shader")})
    source.json("uis/view/preview/preview.prefab", engine_preview())


def engine_dropdown(path, place):
    item = node("Item", rect((ROW_WIDTH - 12, 46)), *tint("shade"), component("Toggle"), children=[node("Label", fill(12), label("", 22, alignment="MiddleLeft"))])
    content = node("Content", rect((ROW_WIDTH - 12, 58), (0, 0), TOP), children=[item])
    # Opaque, as the list covers the rows below it while it is open.
    template = node("Template", rect((ROW_WIDTH, 160), (0, -place["sizeDelta"][1]), TOP), *tint("list"), children=[content], active=False)
    links = {"template": {"$object": f"{path}/Template"}, "captionText": {"$object": f"{path}/Caption"}}
    children = [node("Caption", fill(16, 4), label("", 22, alignment="MiddleLeft")), template]
    return node(path.split("/")[-1], place, *tint("field"), component("Dropdown", **links), children=children)


def engine_slider(path, place):
    handle = node("Handle", component("RectTransform", sizeDelta=(36, 0)), *tint("knob"))
    children = [node("Track", fill(0, 10), *tint("field")), node("Run", fill(18), children=[handle])]
    slider = component("Slider", handleRect={"$object": f"{path}/Run/Handle"}, maxValue=1)
    return node(path.split("/")[-1], place, slider, children=children)


def engine_settings():
    """The settings view of the RGUI one, over the same blurred picture of the scene."""
    captions = [node(f"Caption{index}", rect((130, 54), (-215, -100 - ROW_STEP * index), TOP), label(text, alignment="MiddleLeft")) for index, text in enumerate(CAPTIONS)]
    panel = [
        node("Title", rect((300, 60), (0, -14), TOP), label("设置", 32, GOLD)),
        engine_button("Close", "×", rect((52, 52), (-16, -16), TOP_RIGHT)),
        *captions,
        engine_button("Restart", "重新启动", rect((240, 54), (0, 36), BOTTOM)),
        engine_button("Hat", HAT, HAT_ROW),
        engine_slider("Panel/Volume", rect((ROW_WIDTH, 36), (85, -179), TOP)),
        engine_dropdown("Panel/Language", row(2, 85, -100)),
        engine_dropdown("Panel/Quality", row(0, 85, -100)),
    ]
    backdrop = node("Backdrop", fill(), component("RawImage", raycastTarget=False))
    veil = node("Veil", fill(), component("Image", color="#0A0E1680"))
    return engine_view(20, backdrop, veil, node("Panel", rect(SETTINGS_SIZE), *tint("panel"), children=panel))


def write(source):
    for template in (login, hud, bag, settings):
        source.json(f"uis/view/{template.__name__}/{template.__name__}.rgui", template())
    source.json("uis/view/login/login.prefab", engine_login())
    source.json("uis/view/hud/hud.prefab", engine_hud())
    source.json("uis/view/bag/bag.prefab", engine_bag())
    source.json("uis/view/settings/settings.prefab", engine_settings())
    write_preview(source)


MINIMAP_PLACE = rect((176, 176), (-20, -90), TOP_RIGHT)


def minimap():
    """The village from above in a frame below the menu; the scripts give it its picture and move the hero's mark."""
    mark = node("Hero", rect((14, 14)), *sprite("knob", "Simple", raycastTarget=False))
    picture = node("Map", fill(6, 6), component("RawImage", raycastTarget=False), children=[mark])
    return node("Minimap", MINIMAP_PLACE, *sprite("shade"), children=[picture])


def engine_minimap():
    mark = node("Hero", rect((14, 14)), component("Image", color=SHADES["knob"], raycastTarget=False))
    picture = node("Map", fill(6, 6), component("RawImage", raycastTarget=False), children=[mark])
    return node("Minimap", MINIMAP_PLACE, *tint("shade"), children=[picture])
