"""The dress-up level: a child stands on a rug in a dressing room. A category button opens a
board of choices (hats, bags, necklaces, glasses); pressing a choice puts a copy of it under
the finger, and dropping it on the child puts it on.

World layout (camera at 0, 0; 100 px a unit) is written down in content/art/dressup/README.md:
the child's head, wrist and neck are placed so that the fixed hint-hand and star spots of
the manager land on the drop areas they point at.
"""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *

CHOICES = 6
# Category index -> (name, sprite prefix, manager method, manager sprite list)
CATEGORIES = [
    ("Hats", "dress_hat_", "CapSelect", "Boxsp"),
    ("Bags", "dress_bag_", "DressSelect", "Bottlesp"),
    ("Necklaces", "dress_necklace_", "PopCornSelect", "popCornSp"),
    ("Glasses", "dress_glasses_", "GlassSelect", "ribbonSp"),
]

KID = (-1.55, -2.7)  # the child's picture centre; everything worn is placed from it


def local(world_pos):
    return (round(world_pos[0] - KID[0], 3), round(world_pos[1] - KID[1], 3))


def worn(name, world_pos, order):
    """What the child wears of one category: hidden until the first choice is applied."""
    return obj(name, local(world_pos), [sprite(CATEGORIES[0][1] + "0", order)], active=False)


def drop_area(name, tag, pos, size, ring_at, ring_scale):
    """A drop area: the box the dragged copy must touch, with a soft ring where the thing goes."""
    return obj(name, pos, [{"class": "BoxTrigger", "size": list(size)}], tag=tag, active=False,
               children=[obj("Ring", (ring_at[0] - pos[0], ring_at[1] - pos[1]),
                             [sprite("dress_spot", 20), clip("dress_spot_pulse")], scale=list(ring_scale))])


def level_objects():
    return [
        obj("Level", children=[
            # Dressed, she twirls (Reactions: each thing put on is a finished step).
            obj("Kid", KID, [sprite("dress_kid", 10), clip("dress_kid_blink"),
                             {"class": "StateMachine", "initial": "still",
                              "states": [{"name": "still"}, {"name": "twirl", "clip": "dress_kid_twirl"}],
                              "transitions": [{"from": "twirl", "to": "still", "onEnd": True}]},
                             {"class": "Reactions", "moves": ["twirl"]}], children=[
                obj("Blink", (-1.0, 1.3), [sprite("dress_kid_blink", 11)], active=False),
                worn("PopCorn", (-2.55, -3.72), 12),   # necklace on the collar
                worn("Ribbon", (-2.55, -1.4), 13),     # glasses on the eyes
                worn("Box", (-2.55, 0.75), 14),        # hat on the hair
                worn("Bottle", (0.42, -1.05), 15),     # bag hanging from the waving wrist (pivot at the handle)
            ]),
            # One area is shown at a time (the category open last), so they may overlap.
            drop_area("HatArea", "dummy1", (-2.55, 0.2), (3.8, 2.6), (-2.55, 0.55), (1.7, 1.0)),
            drop_area("BagArea", "dummy2", (0.45, -1.4), (2.4, 2.8), (0.45, -1.1), (0.8, 0.8)),
            # Reaches from the collar out past the waving hand, where the hint for necklaces points.
            drop_area("NecklaceArea", "dummy3", (-0.7, -2.6), (6.0, 3.6), (-2.55, -3.55), (1.2, 0.85)),
            drop_area("GlassesArea", "dummy4", (-2.55, -1.3), (3.8, 2.0), (-2.55, -1.4), (1.6, 0.7)),
            stars("StarPart", (-3.22, -2.03), order=130),
            celebration("Explosion", (-1.6, -1.8), order=131),
        ]),
    ]


def category_button(i):
    name, prefix, _, _ = CATEGORIES[i]
    icon = (130, 56) if name == "Glasses" else (112, 104)
    return ui(str(i), (160, 160), (0, 255 - 170 * i),
              comps=[img("dress_cat_ring"), button("Manager", "GridShow")],
              children=[ui("Icon", icon, (0, 4), comps=[img(prefix + "0", preserveAspect=True)])])


def grid(i, path_prefix="Canvas/"):
    """Board i: child 0 the scrolling list, child 1 scrolls down (shown first), child 2 scrolls up."""
    name, prefix, method, _ = CATEGORIES[i]
    me = path_prefix + "Grid%d" % i
    rows = (CHOICES + 1) // 2
    choices = []
    for k in range(CHOICES):
        x = -100 if k % 2 == 0 else 100
        y = -190 * (k // 2 + 1)
        choices.append(ui(str(k), (170, 170), (x, y), anchor=(0.5, 1),
                          comps=[img("dress_slot"), {"class": "Button", "onPress": {"target": "Manager", "method": method}}],
                          children=[ui("Item", (140, 120), (0, 2), comps=[img(prefix + str(k), preserveAspect=True)])]))
    return ui("Grid%d" % i, (460, 540), (-420, -10), anchor=(1, 0.5), active=False,
              comps=[img("dress_board"), {"class": "ScrollView", "content": me + "/Content"}],
              children=[
                  ui("Content", (460, 190 * rows + 190), (0, 0), anchor=(0.5, 1), pivot=(0.5, 1), children=choices),
                  ui("ScrollDown", (100, 100), (0, -205),
                     comps=[img("dress_arrow_down"), {"class": "Button", "onHold": {"target": "Manager", "method": "Increament"}}]),
                  ui("ScrollUp", (100, 100), (0, 205),
                     comps=[img("dress_arrow_up"), {"class": "Button", "onHold": {"target": "Manager", "method": "Dcreament"}}]),
              ])


def ui_objects():
    return [
        ui("GridBtns", (180, 700), (120, -80), anchor=(0, 0.5),
           comps=[{"class": "StateMachine", "initial": "hidden",
                   "states": [{"name": "hidden", "clip": "dress_btns_hidden"}, {"name": "in", "clip": "dress_btns_in"}],
                   "transitions": [{"from": "any", "to": "in", "flag": "b1"}]}],
           children=[category_button(i) for i in range(4)]),
        *[grid(i) for i in range(4)],
        ui("Tick", (150, 150), (-600, 160), anchor=(1, 0), comps=[img("btn_tick"), button("Manager", "tickTouch")]),
        ui("Home", (150, 150), (-110, -230), anchor=(1, 1), comps=[img("btn_home"), button("Manager", "mainMenuMove")]),
    ]


def manager():
    m = {"class": "Level4Manager",
         "makeUpGrid": ["Canvas/Grid%d" % i for i in range(4)],
         "dummy": ["Level/HatArea", "Level/BagArea", "Level/NecklaceArea", "Level/GlassesArea"],
         "tickBtn": "Canvas/Tick", "gridBtns": "Canvas/GridBtns",
         "StarPart": "Level/StarPart", "explosion": "Level/Explosion",
         "dummyDress": "dummyDress",
         "Box": "Level/Kid/Box", "Bottle": "Level/Kid/Bottle", "PopCorn": "Level/Kid/PopCorn", "Ribbon": "Level/Kid/Ribbon",
         "loadScene": "Canvas/Loader"}
    for _, prefix, _, field in CATEGORIES:
        m[field] = [prefix + str(k) for k in range(CHOICES)]
    return m


def dragged_copy():
    """The copy that comes under the finger. Shown in the scene's first frame only: its start-up,
    which hides the hint hand, is then over before the first choice shows the hand, and its clip
    hides it again in that frame, so it does not wait under the pointer to be pressed. It is placed
    after the hint hand, whose start-up must come first."""
    return obj("dummyDress", (0, 0), [{"class": "SpriteDisplay", "order": 120},
                                      {"class": "BoxTrigger", "size": [1.6, 1.6]},
                                      {"class": "DressUpMove"}, clip("dress_copy_start")])


scene = level_scene("DressUp",
 "The dress-up level: a child on a rug in a dressing room; category buttons open boards of hats, bags, "
 "necklaces and glasses; a choice pressed comes along under the finger and, dropped on the child, is worn.",
 manager=manager(),
 objects=level_objects(),
 background="dress_bg",
 hand_pos=(-2.08, -0.53),
 sound_names=["selection", "Stars", "completion", "Congratulations"],
 next_scene=level_after("DressUp"),
 expressions=[e for e in EXPRESSIONS if e not in FOOD_PRAISE],
 ui=ui_objects())
names = [o["name"] for o in scene["objects"]]
scene["objects"].insert(names.index("Hand") + 1, dragged_copy())
write("DressUp", scene)
print("ok")
