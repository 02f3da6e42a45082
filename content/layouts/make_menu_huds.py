#!/usr/bin/env python3
"""Writes the layouts of the screens outside the game to resources/Huds/:

    IntroHud      the logo shown once at start-up
    MenuHud       the main menu: continue card and the three collections
    ThematicHud   the seventeen themes
    CategoryHud   the levels of one collection, with the open-level dialog
    Curtain       the cover that hides screen changes

The shared pieces (top bar, hints screen, settings, background chooser, effects, sounds, banner
strip) are included from resources/Huds/Parts. Objects are named after the view fields that
bind them. Run it after changing a screen:
    python3 content/layouts/make_menu_huds.py
"""
import os

from hudlib import (GOLD, GREEN, INK, MUTED, PRIMARY, PRIMARY_DARK, ROW, SOFT, WHITE, at, button, card, dim, icon,
                    image, label, layer, obj, shape, stretch, text, write_json)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Huds"))

# Colours of these screens beside the shared palette.
VIOLET = "#9B7BFF"
ORANGE = "#E86A00"
CORAL = "#FF6673"
GREEN_DARK = "#168A55"
LINE = "#E3E6F3"
TINT = "#EEF0FF"
CARD_SHADOW = "#14184633"

PANEL_LAYER = 300   # dialogs of a screen, as the shared panels
CURTAIN_LAYER = 800  # over everything of the game but the advertising stand-in (900 and up)

# Theme keys (the view fields), their captions and the colours of their badges.
THEMES = [
    ("Biology1", "Биология I", "#34CC86", "#1FA971"),
    ("Biology2", "Биология II", "#2BB9A8", "#17968A"),
    ("Geography", "География", "#3FA2FF", "#2A7FE0"),
    ("Liter", "Литература", "#B07BFF", "#8C58E6"),
    ("Space", "Космос", "#5B6CFF", "#3A45C9"),
    ("Informatic", "Информатика", "#29B6F6", "#1592CF"),
    ("Math", "Математика", "#FF8A3D", "#F06A1F"),
    ("Music", "Музыка", "#FF6BA6", "#E84A88"),
    ("Law", "Право", "#8D8FB5", "#6C6E96"),
    ("DogBreed", "Породы собак", "#F4A13A", "#D9811C"),
    ("Sport", "Спорт", "#FF5C5C", "#E03E3E"),
    ("Dance", "Танцы", "#E86BFF", "#C24BE0"),
    ("Physics", "Физика", "#4C8DFF", "#2F69E0"),
    ("Philosophy", "Философия", "#A38A6D", "#85694D"),
    ("Chemistry", "Химия", "#21C7B7", "#0FA597"),
    ("Ecology", "Экология", "#7BC943", "#5AA82A"),
    ("Economy", "Экономика", "#FFB524", "#E59400"),
]


def include(fragment, name=None, rect=None, active=None):
    o = {"include": "Huds/Parts/" + fragment}
    if name:
        o["name"] = name
    if rect:
        o["rect"] = rect
    if active is not None:
        o["active"] = active
    return o


def glass_button(name, sprite, rect, extra=None):
    """A round translucent button of a top bar, as the shared top bar draws its own."""
    comps = [shape("#FFFFFF2E", 38, border="#FFFFFF55", bw=2), button()]
    if extra:
        comps += extra
    return obj(name, rect, comps, [icon("Icon", sprite, at("center", (-2, 0), (40, 40)))])


def primary_button(name, caption, rect, color=PRIMARY, grad=PRIMARY_DARK, icon_sprite=None, extra=None,
                   label_name="Label", size=32):
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, at("left", (30, 0), (40, 40), (0, 0.5))))
        children.append(label(label_name, caption, stretch(offsetMin=[64, 0], offsetMax=[-20, 0]), size=size,
                              color=WHITE, bold=True, wrap=False))
    else:
        children.append(label(label_name, caption, stretch(offsetMin=[16, 0], offsetMax=[-16, 0]), size=size,
                              color=WHITE, bold=True, wrap=False))
    comps = [shape(color, 44, grad=grad, shadow="#2B2F8A40"), button()]
    if extra:
        comps += extra
    return obj(name, rect, comps, children)


def closer(up):
    return {"type": "PanelCloser", "up": up}


def shared_parts():
    """The pieces every menu screen carries, after its own content (their panels draw over it)."""
    return [
        include("MenuBanner"),
        include("HintsScreen", "HintsView"),
        include("SettingsPanel", "SettingsView"),
        include("BackgroundChooser", "BackgroundsPanelView"),
        include("FX", "FXView"),
        include("Sounds", "SoundController"),
    ]


def back_button(name):
    # Level with the top bar (its centre 72 below the top).
    return glass_button(name, "Art/Icons/back", at("top-left", (24, -34), (76, 76), (0, 1)))


def screen_title(t, y=-134, name="Title"):
    return label(name, t, at("top-stretch", (0, y), (-64, 64), (0.5, 1)), size=50, color=WHITE, bold=True,
                 wrap=False)


def write(name, tree):
    write_json(os.path.join(OUT, name + ".json"), tree)


# ---- letter tiles (the logo) -----------------------------------------------------------------

TILE_SPRITES = {"idle": "Art/Cells/Idle", "word": "Art/Cells/Word", "done": "Art/Cells/Complete",
                "cursor": "Art/Cells/Cursor"}


def tile(name, letter, x, y, size, kind="idle"):
    color = WHITE if kind == "cursor" else INK
    return obj(name, at("top-left", (x, -y), (size, size), (0, 1)),
               [image(TILE_SPRITES[kind], WHITE, aspect=False)],
               [label("Letter", letter, stretch(offsetMin=[0, size * 0.06], offsetMax=[0, 0]),
                      size=round(size * 0.56), color=color, bold=True, wrap=False)])


def word_tiles(word, size, gap, kinds=None, prefix="Tile"):
    tiles = []
    for i, ch in enumerate(word):
        kind = (kinds or {}).get(i, "idle")
        tiles.append(tile(f"{prefix}{i}", ch, i * (size + gap), 0, size, kind))
    return tiles


# ---- curtain ---------------------------------------------------------------------------------

# The intro's crossword: tiles of 62 with gaps of 5, the title across on the third of its seven
# rows, the block centred 40 units above the middle of the canvas.
INTRO_TILE, INTRO_GAP = 62, 5
INTRO_STEP = INTRO_TILE + INTRO_GAP
INTRO_ROWS = 7
INTRO_TITLE_ROW = 2
INTRO_LIFT = 40
# Where the title row's centre lies, above the middle of the canvas.
INTRO_TITLE_LIFT = INTRO_LIFT + (INTRO_ROWS * INTRO_STEP - INTRO_GAP) / 2 - INTRO_TITLE_ROW * INTRO_STEP - INTRO_TILE / 2


def curtain():
    # The title lies exactly where the intro shows it, so the intro dissolves into the curtain.
    width = 10 * INTRO_STEP - INTRO_GAP
    logo = obj("Logo", at("center", (0, INTRO_TITLE_LIFT), (width, INTRO_TILE)), [],
               word_tiles("КРОССВОРДЫ", INTRO_TILE, INTRO_GAP, {3: "done", 7: "done"}))
    return obj("LoadingCurtain", stretch(),
               [{"type": "LoadingCurtain"},
                {"type": "OpacityGroup", "alpha": 0, "blocksRaycasts": True},
                layer(CURTAIN_LAYER)],
               [obj("Backdrop", stretch(), [shape("#6270F6", grad="#9C86F6", raycast=True)]), logo])


# ---- intro -----------------------------------------------------------------------------------

def intro():
    # A little crossword: the title across, two words down through it.
    size, gap, step = INTRO_TILE, INTRO_GAP, INTRO_STEP
    across = "КРОССВОРДЫ"
    tiles = []
    row0 = INTRO_TITLE_ROW  # ИГРА comes down from two rows above the title
    for i, ch in enumerate(across):
        kind = "done" if i in (3, 7) else "idle"
        tiles.append(tile(f"A{i}", ch, i * step, row0 * step, size, kind))
    for r, ch in enumerate("ИГРА"):
        if r == 2:
            continue  # the Р of the title
        tiles.append(tile(f"D{r}", ch, 7 * step, r * step, size, "word"))
    for r, ch in enumerate("СЛОВО"):
        if r == 0:
            continue  # the С of the title
        tiles.append(tile(f"S{r}", ch, 3 * step, (row0 + r) * step, size, "cursor" if r == 4 else "word"))
    grid_w = 10 * step - gap
    grid_h = INTRO_ROWS * step - gap
    grid = obj("Grid", at("center", (0, INTRO_LIFT), (grid_w, grid_h)), [], tiles)
    tagline = label("Tagline", "Классические, фигурные и тематические", at("center", (0, -250), (640, 44)),
                    size=30, color=WHITE, bold=True)
    logo = obj("Logo", stretch(), [{"type": "OpacityGroup", "alpha": 0}], [grid, tagline])
    return obj("IntroHud", stretch(), [{"type": "IntroScreen"}, layer(700)], [logo])


# ---- main menu -------------------------------------------------------------------------------

def header_logo():
    size, gap = 56, 6
    tiles = word_tiles("КРОССВОРДЫ", size, gap, {3: "done", 7: "word"})
    width = 10 * (size + gap) - gap
    return obj("Logo", at("top", (0, -148), (width, size), (0.5, 1)), [], tiles)


def continue_card():
    preview = obj("Preview", at("left", (28, 0), (204, 204), (0, 0.5)), [shape(TINT, 30)], [
        icon("Placeholder", "Art/Menu/Grid", at("center", (0, 0), (96, 96)), "#5B6CFF40"),
        obj("imagePreview", stretch(offsetMin=[10, 10], offsetMax=[-10, -10]), [image("", WHITE)]),
    ])
    start = obj("Start", at("bottom-left", (256, 32), (388, 92), (0, 0)),
                [shape(ORANGE, 46, grad="#D45A00", shadow="#C2561A55"), button()],
                [icon("Icon", "Art/Icons/play", at("left", (30, 0), (38, 38), (0, 0.5))),
                 label("ComplitedPercent", "Начать", stretch(offsetMin=[72, 0], offsetMax=[-24, 0]), size=34,
                       color=WHITE, bold=True, wrap=False)])
    return obj("lastPlayedCrossword", at("top", (0, -252), (672, 268), (0.5, 1)),
               [{"type": "ViewItemExample"}, shape(WHITE, 44, shadow=CARD_SHADOW)],
               [preview,
                label("Caption", "ВАШ КРОССВОРД", at("top-left", (258, -34), (380, 30), (0, 1)), size=22,
                      color=SOFT, align="MiddleLeft", bold=True, wrap=False),
                label("Name", "", at("top-left", (256, -70), (390, 60), (0, 1)), size=40, color=INK,
                      align="MiddleLeft", bold=True, wrap=False),
                start])


def collection_button(name, caption, sprite, color, grad, y, locked):
    children = [
        obj("Badge", at("left", (24, 0), (104, 104), (0, 0.5)), [shape(color, 30, grad=grad, shadow=color + "55")],
            [icon("Icon", sprite, at("center", (0, 0), (62, 62)))]),
        label("Name", caption, at("top-left", (152, -30), (380, 50), (0, 1)), size=38, color=INK,
              align="MiddleLeft", bold=True, wrap=False),
        obj("ProgressRow", at("bottom-left", (152, 30), (380, 40), (0, 0)), [], [
            obj("Dot", at("left", (0, 0), (32, 32), (0, 0.5)), [shape(color + "2E", 16)],
                [icon("Icon", "Art/Icons/check", at("center", (0, 0), (20, 20)), color)]),
            label("Progress", "0/0", stretch(offsetMin=[44, 0], offsetMax=[0, 0]), size=28, color=MUTED,
                  align="MiddleLeft", bold=True, wrap=False),
        ]),
        icon("Chevron", "Art/Menu/Chevron", at("right", (-34, 0), (40, 40), (1, 0.5)), "#C3C8E2"),
    ]
    if locked:
        children.append(obj("LockImage", at("right", (-22, 0), (72, 72), (1, 0.5)),
                            [image("Art/Menu/LockBadge", WHITE)]))
    return obj(name, at("top", (0, y), (672, 152), (0.5, 1)),
               [{"type": "CategoryButton"}, shape(WHITE, 38, shadow=CARD_SHADOW), button(pressedScale=0.97)],
               children)


def locked_message():
    content = [
        obj("Badge", at("top", (0, -48), (128, 128), (0.5, 1)), [image("Art/Menu/LockBadge", WHITE)]),
        label("Title", "Пока закрыто", at("top-stretch", (0, -196), (-60, 56), (0.5, 1)), size=44, bold=True),
        label("Text", "", stretch(offsetMin=[40, 170], offsetMax=[-40, -264]), size=31, color=MUTED),
        primary_button("Close", "Понятно", at("bottom-stretch", (0, 48), (-120, 96), (0.5, 0)),
                       extra=[closer(2)]),
    ]
    return obj("LockedLevelsScreen", stretch(), [{"type": "LockedLevelsScreen"}, layer(PANEL_LAYER)],
               [dim(), card(content, at("center", (0, 10), (600, 600)))], active=False)


def menu_hud():
    children = [
        include("TopBar", "hintsPanelView"),
        header_logo(),
        continue_card(),
        label("CollectionsTitle", "Коллекции", at("top-left", (44, -554), (400, 48), (0, 1)), size=34,
              color=WHITE, align="MiddleLeft", bold=True, wrap=False),
        collection_button("ClassicCrosswords", "Классические", "Art/Menu/Grid", PRIMARY, PRIMARY_DARK, -616, False),
        collection_button("FiguredCrosswords", "Фигурные", "Art/Menu/Figure", ORANGE, "#F06A1F", -784, True),
        collection_button("ThematicCrosswords", "Тематические", "Art/Menu/Themes", GREEN, GREEN_DARK, -952, True),
        locked_message(),
    ] + shared_parts()
    return obj("MenuHud", stretch(), [{"type": "MainMenuView"}], children)


# ---- thematic screen -------------------------------------------------------------------------

def theme_button(key, caption, color, grad):
    return obj(key, None, [{"type": "CategoryButton"},
                           shape(WHITE, 32, shadow="#1418462B", shadow_offset=(0, 6), shadow_blur=18),
                           button(pressedScale=0.96)], [
        obj("Badge", at("left", (18, 0), (76, 76), (0, 0.5)), [shape(color, 24, grad=grad)],
            [icon("Icon", "Art/Themes/" + key, at("center", (0, 0), (48, 48)))]),
        label("Name", caption, at("top-left", (110, -30), (208, 44), (0, 1)), size=27, color=INK,
              align="MiddleLeft", bold=True, wrap=False),
        label("Progress", "0/0", at("bottom-left", (110, 30), (204, 36), (0, 0)), size=26, color=MUTED,
              align="MiddleLeft", bold=True, wrap=False),
    ])


def thematic_hud():
    grid = {"type": "GridArrangement", "cellSize": [328, 148], "spacing": [16, 16],
            "padding": [0, 0, 8, 28], "constraint": "FixedColumnCount", "constraintCount": 2,
            "childAlignment": "UpperCenter", "fitHeight": True}
    content = obj("Content", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, 0], "size": [0, 1400]},
                  [grid], [theme_button(*t) for t in THEMES])
    scroll = obj("Themes", stretch(offsetMin=[24, 100], offsetMax=[-24, -262]),
                 [{"type": "ScrollView", "viewport": "Themes", "content": "Themes/Content", "vertical": True,
                   "horizontal": False},
                  {"type": "Mask", "showMaskGraphic": False}, shape("#00000000", 0, raycast=True)],
                 [content])
    children = [
        include("TopBar", "hintsPanelView"),
        back_button("Back"),
        screen_title("Тематические"),
        label("Subtitle", "17 тем — выберите любую", at("top-stretch", (0, -196), (-64, 40), (0.5, 1)),
              size=28, color="#FFFFFFCC", bold=True, wrap=False),
        scroll,
    ] + shared_parts()
    return obj("ThematicHud", stretch(), [{"type": "ThematicView"}], children)


# ---- levels screen ---------------------------------------------------------------------------

PANEL_W, PANEL_H = 328, 336


def level_panel():
    preview = obj("Preview", at("top-stretch", (0, -14), (-28, 196), (0.5, 1)), [shape(TINT, 24)], [
        icon("Placeholder", "Art/Menu/Grid", at("center", (0, 0), (88, 88)), "#5B6CFF33"),
        obj("imagePreview", stretch(offsetMin=[8, 8], offsetMax=[-8, -8]), [image("", WHITE)]),
    ])
    percent = obj("ComplitedPercent", at("bottom-left", (18, 20), (112, 52), (0, 0)),
                  [shape("#E8EBFF", 26), text("0%", 28, PRIMARY, bold=True, wrap=False)])
    # Completed: a mark on the preview's corner and a pill where the percentage stood.
    complete = obj("CompleteImage", stretch(), [], [
        obj("Corner", at("top-right", (-24, -24), (58, 58), (1, 1)),
            [shape(GREEN, 29, grad=GREEN_DARK, shadow="#1B8F5A55", shadow_offset=(0, 3), shadow_blur=8)],
            [icon("Icon", "Art/Icons/check", at("center", (0, 0), (32, 32)))]),
        obj("Badge", at("bottom-left", (18, 20), (168, 52), (0, 0)), [shape("#E3F8EE", 26)],
            [icon("Icon", "Art/Icons/check", at("left", (16, 0), (26, 26), (0, 0.5)), GREEN_DARK),
             label("Label", "Пройден", stretch(offsetMin=[50, 0], offsetMax=[-14, 0]), size=25,
                   color=GREEN_DARK, bold=True, wrap=False)]),
    ], active=False)
    play = obj("Play", at("bottom-right", (-18, 18), (56, 56), (1, 0)), [shape(PRIMARY, 28, grad=PRIMARY_DARK)],
               [icon("Icon", "Art/Icons/play", at("center", (2, 0), (26, 26)))])
    # Locked: the preview is veiled with a padlock and a price tag covers the play button; a
    # press anywhere on the card goes to the overlay (it offers to open the level).
    locked = obj("LockedPanel", stretch(), [shape("#00000000", 32, raycast=True), button(pressedScale=0.97)], [
        obj("Veil", at("top-stretch", (0, -14), (-28, 196), (0.5, 1)), [shape("#6A74F2E6", 24, grad="#8E7BF2E6")],
            [obj("Lock", at("center", (0, 0), (84, 84)),
                 [shape(WHITE, 42, shadow="#0E103066", shadow_offset=(0, 4), shadow_blur=12)],
                 [icon("Icon", "Art/Icons/lock", at("center", (0, 2), (44, 44)), INK)])]),
        obj("Price", at("bottom-right", (-16, 18), (104, 56), (1, 0)),
            [shape(GOLD, 28, grad="#FFA12B", shadow="#C9770F55", shadow_offset=(0, 4), shadow_blur=10)], [
            icon("Icon", "Art/Icons/hint", at("left", (12, 0), (32, 32), (0, 0.5))),
            label("Label", "3", stretch(offsetMin=[48, 0], offsetMax=[-12, 0]), size=30, color="#6B4200",
                  bold=True, wrap=False),
        ]),
    ])
    start = obj("Start", stretch(), [shape(WHITE, 32, shadow="#1418462B", shadow_offset=(0, 6), shadow_blur=18),
                                     button(pressedScale=0.97)], [
        preview,
        label("Name", "", at("top-stretch", (0, -222), (-36, 40), (0.5, 1)), size=28, color=INK,
              align="MiddleLeft", bold=True, wrap=False),
        percent, complete, play, locked,
    ])
    return obj("LevelPanel", stretch(), [{"type": "ViewItemExample"}], [start])


def placeholder():
    return obj("PlaceHolder", at("top-left", (0, 0), (PANEL_W, PANEL_H), (0, 1)),
               [{"type": "PlaceHolderExample", "upPoint": "./UpPoint", "downPoint": "./DownPoint"}],
               [obj("UpPoint", at("top", (0, 0), (0, 0))), obj("DownPoint", at("bottom", (0, 0), (0, 0)))])


def open_level_dialog():
    content = [
        obj("Badge", at("top", (0, -44), (128, 128), (0.5, 1)), [image("Art/Menu/LockBadge", WHITE)]),
        label("Title", "Открыть кроссворд?", at("top-stretch", (0, -190), (-60, 56), (0.5, 1)), size=42, bold=True),
        label("Text", "Откройте его сейчас и играйте сразу, не проходя предыдущие.",
              at("top-stretch", (0, -254), (-90, 84), (0.5, 1)), size=29, color=MUTED),
        obj("Price", at("top", (0, -360), (330, 58), (0.5, 1)), [shape(ROW, 29)], [
            obj("Badge", at("left", (8, 0), (44, 44), (0, 0.5)), [shape(GOLD, 22, grad="#FFA12B")],
                [icon("Icon", "Art/Icons/hint", at("center", (0, 0), (28, 28)))]),
            label("Label", "Цена: 3 подсказки", stretch(offsetMin=[60, 0], offsetMax=[-16, 0]), size=27, color=INK,
                  bold=True, wrap=False),
        ]),
        primary_button("OpenNow", "Открыть за 3", at("bottom-stretch", (0, 140), (-100, 96), (0.5, 0)),
                       color=GREEN, grad=GREEN_DARK, icon_sprite="Art/Icons/hint"),
        obj("Close", at("bottom-stretch", (0, 36), (-100, 88), (0.5, 0)), [shape(ROW, 44), button(), closer(2)],
            [label("Label", "Не сейчас", stretch(), size=30, color=MUTED, bold=True, wrap=False)]),
    ]
    return obj("OpenLevelView", stretch(), [{"type": "OpenLevelView"}, layer(PANEL_LAYER)],
               [dim(), card(content, at("center", (0, 0), (600, 700)))], active=False)


def levels_switch():
    track = obj("LevelsSwitcherModule", at("right", (-14, 0), (100, 56), (1, 0.5)),
                [{"type": "SwitcherModule", "SwitchButton": "LevelsView/SwitchRow/LevelsSwitch",
                  "Switcher": "./Switcher", "leftLocalPosition": 28, "rightLocalPosition": 72, "isLeft": True,
                  "SwitchSpeed": 400},
                 shape("#FFFFFF40", 28, border="#FFFFFF66", bw=2)],
                [obj("Switcher", at("left", (28, 0), (46, 46)), [shape(WHITE, 23, shadow="#1F234040",
                                                                      shadow_offset=(0, 3), shadow_blur=8)])])
    return obj("SwitchRow", at("top-stretch", (0, -210), (-48, 76), (0.5, 1)), [shape("#FFFFFF24", 38)], [
        icon("Icon", "Art/Icons/check", at("left", (26, 0), (32, 32), (0, 0.5))),
        label("Label", "Скрыть пройденные", stretch(offsetMin=[72, 0], offsetMax=[-130, 0]), size=29,
              color=WHITE, align="MiddleLeft", bold=True, wrap=False),
        track,
        obj("LevelsSwitch", stretch(), [button(pressedScale=1.0)]),
    ])


def levels_list():
    grid = {"type": "GridArrangement", "cellSize": [PANEL_W, PANEL_H], "spacing": [16, 16],
            "padding": [0, 0, 8, 28], "constraint": "FixedColumnCount", "constraintCount": 2,
            "childAlignment": "UpperCenter", "fitHeight": True}
    content = obj("Content", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, 0], "size": [0, 400]},
                  [grid])
    # The visible extent reaches 200 units past the edges (more than the step in which the list
    # follows the scroll position), so panels are ready before they come into view.
    up = obj("UpPoint", at("top", (0, 200), (0, 0)))
    down = obj("DownPoint", at("bottom", (0, -200), (0, 0)))
    lst = obj("PlaceHolderExample", stretch(),
              [{"type": "ScrollExample", "placeHolderTemplate": "PlaceHolder", "viewTemplate": "LevelPanel",
                "upPoint": "./UpPoint", "downPoint": "./DownPoint", "countRender": 31},
               {"type": "ScrollView", "viewport": "LevelsView/LevelsPanel/PlaceHolderExample",
                "content": "LevelsView/LevelsPanel/PlaceHolderExample/Content", "vertical": True,
                "horizontal": False},
               {"type": "Mask", "showMaskGraphic": False}, shape("#00000000", 0, raycast=True)],
              [content, up, down])
    return obj("LevelsPanel", stretch(offsetMin=[24, 100], offsetMax=[-24, -302]), [], [lst])


def category_hud():
    levels = obj("LevelsView", stretch(), [{"type": "LevelsView"}], [
        back_button("BackButton"),
        screen_title("Кроссворды", name="CollectionTitle"),
        levels_switch(),
        levels_list(),
        open_level_dialog(),
    ])
    children = [include("TopBar", "hintsPanelView"), levels] + shared_parts()
    return obj("CategoryHud", stretch(), [{"type": "MenuScreen"}], children,
               templates={"PlaceHolder": placeholder(), "LevelPanel": level_panel()})


def main():
    write("Curtain", curtain())
    write("IntroHud", intro())
    write("MenuHud", menu_hud())
    write("ThematicHud", thematic_hud())
    write("CategoryHud", category_hud())


if __name__ == "__main__":
    main()
