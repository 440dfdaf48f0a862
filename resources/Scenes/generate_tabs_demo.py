#!/usr/bin/env python3
"""Writes TabsDemo.json, the tabbed sample screen: a page per pet kind under a bar of tabs.
Run it again after changing the layout here; do not edit the JSON by hand."""
import json
import os

PETS = [
    ("Dogs", "Dog", "Floppy ears and waggy tails", "#D9F2E6FF"),
    ("Cats", "Cat", "Soft paws and long naps", "#FFE3CCFF"),
    ("Bunnies", "Bunny", "Long ears, quick hops", "#E6EEFAFF"),
    ("Hamsters", "Hamster", "Full cheeks, tiny feet", "#FFF2CCFF"),
]
BROWN = "#6E4832FF"
CORAL = "#E0694AFF"


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_AnchorMin": list(anchor_min), "m_AnchorMax": list(anchor_max),
            "m_Pivot": list(pivot), "m_AnchoredPosition": list(pos), "m_SizeDelta": list(size)}


def text(value, size, colour, bold=False):
    return {"type": "UiText", "m_Text": value, "m_FontSize": size, "m_Color": colour,
            "m_HorizontalAlign": "Centre", "m_VerticalAlign": "Middle", "m_Bold": bold,
            "m_RichText": False, "m_RaycastTarget": False}


def node(name, components, children=None):
    n = {"name": name, "layer": 5, "components": components}
    if children:
        n["children"] = children
    return n


def page(label, icon, blurb, colour):
    return node(label, [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (600, 700)),
        {"type": "UiImage", "m_Sprite": "Sprites/UI/Panel", "m_Border": [28, 28, 28, 28], "m_Color": colour,
         "m_RaycastTarget": True},
        {"type": "TabsDemoPage"},
    ], [
        node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 70), (320, 320)),
                      {"type": "UiImage", "m_Sprite": "Sprites/Tabs/" + icon, "m_Color": "#FFFFFFFF",
                       "m_RaycastTarget": False}]),
        node("Label", [rect((0.5, 0.5), (0.5, 0.5), (0, -150), (520, 72)), text(label, 56, CORAL, True)]),
        node("About", [rect((0.5, 0.5), (0.5, 0.5), (0, -220), (520, 48)), text(blurb, 30, BROWN)]),
    ])


def tab(i, label):
    return node("Tab" + str(i), [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (120, 84)),
        {"type": "UiImage", "m_Sprite": "Sprites/UI/ButtonSky", "m_Border": [30, 38, 30, 30],
         "m_Color": "#FFFFFFFF", "m_RaycastTarget": True},
        {"type": "TabsDemoTab", "m_NormalColor": "#B8C8D0FF", "m_ActiveColor": "#FFFFFFFF"},
        {"type": "ButtonAudio"},
    ], [node("Label", [rect((0, 0), (1, 1), (0, 4), (-8, 0)), text(label, 24, "#FFFFFFFF", True)])])


def scene():
    window = node("Window", [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "CanvasGroup"},
        {"type": "SceneDefaultAnimation", "m_Controller": "../..", "m_AnimationType": "SlideFromRight",
         "m_ShowEaseType": "easeOutCubic", "m_HideEaseType": "easeInCubic"},
    ], [
        node("Background", [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                            {"type": "UiImage", "m_Color": "#FFF6E4FF", "m_RaycastTarget": True}]),
        node("Title", [rect((0.5, 1), (0.5, 1), (0, -80), (440, 72)), text("Our patients", 48, CORAL, True)]),
        node("Close", [
            rect((1, 1), (1, 1), (-64, -80), (76, 76)),
            {"type": "UiImage", "m_Sprite": "Sprites/UI/ButtonCoral", "m_Border": [30, 38, 30, 30],
             "m_Color": "#FFFFFFFF", "m_RaycastTarget": True},
            {"type": "Button", "m_OnClick": [{"target": "/TabsDemo", "operation": "OnCloseButtonTap"}]},
            {"type": "ButtonAudio"},
        ], [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, 3), (36, 36)),
                          {"type": "UiImage", "m_Sprite": "Sprites/UI/IconClose", "m_Color": "#FFFFFFFF",
                           "m_RaycastTarget": False}])]),
        node("TabBar", [rect((0.5, 1), (0.5, 1), (0, -190), (600, 88)), {"type": "TabBar"}],
             [tab(i, p[0]) for i, p in enumerate(PETS)]),
        # Below the bar and clear of a bottom banner (90 units) with a margin.
        node("Pages", [
            rect((0, 0), (1, 1), (0, -60), (-40, -400)),
            {"type": "UiImage", "m_Color": "#FFFFFF00", "m_RaycastTarget": True},
            {"type": "Mask", "m_ShowMaskGraphic": False},
            {"type": "HorizontalScrollSnap", "m_Content": "Content"},
        ], [node("Content", [rect((0, 0), (1, 1), (0, 0), (0, 0))], [page(*p) for p in PETS])]),
    ])
    root = {"name": "TabsDemo", "components": [{
        "type": "TabsDemoController", "m_Canvas": "Canvas", "Animation": "Canvas/Window", "FullScreen": True,
        "m_StartingScreen": 0, "m_HorizontalScrollSnap": "Canvas/Window/Pages",
        "m_TabBar": "Canvas/Window/TabBar"}],
        "children": [node("Canvas", [{"type": "Canvas"}], [window])]}
    return {"objects": [root]}


# A page that can take another's place at run time (TabController.Load("Puppies", data, "TabsDemo")).
SPARE = ("Puppies", "Dog", "Small, bouncy and curious", "#D9F2E6FF")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "TabsDemo.json"), "w") as f:
        f.write(json.dumps(scene(), indent=2, ensure_ascii=False) + "\n")
    with open(os.path.join(here, "..", "TabsDemo", SPARE[0] + ".json"), "w") as f:
        f.write(json.dumps(page(*SPARE), indent=2, ensure_ascii=False) + "\n")
