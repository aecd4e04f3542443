"""The burger kitchen: the child pours oil, fries an egg and the meat, toasts the bread, cuts three
vegetables, builds the burger on the tray, squeezes ketchup on it and adds fries, a juice and a donut;
then the level-up menu. Writes content/scenes/Burger.json.

World layout, camera at (0, 0), 14.6 units high; content/art/burger/README.md has the table of
fixed positions and draw orders this follows.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *  # noqa: F401,F403

# The background is drawn 1.15 times its size (the kit's default), so that it covers screens twice
# as wide as high; the counter's back edge (y -0.4 in the picture) is then at y -0.46.
BACKGROUND_SCALE = 1.15


def trigger(size, enabled=False, offset=None):
    c = {"class": "BoxTrigger", "size": list(size)}
    if offset:
        c["offset"] = list(offset)
    if not enabled:
        c["enabled"] = False
    return c


def machine(initial, states, transitions):
    """A state machine: states as (name, clip or None), transitions as (from, to, flag) where
    a flag of None means "when the state's clip has ended"."""
    st = []
    for name, c in states:
        s = {"name": name}
        if c:
            s["clip"] = c
        st.append(s)
    tr = []
    for frm, to, flag in transitions:
        t = {"from": frm, "to": to}
        if flag is None:
            t["onEnd"] = True
        else:
            t["flag"] = flag
        tr.append(t)
    return {"class": "StateMachine", "initial": initial, "states": st, "transitions": tr}


def ready_then(done_state, done_clip, done_flag="b2"):
    """Waits, wiggles on "b1", and plays its drop on `done_flag` (from waiting or wiggling)."""
    return machine("idle", [("idle", None), ("ready", "burger_ready"), (done_state, done_clip)],
                   [("idle", "ready", "b1"), ("any", done_state, done_flag)])


def ingredient(name, sprite_name, pos, box, anim, order=20, drag=False, active=True, children=None):
    """Food the child drags (ItemDrag). No scale: its clips set the scale outright."""
    o = obj(name, pos, [sprite(sprite_name, order), trigger(box),
                        {"class": "ItemDrag", "enabled": drag}, anim], children)
    if not active:
        o["active"] = False
    return o


def add_on(name, sprite_name, pos, box):
    return obj(name, pos, [sprite(sprite_name, 27), trigger(box), {"class": "AddOnDrag", "enabled": False}])


# The burger on the tray. "Burger" stands where the finished burger will be; each layer hangs on a
# slot at its height in the finished stack (the layer pictures have their pivot at their bottom
# edge), so the layers at (0, 0) are the burger. Before that, the three cut vegetables pile up at
# the back of the tray, standing on its paper just behind where the bottom bun will come, at
# (0.418, 0.15); they drop onto the bottom bun at (0.418, 0), and the top bun waits on the right
# of the tray.
PILE = (0.418, 0.15)
ON_BUN = (0.418, 0)


def layer(slot_name, slot_y, name, sprite_name, order, pos, comps=()):
    piece = obj(name, pos, [sprite(sprite_name, order)] + list(comps), active=False)
    return obj(slot_name, (0, slot_y), children=[piece])


def burger():
    return obj("Burger", (-0.72, -0.15), children=[
        layer("Slot0", 0.52, "lettuce", "burger_layer_lettuce", 16, PILE),
        layer("Slot1", 0.84, "tomato", "burger_layer_tomato", 17, PILE),
        layer("Slot2", 1.06, "cucumber", "burger_layer_cucumber", 18, PILE),
        layer("Slot3", 0.0, "bunBottom", "burger_layer_bun_bottom", 15, ON_BUN,
              [trigger((2.2, 1.0), offset=(0, 0.35)), {"class": "itemTouch1"}]),
        layer("Slot4", 1.22, "patty", "burger_layer_patty", 19, ON_BUN),
        layer("Slot5", 1.51, "bunTop", "burger_layer_bun_top", 21, (2.32, -1.61)),
        obj("ketchupItem", (0, 1.68), [sprite("burger_layer_ketchup", 20),
            machine("hidden", [("hidden", "burger_hidden"), ("spread", "burger_ketchup_spread")],
                    [("hidden", "spread", "b1")])]),
        # The whole vegetables on the pile spot, where the knife cuts them; each sits on the
        # layers cut before it.
        obj("vegii1", (0.418, 1.39), [sprite("burger_lettuce", 18),
            machine("whole", [("whole", None), ("cut", "burger_cut_lettuce")], [("whole", "cut", "b1")])], active=False),
        obj("vegii2", (0.418, 1.67), [sprite("burger_tomato", 18),
            machine("whole", [("whole", None), ("cut", "burger_cut_tomato")], [("whole", "cut", "b1")])], active=False),
        obj("vegii3", (0.418, 1.61), [sprite("burger_cucumber", 18),
            machine("whole", [("whole", None), ("cut", "burger_cut_cucumber")], [("whole", "cut", "b1")])], active=False),
    ])


# Mommy's reactions to a finished step, in turn: (state, clip name after "burger_mommy_").
MOMMY_MOVES = [("smile", "smile"), ("clap", "clap"), ("thumbsUp", "thumbs"), ("jump", "jump")]


def kitchen():
    """What stays put on every screen: the appliances, the tray and plates the hand points at."""
    return obj("Kitchen", children=[
        obj("Mommy", (-6.16, -1.844), children=[
            # Her first child carries her animations ("oil": she cheers the oil in the pan). Once the
            # oil is in, each finished step plays her next reaction (Reactions), which ends calm again.
            obj("Body", (0, 3.244), [sprite("burger_mommy", 2),
                machine("idle", [("idle", "burger_mommy_idle"), ("cheer", "burger_mommy_cheer"), ("calm", "burger_mommy_idle")]
                        + [(m, "burger_mommy_" + c) for m, c in MOMMY_MOVES],
                        [("idle", "cheer", "oil"), ("cheer", "calm", None)] + [(m, "calm", None) for m, _ in MOMMY_MOVES]),
                {"class": "Reactions", "moves": [m for m, _ in MOMMY_MOVES], "from": ["calm", "cheer"]}],
                children=[obj("ArmL", (-0.98, -0.4), [sprite("burger_mommy_arm", 3)], rotation=-18),
                          obj("ArmR", (0.98, -0.4), [sprite("burger_mommy_arm", 3, flipX=True)], rotation=18,
                              children=[obj("Thumb", (0, -1.24), [sprite("mommy_thumb", 4)], rotation=-155, active=False)]),
                          obj("Blink", (0, 0.7), [sprite("burger_mommy_blink", 3)], active=False),
                          obj("Smile", (0, 0.38), [sprite("burger_mommy_smile", 3)], active=False)]),
            # Her piece of counter, drawn at the background's scale with its top on the counter's edge.
            obj("CounterLip", (0, -0.46 - 0.53 * BACKGROUND_SCALE + 1.844), [sprite("burger_counter_lip", 4)],
                scale=BACKGROUND_SCALE),
        ]),
        obj("Toaster", (-5.29, -1.35), [sprite("burger_toaster", 7), trigger((2.7, 1.35), True, offset=(0, -0.375))], tag="sandwitch", children=[
            ingredient("makerBread", "burger_bun", (0, 0.45), (1.5, 1.1),
                       machine("toast", [("toast", "burger_toast"), ("ready", "burger_ready")], [("toast", "ready", "b1")]),
                       order=6, active=False),
            obj("sandwitchBtn", (-0.58, 0.12), [sprite("burger_toaster_lever", 8)]),
        ]),
        obj("Stove", (-2.99, -2.15), [sprite("burger_stove", 5)]),
        obj("fryPan", (-2.99, -1.65), [sprite("burger_pan", 6), trigger((1.9, 1.0), True)], tag="fryPan", children=[
            ingredient("fryPanEgg", "burger_pan_egg", (0, 0.06), (1.6, 0.9),
                       machine("sizzle", [("sizzle", "burger_sizzle"), ("ready", "burger_ready"), ("plated", "burger_fried_egg_plated")],
                               [("sizzle", "ready", "oil2"), ("any", "plated", "b2")]),
                       order=7, active=False),
            ingredient("fryPanMeat", "burger_meat_raw", (0, 0.08), (1.6, 0.9),
                       machine("sizzle", [("sizzle", "burger_sizzle"), ("ready", "burger_ready")], [("sizzle", "ready", "oil2")]),
                       order=7, active=False),
        ]),
        # The tray's box stays clear of the fried meat's plate next to it, so that the meat is well away
        # from home when it touches the tray.
        obj("Tray", (0.9, -2.6), [sprite("burger_tray", 10), trigger((5.0, 2.2), True, offset=(-0.2, 0))], tag="Tray", children=[
            burger(),
            obj("fries", (-2.25, 0.05), [sprite("burger_fries", 22)], active=False, scale=0.8),
            obj("juice", (1.05, 0.4), [sprite("burger_juice", 22)], active=False, scale=0.8),
            obj("donut", (2.05, -0.3), [sprite("burger_donut", 23)], active=False, scale=0.8),
        ]),
        obj("trolli", (4.6, -2.75), [sprite("burger_plate", 10), trigger((1.9, 0.9), True)], tag="trolli", children=[
            ingredient("meatPlate", "burger_meat_cooked", (0, 0.2), (1.4, 0.9), ready_then("plated", "burger_meat_on_burger"),
                       order=11, active=False),
        ]),
        obj("Cart", (6.5, -2.75), [sprite("burger_plate", 10), trigger((1.9, 0.9), True)], tag="Cart", children=[
            obj("eggPlate", (0, 0.15), [sprite("burger_fried_egg", 11)], active=False, scale=0.85),
        ]),
        obj("knife", (-0.6, -4.15), [sprite("burger_knife", 12), trigger((2.6, 0.9)), {"class": "ItemTouch", "enabled": False},
            machine("rest", [("rest", None), ("knife1", "burger_knife_ready"), ("knifeMove1", "burger_knife_cut")],
                    [("knifeMove1", "rest", None)])]),
        obj("ketchup", (5.9, -5.26), [sprite("burger_ketchup", 24), trigger((1.4, 2.6)), {"class": "itemTouch2", "enabled": False},
            machine("hidden", [("hidden", "burger_hidden"), ("in", "burger_pop_in"), ("waiting", None),
                               ("ready", "burger_ready"), ("squeeze", "burger_ketchup_squeeze"), ("done", None)],
                    [("hidden", "in", "b1"), ("in", "waiting", None), ("waiting", "ready", "b2"),
                     ("ready", "squeeze", "b3"), ("waiting", "squeeze", "b3"), ("squeeze", "done", None)])],
            children=[obj("Stream", (0, 1.17), [sprite("burger_ketchup_stream", 23)], active=False)]),
        # High up the wall is no place for food: anything dragged up there goes home.
        obj("Wall", (0, 3.8), [trigger((60, 3.0), True)], tag="black"),
    ])


def table_items():
    """Moved right on very wide screens: the oil (its pour flies it over the pan from wherever it is)."""
    return obj("tableItems", children=[
        ingredient("oil", "burger_oil", (-10.9, -5.2), (1.4, 2.6),
                   machine("idle", [("idle", None), ("ready", "burger_ready"), ("pour", "burger_oil_pour"), ("poured", None)],
                           [("idle", "ready", "b1"), ("idle", "pour", "b2"), ("ready", "pour", "b2"), ("pour", "poured", None)]),
                   drag=True, children=[obj("Stream", (0, 1.2), [sprite("burger_oil_stream", 99)], active=False)]),
    ])


def eat_items():
    """Moved right on very wide screens: the plate that brings the add-ons at the end."""
    return obj("eatItems", children=[
        obj("plate", (9.6, -2.6), [sprite("burger_addon_plate", 26),
            machine("hidden", [("hidden", "burger_hidden"), ("in", "burger_pop_in"), ("shown", None),
                               ("offer1", "burger_plate_offer1"), ("placed1", "burger_plate_placed1"),
                               ("offer2", "burger_plate_offer2"), ("placed2", "burger_plate_placed2"),
                               ("offer3", "burger_plate_offer3"), ("placed3", "burger_plate_placed3")],
                    [("hidden", "in", "b1"), ("in", "shown", None), ("shown", "offer1", "b2"), ("offer1", "placed1", "b3"),
                     ("placed1", "offer2", "b4"), ("offer2", "placed2", "b5"), ("placed2", "offer3", "b6"),
                     ("offer3", "placed3", "b7")])],
            children=[add_on("adOn1 (1)", "burger_fries", (-1.1, 0.55), (1.1, 1.5)),
                      add_on("adOn1 (2)", "burger_juice", (0, 0.62), (1.0, 1.6)),
                      add_on("adOn1", "burger_donut", (1.1, 0.35), (1.3, 1.0))]),
    ])


def food():
    """The raw food waiting at the front of the counter. It stays put on every screen, like what it
    goes into, so that each drop's clip can carry it into the pan, the sandwich maker or the tray."""
    return obj("Food", children=[
        ingredient("egg", "burger_egg", (-8.4, -5.6), (1.6, 1.8), ready_then("crack", "burger_egg_crack"), drag=True),
        ingredient("bread", "burger_bun", (-6.3, -5.79), (2.0, 1.5), ready_then("in", "burger_bread_in")),
        ingredient("meat", "burger_meat_raw", (-4.1, -5.97), (1.9, 1.1), ready_then("in", "burger_meat_in")),
        ingredient("veg1", "burger_lettuce", (-1.9, -5.63), (1.9, 1.7),
                   machine("idle", [("idle", None), ("ready", "burger_ready"), ("veg2", "burger_lettuce_in")],
                           [("idle", "ready", "b1")])),
        ingredient("veg2", "burger_tomato", (0.1, -5.71), (1.7, 1.6), ready_then("on", "burger_tomato_in")),
        ingredient("veg3", "burger_cucumber", (2.2, -5.99), (2.2, 1.1), ready_then("on", "burger_cucumber_in")),
    ])


def effects():
    """Moved right on very wide screens: smoke, the celebration and the star burst. The star
    burst's sequences place it by its local position; its parent puts those spots on the
    sandwich maker, the pan and the vegetable being cut."""
    smoke = obj("smoke", (-2.99, -1.2), [{"class": "ParticleEffect", "sprites": ["smoke_puff"],
        "colors": ["#FFFFFF", "#F4F0FF"], "burst": 0, "rate": 7, "duration": 1, "loop": True,
        "lifetimeMin": 1.2, "lifetimeMax": 1.8, "speedMin": 0.5, "speedMax": 1.1, "angleMin": 75, "angleMax": 105,
        "spread": 0.5, "gravity": -0.3, "sizeStart": 0.5, "sizeEnd": 1.1, "spinMax": 40, "order": 45}])
    return obj("effects", children=[
        smoke,
        celebration("explosion", (0.5, -1.4)),
        obj("StarSpot", (1.3, 1.1), children=[stars("starExplosion", (-4.06, -2.4))]),
    ])


def timer_bar():
    """The stove timer over the pan (world (-2.99, 0.6); 1080 canvas units are 14.6 world units)."""
    u = 1080 / 14.6
    return ui("timeBar1", (120, 128), (-2.99 * u, 0.6 * u), active=False, comps=[img("burger_timer_back")], children=[
        ui("rotate1", (120, 128), comps=[img("burger_timer_fill", fill="radial", fillAmount=1)]),
        ui("Face", (120, 128), comps=[img("burger_timer_face")]),
    ])


def manager():
    burger_at = "Kitchen/Tray/Burger/"
    layers = ["Slot0/lettuce", "Slot1/tomato", "Slot2/cucumber", "Slot3/bunBottom", "Slot4/patty", "Slot5/bunTop"]
    return {"class": "Level2Manager",
            "tableItems": "tableItems", "effects": "effects", "eatItems": "eatItems",
            "fryPan": "Kitchen/fryPan", "sandwitchBtn": "Kitchen/Toaster/sandwitchBtn",
            "makerBread": "Kitchen/Toaster/makerBread",
            "vegii1": burger_at + "vegii1", "vegii2": burger_at + "vegii2", "vegii3": burger_at + "vegii3",
            "plate": "eatItems/plate", "smoke": "effects/smoke",
            "starExplosion": "effects/StarSpot/starExplosion", "explosion": "effects/explosion",
            "Mommy": "Kitchen/Mommy", "oil": "tableItems/oil", "egg": "Food/egg",
            "fryPanEgg": "Kitchen/fryPan/fryPanEgg", "eggPlate": "Kitchen/Cart/eggPlate", "bread": "Food/bread",
            "fryPanMeat": "Kitchen/fryPan/fryPanMeat", "meat": "Food/meat", "meatPlate": "Kitchen/trolli/meatPlate",
            "veg1": "Food/veg1", "veg2": "Food/veg2", "veg3": "Food/veg3",
            "knife": "Kitchen/knife", "ketchup": "Kitchen/ketchup", "ketchupItem": burger_at + "ketchupItem",
            "trayveg": [burger_at + l for l in layers],
            "sand": ["Kitchen/Tray/fries", "Kitchen/Tray/juice", "Kitchen/Tray/donut"],
            "adOn": ["eatItems/plate/adOn1 (1)", "eatItems/plate/adOn1 (2)", "eatItems/plate/adOn1"],
            "eggsp": "burger_fried_egg", "breadsp": "burger_bun_toasted", "meatsp": "burger_meat_cooked",
            "timeBar1": "Canvas/timeBar1", "rotate1": "Canvas/timeBar1/rotate1"}


level_scene("Burger",
            "The burger kitchen: oil into the pan, an egg fried against the stove timer, the bread into the "
            "sandwich maker, the meat fried, three vegetables cut on the tray, the burger stacked there, ketchup "
            "squeezed on it and three add-ons put beside it; then the level-up menu.",
            manager=manager(),
            objects=[kitchen(), food(), table_items(), eat_items(), effects()],
            background="burger_kitchen_bg",
            background_scale=BACKGROUND_SCALE,
            hand_pos=(-2.99, -1.65),  # on the pan, where the oil and the egg go
            sound_names=["completion", "drag", "drop", "stove", "knife", "Congratulations"],
            next_scene=level_after("Burger"),
            ui=[timer_bar()])
print("ok")
