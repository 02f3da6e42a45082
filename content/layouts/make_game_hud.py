#!/usr/bin/env python3
"""Writes the game screen's layout, resources/Huds/GameHud.json.

Objects are named after the view fields that bind them (GameScreen, BoardFieldView, ...);
keyboard keys are Key_<letter>, the erase key ClearButton. The shared pieces (top bar,
settings panel, background chooser, hints screen, training, advertising notice, sounds and
effects) are included from Huds/Parts. Run it after changing the layout:
    python3 content/layouts/make_game_hud.py

Geometry, canvas 720 x 1280, y down. The banner strip at the bottom (GameBanner) grows to
0.0785 of the screen (100.5 units) when the screen is created and moves the keyboard and the
clue panel up by as much, and the board's lower edge with them; the positions below are
those before that move. After it:
    top bar 28..116, board 126..698, clue panel 708..838, hint buttons 848..912,
    keyboard 922..1176, banner 1180..1280.
"""
import os

from hudlib import (GOLD, GREEN, INK, MUTED, PRIMARY, PRIMARY_DARK, ROW, SOFT, WHITE, at, button, card, dim, icon,
                    image, label, layer, obj, shape, stretch, text, write_json)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Huds", "GameHud.json"))

# The look: the shared palette comes from hudlib; these are this screen's own.
ORANGE = "#E86A00"
ORANGE_DARK = "#D45A00"
GREEN_DARK = "#168A55"
LINE = "#DDE1F2"
GLASS = "#FFFFFF2E"
CELL_NUMBER = "#4A5078"  # the game sets #1F2340 on the cursor cell
GLASS_LINE = "#FFFFFF55"

# Drawing layers: the screen at 0, its own overlays under the shared panels (300), effects
# over both (400).
OVERLAY_LAYER = 250
ZOOM_LAYER = 300
NOTICE_LAYER = 450

BANNER = 1280 * 0.0785  # the height the banner strip takes when the screen is created

# Canvas rows (final positions, y down), see the module text.
KEYBOARD_BOTTOM = 16      # above the canvas bottom, before the banner moves it: the gap to the banner
KEYBOARD_HEIGHT = 254
QUESTIONS_GAP = 10
QUESTIONS_HEIGHT = 230    # clue card 156, gap 10, hint buttons 64
CLUE_HEIGHT = 156
CLUE_LINE_HEIGHT = 26     # the word's number, direction and length, above the clue
BOARD_TOP = 126

SOLVED_CLUE = "Все слова отгаданы!"

KEY_ROWS = ["ЙЦУКЕНГШЩЗХЪ", "ФЫВАПРОЛДЖЭ", "ЯЧСМИТЬБЮ"]
KEY_WIDTH = 53
KEY_SPACING = 5
KEY_HEIGHT = 76
ROW_SPACING = 8
ERASE_SHARE = 1.6         # the erase key is this many keys wide


def include(fragment, name=None, **extra):
    o = {"include": "Huds/Parts/" + fragment}
    if name:
        o["name"] = name
    o.update(extra)
    return o


def round_button(name, sprite, rect, fill=PRIMARY, grad=PRIMARY_DARK, icon_size=38, icon_color=WHITE):
    radius = rect["size"][0] / 2
    return obj(name, rect, [shape(fill, radius, grad=grad, shadow="#14184630", shadow_offset=(0, 5), shadow_blur=10),
                            button()],
               [icon("Icon", sprite, at("center", (0, 0), (icon_size, icon_size)), icon_color)])


def wide_button(name, caption, rect, fill=PRIMARY, grad=PRIMARY_DARK, sprite=None, caption_size=32,
                caption_color=WHITE, shadow="#2B2F8A40", extra_children=None, onclick=None):
    children = []
    if sprite:
        children.append(icon("Icon", sprite, at("left", (30, 0), (42, 42), (0, 0.5)), caption_color))
        children.append(label("Label", caption, stretch(offsetMin=[78, 0], offsetMax=[-24, 0]), size=caption_size,
                              color=caption_color, bold=True, wrap=False))
    else:
        children.append(label("Label", caption, stretch(offsetMin=[16, 0], offsetMax=[-16, 0]), size=caption_size,
                              color=caption_color, bold=True, wrap=False))
    children += extra_children or []
    b = button(onClick=onclick) if onclick else button()
    return obj(name, rect, [shape(fill, rect["size"][1] / 2, grad=grad, shadow=shadow), b], children)


# ---- the board -------------------------------------------------------------------------------

def cell_template():
    """One board cell. The board sets its size; the number and the letter follow it (the
    fixers read the cell, two levels above them)."""
    number = obj("Number", {"anchors": "top-left", "pivot": [0, 1], "position": [0, 0], "size": [20, 12]},
                 [text("", 11, CELL_NUMBER, "UpperLeft", bold=True, wrap=False, visible=False),
                  {"type": "FixCellNumberPosition"}, {"type": "FixTextSize", "_sizeMultiplier": 1}])
    # The letter sits a little low and right, clear of the number in the corner.
    letter = obj("Letter", at("center", (1.5, -3), (35, 35)),
                 [text("", 20, "#000000", "MiddleCenter", bold=True, wrap=False, visible=False),
                  {"type": "FixTextSize", "_sizeMultiplier": 1}])
    return obj("CellTemplate", at("center", (0, 0), (35, 35)), [{"type": "CellView"}], [
        obj("Background", stretch(), [image("Art/Cells/Idle", aspect=False)]),
        obj("NumberArea", stretch(offsetMin=[2.2, 0], offsetMax=[0, -2.2]), [], [number]),
        obj("LetterArea", stretch(), [], [letter]),
        obj("SelectButton", stretch(), [button(pressedScale=1.0)]),
    ])


def board():
    # TestBoard is drawn at 1.6 times its layout size: its 420 x 350 units fill the board area,
    # and a cell of the largest size (59.4) shows 95 units wide.
    test_board = obj("TestBoard", at("center", (0, 0), (420, 350)))
    test_board["rect"]["scale"] = [1.6, 1.6]
    # The lower edge sits 10 above the clue panel; the banner moves both up together.
    lower = KEYBOARD_BOTTOM + KEYBOARD_HEIGHT + QUESTIONS_GAP + QUESTIONS_HEIGHT + 10
    return obj("BoardFieldView", stretch(offsetMin=[24, lower], offsetMax=[-24, -BOARD_TOP]),
               [{"type": "BoardFieldView"}, shape("#FFFFFF1F", 36, border="#FFFFFF38", bw=2, raycast=False),
                {"type": "Mask"}],
               # Board takes the pointer between the cells too (drags and the wheel over it).
               [obj("Board", stretch(), [shape("#00000000", raycast=True), {"type": "ZoomScript"}], [test_board])])


# ---- clue panel and hint buttons ----------------------------------------------------------------

def hint_button(name, caption, price, x_anchor, fill, grad):
    price_chip = obj("Price", at("right", (-10, 0), (78, 46), (1, 0.5)), [shape("#0000001F", 23)], [
        icon("Icon", "Art/Icons/hint", at("left", (8, 0), (28, 28), (0, 0.5))),
        label("Label", str(price), stretch(offsetMin=[36, 0], offsetMax=[-8, 0]), size=26, color=WHITE, bold=True,
              wrap=False),
    ])
    rect = {"anchorMin": [x_anchor, 0], "anchorMax": [x_anchor + 0.5, 1], "offsetMin": [5 if x_anchor else 0, 0],
            "offsetMax": [0 if x_anchor else -5, 0]}
    return obj(name, rect, [shape(fill, 32, grad=grad, shadow="#14184630", shadow_offset=(0, 6), shadow_blur=12),
                            button()],
               [label("Label", caption, stretch(offsetMin=[22, 0], offsetMax=[-94, 0]), size=27, color=WHITE,
                      bold=True, wrap=False, align="MiddleLeft"),
                price_chip])


def questions():
    clue = obj("ClueCard", at("top-stretch", (0, 0), (0, CLUE_HEIGHT), (0.5, 1)),
               [shape(WHITE, 32, shadow="#1418462E", shadow_offset=(0, 10), shadow_blur=28, raycast=False)],
               [
                   round_button("LeftSwitch", "Art/Icons/arrow_left", at("left", (14, 0), (72, 72), (0, 0.5))),
                   round_button("RightSwitch", "Art/Icons/arrow_right", at("right", (-14, 0), (72, 72), (1, 0.5))),
                   label("ClueLine", "", at("top-stretch", (-26, -12), (-252, CLUE_LINE_HEIGHT), (0.5, 1)), size=21,
                         color=MUTED, bold=True, wrap=False),
                   # The text stays when nothing is selected: a level opened solved.
                   obj("QuestionText", stretch(offsetMin=[100, 12], offsetMax=[-152, -(14 + CLUE_LINE_HEIGHT)]),
                       [{"type": "TextTruncExt", "text": SOLVED_CLUE, "fullText": SOLVED_CLUE, "fontSize": 30,
                         "color": INK, "alignment": "MiddleCenter", "bold": True, "wrap": True}]),
                   round_button("Zoom", "Art/Icons/zoom", at("right", (-96, 28), (48, 48), (1, 0.5)), fill=ROW,
                                grad="#E6E9F7", icon_size=28, icon_color=PRIMARY),
                   round_button("List", "Art/Icons/list", at("right", (-96, -28), (48, 48), (1, 0.5)), fill=ROW,
                                grad="#E6E9F7", icon_size=28, icon_color=PRIMARY),
               ])
    hints = obj("GameHintsView", at("bottom-stretch", (0, 0), (0, 64), (0.5, 0)), [{"type": "GameHintsView"}], [
        hint_button("OpenLetter", "Открыть букву", 1, 0, ORANGE, ORANGE_DARK),
        hint_button("OpenWord", "Открыть слово", 3, 0.5, PRIMARY, PRIMARY_DARK),
    ])
    return obj("QuestionsView",
               at("bottom-stretch", (0, KEYBOARD_BOTTOM + KEYBOARD_HEIGHT + QUESTIONS_GAP), (-48, QUESTIONS_HEIGHT),
                  (0.5, 0)),
               [{"type": "QuestionsView"}], [clue, hints])


def zoom_screen():
    content = [
        obj("Close", at("top-right", (-20, -20), (76, 76), (1, 1)),
            [shape(ROW, 38), button(onClick=[{"hide": "ZoomScreen"}])],
            [icon("Icon", "Art/Icons/close", at("center", (0, 0), (34, 34)), SOFT)]),
        obj("Badge", at("top", (0, -44), (104, 104), (0.5, 1)), [shape(PRIMARY, 52, grad=PRIMARY_DARK,
                                                                      shadow="#5B6CFF55")],
            [icon("Icon", "Art/Icons/zoom", at("center", (0, 0), (56, 56)))]),
        label("Title", "Вопрос", at("top-stretch", (0, -164), (-60, 56), (0.5, 1)), size=42, bold=True),
        label("ZoomText", "", stretch(offsetMin=[48, 150], offsetMax=[-48, -236]), size=34, color=MUTED),
        wide_button("Back", "Понятно", at("bottom-stretch", (0, 44), (-120, 96), (0.5, 0)),
                    onclick=[{"hide": "ZoomScreen"}]),
    ]
    return obj("ZoomScreen", stretch(), [layer(ZOOM_LAYER)], [dim(), card(content, at("center", (0, 0), (620, 640)))],
               active=False)


def clue_row_template():
    """One clue of the clue list: the number, the clue, and a check mark once solved. The
    height follows the clue (set when the list is filled)."""
    return obj("ClueRow", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, 0], "size": [0, 76]},
               [shape(ROW, 22), button(pressedScale=0.98), {"type": "LayoutElement", "preferredHeight": 76}], [
                   label("Number", "", {"anchors": "left-stretch", "pivot": [0, 0.5], "position": [14, 0],
                                        "size": [56, -16]}, size=26, color=PRIMARY, bold=True, wrap=False,
                         align="MiddleLeft"),
                   label("Text", "", stretch(offsetMin=[70, 12], offsetMax=[-58, -12]), size=25, color=INK,
                         align="MiddleLeft"),
                   obj("Solved", at("right", (-16, 0), (34, 34), (1, 0.5)), [shape(GREEN_DARK, 17)],
                       [icon("Icon", "Art/Icons/check", at("center", (0, 0), (22, 22)))], active=False),
               ])


def clue_header_template():
    return obj("ClueHeader", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, 0], "size": [0, 54]},
               [{"type": "LayoutElement", "preferredHeight": 54}],
               [label("Label", "", stretch(offsetMin=[8, 0], offsetMax=[-8, -6]), size=28, color=INK, bold=True,
                      wrap=False, align="LowerLeft")])


def clue_list_screen():
    scroll = obj("ClueScroll", stretch(offsetMin=[28, 36], offsetMax=[-28, -128]),
                 [{"type": "ScrollView", "viewport": "ClueListScreen/Card/ClueScroll", "content": "ClueListScreen/Card/ClueScroll/ClueListContent",
                   "vertical": True, "horizontal": False},
                  {"type": "Mask", "showMaskGraphic": False}, shape("#00000000", 0, raycast=True)],
                 [obj("ClueListContent", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, 0],
                                          "size": [0, 0]},
                      [{"type": "LinearArrangement", "axis": "Vertical", "spacing": 10, "expandChildren": False,
                        "fillCross": True, "fitSize": True, "childAlignment": "UpperCenter"}])])
    content = [
        obj("Close", at("top-right", (-20, -20), (76, 76), (1, 1)),
            [shape(ROW, 38), button(onClick=[{"hide": "ClueListScreen"}])],
            [icon("Icon", "Art/Icons/close", at("center", (0, 0), (34, 34)), MUTED)]),
        label("Title", "Все вопросы", at("top-stretch", (0, -32), (-200, 60), (0.5, 1)), size=42, bold=True),
        scroll,
    ]
    return obj("ClueListScreen", stretch(), [layer(ZOOM_LAYER)],
               [dim(), card(content, at("center", (0, 0), (660, 1100)))], active=False)


# ---- keyboard and the completed panel -------------------------------------------------------------

def key(letter):
    return obj("Key_" + letter, None,
               [shape(WHITE, 14, border=LINE, bw=2, shadow="#9AA3D0", shadow_offset=(0, 4), shadow_blur=0), button(),
                {"type": "KeyView"}, {"type": "LayoutElement", "flexibleWidth": 1}],
               [label("Letter", letter, stretch(offsetMin=[0, 2], offsetMax=[0, 0]), size=34, color=INK, bold=True,
                      wrap=False)])


def erase_key():
    return obj("ClearButton", None,
               [shape("#FF6673", 14, grad="#E8414F", shadow="#B0303C", shadow_offset=(0, 4), shadow_blur=0), button(),
                {"type": "LayoutElement", "flexibleWidth": ERASE_SHARE}],
               [icon("Icon", "Art/Icons/erase", at("center", (0, 1), (40, 40)))])


def key_row(index, letters):
    keys = [key(l) for l in letters]
    count = len(letters)
    if index == len(KEY_ROWS) - 1:
        keys.append(erase_key())
        width = (count + ERASE_SHARE) * KEY_WIDTH + count * KEY_SPACING
    else:
        width = count * KEY_WIDTH + (count - 1) * KEY_SPACING
    return obj("Row%d" % (index + 1), None,
               [{"type": "LinearArrangement", "axis": "Horizontal", "spacing": KEY_SPACING, "expandChildren": True,
                 "fillCross": True},
                {"type": "LayoutElement", "preferredWidth": width, "preferredHeight": KEY_HEIGHT},
                # The canvas keeps 9:16 in any window, so rows keep their width at that ratio.
                {"type": "KeyboradLineFix", "_defaultRatio": 0.5625}],
               keys)


def keyboard():
    rows = obj("Keys", stretch(offsetMin=[0, 10], offsetMax=[0, -10]),
               [{"type": "LinearArrangement", "axis": "Vertical", "spacing": ROW_SPACING,
                 "childAlignment": "UpperCenter"}],
               [key_row(i, r) for i, r in enumerate(KEY_ROWS)])
    return obj("KeyboardView", at("bottom-stretch", (0, KEYBOARD_BOTTOM), (-16, KEYBOARD_HEIGHT), (0.5, 0)),
               [{"type": "KeyboardView"}, shape("#FFFFFF26", 30, border="#FFFFFF40", bw=2, raycast=False)], [rows])


def completed_panel():
    # Shown instead of the keyboard; laid out where the keyboard is once the banner moved it.
    return obj("CompletedPanelView",
               at("bottom-stretch", (0, KEYBOARD_BOTTOM + BANNER), (-48, KEYBOARD_HEIGHT), (0.5, 0)),
               [{"type": "CompletedPanelView"}, shape(WHITE, 36, shadow="#1418462E", shadow_offset=(0, 10),
                                                      shadow_blur=28, raycast=True)],
               [
                   obj("Badge", at("top-left", (28, -26), (72, 72), (0, 1)),
                       [shape(GREEN, 36, grad=GREEN_DARK, shadow="#1FA36755", shadow_offset=(0, 5), shadow_blur=10)],
                       [icon("Icon", "Art/Icons/check", at("center", (0, 0), (42, 42)))]),
                   label("Title", "Кроссворд решён!", at("top-stretch", (52, -22), (-160, 46), (0.5, 1)), size=36,
                         bold=True, align="MiddleLeft"),
                   label("Text", "Сыграйте ещё раз или откройте следующий.",
                         at("top-stretch", (52, -66), (-160, 56), (0.5, 1)), size=22, color=MUTED,
                         align="MiddleLeft"),
                   wide_button("Reset", "Заново", {"anchors": "bottom-left", "pivot": [0, 0], "position": [28, 30],
                                                   "size": [292, 92]},
                               fill=ROW, grad="#E6E9F7", sprite="Art/Icons/restart", caption_color=PRIMARY,
                               shadow="#14184622"),
                   wide_button("NextCrossword", "Следующий", {"anchors": "bottom-right", "pivot": [1, 0],
                                                              "position": [-28, 30], "size": [292, 92]},
                               sprite="Art/Icons/play"),
               ], active=False)


# ---- end-of-level statistics ------------------------------------------------------------------------

def statistics(name, first_solve):
    if first_solve:
        title, subtitle = "Победа!", "Вы разгадали кроссворд"
    else:
        title, subtitle = "Снова решён!", "Кроссворд разгадан ещё раз"
    content = [
        obj("Badge", at("top", (0, -48), (132, 132), (0.5, 1)), [shape(GOLD, 66, grad="#FFA12B", shadow="#FFA12B55")],
            [icon("Icon", "Art/Icons/star", at("center", (0, 0), (78, 78)))]),
        label("Title", title, at("top-stretch", (0, -200), (-60, 60), (0.5, 1)), size=50, bold=True),
        label("Subtitle", subtitle, at("top-stretch", (0, -260), (-60, 40), (0.5, 1)), size=29, color=MUTED),
        obj("TimeBox", at("top", (0, -320), (360, 150), (0.5, 1)), [shape(ROW, 30)], [
            label("Caption", "ВРЕМЯ", at("top-stretch", (0, -16), (0, 30), (0.5, 1)), size=22, color=SOFT, bold=True),
            obj("TimeText", stretch(offsetMin=[10, 10], offsetMax=[-10, -44]),
                [text("00:00", 48, PRIMARY, bold=True)]),
        ]),
    ]
    buttons_top = -500
    if first_solve:
        content.append(obj("Reward", at("top", (0, buttons_top + 12), (300, 56), (0.5, 1)), [shape("#FFF4D6", 28)], [
            icon("Icon", "Art/Icons/hint", at("left", (22, 0), (34, 34), (0, 0.5)), "#FF9F1A"),
            label("Label", "+5 подсказок", stretch(offsetMin=[60, 0], offsetMax=[-16, 0]), size=28, color="#C77700",
                  bold=True, wrap=False),
        ]))
        buttons_top -= 76
        content.append(wide_button("AddHints", "Ещё +5 за рекламу",
                                   at("top-stretch", (0, buttons_top), (-100, 92), (0.5, 1)), fill=GREEN,
                                   grad=GREEN_DARK, sprite="Art/Icons/play", caption_size=30, shadow="#1FA36755"))
        buttons_top -= 108
    content.append(wide_button("NextLevel", "Следующий кроссворд",
                               at("top-stretch", (0, buttons_top), (-100, 92), (0.5, 1)), sprite="Art/Icons/arrow_right",
                               caption_size=30))
    buttons_top -= 108
    content.append(wide_button("ChoiseLevel", "К выбору уровня",
                               at("top-stretch", (0, buttons_top), (-100, 84), (0.5, 1)), fill=ROW, grad="#E6E9F7",
                               sprite="Art/Icons/menu", caption_color=PRIMARY, caption_size=29, shadow="#14184622"))
    height = -buttons_top + 84 + 44
    return obj(name, stretch(), [{"type": "GameEndStatisticView"}, layer(OVERLAY_LAYER)],
               [dim(), card(content, at("center", (0, 0), (620, height)))], active=False)


def unlock_notice():
    """Says, for a few seconds, that a solved level opened a collection; a tap closes it."""
    card_ = obj("Card", at("top-stretch", (0, -36), (-48, 112), (0.5, 1)),
                [shape(WHITE, 34, shadow="#14184640", shadow_offset=(0, 10), shadow_blur=28),
                 button(onClick=[{"hide": "UnlockNotice"}])],
                [obj("Badge", at("left", (22, 0), (68, 68), (0, 0.5)),
                     [shape(GOLD, 34, grad="#FFA12B", shadow="#FFA12B55", shadow_offset=(0, 4), shadow_blur=10)],
                     [icon("Icon", "Art/Icons/star", at("center", (0, 0), (40, 40)))]),
                 label("Text", "", stretch(offsetMin=[108, 10], offsetMax=[-20, -10]), size=30, color=INK, bold=True,
                       align="MiddleLeft")])
    return obj("UnlockNotice", stretch(), [layer(NOTICE_LAYER)], [card_], active=False)


# ---- the screen ---------------------------------------------------------------------------------------

def game_hud():
    cell_look = obj("CellSelectView", None, [{"type": "CellSelectView", "EnableCell": "Art/Cells/Word",
                                               "DisableCell": "Art/Cells/Idle", "SelectedCell": "Art/Cells/Cursor",
                                               "CompleteCell": "Art/Cells/Complete",
                                               "ErrorCell": "Art/Cells/Error"}])
    banner = obj("GameBanner", {"anchors": "bottom-stretch", "pivot": [0.5, 0], "position": [0, 0], "size": [0, 0]},
                 [{"type": "GameBanner", "_keyboard": "KeyboardView", "_task": "QuestionsView",
                   "_gameField": "BoardFieldView"}])
    children = [
        include("GameTopBar", "HintsPanelView"),
        board(),
        questions(),
        keyboard(),
        completed_panel(),
        banner,
        cell_look,
        include("Sounds", "SoundController"),
        include("FX", "FXView"),
        zoom_screen(),
        clue_list_screen(),
        unlock_notice(),
        statistics("GameEndStatisticView", True),
        statistics("RestartGameEndStatisticView", False),
        include("GameSettingsPanel", "SettingsView"),
        include("BackgroundChooser", "BackgroundView"),
        include("HintsScreen", "HintsScreen"),
        include("Training", "TrainingView"),
        include("AdsNotice", "AdsNotifyScreen"),
        # The rating prompt itself is run-wide (Huds/Parts/RatePrompt, over every screen); this
        # is its place on the game screen.
        obj("RateUsScreen", stretch(), [layer(500)], active=False),
    ]
    return obj("GameHud", stretch(),
               [{"type": "GameScreen"}, {"type": "PhysicalKeyboard", "Keyboard": "KeyboardView",
                                         "Questions": "QuestionsView"}],
               children, templates={"CellTemplate": cell_template(), "ClueRow": clue_row_template(),
                                    "ClueHeader": clue_header_template()})


def main():
    write_json(OUT, game_hud())


if __name__ == "__main__":
    main()
