import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *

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
 "The lunchbox level: three items wait on the picnic table; each in turn wiggles, the child drags it into the lunchbox, and after the third the level-up menu opens.",
 manager={"class": "tiffenManager", "moveObj1": "Level", "moveObj2": "Background",
          "item1": "Level/item1", "item2": "Level/item2", "item3": "Level/item3", "explosion": "Explosion"},
 background="lunchbox_bg",
 objects=[
  obj("Level", comps=[], children=[
      obj("Shadow", (3.5, -3.4), [sprite("lunchbox_shadow", 2)]),
      obj("Lunchbox", (3.5, -1.05), [sprite("lunchbox_back", 10),
                                     {"class": "BoxTrigger", "size": [5.2, 2.6], "offset": [0, -0.6]}],
          children=[obj("Front", (0, -1.6), [sprite("lunchbox_front", 12)])], tag="tiffen"),
      item("item1", "item_sandwich", (-7, -2.6), (2.2, 2.0), "item_packed_1"),
      item("item2", "item_apple", (-4.5, -2.55), (1.8, 1.9), "item_packed_2"),
      item("item3", "item_juice", (-2, -2.35), (1.5, 2.3), "item_packed_3"),
  ]),
  celebration("Explosion", (3.5, -0.6)),
 ],
 hand_pos=(3.7, -1.2),
 sound_names=["drag", "completion", "Congratulations"])
print("ok")
