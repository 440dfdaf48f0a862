#!/usr/bin/env python3
"""Writes resources/Scenes/Home.json: the home room's scene, its camera stations, slots and panels.

Run `python3 resources/Scenes/generate_home.py [--out CONTENT_DIR]` and commit the script and its output together.
"""
import argparse
import json
import math
import os

from ui_kit import BROWN, BROWN_SOFT, BUTTON_BORDER, CORAL_TEXT, PANEL_BORDER, WHITE, image, loc, rect, stretch, text, ui

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RES = os.path.join(ROOT, "resources")


def exists(path):
    return os.path.exists(os.path.join(RES, path + ".json"))


# --- UI building blocks ---------------------------------------------------------------------------

def on_click(operation, target="/Home"):
    return [{"type": "Button", "m_OnClick": [{"target": target, "operation": operation}]}, {"type": "ButtonAudio"}]


def label(key, size, color=WHITE, inset=(-24, 0), pos=(0, 4), name="Label", rich=False):
    comps = [text(size, color, rich=rich)]
    if key:
        comps.append(loc(key))
    return ui(name, stretch(inset, pos), comps)


def button(name, rt, sprite, operation, key=None, size=38, children=(), active=True, extra=()):
    kids = [label(key, size)] if key else []
    return ui(name, rt, [image(sprite, BUTTON_BORDER, raycast=True)] + on_click(operation) + list(extra),
              kids + list(children), active)


def panel_back(name="Panel", sprite="Sprites/UI/Panel"):
    """A rounded panel with its soft shadow, filling its parent."""
    return [ui("Shadow", stretch((64, 64), (0, -14)), [image("Sprites/UI/PanelShadow", [60, 60, 60, 60])]),
            ui(name, stretch(), [image(sprite, PANEL_BORDER)])]


def card(name, rt, key=None, size=34, color=CORAL_TEXT, text_name="Text", rich=False, active=True, children=()):
    """A cream card with a line of text on it."""
    t = ui(text_name, stretch((-40, -20)), [text(size, color, rich=rich)] + ([loc(key)] if key else []))
    return ui(name, rt, [], panel_back() + [t] + list(children), active)


def group(name, children, anim=None, active=False):
    comps = [{"type": "CanvasGroup", "m_Alpha": 0}]
    if anim:
        comps.append(dict({"type": "UICanvasGroupAnim"}, **anim))
    else:
        comps.append({"type": "UICanvasGroup"})
    return ui(name, stretch(), comps, children, active)


def video_offer(name, rt, operation, key=None, size=34, rich=False, active=True):
    """A coral button that asks for a video: the video icon on the left, the label beside it."""
    icon = ui("VideoIcon", rect((0, 0.5), (66, 4), (76, 76)), [image("Sprites/Home/VideoIcon")], active=False)
    lab = ui("Label", stretch((-24, 0), (0, 4)), [text(size, WHITE, rich=rich)] + ([loc(key)] if key else []))
    return ui(name, rt, [image("Sprites/UI/ButtonCoral", BUTTON_BORDER, raycast=True)] + on_click(operation) +
              [{"type": "ButtonGetIt", "m_IconVideo": "VideoIcon", "m_Text": "Label"}], [icon, lab], active)


def skip(name, operation, key="NO_THANKS"):
    return button(name, rect((0.5, 0), (0, 176), (280, 84)), "Sprites/UI/ButtonSky", operation, key, 32,
                  active=False)


def upgrade_button(name, kind, caption, x):
    return ui(name, rect((0.5, 0.5), (x, 4), (260, 176)),
              [image("Sprites/UI/ButtonMint", BUTTON_BORDER, raycast=True), {"type": "Button", "m_OnClick": [
                  {"target": ".", "operation": "OnButtonTap"}]}, {"type": "ButtonAudio"},
               {"type": kind, "m_Background": ".", "m_Level": "Badge/Level", "m_Price": "Tag/Price",
                "m_MaxLevel": "Tag/MaxLevel", "m_Icon": "Tag/Icon",
                "m_IconSprites": ["Sprites/Home/CoinIcon", "Sprites/Home/VideoIcon"]}],
              [ui("Caption", rect((0.5, 1), (0, -46), (200, 52)), [text(30, WHITE), loc(caption)]),
               ui("Badge", rect((0, 1), (22, -18), (64, 64)), [image("Sprites/UI/Badge")],
                  [ui("Level", stretch((0, 0), (0, 2)), [text(28, BROWN)])]),
               ui("Tag", rect((0.5, 0), (0, 52), (216, 68)), [image("Sprites/UI/Panel", PANEL_BORDER)],
                  [ui("Icon", rect((0, 0.5), (40, 0), (64, 64)), [image("Sprites/Home/CoinIcon")]),
                   ui("Price", stretch((-84, 0), (30, 2)), [text(34, BROWN)]),
                   ui("MaxLevel", stretch((-16, 0), (0, 2)), [text(28, CORAL_TEXT), loc("MAX_LEVEL")],
                      active=False)])])


def canvas():
    start = group("StartUI", [
        ui("Invite", rect((0.5, 1), (118, -262), (360, 128)), [image("Sprites/Level/Bubble", [60, 40, 40, 48])],
           [ui("Text", stretch((-56, -40), (0, 6)), [text(30, BROWN_SOFT), loc("HOME_INVITE")])]),
        button("Setting", rect((1, 1), (-125, -62), (220, 84)), "Sprites/UI/ButtonMint", "OnSettingButtonTap",
               "SETTINGS", 26),
        button("Upgrade", rect((0.5, 0), (-192, 176), (204, 116)), "Sprites/UI/ButtonSky", "OnUpgradeButtonTap",
               "UPGRADE", 30, children=[
                   ui("ArrowUpgrade", rect((1, 1), (-20, 10), (56, 68)), [image("Sprites/Home/Arrow")],
                      active=False)]),
        button("Start", rect((0.5, 0), (80, 176), (330, 116)), "Sprites/UI/ButtonTangerine", "OnStartButtonTap",
               "PLAY", 46),
    ])
    complete = group("CompleteUI", [
        card("Title", rect((0.5, 1), (0, -250), (520, 110)), "LEVEL_COMPLETE", 44),
        button("Next", rect((0.5, 0), (0, 176), (380, 116)), "Sprites/UI/ButtonTangerine", "OnNextButtonTap",
               "NEXT", 46),
    ])
    tip = group("ReceiveTipUI", [
        card("Title", rect((0.5, 1), (0, -250), (540, 110)), "TIP_TITLE", 38, active=False),
        video_offer("GetTip", rect((0.5, 0), (0, 322), (420, 136)), "OnGetTipButtonTap", size=34, rich=True,
                    active=False),
        skip("LoseTip", "OnLoseTipButtonTap"),
    ], anim={"m_DisplayObjects": ["Title", "GetTip"], "m_SkipButton": "LoseTip"})
    tool = group("ReceiveToolUI", [
        card("Title", rect((0.5, 1), (0, -250), (540, 110)), "NEW_TOOL", 40, active=False),
        card("ToolName", rect((0.5, 0.5), (0, -150), (420, 80)), None, 34, BROWN, active=False),
        video_offer("GetTool", rect((0.5, 0), (0, 322), (420, 120)), "OnGetToolButtonTap", "GET_IT", 40,
                    active=False),
        skip("LoseTool", "OnLoseToolButtonTap"),
    ], anim={"m_DisplayObjects": ["Title", "ToolName", "GetTool"], "m_SkipButton": "LoseTool"})
    back = button("ButtonBack", rect((0.5, 0), (0, 176), (300, 96)), "Sprites/UI/ButtonSky", "OnBackButtonTap",
                  "BACK", 38, active=False)
    special = group("SpecialLevelUI", [
        card("AskForHelp", rect((0.5, 1), (0, -270), (560, 176)), None, 32, BROWN, active=False),
        video_offer("PlaySpecial", rect((0.5, 0), (0, 322), (420, 136)), "OnPlaySpecialLevelButtonTap", size=34,
                    rich=True, active=False),
        skip("SkipSpecial", "OnSkipSpecialLevelButtonTap"),
    ], anim={"m_DisplayObjects": ["AskForHelp", "PlaySpecial"], "m_SkipButton": "SkipSpecial"})
    upgrade = group("UpgradeUI", [
        card("Title", rect((0.5, 1), (0, -190), (520, 96)), "UPGRADE_TITLE", 36),
        ui("Tray", rect((0.5, 0), (0, 318), (580, 216)), [], panel_back() + [
            upgrade_button("UpgradeDecor", "UpgradeDecorButton", "UPGRADE_DECOR", -140),
            upgrade_button("UpgradeFrame", "UpgradeFrameButton", "UPGRADE_FRAME", 140)]),
        button("QuitUpgrade", rect((0.5, 0), (0, 158), (260, 84)), "Sprites/UI/ButtonTangerine",
               "OnQuitUpgradeButtonTap", "DONE", 36),
    ])
    consent = button("ConsentBanner", rect((0.5, 1), (0, -148), (420, 68)), "Sprites/UI/ButtonSky",
                     "OnConsentBannerTap", "CONSENT_BANNER", 28, active=False)
    shield = ui("Shield", rect((0.5, 0.5), (0, 0), (700, 700)), [image("Sprites/Home/Shield", color="#FFF3E4FF",
                                                                       raycast=True)],
                active=False, scale=[0, 0, 1])
    coins = ui("Coins", rect((0, 1), (128, -62), (216, 76)),
               [image("Sprites/UI/Panel", PANEL_BORDER),
                {"type": "ClipPlayer", "m_Clip": "Home/Rewards/Anim/CoinBump", "m_PlayAutomatically": False},
                {"type": "CurrencyBoard", "m_Text": "Amount", "m_Animation": ".",
                 "m_CurrencyPrefab": "Home/Rewards/Coin"}],
               [ui("Icon", rect((0, 0.5), (38, 0), (60, 60)), [image("Sprites/Home/CoinIcon")]),
                ui("Amount", stretch((-84, 0), (30, 2)), [text(36, BROWN)])])
    coin_origin = ui("UIParent", rect((0.5, 0.5), (0, 40), (10, 10)), [])
    return {"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}],
            "children": [start, complete, tip, tool, back, special, upgrade, consent, shield, coins, coin_origin]}


# --- the room ------------------------------------------------------------------------------------

def look(frm, to):
    """Euler (pitch, yaw, 0) in degrees that turns +Z from `frm` towards `to`."""
    dx, dy, dz = to[0] - frm[0], to[1] - frm[1], to[2] - frm[2]
    yaw = math.degrees(math.atan2(dx, dz)) % 360
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 2), round(yaw, 2), 0]


def obj(name, position=None, rotation=None, components=(), children=(), scale=None, **kw):
    o = {"name": name}
    if position is not None:
        o["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    o.update(kw)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def slot(name, kind, position, yaw, camera_back, camera_up, effect_up):
    """A place for one item: the model grows in under Holder, the camera looks at it from Camera."""
    target = (0, effect_up, 0)
    cam = (0, camera_up, -camera_back)
    pitch = look(cam, target)[0]
    return obj(name, position, [0, yaw, 0], [
        {"type": kind, "m_SlotParent": "Holder", "m_CameraPosition": "Camera", "m_EffectParent": "Effect",
         "m_ReceiveEffectPrefab": "Home/Items/ReceiveEffect"}], [
        obj("Holder", scale=[0, 0, 0]),
        obj("Camera", cam, [pitch, 0, 0]),
        obj("Effect", (0, effect_up, -0.15), [-90, 0, 0]),
    ])


# Decor places (floor items: base at the origin; wall items: centre) and the way each faces.
DECOR_PLACES = [
    # name, position, yaw (front of a -Z model turned to face into the room), camera back, up, effect
    ("Decor Slot 1", (-3.0, 0, -3.0), 225, 2.1, 1.5, 0.8),  # lamp in the corner
    ("Decor Slot 2", (1.9, 0, -3.0), 180, 2.0, 1.4, 0.7),  # plant by the front wall
    ("Decor Slot 3", (-1.0, 0.005, -1.6), 180, 2.2, 1.9, 0.05),  # rug
    ("Decor Slot 4", (-2.6, 0, -0.4), 270, 2.0, 1.4, 0.25),  # dog bed by the left wall
    ("Decor Slot 5", (-2.2, 0, -2.4), 225, 1.6, 1.2, 0.15),  # bowl and toy
    ("Decor Slot 6", (0.4, 2.2, -3.45), 180, 1.9, 0, 0),  # clock on the front wall
]
FRAME_PLACES = [
    ("Frame Slot 1", (-1.5, 1.7, -3.45), 180),
    ("Frame Slot 2", (1.4, 1.5, -3.45), 180),
    ("Frame Slot 3", (-3.45, 1.7, -1.9), 270),
    ("Frame Slot 4", (-3.45, 1.6, 0.4), 270),
]

PET = (0, 0, 0.6)
SPECIAL_PET = (2.2, 0, 5.3)
NORMAL = (0, 1.3, -2.0)


def stations():
    def st(name, pos, rot):
        return obj(name, pos, rot)
    return obj("Camera Stations", children=[
        st("Normal", NORMAL, [15, 0, 0]),
        st("Normal Fade", (0, 1.0, -0.6), look((0, 1.0, -0.6), (0, 0.45, 0.6))),
        st("Upgrade", (0.6, 2.0, 0.4), [25, 215, 0]),  # high and tilted: the floor pieces show above the tray
        st("Tool", (1.0, 1.45, 0.6), [0, 90, 0]),  # the whole shelf in view at a field of view of 90
        st("Special", (2.2, 1.4, 1.8), look((2.2, 1.4, 1.8), (2.2, 0.55, 5.3))),
        st("Special Fade", (2.2, 1.1, 3.9), look((2.2, 1.1, 3.9), (2.2, 0.4, 5.3))),
    ])


def placeholder_room():
    mat_floor, mat_wall = "Materials/Floor", "Materials/Wall"
    walls = [
        obj("Floor", (0, 0, 0), components=[{"type": "MeshRenderer", "m_Mesh": "plane", "m_Size": [7, 1, 10],
                                              "m_Materials": [mat_floor]}]),
        obj("Back Wall", (0, 1.5, 3.5), components=[
            {"type": "MeshRenderer", "m_Mesh": "box", "m_Size": [7, 3, 0.1], "m_Materials": [mat_wall]}]),
        obj("Front Wall", (0, 1.5, -3.5), components=[
            {"type": "MeshRenderer", "m_Mesh": "box", "m_Size": [7, 3, 0.1], "m_Materials": [mat_wall]}]),
        obj("Left Wall", (-3.5, 1.5, 0), components=[
            {"type": "MeshRenderer", "m_Mesh": "box", "m_Size": [0.1, 3, 7], "m_Materials": [mat_wall]}]),
        obj("Right Wall", (3.5, 1.5, 0), components=[
            {"type": "MeshRenderer", "m_Mesh": "box", "m_Size": [0.1, 3, 7], "m_Materials": [mat_wall]}]),
    ]
    lights = obj("Lights", children=[
        obj("Key Light", rotation=[42, 22, 0], components=[
            {"type": "Light", "m_Type": "Directional", "m_Intensity": 0.9, "m_Color": "#FFF0DCFF"}]),
        obj("Fill Light", rotation=[28, 212, 0], components=[
            {"type": "Light", "m_Type": "Directional", "m_Intensity": 0.5, "m_Color": "#D8E6FFFF"}]),
    ])
    return obj("Room", children=[lights] + walls)


def room():
    if exists("Home/Room/Room"):
        return {"template": "Home/Room/Room", "name": "Room"}
    return placeholder_room()


def win_effect():
    return obj("Win Effect", (0, 0.9, 0.3), [-90, 0, 0], [
        {"type": "ParticleSystem", "m_PlayOnEnable": False, "m_Loop": False, "m_Duration": 1.2,
         "m_EmissionRate": 0, "m_Bursts": [[0, 40], [0.25, 24]], "m_Lifetime": 1.3, "m_Speed": 3.0,
         "m_Size": 0.09, "m_SpreadAngle": 120, "m_StartColor": "#FFF3A0FF", "m_Gravity": 0.4,
         "m_ColorOverLifetime": True, "m_LifetimeStartColor": "#FFFFFFFF", "m_LifetimeEndColor": "#FF9E7A00",
         "m_Additive": True, "m_Texture": "Sprites/Level/Sparkle"}])


def home_controller(have_room):
    c = {"type": "HomeController", "m_Canvas": "Canvas", "m_Camera": "/Main Camera",
         "m_StartUI": "Canvas/StartUI", "m_ArrowUpgrade": "Canvas/StartUI/Upgrade/ArrowUpgrade",
         "m_CompleteUI": "Canvas/CompleteUI", "m_ParticleWin": "/Win Effect",
         "m_ReceiveTipUI": "Canvas/ReceiveTipUI", "m_ReceiveTipValue": "Canvas/ReceiveTipUI/GetTip/Label",
         "m_ReceiveTipPrefab": "Home/Rewards/ReceiveTip",
         "m_ReceiveToolUI": "Canvas/ReceiveToolUI", "m_ToolName": "Canvas/ReceiveToolUI/ToolName/Text",
         "m_ButtonBack": "Canvas/ButtonBack", "m_ReceiveToolPrefab": "Home/Rewards/ReceiveTool",
         "m_SpecialLevelUI": "Canvas/SpecialLevelUI", "m_PlayLevelText": "Canvas/SpecialLevelUI/PlaySpecial/Label",
         "m_AskForHelpText": "Canvas/SpecialLevelUI/AskForHelp/Text",
         "m_UpgradeUI": "Canvas/UpgradeUI",
         "m_UpgradeButtons": ["Canvas/UpgradeUI/Tray/UpgradeDecor", "Canvas/UpgradeUI/Tray/UpgradeFrame"],
         "m_UIParent": "Canvas/UIParent", "m_3DParent": "/Pet Place", "m_SpecialParent": "/Special Pet Place",
         "m_CustomShield": "Canvas/Shield", "m_CurrencyBoard": "Canvas/Coins",
         "m_ToolManagerPrefab": "Home/Items/ToolShelf", "m_GiftManagerPrefab": "Home/Rewards/GiftManager",
         "m_ToolManager": "/Tool Shelf", "m_DecorManager": "/Decors", "m_FrameManager": "/Frames",
         "m_GiftManager": "/Gift Manager", "m_ConsentBanner": "Canvas/ConsentBanner"}
    if have_room:
        c["m_Door"] = "/Room/Door"
        c["m_SpecialRoom"] = "/Room/Special Room"
    return c


def scene():
    have_room = exists("Home/Room/Room")
    camera = obj("Main Camera", NORMAL, [15, 0, 0], [
        {"type": "Camera", "m_FieldOfView": 60, "m_ClearColor": "#F6E3CFFF"},
        {"type": "CameraControl", "m_Camera": ".", "m_ToolManagerPos": "/Camera Stations/Tool",
         "m_UpgradeManagerPos": "/Camera Stations/Upgrade", "m_NormalLevelPos": "/Camera Stations/Normal",
         "m_NormalFadePos": "/Camera Stations/Normal Fade", "m_SpecialLevelPos": "/Camera Stations/Special",
         "m_SpecialFadePos": "/Camera Stations/Special Fade"}], tag="MainCamera")
    decors = obj("Decors", components=[{"type": "DecorManager", "m_ItemSlots": [p[0] for p in DECOR_PLACES]}],
                 children=[slot(n, "DecorSlot", pos, yaw, back, up, eff) for (n, pos, yaw, back, up, eff) in
                           DECOR_PLACES])
    frames = obj("Frames", components=[{"type": "FrameManager", "m_ItemSlots": [p[0] for p in FRAME_PLACES]}],
                 children=[slot(n, "FrameSlot", pos, yaw, 1.9, 0, 0) for (n, pos, yaw) in FRAME_PLACES])
    objects = [
        {"name": "Home", "components": [home_controller(have_room)], "children": [canvas()]},
        camera,
        stations(),
        room(),
        obj("Pet Place", PET),
        obj("Special Pet Place", SPECIAL_PET),
        win_effect(),
        decors,
        frames,
        {"template": "Home/Items/ToolShelf", "name": "Tool Shelf", "position": [3.45, 1.45, 0.6],
         "rotation": [0, 90, 0]},
        {"template": "Home/Rewards/GiftManager", "name": "Gift Manager"},
    ]
    return {"objects": objects}


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=RES, help="content folder to write Scenes/Home.json into")
    out = os.path.join(parser.parse_args().out, "Scenes", "Home.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(json.dumps(scene(), indent=2, ensure_ascii=False) + "\n")
