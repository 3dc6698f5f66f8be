"""The gameplay HUD and its screens, written as content/templates/hud.json.

Laid out on the 1280 x 720 reference canvas for two thumbs: the left thumb owns the movement
stick (bottom-left) with the run button beside it; the right thumb owns fire (the biggest button,
bottom-right), aim above it, and reload, crouch and jump on an arc around it; grenades sit above
that arc. Readouts keep out of the thumbs' way: health above the stick, ammunition above the
fire button, enemies left at the top centre, pause and hint top-left, the gun switch top-right.
Every touch target is at least 96 x 96. The aim and run buttons light a ring while the sights are
up and while the sprint is on. On the desktop the fire button, the gun switch and the grenade
buttons take keys of their own, so a key offers only what the screen shows: the keys are the names
of the player's rebindable actions ("fire", "grenade", "swap gun"), which a game controller's
buttons work too.

The template names the hub object "Hub" (its GameController) as the target of the buttons; a
scene that uses it provides "Hub" and patches UIController.gc, .smoothMouseLook and .sceneName."""
import math

WHITE = [1, 1, 1, 1]
INK = [0.05, 0.06, 0.08, 0.85]
PANEL = [0.07, 0.09, 0.11, 0.55]
CARD = [0.07, 0.09, 0.11, 0.9]
DIM = [0.02, 0.03, 0.04, 0.55]
BUTTON = [0.1, 0.12, 0.14, 0.5]
SLATE = [0.24, 0.28, 0.32, 0.95]    # a secondary action on a card or a dimmed screen
ACCENT = [0.91, 0.49, 0.18, 1]      # the primary action: start, next, resume
FIRE = [0.86, 0.27, 0.2, 0.78]
GOOD = [0.27, 0.66, 0.36, 1]
GOLD = [1, 0.82, 0.25, 1]
TEAL = [0.18, 0.5, 0.53, 1]
RED = [0.86, 0.27, 0.2, 1]

BL, BR, TL, TR, TC, MC, BC = (0, 0), (1, 0), (0, 1), (1, 1), (0.5, 1), (0.5, 0.5), (0.5, 0)


def rect(anchor=MC, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor)}
    if tuple(pivot) != (0.5, 0.5):
        r["pivot"] = list(pivot)
    r["sizeDelta"] = list(size)
    if tuple(pos) != (0, 0):
        r["anchoredPosition"] = list(pos)
    return r


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-inset[0], -inset[1]]}


def image(color, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = "sprite:" + sprite
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(t, size=28, bold=False, color=WHITE, align="MiddleCenter", outline=2.5):
    c = {"type": "Label", "text": t, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    if outline:
        c["outlineWidth"] = outline
    return c


def node(name, comps, children=None, active=True):
    o = {"name": name, "components": comps}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def label(name, t, anchor=MC, pos=(0, 0), box=(300, 50), term=None, **style):
    comps = [rect(anchor, pos, box), text(t, **style)]
    if term:
        comps.append({"type": "Localize", "term": term})
    return node(name, comps)


def call(target, op, *args):
    b = {"target": target, "call": op}
    if args:
        b["args"] = list(args)
    return b


def button(name, anchor, pos, size, caption, on_click=None, on_press=None, on_release=None, color=BUTTON,
           sprite="circle", caption_size=22, ring=True, children=None, active=True, term=None, bold=True,
           caption_y=0, keys=None):
    btn = {"type": "Button"}
    if keys:
        btn["keys"] = keys
    if on_click:
        btn["onClick"] = on_click
    if on_press:
        btn["onPress"] = on_press
    if on_release:
        btn["onRelease"] = on_release
    kids = []
    if ring and sprite == "circle":
        kids.append(node("Ring", [stretch(), image([1, 1, 1, 0.55], "ring")]))
    kids += children or []
    if caption:
        kids.append(label("Caption", caption, MC, (0, caption_y), (size[0] + 40, 40), term=term, size=caption_size,
                          bold=bold))
    return node(name, [rect(anchor, pos, size), image(color, sprite, raycast=True), btn], kids, active)


def lamp():
    """The accent ring a toggle-like button shows while what it works is on (aim, run)."""
    return node("On", [stretch((-14, -14)), image(ACCENT, "ring")], active=False)


def wide_button(name, pos, caption, on_click, color=SLATE, size=(260, 96), term=None, anchor=MC, active=True,
                sub=None, children=None, keys=None):
    kids = list(children or [])
    if sub:
        kids.append(label("Sub", sub, MC, (0, -26), (size[0], 28), size=18, outline=1.5, color=[1, 1, 1, 0.85]))
    return button(name, anchor, pos, size, caption, on_click=on_click, color=color, sprite="rounded",
                  caption_size=30, ring=False, children=kids, active=active, term=term, caption_y=12 if sub else 0,
                  keys=keys)


def chosen_mark(width):
    """The accent strip under the option in use."""
    return node("Chosen", [rect(MC, (0, -44), (width - 24, 6)), image(ACCENT, "rounded")], active=False)


def bar(name, pos, size, color, anchor=MC):
    return node(name, [rect(anchor, pos, size), image(color)])


def outlined_bar(name, pos, size, anchor=MC, edge=2):
    """A white tick with a dark edge, readable on sand and on snow."""
    return node(name, [rect(anchor, pos, (size[0] + 2 * edge, size[1] + 2 * edge)), image(INK)],
                [node("Tick", [stretch((2 * edge, 2 * edge)), image(WHITE)])])



# What stays on screen while looking through a scope: fire, aim, the stick, and what marks a hit.
SCOPE_KEEPS = ["LeftHalf", "LowHealth", "DamageArcs", "SoundCues", "Subtitles", "Crosshair", "HitMarker", "HeadShot", "Joystick", "Fire", "AutoShoot",
               "LeftFire", "Zoom"]
SCOPE_BLACK = [0.01, 0.01, 0.012, 1]
LENS = 740                              # a little taller than the screen, so the sway shows no edge


def scope_overlay():
    """Black round a lens as tall as the screen, a fine reticle with heavier posts toward the edge,
    and a red centre dot."""
    half = LENS // 2 - 1
    side = {"type": "RectTransform", "sizeDelta": [200, 100]}
    left = dict(side, anchorMin=[0, -0.1], anchorMax=[0.5, 1.1], pivot=[1, 0.5], anchoredPosition=[-half, 0])
    right = dict(side, anchorMin=[0.5, -0.1], anchorMax=[1, 1.1], pivot=[0, 0.5], anchoredPosition=[half, 0])
    line = [0.02, 0.02, 0.02, 0.9]
    return node("Overlay", [stretch()], [
        node("Lens", [rect(MC, (0, 0), (LENS, LENS)), image(SCOPE_BLACK, "lens")]),
        node("LeftMask", [left, image(SCOPE_BLACK)]),
        node("RightMask", [right, image(SCOPE_BLACK)]),
        node("Level", [rect(MC, (0, 0), (LENS, 2)), image(line)]),
        node("Plumb", [rect(MC, (0, 0), (2, LENS)), image(line)]),
        node("PostLeft", [rect(MC, (-230, 0), (230, 7)), image(line)]),
        node("PostRight", [rect(MC, (230, 0), (230, 7)), image(line)]),
        node("PostBottom", [rect(MC, (0, -230), (7, 230)), image(line)]),
        node("Dot", [rect(MC, (0, 0), (6, 6)), image([0.95, 0.15, 0.1, 1], "circle")]),
    ], active=False)

def hit_marker_ticks():
    """The hit marker's ticks, each three squares stepping out along a diagonal (the UI draws no
    turned rectangles)."""
    ticks = []
    for sx, sy, corner in ((1, 1, "NE"), (-1, 1, "NW"), (1, -1, "SE"), (-1, -1, "SW")):
        ticks += [bar("Tick%s%d" % (corner, i), (sx * d, sy * d), (5, 5), WHITE) for i, d in enumerate((11, 15, 19))]
    return ticks


# --- Icons made of shapes (the font has no pictographs) -----------------------------------------

def icon_crosshair(scale=1.0):
    s = scale
    return [node("IconRing", [rect(MC, (0, 0), (44 * s, 44 * s)), image(WHITE, "ring")]),
            bar("IconDot", (0, 0), (8 * s, 8 * s), WHITE),
            bar("IconTop", (0, 27 * s), (4 * s, 14 * s), WHITE), bar("IconBottom", (0, -27 * s), (4 * s, 14 * s), WHITE),
            bar("IconLeft", (-27 * s, 0), (14 * s, 4 * s), WHITE), bar("IconRight", (27 * s, 0), (14 * s, 4 * s), WHITE)]


def icon_reload():
    return [node("IconArc", [rect(MC, (0, 10), (46, 46)),
                             image(WHITE, "ring", fillMethod="Radial360", fillOrigin=2, fillAmount=0.78)]),
            bar("IconHead", (-4, 33), (12, 12), WHITE)]


def icon_jump():
    """An arrow rising off the ground: a head of stepped bars on a long shaft."""
    head = [bar("IconHead%d" % i, (0, 24 - i * 7), (w, 7), WHITE) for i, w in enumerate((10, 22, 34))]
    return head + [bar("IconShaft", (0, -2), (10, 24), WHITE)]


def icon_crouch():
    """An arrow coming down onto the ground: the squat, not a jump turned over."""
    head = [bar("IconHead%d" % i, (0, 12 - i * 7), (w, 7), WHITE) for i, w in enumerate((34, 22, 10))]
    return [bar("IconShaft", (0, 26), (10, 16), WHITE)] + head + [bar("IconFloor", (0, -12), (52, 6), WHITE)]


def icon_gun(long_gun):
    if long_gun:
        parts = [("IconBody", (-2, 6), (64, 12)), ("IconBarrel", (40, 9), (22, 5)), ("IconStock", (-38, 2), (16, 16)),
                 ("IconGrip", (-10, -8), (9, 16)), ("IconMag", (8, -8), (9, 16))]
    else:
        parts = [("IconBody", (4, 8), (40, 12)), ("IconGrip", (-8, -6), (11, 22))]
    return [bar(n, p, s, WHITE) for n, p, s in parts]


def icon_cross():
    return [bar("IconV", (0, 0), (12, 34), [0.92, 0.3, 0.26, 1]), bar("IconH", (0, 0), (34, 12), [0.92, 0.3, 0.26, 1])]


def icon_grenade(flash):
    body = [0.85, 0.85, 0.8, 1] if flash else [0.45, 0.5, 0.3, 1]
    return [node("IconBody", [rect(MC, (0, 4), (34, 40)), image(body, "circle")]),
            bar("IconLever", (8, 26), (14, 6), WHITE), bar("IconCap", (0, 24), (10, 8), [0.3, 0.3, 0.3, 1])]


def badge(name, pos):
    """A count on a small dark disc at a button's shoulder."""
    return node(name + "Badge", [rect(MC, pos, (44, 44)), image([0.05, 0.06, 0.08, 0.85], "circle")],
                [node(name, [stretch(), text("0", 22, bold=True, outline=0)])])


# --- The HUD ------------------------------------------------------------------------------------

def arc(center, radius, degrees):
    a = math.radians(degrees)
    return (center[0] + radius * math.cos(a), center[1] + radius * math.sin(a))


def hud_root():
    fire_c = (-150, 150)          # from the bottom-right corner
    stick_c = (190, 190)          # from the bottom-left corner
    # Far enough out that the square touch areas of neighbours on the arc do not overlap.
    aim = arc(fire_c, 215, 90)
    reload_ = arc(fire_c, 215, 126)
    crouch = arc(fire_c, 215, 162)
    jump = arc(fire_c, 215, 198)

    kids = [
        # Touches on the left half that miss the stick do nothing rather than turn the view.
        node("LeftHalf", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.42, 1], "sizeDelta": [0, 0],
                           "anchoredPosition": [0, 0]}, image([0, 0, 0, 0], raycast=True)]),
        # The picture through a rifle scope, over the view and under the controls left to use.
        node("ScopeView", [stretch(), {"type": "ScopeView", "keepShown": SCOPE_KEEPS,
                                        "alsoHidden": ["./HintMenu/HintOpen"]}], [scope_overlay()]),
        # Near death a red vignette beats at the edges; hits light red arcs toward the shooter.
        # Both lie under every control.
        node("LowHealth", [stretch(), image([0.62, 0.02, 0.02, 0], "vignette"),
                           {"type": "AudioSource", "playOnAwake": False},
                           {"type": "LowHealthWarning", "heartbeat": "sound:heartbeat"}]),
        node("DamageArcs", [stretch(), {"type": "DamageArcs"}]),
        # For those who cannot hear: dots round the crosshair toward a sound that matters, and
        # its caption low in the middle, between the thumbs (both off unless the player asks).
        node("SoundCues", [stretch(), {"type": "SoundCues", "caption": "./HudRoot/Subtitles/Text:Label"}]),
        node("Subtitles", [rect(BC, (0, 84), (400, 92)), image([0.03, 0.04, 0.05, 0.72], "rounded")],
             [node("Text", [stretch(), text("", 22, bold=True, outline=0)])], active=False),
        # Thin ticks 14 units out from the centre leave a 20-pixel soldier in the clear; the
        # component turns them red over an enemy and opens the gap while firing or moving.
        node("Crosshair", [rect(MC, (0, 0), (80, 80)), {"type": "Crosshair"}],
             [outlined_bar("Top", (0, 21), (2, 12), edge=1), outlined_bar("Bottom", (0, -21), (2, 12), edge=1),
              outlined_bar("Left", (-21, 0), (12, 2), edge=1), outlined_bar("Right", (21, 0), (12, 2), edge=1),
              outlined_bar("Dot", (0, 0), (2, 2), edge=1)]),
        # Four diagonal ticks round the crosshair when a shot lands (red on a kill); a head shot
        # adds the ring. The player shows it, colours it and moves it with the crosshair.
        node("HitMarker", [rect(MC, (0, 0), (64, 64))], hit_marker_ticks() + [
            node("Head", [rect(MC, (0, 0), (58, 58)), image(WHITE, "ring")], active=False)], active=False),

        # Movement.
        node("Joystick", [rect(BL, stick_c, (260, 260)), image([0.08, 0.1, 0.12, 0.35], "circle", raycast=True),
                          {"type": "Joystick", "handle": "./HudRoot/Joystick/Handle:RectTransform", "radius": 95,
                           "keyboardPush": 0.5}],
             [node("Ring", [stretch(), image([1, 1, 1, 0.4], "ring")]),
              node("Handle", [rect(MC, (0, 0), (116, 116)), image([1, 1, 1, 0.55], "circle")],
                   [node("HandleRing", [stretch(), image([1, 1, 1, 0.8], "ring")])])]),
        button("Run", BL, (420, 280), (108, 108), "RUN",
               on_press=[call("Player", "MobleInputController.runBtnPressed")],
               on_release=[call("Player", "MobleInputController.runBtnUnPressed")], children=[lamp()]),

        # Health above the stick.
        node("HP", [rect(BL, (40, 372), (210, 64), pivot=(0, 0.5)), image(PANEL, "rounded")],
             [node("Icon", [rect((0, 0.5), (34, 0), (40, 40))], icon_cross()),
              node("HPText", [rect((0, 0.5), (130, 0), (140, 60)), text("100", 40, bold=True, align="MiddleLeft")]),
              label("Unit", "HP", (0, 0.5), (184, -8), (40, 30), size=18, bold=True, color=[1, 1, 1, 0.7])]),

        # The right thumb.
        button("Fire", BR, fire_c, (164, 164), "FIRE", color=FIRE, caption_size=30,
               on_press=[call("Hub", "GameController.onFireBtnDown")],
               on_release=[call("HUD/HudRoot", "HudLayout.fireReleased")], keys=["fire"]),
        # A second fire button for the left thumb, off until the player's layout switches it on.
        button("LeftFire", BL, (330, 480), (130, 130), "FIRE", color=FIRE, caption_size=26, active=False,
               on_press=[call("Hub", "GameController.onFireBtnDown")],
               on_release=[call("HUD/HudRoot", "HudLayout.fireReleased")]),
        button("AutoShoot", BR, fire_c, (164, 164), "AUTO", color=[0.1, 0.12, 0.14, 0.45], caption_size=28,
               on_click=[call("HUD", "UIController.AutoAimPress", True)],
               children=[label("Sub", "FIRE", MC, (0, -30), (120, 30), size=18, bold=True, color=[1, 1, 1, 0.8])]),
        button("Zoom", BR, aim, (112, 112), None, on_click=[call("Hub", "GameController.Zooming")],
               children=[lamp()] + icon_crosshair(0.9)),
        button("Reload", BR, reload_, (104, 104), "RELOAD", caption_size=19, caption_y=-32,
               on_click=[call("Hub", "GameController.reloadWeapon")],
               children=[node("Icon", [rect(MC, (0, 4), (60, 60))], icon_reload())]),
        button("Crouch", BR, crouch, (104, 104), "CROUCH", caption_size=19, caption_y=-32,
               on_press=[call("Hub", "GameController.Crouch", True)],
               on_release=[call("Hub", "GameController.Crouch", False)],
               children=[node("Icon", [rect(MC, (0, 14), (60, 60))], icon_crouch())]),
        button("Jump", BR, jump, (104, 104), "JUMP", caption_size=19, caption_y=-32,
               on_press=[call("Hub", "GameController.Jump", True)],
               on_release=[call("Hub", "GameController.Jump", False)],
               children=[node("Icon", [rect(MC, (0, 14), (60, 60))], icon_jump())]),

        # Ammunition above the fire button: the magazine, and the spare rounds in a column of
        # their own so they read as the reserve, not as part of the count.
        node("Ammo", [rect(BR, (-24, 486), (300, 92), pivot=(1, 0.5)), image(PANEL, "rounded")],
             [node("AmmoText", [rect((0, 0.5), (92, 10), (168, 52)), text("0/0", 40, bold=True, align="MiddleCenter")]),
              bar("Divider", (196 - 150, 6), (2, 56), [1, 1, 1, 0.3]),
              label("ReserveCaption", "RESERVE", (1, 0.5), (-52, 26), (96, 22), size=14, bold=True,
                    color=[1, 1, 1, 0.7], outline=0),
              node("AmmoReserve", [rect((1, 0.5), (-52, 0), (96, 36)), text("+0", 28, bold=True,
                                                                             color=[0.9, 0.9, 0.9, 1])]),
              node("AmmoTrack", [rect(MC, (0, -30), (264, 10)), image([1, 1, 1, 0.2], "rounded")],
                   [node("AmmoBar", [stretch(), image(GOLD, fillMethod="Horizontal")])])]),
        # Shown while the gun reloads, under the crosshair where the eyes already are.
        node("Reloading", [stretch(), {"type": "ReloadCue", "cue": "./HudRoot/Reloading/Cue"}], [
            node("Cue", [rect(MC, (0, -96), (300, 56)), image(PANEL, "rounded")],
                 [node("Text", [stretch(), text("RELOADING", 30, bold=True, color=GOLD)])], active=False)]),

        # Grenades above the arc.
        button("GrenadeBtn", BR, (-500, 400), (104, 104), "GRENADE", caption_size=18, caption_y=-33, active=False,
               on_click=[call("Hub", "GameController.selectBomb", 1)], keys=["grenade"],
               children=[node("Icon", [rect(MC, (0, 10), (60, 60))], icon_grenade(False)),
                         badge("GrenadeCount", (38, 38))]),
        button("FlashBtn", BR, (-385, 470), (104, 104), "FLASH", caption_size=18, caption_y=-33, active=False,
               on_click=[call("Hub", "GameController.selectBomb", 2)], keys=["flashbang"],
               children=[node("Icon", [rect(MC, (0, 10), (60, 60))], icon_grenade(True)),
                         badge("FlashCount", (38, 38))]),
        wide_button("BombBtn", (-330, 600), "PLANT", [call("Hub", "GameController.plantBombOnClick")], anchor=BR,
                    color=ACCENT, size=(200, 96), active=False),

        # Top row: pause and hint, enemies left, the gun switch.
        button("Pause", TL, (70, -66), (96, 96), None, sprite="rounded", ring=False,
               on_click=[call("Hub", "GameController.pauseGameOnClick")], keys=["pause"],
               children=[bar("BarL", (-10, 0), (10, 34), WHITE), bar("BarR", (10, 0), (10, 34), WHITE)]),
        node("Enemies", [rect(TC, (0, -52), (230, 76)), image(PANEL, "rounded")],
             [node("Dot", [rect((0, 0.5), (36, 0), (22, 22)), image(RED, "circle")]),
              label("Caption", "ENEMIES", (0, 0.5), (100, 14), (110, 26), size=18, bold=True, color=[1, 1, 1, 0.8]),
              node("EnemyCount", [rect((0, 0.5), (100, -14), (110, 40)), text("0", 34, bold=True)]),
              ]),
        button("SecondGun", TR, (-118, -66), (200, 96), None, sprite="rounded", ring=False,
               on_click=[call("Hub", "GameController.selectSecondaryGun")], keys=["sidearm", "swap gun"],
               children=[node("Icon", [rect(MC, (-30, 8), (90, 40))], icon_gun(False)),
                         label("Caption", "SIDEARM", MC, (0, -28), (200, 30), size=18, bold=True),
                         label("Swap", "<>", MC, (60, 8), (60, 40), size=26, bold=True, color=GOLD)]),
        button("MainGun", TR, (-118, -66), (200, 96), None, sprite="rounded", ring=False, active=False,
               on_click=[call("Hub", "GameController.selectMainGun")], keys=["main gun", "swap gun"],
               children=[node("Icon", [rect(MC, (-22, 8), (90, 40))], icon_gun(True)),
                         label("Caption", "MAIN GUN", MC, (0, -28), (200, 30), size=18, bold=True),
                         label("Swap", "<>", MC, (68, 8), (60, 40), size=26, bold=True, color=GOLD)]),
        node("Radar", [rect(TL, (130, -222), (160, 160)), image([0.07, 0.09, 0.11, 0.45], "circle")],
             [node("RadarRing", [stretch(), image([1, 1, 1, 0.35], "ring")]),
              node("RadarMap", [stretch(), {"type": "MiniMap", "range": 45, "radius": 72, "iconSize": [14, 14],
                                            "iconSprite": "sprite:circle"}]),
              node("You", [rect(MC, (0, 0), (12, 12)), image(WHITE, "circle")])]),
        node("HeadShot", [rect(MC, (0, 50), (420, 70)), text("HEADSHOT!", 46, bold=True, color=GOLD, outline=3),
                          {"type": "HUDTextEffectController", "text": "./HudRoot/HeadShot:Label"}], active=False),
    ]
    # The player's layout moves, sizes and fades these; each fades through its own group.
    for kid in kids:
        if kid["name"] in MOVABLE:
            kid["components"].append({"type": "CanvasGroup"})
    # A game controller in use fades the touch controls out (its buttons still work them).
    pad_hud = {"type": "PadHud", "touchControls": ["Joystick", "Run", "Fire", "LeftFire", "AutoShoot", "Zoom", "Reload",
                                                    "Crouch", "Jump", "GrenadeBtn", "FlashBtn", "SecondGun", "MainGun"]}
    # The colour preset and the HUD scale (AccessSettings). The scale sizes the readouts and the
    # crosshair; the touch controls keep the sizes of the player's layout, which the layout
    # editor sets and keeps apart. The ammunition panel sits against the grenade buttons, so
    # it only shrinks.
    access = {"type": "AccessHud", "crosshair": "./HudRoot/Crosshair:Crosshair",
              "damageArcs": "./HudRoot/DamageArcs:DamageArcs", "radar": "./HudRoot/Radar/RadarMap:MiniMap",
              "enemyMarks": ["./HudRoot/Enemies/Dot:Image"],
              "scaled": ["./HudRoot/" + n for n in ["Crosshair", "HitMarker", "HP", "Enemies", "Radar",
                                                    "Reloading/Cue"]],
              "shrunk": ["./HudRoot/Ammo"]}
    return node("HudRoot", [stretch(), {"type": "HudLayout"}, access, pad_hud], kids, active=False)


def objective_overlays():
    """The countdown and the hint stand beside the HUD rather than in it: a hostage level hides the
    HUD and shows them both, and the hint's button brings the HUD back."""
    return [
        node("Timer", [rect(TC, (0, -126), (560, 56)), image(PANEL, "rounded"),
                       {"type": "TimerController", "timerText": "./Timer/TimerText:Label",
                        "gc": "Hub:GameController"}],
             [node("TimerText", [stretch(), text("", 30, bold=True, color=GOLD)])], active=False),
        node("HintMenu", [stretch()], [
            button("HintOpen", TL, (180, -66), (96, 96), "?", sprite="rounded", ring=False, caption_size=44,
                   on_click=[call("Hub", "GameController.showHintOnClick")]),
            node("HintPanel", [stretch(), image(DIM, raycast=True)], [
                node("Card", [rect(MC, (0, 10), (960, 330)), image(CARD, "rounded")], [
                    label("Heading", "HINT", MC, (0, 120), (600, 50), size=34, bold=True, color=GOLD),
                    node("HintText", [rect(MC, (0, 25), (900, 130)), text("", 26)]),
                    wide_button("GotIt", (0, -100), "GOT IT", [call("Hub", "GameController.hintGotItOnClick")],
                                color=ACCENT)])], active=False)]),
    ]


# --- Screens over the game ----------------------------------------------------------------------

def balance():
    """The player's Dollars, top-right as in the menu, on every screen that ends a level."""
    return node("Balance", [rect(TR, (-130, -52), (200, 72)), image(PANEL, "rounded")], [
        node("Coin", [rect((0, 0.5), (38, 0), (44, 44)), image(GOLD, "circle")]),
        node("Amount", [rect((1, 0.5), (-68, 0), (120, 56)), text("0", 34, bold=True, color=GOLD, align="MiddleRight"),
                        {"type": "DollarsBalance"}])])


def screen(name, children, dim=DIM, active=False):
    return node(name, [stretch(), image(dim, raycast=True)], children, active)


def level_start():
    return screen("LevelStart", [
        node("Card", [rect(MC, (0, 0), (960, 460)), image(CARD, "rounded")], [
            node("Strip", [rect(TC, (0, -4), (960, 8), pivot=(0.5, 1)), image(ACCENT, "rounded")]),
            label("Heading", "MISSION BRIEFING", MC, (0, 170), (700, 50), size=26, bold=True, color=GOLD),
            node("MissionText", [rect(MC, (0, 60), (900, 160)), text("", 28)]),
        ]),
        button("StartMission", MC, (0, -140), (320, 104), "START", sprite="rounded", ring=False, color=ACCENT,
               caption_size=40, on_click=[call("Hub", "GameController.setUpEnvoirment"),
                                          call("Hub", "GameController.startMissionOnClick"),
                                          call("Hub", "GameController.creaateIconOnMap"),
                                          call("HUD", "UIController.setUpHUdButton")]),
    ])


def reward_row(name, caption, pos, value_name, bonus_name):
    return node(name, [rect(MC, pos, (620, 56)), image([1, 1, 1, 0.06], "rounded")], [
        label("Caption", caption, (0, 0.5), (160, 0), (300, 50), size=26, align="MiddleLeft"),
        node(value_name, [rect(MC, (60, 0), (120, 50)), text("", 30, bold=True)]),
        label("Dollar", "$", (1, 0.5), (-130, 0), (30, 50), size=26, bold=True, color=GOLD),
        node(bonus_name, [rect((1, 0.5), (-60, 0), (110, 50)), text("", 30, bold=True, color=GOLD, align="MiddleRight")]),
    ], active=False)


def mission_complete():
    return screen("MissionComplete", [
        balance(),
        node("Heading", [rect(MC, (0, 270), (900, 90)),
                         text("MISSION COMPLETE", 64, bold=True, color=GOLD, outline=3.5),
                         {"type": "Localize", "term": "MissionComplete"}], active=False),
        node("Card", [rect(MC, (0, 30), (700, 360)), image(CARD, "rounded")]),
        reward_row("KillsRow", "Enemies killed", (0, 160), "Kills", "KillsBonus"),
        reward_row("HeadShotsRow", "Head shots", (0, 96), "HeadShots", "HeadShotsBonus"),
        reward_row("HealthRow", "Health left", (0, 32), "Health", "HealthBonus"),
        node("CenterLine", [rect(MC, (0, -12), (620, 4)), image([1, 1, 1, 0.35])], active=False),
        node("TotalParent", [rect(MC, (0, -72), (620, 80))], [
            label("Caption", "TOTAL REWARD", (0, 0.5), (170, 0), (320, 60), size=30, bold=True, align="MiddleLeft"),
            label("Dollar", "$", (1, 0.5), (-200, 0), (40, 70), size=44, bold=True, color=GOLD),
            node("TotalReward", [rect((1, 0.5), (-90, 0), (180, 70)),
                                 text("", 52, bold=True, color=GOLD, align="MiddleRight")])], active=False),
        node("Buttons", [stretch()], [
            wide_button("Home", (-420, -250), "HOME", [call("HUD", "UIController.loadMainMenu", False)], term="Home",
                        size=(220, 96)),
            wide_button("Replay", (-170, -250), "REPLAY", [call("Hub", "GameController.replayGame"),
                                                            call("HUD", "UIController.restartLevel")],
                        term="Replay", size=(220, 96)),
            wide_button("Double", (110, -250), "x2 REWARD", [call("Hub", "GameController.doubleRewardOnClick")],
                        color=GOOD, size=(280, 96), sub="watch a video"),
            wide_button("Next", (410, -250), "NEXT", [call("HUD", "UIController.loadMainMenu", True)], color=ACCENT,
                        term="Next", size=(240, 96)),
        ], active=False),
    ])


def game_over():
    return screen("GameOver", [
        balance(),
        label("Heading", "MISSION FAILED", MC, (0, 200), (900, 90), term="MissionFailed", size=64, bold=True,
              color=[1, 0.42, 0.35, 1], outline=3.5),
        label("Sub", "You were taken down.", MC, (0, 130), (900, 50), size=30),
        wide_button("Continue", (0, 10), "CONTINUE", [call("HUD", "UIController.ResumeGame")], color=GOOD,
                    size=(360, 110), sub="watch a video, back with half health", active=False),
        wide_button("Home", (-160, -170), "HOME", [call("HUD", "UIController.loadMainMenu", False)], term="Home",
                    size=(260, 96)),
        wide_button("Replay", (160, -170), "REPLAY", [call("Hub", "GameController.replayGame"),
                                                       call("HUD", "UIController.restartLevel")],
                    color=ACCENT, term="Replay", size=(260, 96)),
        wide_button("Watch", (0, -285), "WATCH REPLAY", [call("HUD", "UIController.WatchReplay")], color=SLATE,
                    size=(300, 80), sub="the fight again, from its start"),
    ], dim=[0.18, 0.03, 0.02, 0.6])


def replay_badge():
    """Shown while a mission is watched again (WATCH REPLAY), so the player knows the controls are not his."""
    return node("ReplayBadge", [rect(BC, (0, 44), (420, 60)), image(PANEL, "rounded")], [
        label("Text", "REPLAY", MC, (0, 0), (400, 56), size=32, bold=True, color=GOLD, outline=2)], active=False)


DIFFICULTIES = ["EASY", "NORMAL", "HARD"]


def difficulty_row(y):
    """The difficulty buttons; the chosen one is lit in the accent colour."""
    names = [d.capitalize() for d in DIFFICULTIES]
    buttons = [wide_button(name, (-200 + 200 * i, y), caption,
                           [call("HUD/Pause/Difficulty", "SelectDifficulty.onClickDifficultyButton", i)], size=(180, 80))
               for i, (name, caption) in enumerate(zip(names, DIFFICULTIES))]
    return node("Difficulty", [stretch(), {"type": "SelectDifficulty", "gameController": "Hub",
                                           "selected": ACCENT, "nonSelected": SLATE,
                                           "difficultyButtonImage": ["./Pause/Difficulty/%s:Image" % n for n in names]}],
                buttons)


def pause_menu():
    return screen("Pause", [
        node("Card", [rect(MC, (0, 0), (700, 700)), image(CARD, "rounded")]),
        label("Heading", "PAUSED", MC, (0, 300), (600, 70), term="Paused", size=50, bold=True),
        wide_button("Resume", (0, 200), "RESUME", [call("Hub", "GameController.resumeGameOnclick")], color=ACCENT,
                    term="Resume", size=(400, 100), keys=["pause"]),
        button("Sound", MC, (-170, 80), (230, 96), "SOUND", sprite="rounded", ring=False, caption_size=28, color=SLATE,
               on_click=[call("HUD", "UIController.soundsBtnOnClick")],
               children=[dict(node("IconHolder", [rect(MC, (95, 0), (128, 128))],
                                   [node("Lamp", [rect(MC, (0, 0), (128, 128)), image(GOOD, "circle")])]),
                              scale=[0.3, 0.3, 1])]),
        wide_button("ManualFire", (40, 80), "MANUAL", [call("HUD", "UIController.AutoAimPress", True)],
                    size=(150, 96), sub="fire button", children=[chosen_mark(150)]),
        wide_button("AutoFire", (210, 80), "AUTO", [call("HUD", "UIController.AutoAimPress", False)],
                    size=(150, 96), sub="fire on aim", children=[chosen_mark(150)]),
        difficulty_row(-30),
        label("SensitivityCaption", "LOOK SENSITIVITY", MC, (0, -90), (600, 30), size=24, bold=True),
        node("Sensitivity", [rect(MC, (0, -156), (520, 96)), image([0, 0, 0, 0], raycast=True),
                             {"type": "Slider", "fillRect": "./Pause/Sensitivity/Track/Fill:RectTransform",
                              "handleRect": "./Pause/Sensitivity/Handle:RectTransform",
                              "onValueChanged": [call("HUD", "UIController.sensitivitySliderOnClick")]}],
             [node("Track", [rect(MC, (0, 0), (500, 14)), image([1, 1, 1, 0.2], "rounded")],
                   [node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                   "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}, image(ACCENT, "rounded")])]),
              node("Handle", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                               "sizeDelta": [52, 52], "anchoredPosition": [0, 0]}, image(WHITE, "circle")])]),
        wide_button("Home", (-160, -265), "HOME", [call("HUD", "UIController.loadMainMenu", False)], term="Home",
                    size=(300, 96)),
        wide_button("EditLayout", (160, -265), "EDIT LAYOUT", [call("HUD/LayoutEditor", "LayoutEditor.open")],
                    size=(300, 96)),
    ])


def simple_end(name, heading):
    return screen(name, [
        balance(),
        label("Heading", heading, MC, (0, 160), (900, 90), size=60, bold=True, color=GOLD, outline=3.5),
        wide_button("Home", (-160, -120), "HOME", [call("HUD", "UIController.loadMainMenu", False)], term="Home"),
        wide_button("Next", (160, -120), "NEXT", [call("HUD", "UIController.loadMainMenu", True)], color=ACCENT,
                    term="Next"),
    ])


def flash_instructions():
    return screen("FlashInstructions", [
        node("Card", [rect(MC, (0, 20), (720, 330)), image(CARD, "rounded")], [
            label("Heading", "FLASHBANGS", MC, (0, 115), (600, 50), size=34, bold=True, color=GOLD),
            label("Body", "A flashbang blinds every soldier who sees it go off.\nThrow one, then move in.",
                  MC, (0, 25), (660, 110), size=26),
            wide_button("GotIt", (0, -100), "GOT IT", [call("HUD", "UIController.gotFlashBangInstructions")],
                        color=ACCENT)])])


# --- The touch layout editor ---------------------------------------------------------------------

# The controls a layout moves (with the buttons that stand where another does), and what stays.
MOVABLE = ["Joystick", "Run", "Fire", "AutoShoot", "LeftFire", "Zoom", "Reload", "Crouch", "Jump", "SecondGun", "MainGun",
           "GrenadeBtn", "FlashBtn"]
FOLLOWERS = ["AutoShoot", "MainGun"]
FIXED = ["LeftHalf", "HP", "Ammo", "Pause", "Enemies", "Radar", "BombBtn"]
LOOKS = {"RectTransform", "Image", "Label", "CanvasGroup"}
GRID = 32


def stand_in(n, fixed):
    """A picture of a HUD piece: what it looks like, nothing it does."""
    comps = []
    for c in n["components"]:
        if c["type"] not in LOOKS:
            continue
        c = dict(c)
        if c["type"] == "Image":
            c["raycastTarget"] = False
        if c["type"] == "Label":
            c["fontSize"] = max(c["fontSize"], 16)  # the stage's text lies on the editor's control
        comps.append(c)
    if fixed:
        comps.append({"type": "CanvasGroup", "alpha": 0.45})
    out = {"name": n["name"], "components": comps}
    if n.get("children"):
        out["children"] = [stand_in(k, False) for k in n["children"]]
    if n["name"] in FOLLOWERS or (n.get("active") is False and not (fixed or n["name"] in MOVABLE)):
        out["active"] = False
    return out


def stage():
    """The HUD's controls as the editor shows them, under the same paths as on the HUD."""
    pieces = {k["name"]: k for k in hud_root()["children"]}
    overlays = {k["name"]: k for k in objective_overlays()}
    hint = [k for k in overlays["HintMenu"]["children"] if k["name"] == "HintOpen"][0]
    timer = stand_in(overlays["Timer"], True)
    timer["children"][0]["components"][1]["text"] = "COUNTDOWN"
    lines = [node("V%d" % i, [rect(BL, (GRID * i, 0), (2, 2000)), image([1, 1, 1, 0.07])]) for i in range(1, 80)]
    lines += [node("H%d" % i, [rect(BL, (0, GRID * i), (4000, 2)), image([1, 1, 1, 0.07])]) for i in range(1, 23)]
    return node("Stage", [stretch(), image([0.03, 0.04, 0.05, 0.82], raycast=True)], [
        node("Grid", [stretch()], lines),
        node("Selection", [rect(BL, (0, 0), (100, 100)), image([0.91, 0.49, 0.18, 0.4], "rounded")], active=False),
        node("HudRoot", [stretch()], [stand_in(pieces[name], name in FIXED) for name in FIXED[:1] + MOVABLE + FIXED[1:]]),
        node("HintMenu", [stretch()], [stand_in(hint, True)]),
        timer,
    ])


def tool(name, x, y, caption, op, size=(104, 96), color=SLATE, args=(), mark=False, caption_size=21, sub=None):
    kids = [chosen_mark(size[0])] if mark else []
    if sub:
        kids.append(label("Sub", sub, MC, (0, -18), (size[0], 26), size=17, bold=True, color=[1, 1, 1, 0.75], outline=0))
    return button(name, TC, (x, y), size, caption, on_click=[call(".", "LayoutEditor." + op, *args)], color=color,
                  sprite="rounded", ring=False, caption_size=caption_size, children=kids, caption_y=10 if sub else 0)


def tool_slider(name, x, caption, op):
    path = "./Toolbar/" + name
    return node(name + "Box", [rect(TC, (x, -164), (170, 96))], [
        label("Caption", caption, TC, (0, -16), (170, 26), size=18, bold=True, color=[1, 1, 1, 0.8], outline=0),
        node(name, [rect(MC, (0, -12), (170, 60)), image([0, 0, 0, 0], raycast=True),
                    {"type": "Slider", "fillRect": path + "Box/" + name + "/Track/Fill:RectTransform",
                     "handleRect": path + "Box/" + name + "/Handle:RectTransform",
                     "onValueChanged": [call(".", "LayoutEditor." + op)]}],
             [node("Track", [rect(MC, (0, 0), (150, 12)), image([1, 1, 1, 0.2], "rounded")],
                   [node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                                   "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}, image(ACCENT, "rounded")])]),
              node("Handle", [{"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                               "sizeDelta": [44, 44], "anchoredPosition": [0, 0]}, image(WHITE, "circle")])])])


def toolbar():
    row = [("Snap", "SNAP", "toggleSnap"), ("Mirror", "MIRROR", "mirror"), ("Reset", "RESET", "resetLayout"),
           ("Export", "EXPORT", "exportCode"), ("Import", "IMPORT", "importCode"), ("MoveBar", "MOVE", "moveBar"),
           ("Done", "DONE", "close")]
    tools = [tool(name, -336 + 112 * i, -58, caption, op, color=ACCENT if name == "Done" else SLATE,
                  mark=name == "Snap", sub="BAR" if name == "MoveBar" else None)
             for i, (name, caption, op) in enumerate(row)]
    tools += [tool("Slot%d" % n, -356 + 104 * (n - 1), -164, str(n), "chooseSlot", size=(96, 96), args=(n,), mark=True,
                   caption_size=30) for n in (1, 2, 3)]
    tools.append(tool("LeftFire", -22, -164, "LEFT FIRE", "toggleLeftFire", size=(140, 96), mark=True))
    tools += [tool_slider("Size", 150, "SIZE", "onSizeChanged"), tool_slider("Opacity", 322, "OPACITY", "onOpacityChanged")]
    # Wide enough for "Copied: " and a whole code.
    tools.append(node("Message", [rect(TC, (0, -236), (804, 40)), text("", 16, outline=0, color=[1, 1, 1, 0.9])]))
    return node("Toolbar", [rect(TC, (0, -8), (820, 264), pivot=(0.5, 1)), image(CARD, "rounded", raycast=True)], tools)


def layout_editor():
    """The editor as a template of its own: the HUD holds one, the main menu's settings another."""
    return node("LayoutEditor", [stretch(), {
        "type": "LayoutEditor", "stage": "./Stage", "toolbar": "./Toolbar:RectTransform",
        "selection": "./Stage/Selection:RectTransform", "sizeSlider": "./Toolbar/SizeBox/Size:Slider",
        "opacitySlider": "./Toolbar/OpacityBox/Opacity:Slider", "message": "./Toolbar/Message:Label",
        "slotChosen": ["./Toolbar/Slot%d/Chosen" % n for n in (1, 2, 3)], "snapChosen": "./Toolbar/Snap/Chosen",
        "leftFireChosen": "./Toolbar/LeftFire/Chosen", "grid": "./Stage/Grid", "gridStep": GRID}],
        [stage(), toolbar()], active=False)


def editor_instance(return_to):
    return {"template": "layout_editor", "name": "LayoutEditor",
            "components": [{"type": "LayoutEditor", "returnTo": return_to}]}


def hud():
    root = {
        "name": "HUD",
        # Enemies' floating health bars find the canvas they go on by this tag.
        "tag": "MainCanvas",
        "components": [
            {"type": "Canvas"},
            {"type": "AudioSource", "clip": "sound:ui_click", "playOnAwake": False},
            {"type": "AudioSource", "clip": "sound:ui_coins", "playOnAwake": False},
            {"type": "UIController",
             "hudParent": "./HudRoot", "levelStartParent": "./LevelStart", "startMissionBtn": "./LevelStart/StartMission",
             "missionCompleteParent": "./MissionComplete", "hpParent": "./HudRoot/HP", "gameOverParent": "./GameOver",
             "hintMenuParent": "./HintMenu", "hintBtnObj": "./HintMenu/HintOpen",
             "hintDeatilObj": "./HintMenu/HintPanel",
             "hintDetailText": "./HintMenu/HintPanel/Card/HintText:Label",
             "missionDetailText": "./LevelStart/Card/MissionText:Label",
             "levelClearHeading": "./MissionComplete/Heading", "enemiesKilledRow": "./MissionComplete/KillsRow",
             "headShotsRow": "./MissionComplete/HeadShotsRow", "healtBonusRow": "./MissionComplete/HealthRow",
             "buttonParent": "./MissionComplete/Buttons", "totalRewardParent": "./MissionComplete/TotalParent",
             "centerLine": "./MissionComplete/CenterLine",
             "totalRewardText": "./MissionComplete/TotalParent/TotalReward:Label",
             "enemiesKilledVal": "./MissionComplete/KillsRow/Kills:Label",
             "headShotsVal": "./MissionComplete/HeadShotsRow/HeadShots:Label",
             "healthRemainingVal": "./MissionComplete/HealthRow/Health:Label",
             "enemiesKilledBonus": "./MissionComplete/KillsRow/KillsBonus:Label",
             "headShotsBonus": "./MissionComplete/HeadShotsRow/HeadShotsBonus:Label",
             "healthRemainingBonus": "./MissionComplete/HealthRow/HealthBonus:Label",
             "hostageLevelCompleteParent": "./HostageComplete", "loadingScreen": "./Loading", "timerObj": "./Timer",
             "flashbangBtn": "./HudRoot/FlashBtn", "grenadeBtn": "./HudRoot/GrenadeBtn",
             "flashBangInstructionPopup": "./FlashInstructions",
             "ammoText": "./HudRoot/Ammo/AmmoText:Label", "ammoReserveText": "./HudRoot/Ammo/AmmoReserve:Label", "ammoFillImage": "./HudRoot/Ammo/AmmoTrack/AmmoBar:Image",
             "HPText": "./HudRoot/HP/HPText:Label",
             "grenadeCountText": "./HudRoot/GrenadeBtn/GrenadeCountBadge/GrenadeCount:Label",
             "flashbangCountText": "./HudRoot/FlashBtn/FlashCountBadge/FlashCount:Label",
             "headShotEffect": "./HudRoot/HeadShot", "bombBtn": "./HudRoot/BombBtn",
             "plantBombCompletedParent": "./BombComplete", "pauseMenuParent": "./Pause",
             "doubleRewardBtn": "./MissionComplete/Buttons/Double:Button",
             "sensitivityslider": "./Pause/Sensitivity:Slider",
             "soundsImg": "./Pause/Sound/IconHolder/Lamp:Image", "soundsOn": "sprite:circle", "soundsOff": "sprite:ring",
             "fireButton": "./HudRoot/Fire", "autoShootBtn": "./HudRoot/AutoShoot",
             "manualFireChosen": "./Pause/ManualFire/Chosen", "autoFireChosen": "./Pause/AutoFire/Chosen",
             "FailContinueButton": "./GameOver/Continue", "enemyCount": "./HudRoot/Enemies/EnemyCount:Label"},
        ],
        "children": [
            hud_root(), *objective_overlays(), level_start(), mission_complete(), game_over(), replay_badge(), pause_menu(),
            flash_instructions(),
            simple_end("HostageComplete", "HOSTAGES SAVED"), simple_end("BombComplete", "TARGET DESTROYED"),
            screen("Loading", [label("Text", "LOADING...", MC, (0, 0), (600, 80), size=44, bold=True)],
                   dim=[0.05, 0.06, 0.07, 1]),
            # The white-out's fader sits on the image and hides this holder once it has faded out.
            node("WhiteOut", [stretch()], [
                node("Glare", [stretch(), image([1, 1, 1, 0]), {"type": "FlashEffectController"}]),
            ], active=False),
            editor_instance("HUD/Pause"),
        ],
    }
    return root
