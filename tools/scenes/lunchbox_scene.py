import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *

def machine(initial, states, transitions):
    """A state machine: states as (name, clip or None), transitions as (from, to, flag or None for
    "when the state's clip has ended")."""
    return {"class": "StateMachine", "initial": initial,
            "states": [dict({"name": n}, **({"clip": c} if c else {})) for n, c in states],
            "transitions": [dict({"from": f, "to": t}, **({"flag": g} if g else {"onEnd": True})) for f, t, g in transitions]}

def item(name, sprite_name, pos, size, packed_clip, spot_y=-3.5):
    # Its resting glow is its own child, so that it goes when the item is packed (the packed clip hides it).
    glow = obj("Glow", (0, round(spot_y - pos[1], 2)), [sprite("item_spot", 1)])
    return obj(name, pos, [
        sprite(sprite_name, 20),
        {"class": "BoxTrigger", "size": list(size), "enabled": False},
        {"class": "tiffenDrag"},
        {"class": "StateMachine", "initial": "idle",
         "states": [{"name": "idle", "clip": "item_idle"}, {"name": "ready", "clip": "item_ready"},
                    {"name": "packed", "clip": packed_clip}],
         "transitions": [{"from": "idle", "to": "ready", "flag": "b1"}, {"from": "any", "to": "packed", "flag": "b2"}]},
    ], [glow])

level_scene("Lunchbox",
 "The lunchbox level: three items wait on the picnic table; each in turn wiggles, the child drags it into the lunchbox, and after the third the lid shuts, the child at the table takes the box and the level-up menu opens.",
 manager={"class": "tiffenManager", "moveObj1": "Level", "moveObj2": "Background",
          "item1": "Level/item1", "item2": "Level/item2", "item3": "Level/item3", "explosion": "Explosion",
          "lunchbox": "Level/Lunchbox", "lid": "Level/Lunchbox/Lid", "shadow": "Level/Shadow", "kid": "Level/Kid"},
 background="lunchbox_bg",
 objects=[
  obj("Level", comps=[], children=[
      obj("Shadow", (3.5, -3.4), [sprite("lunchbox_shadow", 2)]),
      # The lid stands open behind the box until the last item is in; then it shuts (a click) and
      # the child takes the box.
      obj("Lunchbox", (3.5, -1.05), [sprite("lunchbox_back", 10),
                                     {"class": "BoxTrigger", "size": [5.2, 2.6], "offset": [0, -0.6]},
                                     machine("rest", [("rest", None), ("taken", "lunchbox_taken")], [("rest", "taken", "taken")])],
          children=[obj("Front", (0, -1.6), [sprite("lunchbox_front", 12)]),
                    obj("Lid", (0, -0.44), [sprite("lunchbox_lid", 9),
                        machine("open", [("open", None), ("shut", "lunchbox_lid_close")], [("open", "shut", "close")])])],
          tag="tiffen"),
      # The child the lunch is for, waist up behind the table: watches, laughs at each item packed
      # (Reactions), and takes the shut box.
      obj("Kid", (8.6, -2.45), [sprite("lunchbox_kid", 5),
          machine("watch", [("watch", "lunchbox_kid_watch"), ("cheer", "lunchbox_kid_cheer"), ("take", "lunchbox_kid_take")],
                  [("cheer", "watch", None), ("any", "take", "take")]),
          {"class": "Reactions", "moves": ["cheer"], "from": ["watch"]}],
          children=[obj("Blink", (0, 2.52), [sprite("lunchbox_kid_blink", 6)], active=False),
                    obj("Happy", (0, 2.34), [sprite("lunchbox_kid_happy", 6)], active=False),
                    obj("Hands", (0, 1.15), [sprite("lunchbox_kid_hands", 16)], active=False, scale=0.85)]),
      item("item1", "item_sandwich", (-7, -2.6), (2.2, 2.0), "item_packed_1"),
      item("item2", "item_apple", (-4.5, -2.55), (1.8, 1.9), "item_packed_2"),
      item("item3", "item_juice", (-2, -2.35), (1.5, 2.3), "item_packed_3"),
  ]),
  celebration("Explosion", (3.5, -0.6)),
 ],
 hand_pos=(3.7, -1.2),
 sound_names=["drag", "completion", "Congratulations", "lid_click"])
print("ok")
