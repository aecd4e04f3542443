import argparse, json, os, sys

# Every scene script takes the same arguments: the folder to write into (content/scenes unless given;
# tools/test writes elsewhere and compares) and the game.json that names the levels and their order.
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
_cli = argparse.ArgumentParser(description="Writes scene files of Yum Town.")
_cli.add_argument("out", nargs="?", default=os.path.join(ROOT, "content", "scenes"), help="the folder to write into")
_cli.add_argument("--game", default=os.path.join(ROOT, "content", "game.json"), help="names the levels in order")
ARGS = _cli.parse_args()
SCENES = ARGS.out

def levels():
    """The levels in their order, as game.json names them."""
    with open(ARGS.game) as f:
        return json.load(f)["levels"]

def level_after(name):
    """The level game.json names after `name`; the level selection after the last."""
    order = levels()
    i = order.index(name) + 1
    return order[i] if i < len(order) else "Selection"

def ui(name, size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None, comps=None, children=None, active=True, stretch=False, **extra):
    o = {"name": name}
    if not active:
        o["active"] = False
    if stretch:
        o["ui"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    else:
        o["ui"] = {"anchor": list(anchor), "size": list(size), "pos": list(pos)}
        if pivot:
            o["ui"]["pivot"] = list(pivot)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o

def img(sprite, **kw):
    c = {"class": "Image", "sprite": sprite}
    c.update(kw)
    return c

def button(target, method, arg=None, **kw):
    b = {"target": target, "method": method}
    if arg is not None:
        b["arg"] = arg
    c = {"class": "Button", "onClick": b}
    c.update(kw)
    return c

def text(t, size=44, color="#5A3A2E", **kw):
    c = {"class": "TextLabel", "text": t, "fontSize": size, "color": color}
    c.update(kw)
    return c

def clip(name):
    return {"class": "ClipAnimation", "clip": name}

def obj(name, pos=None, comps=None, children=None, **extra):
    o = {"name": name}
    if pos is not None:
        o["position"] = list(pos)
    o.update(extra)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o

def sprite(name, order=0, **kw):
    c = {"class": "SpriteDisplay", "sprite": name, "order": order}
    c.update(kw)
    return c

def camera(strip_path=None):
    comps = [{"class": "Camera", "orthographicSize": 7.3, "background": "#A9E4F7"}]
    if strip_path:
        comps.append({"class": "AutoResolution", "BlackStrip": strip_path})
    return obj("Main Camera", (0, 0, -10), comps)

# The spoken praise every level's sound player picks from.
EXPRESSIONS = ["well_done", "yummy", "great_job", "wow", "super", "you_did_it", "awesome", "so_tasty"]
# Praise for something eaten: a level where nothing is (the dress-up) leaves it out.
FOOD_PRAISE = ["yummy", "so_tasty"]

def sounds(names, expressions=True, volume=None):
    """expressions: True for EXPRESSIONS, False for none, or the list itself."""
    exprs = list(expressions) if isinstance(expressions, (list, tuple)) else EXPRESSIONS if expressions else []
    children = []
    for n in names + exprs:
        c = {"class": "AudioSource", "clip": n}
        if volume and n in volume:
            c["volume"] = volume[n]
        children.append(obj(n, comps=[c]))
    sm = {"class": "SoundManager", "Audios": ["Sounds/" + n for n in names]}
    if exprs:
        sm["expressions"] = ["Sounds/" + n for n in exprs]
    return obj("Sounds", comps=[sm], children=children)

def music(volume=0.45):
    return obj("Music", comps=[{"class": "AudioSource", "clip": "menu_tune", "loop": True, "playOnStart": True, "volume": volume}])

def celebration(name, pos, order=60, burst=45):
    return obj(name, pos, [{"class": "ParticleEffect",
        "sprites": ["star", "confetti_a", "confetti_b", "confetti_c", "confetti_d", "sparkle"],
        "burst": burst, "duration": 0.1, "lifetimeMin": 0.9, "lifetimeMax": 1.6,
        "speedMin": 3, "speedMax": 8, "angleMin": 25, "angleMax": 155, "spread": 0.4,
        "gravity": 9, "sizeStart": 0.5, "sizeEnd": 0.2, "spinMax": 240, "order": order}])

def stars(name, pos, order=55, burst=22, spread=1.5):
    return obj(name, pos, [{"class": "ParticleEffect", "sprites": ["star", "sparkle"],
        "colors": ["#FFFFFF", "#FFF3B0", "#FFE08A"],
        "burst": burst, "duration": 0.1, "lifetimeMin": 0.8, "lifetimeMax": 1.4,
        "speedMin": 0.8, "speedMax": 2.6, "angleMin": 0, "angleMax": 360, "spread": spread,
        "gravity": -0.5, "sizeStart": 0.6, "sizeEnd": 0.1, "spinMax": 120, "order": order}])

def awning():
    # Under the banner at the top: the strip the screen fit places near the top edge.
    return obj("Awning", (0, 6.5), [sprite("awning", 40)])

def hand(pos):
    return obj("Hand", pos, [{"class": "Hand"}], [obj("hand", comps=[sprite("hand", 300), clip("hand_point")])], drawLayer="top")

# Full-screen backgrounds at their own shape, larger than any landscape screen (up to 2560 canvas
# units wide), rather than stretched out of shape.
COVER = (2560, 1440)

def loader(delay, panel_path=None, promo=False, music_path="Music", path="Canvas/Loader"):
    lsc = {"class": "LoadSceneControl", "delayTime": delay, "loadPanel": path + "/LoadPanel",
           "SoundOn": "btn_music_on", "SoundOff": "btn_music_off", "bgSound": music_path, "OPTxt": path + "/AdCount"}
    if promo:
        lsc["adPanelCtrl"] = path + "/PromoPanel"
    children = [
        ui("LoadPanel", COVER, active=False,
           comps=[img("promo_loading_bg", raycastTarget=True)],
           children=[ui("Spinner", (160, 160), (0, 0), comps=[img("loading_mark"), clip("spin")]),
                     ui("Dots", (500, 110), (0, -170), comps=[img("loading_text"), clip("loading_hop")])]),
        ui("AdCount", (360, 50), (20, 20), anchor=(0, 0), pivot=(0, 0), comps=[text("", 26, align="left")]),
    ]
    if promo:
        p = path + "/PromoPanel"
        children.append(ui("PromoPanel", None, stretch=True, active=False,
            comps=[img("dim", raycastTarget=True),
                   {"class": "AdPanelControl", "adXmlLdr": "PromoFeed", "loadCtrl": path,
                    "loadBG": p + "/LoadBG", "loadTxt": p + "/LoadText", "adBG": p + "/AdBG", "gameImg": p + "/AdBG/Game"}],
            children=[
                ui("LoadBG", COVER, comps=[img("promo_loading_bg")]),
                ui("LoadText", (500, 110), (0, 0), comps=[img("loading_text"), clip("loading_hop")]),
                # The frame at its own size, so that the picture stays in its opening (1200 x 680, 30 above
                # the middle) on every screen shape; the close button sits on the frame's corner.
                ui("AdBG", (2560, 1080), active=False, comps=[img("promo_bg")],
                   children=[ui("Game", (1200, 680), (0, 30), comps=[img("placeholder_game", preserveAspect=True),
                                                                       button(p, "ShowAdGame")])]),
                ui("Close", (130, 130), (650, 420), comps=[img("btn_close"), button(p, "CloseAndLoadScene")]),
                ui("AdMark", (104, 56), (-650, 440), comps=[img("ad_mark")]),  # it is an advertisement
            ]))
    return ui("Loader", None, stretch=True, comps=[lsc], children=children)

def level_up_menu(manager, next_scene=None):
    kids = [
        ui("LevelUpImage", (1000, 800), (0, -20),  # its stars clear of the banner
           comps=[img("levelup_board"),
                  {"class": "StateMachine", "initial": "hidden",
                   "states": [{"name": "hidden", "clip": "levelup_hidden"}, {"name": "in", "clip": "levelup_in"}],
                   "transitions": [{"from": "any", "to": "in", "flag": "levelUpIn"}]}],
           children=[
               ui("Home", (180, 180), (-150 if next_scene else 0, -330), comps=[img("btn_home"), button(manager, "LoadLevel", "Selection")]),
               ui("Next", (180, 180), (150, -330), active=next_scene is not None,
                  comps=[img("btn_next"), button(manager, "LoadLevel", next_scene or "Selection")]),
           ]),
    ]
    return ui("LevelUpMenu", None, stretch=True, active=False, comps=[img("dim", raycastTarget=True)], children=kids)

def more_games_strip(name, feed_path, pos, anchor, pivot, slots=4, per_group=2, path_prefix="Canvas/", gap=250):
    me = path_prefix + name
    slot_objs = []
    for i in range(slots):
        x = (i - (per_group - 1) / 2) * gap
        # The picture fills the frame's opening (176 of the frame's 220): nothing of it is under the rim.
        slot_objs.append(ui("Slot%d" % i, (184, 184), (x, 0),
                            comps=[img("placeholder_game", preserveAspect=True), button(me, "ShowMoreGame", i)],
                            children=[ui("Frame", (230, 230), comps=[img("slot_frame")]),
                                      ui("Loading", (96, 96), comps=[img("loading_mark"), clip("spin")])]))
    comp = {"class": "MoreGameControl", "xmlldr": feed_path, "content": me + "/Window/Content",
            "startPos": me + "/Window/LeftSpot", "endPos": me + "/Window/RightSpot", "dot": me + "/Dot",
            "smallImgs": [me + "/Window/Content/Slot%d" % i for i in range(slots)],
            "loadObjs": [me + "/Window/Content/Slot%d/Loading" % i for i in range(slots)],
            "dotSprs": ["dot_left", "dot_right"]}
    width = per_group * gap
    return ui(name, (width + 240, 300), pos, anchor=anchor, pivot=pivot, comps=[comp, {"class": "AdsOnly"}],
              children=[
                  ui("Window", (width, 240), (0, 20), comps=[{"class": "ScrollView", "content": me + "/Window/Content"}],
                     children=[ui("LeftSpot", (10, 10), (0, 0)), ui("RightSpot", (10, 10), (-width, 0)),
                               ui("Content", (slots * gap, 220), (0, 0), children=slot_objs)]),
                  ui("Left", (90, 90), (-width / 2 - 70, 20), comps=[img("btn_back"), button(me, "ShowLeftGroup")]),
                  ui("Right", (90, 90), (width / 2 + 70, 20), comps=[img("btn_next"), button(me, "ShowRightGroup")]),
                  ui("Dot", (120, 40), (0, -125), comps=[img("dot_left")]),
                  ui("AdMark", (104, 56), (-width / 2 - 70, 125), comps=[img("ad_mark")]),  # it is an advertisement
              ])

def write(name, doc):
    """Writes the scene `name` into the output folder, saying at its top which script wrote it."""
    script = os.path.relpath(os.path.abspath(sys.modules["__main__"].__file__), ROOT)
    doc = {"generated": script + ": edit that script, not this file", **doc}
    os.makedirs(SCENES, exist_ok=True)
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        f.write(json.dumps(doc, indent=1) + "\n")

# ---- a level's scene: the shared scaffold around the level's own objects ------------------------------

def level_scene(name, comment, manager, objects, background, hand_pos, sound_names=(), next_scene=None,
                level_up=True, ui=(), music_volume=0.3, feeds=True, background_scale=1.15, expressions=True):
    """Writes the scene <name> (content/scenes/<name>.json): the camera and the screen fit, the background and the
    awning, the level's own objects, the hint hand at hand_pos, the sound player (sound_names and the voice
    expressions), the music, the promotion feeds, and a canvas with the more-games strip, the level's
    own UI objects, the level-up menu (unless level_up is False; its next button opens next_scene) and
    the scene loader with its promotion panel. expressions: the praise its sound player picks from (see sounds).

    manager: the manager's component, {"class": ..., fields...}, on an object "Manager"; the kit fills
    loadScene and, with the level-up menu, levelUpMenu, levelUpImage and MoreGames, unless given."""
    m = dict(manager)
    if level_up:
        m.setdefault("levelUpMenu", "Canvas/LevelUpMenu")
        m.setdefault("levelUpImage", "Canvas/LevelUpMenu/LevelUpImage")
        if feeds:
            m.setdefault("MoreGames", "Canvas/MoreGames")
    m.setdefault("loadScene", "Canvas/Loader")
    strip = more_games_strip("MoreGames", "StripFeed", (-30, 30), (1, 0), (1, 0), slots=4, per_group=2)
    strip["scale"] = 0.55
    canvas = ([strip] if feeds else []) + list(ui)
    if level_up:
        canvas.append(level_up_menu("Manager", next_scene))
    canvas.append(loader(0.5, promo=feeds))
    scaffold_before = [camera("Awning"),
                       obj("Background", comps=[sprite(background, 0)], scale=background_scale),
                       awning()]
    # Every level answers a thing let go where it does not belong with the soft "boing".
    names = list(sound_names) + ([] if "boing" in sound_names else ["boing"])
    scaffold_after = [hand(hand_pos), sounds(names, expressions), music(music_volume),
                      obj("Manager", comps=[m])]
    if feeds:
        scaffold_after += [obj("PromoFeed", comps=[{"class": "AdsXMLLoader", "adPanelCtrl": "Canvas/Loader/PromoPanel"}]),
                           obj("StripFeed", comps=[{"class": "XMLLoader", "moregameCtrl": "Canvas/MoreGames"}])]
    scene = {"comment": comment,
             "objects": scaffold_before + list(objects) + scaffold_after +
                        [obj("Canvas", comps=[{"class": "Canvas"}], children=canvas)]}
    write(name, scene)
    return scene
