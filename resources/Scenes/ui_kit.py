"""The pieces of UI JSON the scene generators share: colours, rectangles, objects, images, text."""

BROWN = "#5A3E2BFF"
BROWN_SOFT = "#6B4A36FF"
CORAL_TEXT = "#E0694AFF"
WHITE = "#FFFFFFFF"
BUTTON_BORDER = [30, 38, 30, 30]
PANEL_BORDER = [28, 28, 28, 28]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "m_AnchorMin": list(anchor),
            "m_AnchorMax": list(anchor_max if anchor_max else anchor), "m_Pivot": list(pivot),
            "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size)}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), pos, inset, anchor_max=(1, 1))


def ui(name, rt, components=(), children=(), active=True, scale=None):
    o = {"name": name, "layer": 5}
    if not active:
        o["active"] = False
    if scale is not None:
        o["scale"] = scale
    o["components"] = [rt] + list(components)
    if children:
        o["children"] = list(children)
    return o


def image(sprite=None, border=None, color=WHITE, raycast=False):
    c = {"type": "UiImage"}
    if sprite:
        c["m_Sprite"] = sprite
    if border:
        c["m_Border"] = border
    c["m_Color"] = color
    c["m_RaycastTarget"] = raycast
    return c


def text(size, color=BROWN, bold=True, h="Centre", v="Middle", rich=False, value="", raycast=False):
    return {"type": "UiText", "m_Text": value, "m_FontSize": size, "m_Color": color, "m_HorizontalAlign": h,
            "m_VerticalAlign": v, "m_Bold": bold, "m_RichText": rich, "m_RaycastTarget": raycast}


def loc(key):
    return {"type": "LocalizedText", "id": key}
