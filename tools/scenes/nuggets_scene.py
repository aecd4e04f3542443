# The nuggets-and-fries kitchen ("Nuggets") and its reward scene ("Level3Part").
# Positions are world units (camera at 0, 0, y up); content/art/nuggets/README.md has the layout
# table and the draw orders. The clips in content/clips/nuggets/ move items to some of these same
# places (the board, the pan, the plates, the bowl): change both together.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *

K = "Kitchen/"  # everything the script plays with sits in this group, which never moves


def machine(states, initial, transitions):
    return {"class": "StateMachine", "initial": initial,
            "states": [{"name": n, "clip": c} for n, c in states], "transitions": transitions}


def on_flag(frm, to, flag):
    return {"from": frm, "to": to, "flag": flag}


def trigger(size, offset=None, enabled=False):
    t = {"class": "BoxTrigger", "size": list(size), "enabled": enabled}
    if offset:
        t["offset"] = list(offset)
    return t


def item(name, spr, pos, order, size, used_clip, children=None, ready_clip="nug_ready", drag_on=True, **extra):
    """A draggable item: resting, then "b1" (its turn, it wiggles), then "b2" (accepted)."""
    comps = [sprite(spr, order), trigger(size), {"class": "nugDrag", "enabled": drag_on},
             machine([("idle", "nug_still"), ("ready", ready_clip), ("used", used_clip)], "idle",
                     [on_flag("idle", "ready", "b1"), on_flag("any", "used", "b2")])]
    return obj(name, pos, comps, children, **extra)


def spot(name, pos):
    return obj(name, pos, [sprite("item_spot", 6)])


def glow(y):
    """A resting glow that goes with its thing: a child just below it."""
    return obj("Glow", (0, y), [sprite("item_spot", 6)])


def pan_content(name, spr, children, ready_clip="nug_pan_ready", used_clip="nug_pannug_serve", size=(2.4, 1.1), drag_on=True):
    """What lies in the frying pan (the nuggets, later the fries): hidden until it goes in; it
    fries, then "b1" makes it ready to serve and "b2" serves it. Its children are the other
    pieces; the oil under them comes last, after the pieces the sequences change."""
    comps = [sprite(spr, 24), trigger(size), {"class": "nugDrag", "enabled": drag_on},
             machine([("frying", "nug_frying"), ("ready", ready_clip), ("used", used_clip)], "frying",
                     [on_flag("frying", "ready", "b1"), on_flag("any", "used", "b2")])]
    kids = children + [obj("Sizzle", (0, -0.05), [sprite("nug_sizzle", 11)])]
    return obj(name, (-1.8, -1.45), comps, kids, active=False)


NUGGET_SPOTS = [(-0.62, 0.14), (0.0, 0.22), (0.62, 0.14), (-0.32, -0.1), (0.34, -0.08)]
PAN_NUGGETS = [(-0.55, 0.12), (0.5, 0.16), (-0.3, -0.2), (0.4, -0.18)]  # the pan's own sprite is the fifth, in the middle
PAN_FRIES = [(-0.6, 0.15, 20), (0.55, 0.2, -15), (-0.1, 0.25, 5), (-0.7, -0.15, -10), (0.6, -0.12, 25),
             (0.1, -0.22, -5), (-0.35, 0.0, 40), (0.3, 0.02, -35)]


def kitchen():
    nuggets = [obj("Nugget%d" % (i + 1), (x, y), [sprite("nug_nugget_raw", 23), clip("nug_pop")], active=False)
               for i, (x, y) in enumerate(NUGGET_SPOTS)]
    return obj("Kitchen", children=[
        # the stove and the pan (target "fryPan")
        obj("Stove", (-1.8, -2.05), [sprite("nug_stove", 8)]),
        obj("FryPan", (-1.8, -1.55), [sprite("nug_pan", 10), trigger((3.0, 1.3), enabled=True)], tag="fryPan"),
        pan_content("fryPanNug", "nug_nugget_raw",
                    [obj("Nugget%d" % (i + 1), (x, y), [sprite("nug_nugget_raw", 24)]) for i, (x, y) in enumerate(PAN_NUGGETS)]),
        pan_content("panFries", "nug_fry_raw",
                    [obj("Fry%d" % (i + 1), (x, y), [sprite("nug_fry_raw", 24)], rotation=r) for i, (x, y, r) in enumerate(PAN_FRIES)],
                    used_clip="nug_panfries_serve", drag_on=False),

        # the mincing machine (target "sandwitch") and its bowl; the spoon rests in the bowl
        obj("keemaMachine", (10.45, 0.9), [sprite("nug_machine", 8), trigger((2.3, 2.5), (0, 0.55), enabled=True),
            machine([("idle", "nug_machine_idle"), ("running", "nug_machine_run"), ("finished", "nug_machine_done")], "idle",
                    [on_flag("idle", "running", "b1"), on_flag("any", "finished", "b2")])],
            [obj("Face", (0.1, 0.1), [sprite("nug_machine_face", 9)]),
             obj("Crank", (1.12, 0.08), [sprite("nug_machine_crank", 9)]),
             obj("Strand", (-1.0, -0.42), [sprite("nug_mince_strand", 9)], active=False)], tag="sandwitch", scale=1.2),
        obj("keemaBowl", (9.25, -1.6), [sprite("nug_keema_bowl", 10),
            machine([("empty", "nug_keema_empty"), ("filling", "nug_keema_fill")], "empty", [on_flag("empty", "filling", "keema")])],
            [obj("Keema", (0, -0.05), [sprite("nug_keema", 11)], scale=0)]),
        obj("spoon", (16, -0.8), [sprite("nug_spoon", 30), trigger((1.8, 1.1)), {"class": "spoonTouch"},
            machine([("away", "nug_spoon_away"), ("in", "nug_spoon_in"), ("spoon1", "nug_spoon_ready"), ("spoon2", "nug_spoon_scoop")],
                    "away", [on_flag("away", "in", "b1")])],
            [obj("Scoop", (-0.63, 0.08), [sprite("nug_mince_ball", 31)], active=False)]),

        # the meat plate: the first item, and at the end the plate the fries go on (target "Cart")
        item("meatPlate", "nug_plate_meat", (5.2, -3.3), 20, (2.2, 1.0), "nug_meatplate_in",
             [obj("Meat", (0, 0.3), [sprite("nug_meat", 21)]),
              obj("fries", (0, 0.45), [sprite("nug_fries", 21), clip("nug_pop")], active=False)], tag="Cart"),
        # the plate the spoon forms the nuggets on, and where they are served fried (target "trolli")
        item("plateNug", "nug_plate", (4.9, -1.7), 22, (2.3, 1.0), "nug_platenug_in", nuggets, tag="trolli"),

        # waiting on the left of the counter
        spot("OilSpot", (-8.0, -2.9)),
        item("oil", "nug_oil", (-8.0, -1.55), 26, (1.2, 2.4), "nug_oil_pour",
             [obj("Stream", (0, 1.18), [sprite("nug_oil_stream", 26)], active=False)]),
        # the fruit and the potato carry their resting glow, which their way onto the board hides
        item("veg1", "nug_apple", (-10.7, -3.55), 27, (1.5, 1.6), "nug_onto_board", [glow(-0.8)], drag_on=False),
        item("veg2", "nug_mango", (-8.6, -3.65), 27, (1.8, 1.4), "nug_onto_board", [glow(-0.7)], drag_on=False),
        item("veg3", "nug_strawberry", (-6.5, -3.6), 27, (1.3, 1.5), "nug_onto_board", [glow(-0.75)], drag_on=False),

        # the cutting board (target "Tray"); the fruit to cut appears on it, the pieces beside
        obj("sideTray", (1.75, -1.85), [sprite("nug_board", 12), trigger((3.4, 1.4), enabled=True)], [
            obj("Apple1", (0, 0.25), [sprite("nug_apple", 14),
                machine([("whole", "nug_still"), ("AppleOne", "nug_fruit_chop")], "whole", [])], active=False, scale=0.8),
            obj("Mango1", (0, 0.25), [sprite("nug_mango", 14),
                machine([("whole", "nug_still"), ("cut", "nug_fruit_chop")], "whole", [on_flag("whole", "cut", "b1")])],
                active=False, scale=0.8),
            obj("Strabry1", (0, 0.25), [sprite("nug_strawberry", 14),
                machine([("whole", "nug_still"), ("cut", "nug_fruit_chop")], "whole", [on_flag("whole", "cut", "b1")])],
                active=False, scale=0.8),
            obj("AppleCut", (-1.05, 0.12), [sprite("nug_apple_cut", 13), clip("nug_pop")], active=False),
            obj("MangoCut", (1.05, 0.12), [sprite("nug_mango_cut", 13), clip("nug_pop")], active=False),
            obj("StrawberryCut", (0, 0.1), [sprite("nug_strawberry_cut", 13), clip("nug_pop")], active=False),
        ], tag="Tray"),
        # the same board with the cut fruit on it, which the child carries to the bowl; later the
        # potato is cut on it (target "Tray" again)
        item("sideTray1", "nug_board", (1.75, -1.85), 12, (3.4, 1.4), "nug_board_pour",
             [obj("Fruit", children=[obj("Apple", (-1.05, 0.12), [sprite("nug_apple_cut", 13)]),
                                     obj("Mango", (1.05, 0.12), [sprite("nug_mango_cut", 13)]),
                                     obj("Strawberry", (0, 0.1), [sprite("nug_strawberry_cut", 13)])])],
             ready_clip="nug_board_ready", drag_on=False, tag="Tray", active=False),
        obj("knife", (1.6, -3.45), [sprite("nug_knife", 29), trigger((2.8, 0.8)), {"class": "knifeTouch", "enabled": False},
            machine([("rest", "nug_still"), ("knife1", "nug_knife_ready"), ("knifeMove1", "nug_knife_cut")], "rest", [])]),

        # the mixing bowl (target "Bowl"), which pops up after the third cut; the cream waits on the right
        obj("bowl", (7.3, -2.6), [sprite("nug_bowl", 15), trigger((2.0, 1.3), (0, 0.15)),
            machine([("away", "nug_bowl_away"), ("in", "nug_bowl_in"), ("creamed", "nug_bowl_cream")], "away",
                    [on_flag("away", "in", "b1"), on_flag("in", "creamed", "b2")])],
            [obj("Fruit", (0, 0.32), [sprite("nug_bowl_fruit", 16), clip("nug_pop")], active=False),
             obj("Cream", (0, 0.45), [sprite("nug_bowl_cream", 17)]),
             obj("Front", (0, 0), [sprite("nug_bowl_front", 18)])], tag="Bowl"),
        spot("CreamSpot", (11.0, -4.35)),
        item("cream", "nug_cream", (11.0, -3.3), 27, (1.4, 1.9), "nug_cream_pour",
             [obj("Stream", (-0.66, 0.6), [sprite("nug_cream_stream", 27)], active=False)], drag_on=False),

        # the potato: washed in the washing corner, cut on the board, fried
        obj("potato", (9.0, -3.85), [sprite("nug_potato_dirty", 28), trigger((1.6, 1.2)), {"class": "nugDrag", "enabled": False},
            machine([("dirty", "nug_potato_dirty"), ("ready", "nug_potato_ready"), ("used", "nug_onto_board")], "dirty",
                    [on_flag("dirty", "ready", "b1"), on_flag("any", "used", "b2")])], [glow(-0.65)]),
        item("trayItem", "nug_potato_cut", (1.75, -1.7), 25, (2.0, 1.1), "nug_potato_cut_in", drag_on=False, active=False),
        obj("washedPanel", (5.3, 13), [sprite("nug_wash_panel", 90),
            machine([("hidden", "nug_wash_hidden"), ("in", "nug_wash_in"), ("washing", "nug_wash_run"), ("out", "nug_wash_out")],
                    "hidden", [on_flag("hidden", "in", "b1"), on_flag("in", "washing", "b2"), on_flag("any", "out", "b3")])],
            [obj("Potato", (0.8, -1.0), [sprite("nug_potato_dirty", 91)])]),
    ])


# Mommy's reactions to a finished step, in turn: (state, clip). Her animator is on her own object
# (it breathes at rest); her arm's animations and her blinks are their own.
MOMMY_MOVES = [("smile", "nug_mommy_smile"), ("thumbsUp", "nug_mommy_thumbs"), ("jump", "nug_mommy_jump")]


def mommy_reactions():
    return [machine([("idle", "nug_mommy_breathe")] + MOMMY_MOVES, "idle",
                    [{"from": m, "to": "idle", "onEnd": True} for m, _ in MOMMY_MOVES]),
            {"class": "Reactions", "moves": [m for m, _ in MOMMY_MOVES]}]


def mommy_faces():
    """Her laugh over her mouth, and her free hand raised beside her with a thumbs up."""
    return [obj("Smile", (0, 4.34), [sprite("nug_mommy_smile", 4)], active=False),
            obj("Thumb", (-1.45, 3.5), [sprite("mommy_thumb", 2)], rotation=4, active=False)]


def decorations():
    """What the screen-aspect rule moves on screens twice as wide as high: Mommy, and three groups
    of decoration that spread out into the extra width. None of them is something the hint hand
    points at or an item lands on, so the fixed hand and star positions stay right."""
    return [
        obj("Shelf", children=[obj("Jars", (7.6, 4.0), [sprite("nug_shelf", 1)])]),       # moveObj1: (1.73, 0) when wide
        obj("Rack", children=[obj("Utensils", (2.6, 3.9), [sprite("nug_rack", 1)])]),     # tableItems: (1.03, 0) when wide
        obj("Pots", (-7.0, -2.24), children=[obj("SpoonPot", (-4.4, 0.6), [sprite("nug_jars", 6)])]),  # moveObj2: (-5.87, -2.24)
        obj("Mommy", (-5.2, -1.84), [sprite("nug_mommy", 3), clip("nug_blink")] + mommy_reactions(), [
            obj("Arm", (0.9, 3.2), [sprite("nug_mommy_arm", 12),
                machine([("idle", "nug_mommy_idle"), ("cheer", "nug_mommy_cheer"), ("cook", "nug_mommy_cook")], "idle",
                        [on_flag("idle", "cheer", "oil"), {"from": "cheer", "to": "cook", "onEnd": True}])]),
            obj("Blink", (0, 4.64), [sprite("nug_mommy_blink", 4)], active=False),
        ] + mommy_faces()),
    ]


def effects():
    return [
        obj("keemaPart", (9.25, 0.35), [{"class": "ParticleEffect", "sprites": ["nug_mince_bit"], "burst": 0, "rate": 14,
            "loop": True, "lifetimeMin": 0.45, "lifetimeMax": 0.6, "speedMin": 0.5, "speedMax": 1.2, "angleMin": 250,
            "angleMax": 290, "spread": 0.15, "gravity": 6, "sizeStart": 0.3, "sizeEnd": 0.22, "spinMax": 90, "order": 11}]),
        obj("smoke", (-1.8, -1.0), [{"class": "ParticleEffect", "sprites": ["smoke_puff"], "burst": 2, "rate": 5,
            "loop": True, "lifetimeMin": 1.4, "lifetimeMax": 2.0, "speedMin": 0.6, "speedMax": 1.1, "angleMin": 70,
            "angleMax": 110, "spread": 0.9, "gravity": -0.3, "sizeStart": 0.6, "sizeEnd": 1.4, "spinMax": 30, "order": 40}]),
        celebration("explosion", (1.75, -0.4)),
        # The sequences place the star burst by its local position: this parent puts those
        # positions on the board (-0.71, -2.74), the nugget plate (3.32, -2.9), the pan
        # (-3.32, -2.9) and the fries plate (4.32, -3.9). It starts on the pan.
        obj("Sparkles", (1.57, 1.07), children=[stars("starExp", (-3.32, -2.9))]),
        obj("showerPart", (6.1, 3.8), [{"class": "ParticleEffect", "sprites": ["water_drop"], "burst": 0, "rate": 40,
            "loop": True, "lifetimeMin": 0.5, "lifetimeMax": 0.6, "speedMin": 3.5, "speedMax": 4.5, "angleMin": 260,
            "angleMax": 280, "spread": 0.5, "gravity": 4, "sizeStart": 0.3, "sizeEnd": 0.25, "spinMax": 0, "order": 93}]),
    ]


def world_to_canvas(x, y):
    # 1080 canvas units are the 14.6 world units of the camera's height; both centred.
    return (round(x * 1080 / 14.6, 1), round(y * 1080 / 14.6, 1))


def canvas_objects():
    return [
        ui("timeBar1", (300, 80), world_to_canvas(-1.2, 1.4), active=False, comps=[img("nug_timer_frame")],
           children=[ui("rotate1", (222, 23), (19, 0), comps=[img("nug_timer_fill", fill="horizontal", fillAmount=1)])]),
        ui("washButton", (150, 150), world_to_canvas(3.9, 1.0), active=False,
           comps=[img("nug_btn_wash"), button("Manager", "washPotato"), clip("button_pulse")]),
        ui("tickBtn", (200, 200), world_to_canvas(1.75, 1.5), active=False,
           comps=[img("btn_tick"), button("Manager", "levelMove"), clip("button_pulse")]),
    ]


MANAGER = {"class": "Level3Manager",
           "tableItems": "Rack", "moveObj1": "Shelf", "moveObj2": "Pots", "Mommy": "Mommy",
           "Apple1": K + "sideTray/Apple1", "Mango1": K + "sideTray/Mango1", "Strabry1": K + "sideTray/Strabry1",
           "keemaMachine": K + "keemaMachine", "keemaBowl": K + "keemaBowl", "meatPlate": K + "meatPlate",
           "spoon": K + "spoon", "fryPanNug": K + "fryPanNug", "plateNug": K + "plateNug", "knife": K + "knife",
           "bowl": K + "bowl", "sideTray": K + "sideTray", "sideTray1": K + "sideTray1", "cream": K + "cream",
           "potato": K + "potato", "trayItem": K + "trayItem", "panFries": K + "panFries", "fries": K + "meatPlate/fries",
           "oil": K + "oil", "keemaPart": "keemaPart", "explosion": "explosion", "smoke": "smoke",
           "starExp": "Sparkles/starExp", "showerPart": "showerPart",
           "nuggets": [K + "plateNug/Nugget%d" % i for i in range(1, 6)],
           "fruit": [K + "veg1", K + "veg2", K + "veg3"],
           "trayveg": [K + "sideTray/AppleCut", K + "sideTray/MangoCut", K + "sideTray/StrawberryCut"],
           "tickBtn": "Canvas/tickBtn", "washButton": "Canvas/washButton",
           "nugSp": "nug_nugget", "friesSp": "nug_fry",
           "timeBar1": "Canvas/timeBar1", "rotate1": "Canvas/timeBar1/rotate1",
           "washedPanel": K + "washedPanel"}

NUGGETS_OBJECTS = [obj("Counter", (0, -0.35), [sprite("nug_counter", 5)]), kitchen()] + decorations() + effects()

# The hint hand starts on the machine's funnel, where the meat plate goes first.
HAND_START = (10.45, 2.7)
SOUNDS = ["completion", "drag", "drop", "stove", "knife", "liquid", "machine", "shower"]
# Sounds the kitchen stops itself, after longer than they last: they loop until then.
LOOPED = {"drop", "stove", "knife", "liquid", "machine", "shower"}


def loop_sounds(scene, names):
    for o in scene["objects"]:
        if o["name"] == "Sounds":
            for c in o["children"]:
                if c["name"] in names:
                    c["components"][0]["loop"] = True
    return scene


# ---- Level3Part: the meal served, eaten and cheered ------------------------------------------------
def meal():
    nuggets = [obj("Nugget%d" % (i + 1), (x, y), [sprite("nug_nugget", 11)], scale=0.8) for i, (x, y) in enumerate(NUGGET_SPOTS)]
    return obj("Meal", children=[
        obj("NuggetPlate", (-2.4, -3.5), [sprite("nug_plate", 10), clip("l3p_bob")], nuggets, scale=1.35),
        obj("FruitBowl", (1.7, -3.0), [sprite("nug_bowl", 10), clip("l3p_bob")],
            [obj("Fruit", (0, 0.32), [sprite("nug_bowl_fruit", 11)]),
             obj("Cream", (0, 0.45), [sprite("nug_bowl_cream", 12)]),
             obj("Front", (0, 0), [sprite("nug_bowl_front", 13)])], scale=1.35),
        obj("FriesPlate", (5.6, -3.7), [sprite("nug_plate_meat", 10), clip("l3p_bob")],
            [obj("Fries", (0, 0.45), [sprite("nug_fries", 11)])], scale=1.35),
    ])


LEVEL3PART_OBJECTS = [
    obj("Kid", (-3.4, -2.3), [sprite("l3p_kid", 3), clip("l3p_kid_eat")], [
        obj("Arm", (0.8, 2.2), [sprite("l3p_kid_arm", 4)], [obj("Bite", (0.97, 1.22), [sprite("nug_nugget", 6)], scale=0.5)]),
        obj("Munch", (0, 3.5), [sprite("l3p_kid_munch", 4)], active=False),
        obj("Grin", (0, 3.56), [sprite("l3p_kid_grin", 4)], active=False),  # the smile after each bite
    ], scale=1.15),
    obj("Mommy", (7.4, -2.1), [sprite("nug_mommy", 3), clip("l3p_mommy_wave")] + mommy_reactions(), [
        obj("Arm", (0.9, 3.2), [sprite("nug_mommy_arm", 4)], rotation=10),
        obj("Blink", (0, 4.64), [sprite("nug_mommy_blink", 4)], active=False),
    ] + mommy_faces()),
    obj("Table", (0, -1.5), [sprite("l3p_table", 5)]),
    meal(),
    celebration("Confetti", (0, 0.5)),
    obj("Hearts", (-3.4, 3.7), [{"class": "ParticleEffect", "sprites": ["heart"], "burst": 6, "rate": 3, "duration": 4,
        "lifetimeMin": 1.2, "lifetimeMax": 1.8, "speedMin": 0.8, "speedMax": 1.5, "angleMin": 60, "angleMax": 120,
        "spread": 1.4, "gravity": -0.4, "sizeStart": 0.5, "sizeEnd": 0.3, "spinMax": 40, "order": 55}]),
    stars("MealStars", (1.7, -3.0), spread=4),
]

if __name__ == "__main__":
    nuggets = level_scene("Nuggets",
        "The nuggets-and-fries kitchen: meat minced, five nuggets formed with the spoon and fried, three fruits cut and "
        "mixed with cream in a bowl, a potato washed, cut and fried; the tick button then opens the party table.",
        manager=MANAGER, objects=NUGGETS_OBJECTS, background="nug_bg", hand_pos=HAND_START,
        sound_names=SOUNDS, level_up=False, ui=canvas_objects())
    write("Nuggets", loop_sounds(nuggets, LOOPED))
    level_scene("Level3Part",
        "The party table: the meal the child cooked is served, the child eats it, everyone cheers, and the level-up "
        "menu opens; home goes to the level selection, next to the dress-up level.",
        manager={"class": "Level3PartManager", "confetti": "Confetti", "hearts": "Hearts", "stars": "MealStars",
                 "roadLevel": "Nuggets"},
        objects=LEVEL3PART_OBJECTS, background="l3p_bg", hand_pos=(0, -9),
        sound_names=["completion", "Congratulations"], next_scene=level_after("Nuggets"))
    print("ok")
