# A level more, the smallest the kit allows, for the test that adds a level to the game: a picnic
# blanket where everyone cheers and the level-up menu opens (its own manager, picnic_manager.cpp). Run as any
# scene script: python3 tests/content/picnic/picnic_scene.py OUT_DIR --game GAME_JSON.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools", "scenes"))
from scene_kit import *

level_scene("Picnic",
    "A picnic: everyone cheers and the level-up menu opens.",
    manager={"class": "picnicManager", "confetti": "Confetti"},
    objects=[celebration("Confetti", (0, 0.5))],
    background="lunchbox_bg", hand_pos=(0, -9), sound_names=["completion", "Congratulations"], next_scene=level_after("Picnic"))
print("ok")
