#!/usr/bin/env python3
"""Writes the layout fragments of the side features to resources/Huds/Parts/*.json.

Fragments are pieces that several screens include ({"include": "Huds/Parts/TopBar", ...}): the
top bar, the hints screen, the settings panel, the background chooser, the training overlay,
the advertising notice, the effects and sounds of a screen, and the run-wide rating prompt.
Objects are named after the view fields that bind them. Run it after changing a fragment:
    python3 content/layouts/make_side_parts.py
"""
import os

from hudlib import (GOLD, GREEN, INK, MUTED, PRIMARY, PRIMARY_DARK, ROW, SOFT, WHITE, at, button, card, dim, icon,
                    image, label, layer, obj, shape, stretch, text, write_json)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "resources", "Huds", "Parts"))

# The look: the shared palette comes from hudlib; these are the fragments' own.
VIOLET = "#9B7BFF"
CORAL = "#FF6673"
LINE = "#E3E6F3"

# Drawing layers: panels over the screen, effects over panels, the rating prompt over all of
# the game (the advertising stand-in draws above 900).
PANEL_LAYER = 300
FX_LAYER = 400
PROMPT_LAYER = 500
TRAINING_LAYER = 5  # the parts a training screen shows are raised by 10, over this


def close_button(up, rect=None):
    """The round close button of a card, top right; hides the object `up` levels above it."""
    return obj("Close", rect or at("top-right", (-20, -20), (76, 76), (1, 1)),
               [shape(ROW, 38), button(), {"type": "PanelCloser", "up": up}],
               [icon("Icon", "Art/Icons/close", at("center", (0, 0), (34, 34)), SOFT)])


def primary_button(name, caption, rect, color=PRIMARY, grad=PRIMARY_DARK, icon_sprite=None, extra=None):
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, at("left", (34, 0), (44, 44), (0, 0.5))))
        children.append(label("Label", caption, stretch(offsetMin=[70, 0], offsetMax=[-20, 0]), size=32,
                              color=WHITE, bold=True))
    else:
        children.append(label("Label", caption, stretch(offsetMin=[16, 0], offsetMax=[-16, 0]), size=32,
                              color=WHITE, bold=True))
    comps = [shape(color, 44, grad=grad, shadow="#2B2F8A40"), button()]
    if extra:
        comps += extra
    return obj(name, rect, comps, children)


def write(name, tree):
    write_to(OUT, name, tree)


def write_to(folder, name, tree):
    write_json(os.path.normpath(os.path.join(folder, name + ".json")), tree)


# ---- top bar -----------------------------------------------------------------------------

def hint_area(name, with_layer=False):
    """The right-hand cluster of a top bar: hint counter (opens the hints screen), background
    chooser and settings. The HintsPanelView binds Menu, Hints and HintCounter."""
    hints = obj("Hints", at("right", (-200, 0), (150, 68), (1, 0.5)),
                [shape("#FFFFFF2E", 34, border="#FFFFFF55", bw=2), button(),
                 {"type": "PanelOpener", "targets": ["HintsScreen", "HintsView"]}],
                [obj("Badge", at("left", (6, 0), (56, 56), (0, 0.5)), [shape(GOLD, 28, grad="#FFA12B")],
                     [icon("Icon", "Art/Icons/hint", at("center", (0, 0), (34, 34)))]),
                 obj("HintCounter", stretch(offsetMin=[66, 0], offsetMax=[-12, 0]),
                     [text("5", 34, WHITE, "MiddleCenter", bold=True, wrap=False)])])
    backgrounds = obj("BackgroundsButton", at("right", (-100, 0), (76, 76), (1, 0.5)),
                      [shape("#FFFFFF2E", 38, border="#FFFFFF55", bw=2), button(),
                       {"type": "PanelOpener", "targets": ["BackgroundView", "BackgroundsPanelView"]}],
                      [icon("Icon", "Art/Side/Picture", at("center", (0, 0), (40, 40)))])
    menu = obj("Menu", at("right", (0, 0), (76, 76), (1, 0.5)),
               [shape("#FFFFFF2E", 38, border="#FFFFFF55", bw=2), button(),
                {"type": "PanelOpener", "targets": ["SettingsView"]}],
               [icon("Icon", "Art/Icons/settings", at("center", (0, 0), (40, 40)))])
    comps = [{"type": "HintsPanelView"}]
    return obj(name, stretch(), comps, [hints, backgrounds, menu])


def top_bar():
    bar = hint_area("TopBar")
    bar["rect"] = {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, -28], "size": [-48, 88]}
    return bar


def game_top_bar():
    exit_button = obj("Exit", at("left", (0, 0), (76, 76), (0, 0.5)),
                      [shape("#FFFFFF2E", 38, border="#FFFFFF55", bw=2), button()],
                      [icon("Icon", "Art/Icons/back", at("center", (-2, 0), (40, 40)))])
    return obj("GameTopBar", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, -28], "size": [-48, 88]},
               [{"type": "GameUIView"}], [exit_button, hint_area("UIView")])


# ---- hints screen --------------------------------------------------------------------------

def hints_screen():
    content = [
        close_button(2),
        obj("Badge", at("top", (0, -56), (132, 132), (0.5, 1)), [shape(GOLD, 66, grad="#FFA12B", shadow="#FFA12B55")],
            [icon("Icon", "Art/Icons/hint", at("center", (0, 0), (78, 78)))]),
        label("Title", "Подсказки", at("top-stretch", (0, -212), (-60, 56), (0.5, 1)), size=46, bold=True),
        label("Caption", "У вас подсказок:", at("top-stretch", (0, -280), (-60, 40), (0.5, 1)), size=30, color=MUTED),
        obj("Stock", at("top", (0, -330), (220, 96), (0.5, 1)), [shape(ROW, 30)],
            [obj("HintsField", stretch(), [text("5", 60, PRIMARY, bold=True, wrap=False)])]),
        label("Text", "Посмотрите короткую рекламу и получите 3 подсказки.",
              at("top-stretch", (0, -450), (-100, 90), (0.5, 1)), size=30, color=MUTED),
        primary_button("AddHints", "Смотреть рекламу  +3", at("bottom-stretch", (0, 52), (-100, 104), (0.5, 0)),
                       color=GREEN, grad="#168A55", icon_sprite="Art/Side/Video"),
    ]
    return obj("HintsView", stretch(), [{"type": "HintsView"}, layer(PANEL_LAYER)],
               [dim(), card(content, at("center", (0, 20), (600, 720)))], active=False)


# ---- settings panel ------------------------------------------------------------------------

def row(name, caption, sprite, y, tint=PRIMARY, caption_color=INK):
    return obj(name, at("top-stretch", (0, y), (-64, 92), (0.5, 1)), [shape(ROW, 26), button()],
               [obj("IconBack", at("left", (16, 0), (60, 60), (0, 0.5)), [shape(tint, 18)],
                    [icon("Icon", sprite, at("center", (0, 0), (36, 36)))]),
                label("Label", caption, stretch(offsetMin=[96, 0], offsetMax=[-20, 0]), size=31,
                      color=caption_color, align="MiddleLeft")])


def switch_row(row_name, caption, sprite, tint, y, button_name, switch_name, on):
    # The row button lies over the switch, so one press changes the setting and the settings
    # controller moves the knob. The knob starts where the setting's default puts it (on: the
    # right end, tinted as the switch control tints it there; off: the left end, white).
    switcher = {"type": "SwitcherModule", "SwitchButton": "./SwitchButton", "Switcher": "./Switcher",
                "leftLocalPosition": 30, "rightLocalPosition": 82, "isLeft": not on, "SwitchSpeed": 400}
    switch = obj(switch_name, at("right", (-20, 0), (112, 60), (1, 0.5)), [switcher],
                 [obj("SwitchButton", stretch(), [shape("#CFD3EA", 30), button()]),
                  obj("Switcher", at("left", (82 if on else 30, 0), (50, 50)),
                      [image("Art/Side/Knob", "#BDD739" if on else WHITE)])])
    return obj(row_name, at("top-stretch", (0, y), (-64, 92), (0.5, 1)), [shape(ROW, 26)],
               [obj("IconBack", at("left", (16, 0), (60, 60), (0, 0.5)), [shape(tint, 18)],
                    [icon("Icon", sprite, at("center", (0, 0), (36, 36)))]),
                label("Label", caption, stretch(offsetMin=[96, 0], offsetMax=[-150, 0]), size=31, align="MiddleLeft"),
                switch,
                obj(button_name, stretch(), [button(pressedScale=1.0)])])


def sound_row(y):
    # Sound is on unless stored off.
    return switch_row("SoundRow", "Звук", "Art/Icons/sound_on", GREEN, y, "SwitchSounds", "SwitcherModule", True)


def settings_panel(with_reset):
    rows = [sound_row(-130)]
    y = -234
    if with_reset:
        # Checking, off unless turned on (the game screen only).
        rows.append(switch_row("ErrorsRow", "Показывать ошибки", "Art/Icons/check", CORAL, y, "SwitchErrors",
                               "ErrorsSwitcher", False))
        y -= 104
    entries = [("RateUs", "Оценить игру", "Art/Icons/star", GOLD),
               ("MessageUs", "Написать в поддержку", "Art/Side/Mail", PRIMARY),
               ("VK", "Мы ВКонтакте", "Art/Side/People", "#2787F5"),
               ("OK", "Мы в Одноклассниках", "Art/Side/People", "#F7931E"),
               ("Politics", "Конфиденциальность", "Art/Side/Shield", VIOLET)]
    for name, caption, sprite, tint in entries:
        rows.append(row(name, caption, sprite, y, tint))
        y -= 104
    if with_reset:
        rows.append(row("ResetCrossword", "Начать кроссворд заново", "Art/Icons/restart", y, CORAL, "#CC2E42"))
        y -= 104
    height = -y + 36
    content = [close_button(2),
               label("Title", "Настройки", at("top-stretch", (0, -36), (-200, 60), (0.5, 1)), size=46, bold=True)]
    content += rows
    return obj("SettingsView", stretch(), [{"type": "SettingsView"}, layer(PANEL_LAYER)],
               [dim(), card(content, at("center", (0, 0), (640, height)))], active=False)


# ---- background chooser --------------------------------------------------------------------

def background_tile():
    return obj("BackgroundPanel", at("top-left", (0, 0), (124, 220), (0, 1)), [{"type": "BackgroundPanelView"}], [
        obj("Frame", stretch(), [shape(WHITE, 22, shadow="#14184630")]),
        obj("Preview", stretch(offsetMin=[6, 6], offsetMax=[-6, -6]), [image("", WHITE, aspect=False)]),
        obj("SelectButton", stretch(), [button()]),
        obj("SelectImage", stretch(), [shape("#00000000", 22, border=PRIMARY, bw=6, raycast=False)],
            [obj("Check", at("bottom-right", (-10, 10), (48, 48), (1, 0)), [shape(PRIMARY, 24)],
                 [icon("Icon", "Art/Icons/check", at("center", (0, 0), (28, 28)))])], active=False),
        obj("LockedButton", stretch(), [shape("#1F234099", 22), button()],
            [obj("Lock", at("center", (0, 18), (64, 64)), [shape("#FFFFFF33", 32)],
                 [icon("Icon", "Art/Icons/lock", at("center", (0, 0), (36, 36)))]),
             obj("Ad", at("bottom", (0, 14), (112, 40), (0.5, 0)), [shape("#138050", 20)],
                 [icon("Icon", "Art/Side/Video", at("left", (9, 0), (24, 24), (0, 0.5))),
                  label("Label", "Реклама", stretch(offsetMin=[36, 0], offsetMax=[-6, 0]), size=17, color=WHITE,
                        bold=True, wrap=False, align="MiddleLeft")])]),
    ])


def background_chooser():
    grid = {"type": "GridArrangement", "cellSize": [124, 220], "spacing": [16, 18],
            "padding": [0, 0, 4, 12], "constraint": "FixedColumnCount", "constraintCount": 4,
            "childAlignment": "UpperCenter", "fitHeight": True}
    scroll = obj("Scroll", stretch(offsetMin=[24, 20], offsetMax=[-24, -196]),
                 [{"type": "ScrollView", "viewport": "Card/Scroll", "content": "Card/Scroll/BackgroundsContainer",
                   "vertical": True, "horizontal": False},
                  {"type": "Mask", "showMaskGraphic": False}, shape("#00000000", 0, raycast=True)],
                 [obj("BackgroundsContainer", {"anchors": "top-stretch", "pivot": [0.5, 1], "position": [0, 0],
                                               "size": [0, 480]}, [grid])])
    content = [close_button(2),
               label("Title", "Фон", at("top-stretch", (0, -36), (-200, 60), (0.5, 1)), size=46, bold=True),
               label("Text", "Выберите фон. Новый фон открывается за просмотр рекламы.",
                     at("top-stretch", (0, -100), (-80, 84), (0.5, 1)), size=26, color=MUTED),
               scroll]
    return obj("BackgroundsPanelView", stretch(), [{"type": "BackgroundsPanelView"}, layer(PANEL_LAYER)],
               [dim(), card(content, at("center", (0, 0), (620, 700)))], active=False,
               templates={"BackgroundPanel": background_tile()})


# ---- training ------------------------------------------------------------------------------

def training_screen(name, step, title, body, showed, card_rect, last=False, with_dim=True):
    content = [
        label("Step", f"ШАГ {step} ИЗ 4", at("top-stretch", (0, -28), (-80, 34), (0.5, 1)), size=24, color=SOFT, bold=True),
        label("Title", title, at("top-stretch", (0, -62), (-80, 56), (0.5, 1)), size=42, bold=True),
        label("Text", body, stretch(offsetMin=[40, 120], offsetMax=[-40, -126]), size=29, color=MUTED),
        obj("SkipButton", at("bottom-left", (36, 30), (220, 80), (0, 0)), [shape(ROW, 40), button()],
            [label("Label", "Пропустить", stretch(), size=28, color=MUTED, bold=True)]),
        primary_button("NextButton", "Понятно!" if last else "Далее", at("bottom-right", (-36, 30), (240, 80), (1, 0))),
    ]
    children = [dim()] if with_dim else []
    children.append(card(content, card_rect))
    return obj(name, stretch(), [{"type": "TrainingPanelView", "showedObjects": showed}], children, active=False)


def training():
    bottom_card = at("bottom-stretch", (0, 40), (-60, 430), (0.5, 0))
    top_card = at("top-stretch", (0, -140), (-60, 430), (0.5, 1))
    screens = [
        training_screen("BoardTraining", 1, "Игровое поле",
                        "Это кроссворд. Нажмите на клетку — выберется слово, в которое она входит. "
                        "Рамка показывает клетку, куда встанет следующая буква.",
                        ["BoardFieldView"], bottom_card),
        training_screen("CluesTraining", 2, "Вопросы",
                        "Здесь вопрос к выбранному слову. Стрелками по бокам можно перейти "
                        "к предыдущему или следующему вопросу.",
                        ["QuestionsView"], top_card),
        training_screen("KeyboardTraining", 3, "Клавиатура",
                        "Вводите ответ буквами с клавиатуры. Неверную букву можно стереть. "
                        "Отгаданное слово закрепляется, и игра переходит к следующему.",
                        ["KeyboardView"], top_card),
        training_screen("HintsTraining", 4, "Подсказки",
                        "Застряли? Откройте одну букву за 1 подсказку или всё слово за 3. "
                        "Запас виден вверху экрана; пополнить его можно за просмотр рекламы.",
                        ["GameHintsView", "HintsPanelView"], top_card, last=True),
    ]
    frame = obj("Cell", at("top-left", (0, 0), (60, 60)),
                [shape("#00000000", 12, border=GOLD, bw=6, shadow="#FFC53199", raycast=False)], active=False)
    return obj("TrainingView", stretch(), [{"type": "TrainingView"}, layer(TRAINING_LAYER)],
               [obj("Screens", stretch(), [], screens), frame], active=False)


# ---- notices, effects, sounds ----------------------------------------------------------------

def ads_notice():
    content = [
        obj("Badge", at("top", (0, -50), (120, 120), (0.5, 1)), [shape(PRIMARY, 60, grad=VIOLET, shadow="#5B6CFF55")],
            [icon("Icon", "Art/Side/Video", at("center", (0, 0), (64, 64)))]),
        label("Title", "Немного о рекламе", at("top-stretch", (0, -196), (-60, 56), (0.5, 1)), size=42, bold=True),
        label("Text", "Спасибо, что играете! Чтобы кроссворды оставались бесплатными, внизу экрана "
                      "теперь будет небольшой рекламный баннер.",
              stretch(offsetMin=[44, 150], offsetMax=[-44, -264]), size=29, color=MUTED),
        primary_button("Close", "Понятно", at("bottom-stretch", (0, 44), (-120, 96), (0.5, 0)),
                       extra=[{"type": "PanelCloser", "up": 2}]),
    ]
    return obj("AdsNotifyScreen", stretch(), [layer(PANEL_LAYER)], [dim(), card(content, at("center", (0, 0), (600, 640)))],
               active=False)


def confetti(name, y=220):
    return obj(name, at("center", (0, y), (10, 10)),
               [{"type": "ParticleEffect", "count": 150, "direction": -90, "spread": 150,
                 "speedMin": 600, "speedMax": 1400}])


def fx():
    return obj("FXView", stretch(), [{"type": "FXView"}, layer(FX_LAYER)], [confetti("BlastConfetti")])


def sounds():
    return obj("SoundController", stretch(), [{"type": "SoundController"}], [
        obj("WordComplete", None, [{"type": "AudioSource", "clip": "Sounds/WordComplete", "volume": 0.5}]),
        obj("LevelComplete", None, [{"type": "AudioSource", "clip": "Sounds/LevelComplete", "volume": 0.13}]),
    ])


def menu_banner():
    return obj("MenuBanner", {"anchors": "bottom-stretch", "pivot": [0.5, 0], "position": [0, 0], "size": [0, 100]},
               [{"type": "MenuBanner"}])


# ---- rating prompt ---------------------------------------------------------------------------

def rate_prompt():
    stars = []
    for n in range(1, 6):
        stars.append(obj(f"Star{n}", at("left", (0, 0), (92, 92)),
                         [image("Art/Side/StarOff", WHITE, raycast=True), button(pressedScale=0.9),
                          {"type": "StarButton", "Number": n, "_redStarSprite": "Art/Side/StarOn",
                           "_whiteStarSprite": "Art/Side/StarOff"}]))
    row_ = obj("Stars", at("top", (0, -332), (500, 96), (0.5, 1)),
               [{"type": "LinearArrangement", "axis": "Horizontal", "spacing": 10, "childAlignment": "MiddleCenter"}],
               stars)
    content_card = [
        close_button(2),
        obj("Badge", at("top", (0, -44), (120, 120), (0.5, 1)), [shape(GOLD, 60, grad="#FFA12B", shadow="#FFA12B55")],
            [icon("Icon", "Art/Icons/star", at("center", (0, 0), (68, 68)))]),
        label("Title", "Нравится игра?", at("top-stretch", (0, -182), (-60, 56), (0.5, 1)), size=44, bold=True),
        label("_descriptionText", "Поставьте оценку — это поможет нам делать игру лучше!",
              at("top-stretch", (0, -236), (-80, 84), (0.5, 1)), size=27, color=MUTED),
        row_,
        label("_thanksText", "Спасибо за вашу оценку!\nВы делаете игру лучше.",
              stretch(offsetMin=[40, 60], offsetMax=[-40, -240]), size=36, color=PRIMARY, bold=True),
        primary_button("RateButton", "Оценить", at("bottom-stretch", (0, 44), (-160, 96), (0.5, 0)),
                       extra=[{"type": "RateButton", "_starsImage": "content/Card/Stars",
                               "_descriptionText": "content/Card/_descriptionText",
                               "_thanksText": "content/Card/_thanksText",
                               "_soundController": "SoundController", "_confetti": "Confetti"}]),
    ]
    content_card[5]["active"] = False  # the thanks come after a confirmation
    content = obj("content", stretch(), [], [dim(), card(content_card, at("center", (0, 0), (600, 600)))], active=False)
    return obj("RatePrompt", stretch(), [{"type": "RateScreen", "content": "content"}, layer(PROMPT_LAYER)],
               [content, confetti("Confetti", 160), sounds()])


def background_screen():
    """The run-wide holder of the full-screen background (layout "Huds/BackgroundScreen", made
    once by the bootstrapper). Drawn under every screen."""
    return obj("BackgroundScreen", stretch(), [{"type": "BackgroundScreen", "Background": "Background"}, layer(-100)],
               [obj("Background", stretch(), [image("Art/Backgrounds/Default", WHITE, aspect=False)])])


def main():
    os.makedirs(OUT, exist_ok=True)
    write_to(os.path.join(OUT, ".."), "BackgroundScreen", background_screen())
    write("TopBar", top_bar())
    write("GameTopBar", game_top_bar())
    write("HintsScreen", hints_screen())
    write("SettingsPanel", settings_panel(False))
    write("GameSettingsPanel", settings_panel(True))
    write("BackgroundChooser", background_chooser())
    write("Training", training())
    write("AdsNotice", ads_notice())
    write("FX", fx())
    write("Sounds", sounds())
    write("MenuBanner", menu_banner())
    write("RatePrompt", rate_prompt())


if __name__ == "__main__":
    main()
