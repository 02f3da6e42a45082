"""Builders shared by the layout generators in this folder (make_game_hud.py, make_side_parts.py,
make_menu_huds.py).

A layout is a tree of plain dicts: objects with a rect, components and children. The helpers
here make the common pieces (objects, rects, shapes, labels, images, buttons, the shade behind
a panel, the white card) and write a finished tree as JSON. The shared palette lives here too;
a generator keeps its own colours beside it.
"""
import json

# The look (shared by the screens).
PRIMARY = "#5B6CFF"
PRIMARY_DARK = "#4654E0"
GOLD = "#FFC531"
GREEN = "#1E9E62"
INK = "#1F2340"
MUTED = "#5E6488"
SOFT = "#646A8E"
ROW = "#F3F4FB"
DIM = "#0E1030B8"
WHITE = "#FFFFFF"


def obj(name, rect=None, comps=None, children=None, active=None, templates=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if rect:
        o["rect"] = rect
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if templates:
        o["templates"] = templates
    return o


def stretch(**extra):
    r = {"anchors": "stretch"}
    r.update(extra)
    return r


def at(anchors, pos, size, pivot=None):
    r = {"anchors": anchors, "position": list(pos), "size": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def shape(fill, radius=0, border=None, bw=0, shadow=None, grad=None, raycast=None, shadow_offset=(0, 8),
          shadow_blur=24):
    s = {"type": "Shape", "fillColor": fill, "cornerRadius": radius}
    if grad:
        s["gradient"] = True
        s["gradientColor"] = grad
    if border:
        s["borderColor"] = border
        s["borderWidth"] = bw
    if shadow:
        s["shadowColor"] = shadow
        s["shadowOffset"] = list(shadow_offset)
        s["shadowBlur"] = shadow_blur
    if raycast is not None:
        s["raycastTarget"] = raycast
    return s


def text(t, size=32, color=INK, align="MiddleCenter", bold=False, wrap=True, visible=None):
    label = {"type": "TextLabel", "text": t, "fontSize": size, "color": color, "alignment": align,
             "bold": bold, "wrap": wrap}
    if visible is not None:
        label["visible"] = visible
    return label


def image(sprite, color=WHITE, aspect=True, raycast=False):
    return {"type": "Image", "sprite": sprite, "color": color, "preserveAspect": aspect, "raycastTarget": raycast}


def button(**kw):
    b = {"type": "Button"}
    b.update(kw)
    return b


def layer(order):
    return {"type": "DrawLayer", "order": order}


def label(name, t, rect, **kw):
    return obj(name, rect, [text(t, **kw)])


def icon(name, sprite, rect, color=WHITE):
    return obj(name, rect, [image(sprite, color)])


def dim():
    """The full-screen shade behind a panel or overlay; it takes the taps meant for the screen."""
    return obj("Dim", stretch(), [shape(DIM, raycast=True)])


def card(children, rect, name="Card"):
    return obj(name, rect, [shape(WHITE, 40, shadow="#14184633")], children)


def write_json(path, tree):
    """Writes a layout tree to `path` (UTF-8, indented, ending in a newline) and prints the path."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=2)
        f.write("\n")
    print(path)
