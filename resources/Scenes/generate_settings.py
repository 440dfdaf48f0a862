#!/usr/bin/env python3
"""Writes the layered screens of the settings family: resources/Scenes/Settings.json, PrivacySetting.json,
DebugSettings.json and YourData.json.

Run `python3 resources/Scenes/generate_settings.py [--out CONTENT_DIR]` and commit the script and its output
together.
"""
import argparse
import json
import os

from ui_kit import BROWN, BROWN_SOFT, BUTTON_BORDER, CORAL_TEXT, PANEL_BORDER, WHITE, image, loc, rect, stretch, text, ui

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, ".."))

LINK_BLUE = "#2F7FB8FF"
SWITCH_OFF = "#D8CDC2FF"
SWITCH_ON = "#4FC9A4FF"
# The option texts are the stored language names, so the list can find the current one.
LANGUAGES = ["English", "Japanese", "Russian", "Chinese", "French", "German", "Spanish", "Korean"]


# --- UI building blocks ---------------------------------------------------------------------------

def top(y, size, x=0):
    """Placed from the top edge of its parent: y is the centre's distance below it (negative)."""
    return rect((0.5, 1), (x, y), size)


def on_click(operation, target):
    return [{"type": "Button", "m_OnClick": [{"target": target, "operation": operation}]}, {"type": "ButtonAudio"}]


def label(key, size, color=WHITE, value=""):
    comps = [text(size, color, value=value)]
    if key:
        comps.append(loc(key))
    return ui("Label", stretch((-20, 0), (0, 4)), comps)


def button(name, rt, sprite, operation, target, key=None, size=32, value="", active=True):
    return ui(name, rt, [image(sprite, BUTTON_BORDER, raycast=True)] + on_click(operation, target),
              [label(key, size, value=value)], active)


def close_button(target, operation="OnCloseButtonTap"):
    """The round cross in the window's upper right corner."""
    return ui("Close", rect((1, 1), (-14, -14), (76, 76)),
              [image("Sprites/UI/ButtonCoral", BUTTON_BORDER, raycast=True)] + on_click(operation, target),
              [ui("Icon", rect((0.5, 0.5), (0, 3), (36, 36)), [image("Sprites/UI/IconClose")])])


def panel_back():
    """A rounded cream panel with its soft shadow, filling its parent."""
    return [ui("Shadow", stretch((64, 64), (0, -14)), [image("Sprites/UI/PanelShadow", [60, 60, 60, 60])]),
            ui("Panel", stretch(), [image("Sprites/UI/Panel", PANEL_BORDER, raycast=True)])]


def badge(y=4):
    return ui("Badge", rect((0.5, 1), (0, y), (112, 112)), [image("Sprites/UI/Badge")],
              [ui("Icon", rect((0.5, 0.5), (0, 2), (60, 60)), [image("Sprites/UI/Paw")])])


def title(key, y=-96, size=44):
    return ui("Title", top(y, (500, 64)), [text(size, CORAL_TEXT), loc(key)])


def paragraph(name, key, y, height, size=28, width=500, color=BROWN_SOFT):
    return ui(name, top(y, (width, height)), [text(size, color, bold=False)] + ([loc(key)] if key else []))


def switch(name, handler, target):
    """A pill switch: the track eases from warm grey to mint, the knob sits left (off) or right (on)."""
    actions = [{"target": ".", "operation": "OnValueChanged"}]
    if handler:
        actions.append({"target": target, "operation": handler})
    return ui(name, rect((1, 0.5), (-70, 0), (112, 64)),
              [image("Sprites/UI/SwitchTrack", color=SWITCH_OFF, raycast=True),
               {"type": "Toggle", "m_IsOn": False, "m_OnValueChanged": actions},
               {"type": "ButtonAudio"},
               {"type": "ToggleValueChanged", "m_Colors": [SWITCH_OFF, SWITCH_ON], "m_Background": ".",
                "m_On": "On", "m_Off": "Off"}],
              [ui("Off", rect((0, 0.5), (32, 0), (60, 60)), [image("Sprites/UI/SwitchKnob")], active=False),
               ui("On", rect((1, 0.5), (-32, 0), (60, 60)), [image("Sprites/UI/SwitchKnob")], active=False)])


def switch_row(name, key, y, handler=None, target=None, width=500):
    """A line of text on the left and its switch on the right."""
    return ui(name, top(y, (width, 76)), [],
              [ui("Caption", rect((0, 0.5), (0, 0), (width - 150, 70), pivot=(0, 0.5)),
                  [text(30, BROWN, h="Left"), loc(key)]),
               switch(name + "Switch", handler, target)])


def window(width, height, children, animation="Scale", lift=0):
    """The window every screen of this family sits in (centred, or lifted clear of the banner), with
    the screen's show animation."""
    return ui("Window", rect((0.5, 0.5), (0, lift), (width, height)),
              [{"type": "CanvasGroup"},
               {"type": "SceneDefaultAnimation", "m_Controller": "../..", "m_AnimationType": animation,
                "m_ShowEaseType": "easeOutBack" if animation == "Scale" else "easeOutQuad",
                "m_HideEaseType": "easeInQuad"}],
              panel_back() + list(children))


def scene(name, controller, fields, window_object):
    root = {"name": name,
            "components": [dict({"type": controller, "m_Canvas": "Canvas", "Animation": "Canvas/Window"}, **fields)],
            "children": [{"name": "Canvas", "layer": 5, "components": [{"type": "Canvas"}],
                          "children": [window_object]}]}
    return {"objects": [root]}


# --- Settings -------------------------------------------------------------------------------------

def settings():
    t = "/Settings"
    link_row1 = [("Posts", "LINK_NEWS", "OnTwitterButtonTap", -165), ("Photos", "LINK_PHOTOS",
                                                                      "OnInstagramButtonTap", 0),
                 ("Videos", "LINK_VIDEOS", "OnYoutubeButtonTap", 165)]
    link_row2 = [("Page", "LINK_PAGE", "OnFacebookButtonTap", -82), ("Website", "LINK_WEBSITE",
                                                                     "OnWrenfieldButtonTap", 82)]
    links = [button(n, top(-594, (150, 70), x), "Sprites/UI/ButtonSky", op, t, key, 26) for n, key, op, x in link_row1]
    links += [button(n, top(-672, (150, 70), x), "Sprites/UI/ButtonSky", op, t, key, 26) for n, key, op, x in link_row2]
    language = ui("Language", rect((1, 0.5), (-130, 0), (240, 70)),
                  [image("Sprites/UI/ButtonSky", BUTTON_BORDER, raycast=True),
                   {"type": "Dropdown", "m_Options": LANGUAGES, "m_Value": 0, "m_CaptionText": "Caption",
                    "m_ItemHeight": 56, "m_FontSize": 28, "m_ItemColor": "#FFF8EEFF",
                    "m_SelectedItemColor": "#CDEFE4FF", "m_ItemTextColor": BROWN,
                    "m_OnValueChanged": [{"target": t, "operation": "OnLanguageDropdownValueChanged"}]},
                   {"type": "ButtonAudio"}],
                  [ui("Caption", stretch((-70, 0), (-16, 4)), [text(28, WHITE)]),
                   ui("Arrow", rect((1, 0.5), (-30, 2), (26, 26)), [image("Sprites/UI/IconArrow")])])
    children = [
        badge(), title("SETTINGS"), close_button(t, "OnKeyBack"),
        switch_row("Sound", "SOUND", -180, "OnSoundToggleValueChanged", t),
        switch_row("Vibration", "VIBRATION", -262, "OnVibrateToggleValueChanged", t),
        switch_row("ReducedMotion", "REDUCED_MOTION", -344, "OnReducedMotionToggleValueChanged", t),
        ui("LanguageRow", top(-426, (500, 76)), [],
           [ui("Caption", rect((0, 0.5), (0, 0), (250, 70), pivot=(0, 0.5)), [text(30, BROWN, h="Left"),
                                                                               loc("LANGUAGE")]),
            language]),
        ui("FollowUs", top(-518, (500, 48)), [text(30, CORAL_TEXT), loc("FOLLOW_US")]),
    ] + links + [
        button("PrivacyButton", top(-782, (230, 84), -122), "Sprites/UI/ButtonMint", "OnPrivacyButtonTap", t,
               "PRIVACY_BUTTON", 30),
        button("BackHome", top(-782, (230, 84), 122), "Sprites/UI/ButtonCoral", "OnHomeButtonTap", t, "HOME", 30),
    ]
    fields = {"m_ToggleSound": "Canvas/Window/Sound/SoundSwitch", "m_ToggleVibrate": "Canvas/Window/Vibration/VibrationSwitch",
              "m_ToggleReducedMotion": "Canvas/Window/ReducedMotion/ReducedMotionSwitch",
              "m_LanguageDropdown": "Canvas/Window/LanguageRow/Language", "m_PrivacyButton": "Canvas/Window/PrivacyButton",
              "m_HomeButton": "Canvas/Window/BackHome"}
    return scene("Settings", "SettingsController", fields, window(580, 880, children, "Scale"))


# --- Privacy --------------------------------------------------------------------------------------

def privacy():
    t = "/PrivacySetting"

    def panel(name, children, active=False):
        return ui(name, stretch(), [], panel_back() + [badge()] + list(children), active)

    benefit = panel("Benefit", [
        title("BENEFIT_TITLE", size=40),
        paragraph("Message", "BENEFIT_TEXT", -330, 300),
        button("AgreeButton", rect((0.5, 0), (0, 200), (360, 90)), "Sprites/UI/ButtonMint", "AgreeButtonTap", t,
               "AGREE", 34),
        button("NextButton", rect((0.5, 0), (0, 92), (360, 84)), "Sprites/UI/ButtonSky", "NextButtonTap", t,
               "CHOOSE", 30),
    ])
    setting = panel("Setting", [
        title("PRIVACY_TITLE", size=40),
        paragraph("Message", "PRIVACY_TEXT", -158, 60, 26),
        switch_row("Analytics", "ANALYTICS", -222, width=520),
        switch_row("Advertising", "ADVERTISING", -296, width=520),
        ui("PartnerNames", top(-402, (530, 124)), [text(24, BROWN_SOFT, bold=False, h="Left", v="Top",
                                                        rich=True)]),
        ui("PartnerUrls", top(-584, (530, 232)), [text(22, LINK_BLUE, bold=False, h="Left", v="Top", rich=True,
                                                       raycast=True), {"type": "TextUrl"}]),
        button("AcceptButton", rect((0.5, 0), (-140, 136), (250, 84)), "Sprites/UI/ButtonMint", "AcceptButtonTap",
               t, "ACCEPT", 32),
        button("BackButton", rect((0.5, 0), (140, 136), (250, 84)), "Sprites/UI/ButtonSky", "BackButtonTap", t,
               "BACK", 32),
        button("YourDataButton", rect((0.5, 0), (0, 50), (300, 68)), "Sprites/UI/ButtonTangerine",
               "OnYourDataButtonTap", t, "YOUR_DATA", 28),
    ])
    warning = panel("Warning", [
        title("WARNING_TITLE", size=40),
        paragraph("Message", "WARNING_TEXT", -330, 300),
        button("ReviewButton", rect((0.5, 0), (0, 200), (360, 90)), "Sprites/UI/ButtonMint", "ReviewButtonTap", t,
               "REVIEW", 34),
        button("UnderstandButton", rect((0.5, 0), (0, 92), (360, 84)), "Sprites/UI/ButtonSky",
               "UnderstandButtonTap", t, "UNDERSTAND", 30),
    ])
    win = window(600, 920, [benefit, setting, warning], "Fade", 30)
    # The panels carry their own backs; the window's would show around a punching panel.
    win["children"] = [c for c in win["children"] if c["name"] not in ("Shadow", "Panel")]
    fields = {"m_Setting": "Canvas/Window/Setting", "m_Benefit": "Canvas/Window/Benefit",
              "m_Warning": "Canvas/Window/Warning", "m_AnalyticsToggle": "Canvas/Window/Setting/Analytics/AnalyticsSwitch",
              "m_AdvertisingToggle": "Canvas/Window/Setting/Advertising/AdvertisingSwitch",
              "m_PartnerNames": "Canvas/Window/Setting/PartnerNames",
              "m_PartnerUrls": "Canvas/Window/Setting/PartnerUrls"}
    return scene("PrivacySetting", "PrivacySettingController", fields, win)


# --- Your data ------------------------------------------------------------------------------------

def your_data():
    t = "/YourData"
    children = [
        badge(), title("YOUR_DATA"), close_button(t),
        paragraph("Message", "YOUR_DATA_TEXT", -166, 80, 26),
        ui("List", top(-480, (540, 500)), [text(24, BROWN, bold=False, h="Left", v="Top", rich=True)]),
        ui("Summary", top(-762, (540, 40)), [text(24, BROWN_SOFT, bold=False)]),
        button("NewerButton", rect((0.5, 0), (-190, 74), (170, 76)), "Sprites/UI/ButtonSky", "OnNewerButtonTap", t,
               "NEWER", 28),
        button("EraseButton", rect((0.5, 0), (0, 74), (190, 76)), "Sprites/UI/ButtonCoral", "OnEraseButtonTap", t,
               "ERASE", 28),
        button("OlderButton", rect((0.5, 0), (190, 74), (170, 76)), "Sprites/UI/ButtonSky", "OnOlderButtonTap", t,
               "OLDER", 28),
    ]
    fields = {"m_List": "Canvas/Window/List", "m_Summary": "Canvas/Window/Summary",
              "m_OlderButton": "Canvas/Window/OlderButton", "m_NewerButton": "Canvas/Window/NewerButton",
              "m_EraseButton": "Canvas/Window/EraseButton"}
    return scene("YourData", "YourDataController", fields, window(600, 920, children, "SlideFromRight", 30))


# --- Debug ----------------------------------------------------------------------------------------

def debug():
    t = "/DebugSettings"
    # (object, operation, caption, sprite); captions of the switches are set by the screen.
    buttons = [
        ("UIOnOff", "OnUIOnOffButtonTap", "UI On", "ButtonSky"),
        ("BackgroundOnOff", "OnBackgroundOnOffButtonTap", "Background On", "ButtonSky"),
        ("UnlockAll", "OnUnlockAllContentsButtonTap", "Unlock all", "ButtonMint"),
        ("ResetGame", "OnResetGameButtonTap", "Reset game", "ButtonCoral"),
        ("AddMoney", "OnAddMoneyButtonTap", "+50000 coins", "ButtonTangerine"),
        ("FreeVideo", "OnFreeVideoButtonTap", "Free videos", "ButtonTangerine"),
        ("TimeScale", "X2TimeScale", "Speed x2", "ButtonSky"),
        ("MediationDebugger", "MediationDebuggerButtonTap", "Ad debugger", "ButtonSky"),
        ("ShowAd", "OnShowAdButtonTap", "Show an ad", "ButtonSky"),
        ("TabsDemo", "OnTabsDemoButtonTap", "Tabs demo", "ButtonMint"),
    ]
    grid = []
    for i, (name, op, caption, sprite) in enumerate(buttons):
        x = -135 if i % 2 == 0 else 135
        y = -330 - (i // 2) * 96
        grid.append(button(name, top(y, (256, 82), x), "Sprites/UI/" + sprite, op, t, None, 28, caption))
    children = [
        title("DEBUG_TITLE", -60), close_button(t),
        ui("RemoteVariables", top(-190, (520, 150)), [text(26, BROWN_SOFT, bold=False, h="Left")]),
    ] + grid
    fields = {"m_RemoteVariablesText": "Canvas/Window/RemoteVariables",
              "m_UIOnOffButtonText": "Canvas/Window/UIOnOff/Label",
              "m_BackgroundOnOffButtonText": "Canvas/Window/BackgroundOnOff/Label",
              "m_FreeVideoButtonText": "Canvas/Window/FreeVideo/Label",
              "m_TimeScaleButtonText": "Canvas/Window/TimeScale/Label"}
    return scene("DebugSettings", "DebugSettingsController", fields, window(600, 790, children, "Scale"))


SCENES = {"Settings": settings, "PrivacySetting": privacy, "YourData": your_data, "DebugSettings": debug}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", default=RES, help="the content folder; the scenes go to its Scenes/")
    args = parser.parse_args()
    os.makedirs(os.path.join(args.out, "Scenes"), exist_ok=True)
    for name, make in SCENES.items():
        with open(os.path.join(args.out, "Scenes", name + ".json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(make(), indent=2, ensure_ascii=False) + "\n")
        print(name + ".json")


if __name__ == "__main__":
    main()
