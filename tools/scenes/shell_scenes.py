import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *

# ---- the objects the game keeps for its whole life -------------------------------------------------
persistent = {"comment": "Loaded before the first scene: the ad manager and the exit popup, kept for the whole game.",
 "objects": [
  obj("AdMobManager", comps=[{"class": "AdMobManager"}]),
  obj("ExitCanvas", tag="GameController",
      comps=[{"class": "Canvas", "order": 900}, {"class": "PanelHandler"},
             {"class": "ExitPanel", "panelCtrl": "ExitCanvas", "panel": "ExitCanvas/ExitPopup"}],
      children=[
        ui("ExitPopup", None, stretch=True, active=False, comps=[img("dim", raycastTarget=True)],
           children=[ui("Board", (1000, 420), (0, 0), comps=[img("exit_board")],
              children=[
                # the sad burger stands beside the question and the buttons, never over them
                ui("Burger", (320, 300), (-320, 10), comps=[img("exit_burger")]),
                ui("Question", (580, 90), (160, 100), comps=[text("Leave Yum Town?", 64, "#5A3A2E")]),
                ui("Yes", (200, 200), (0, -90), comps=[img("btn_yes"), button("ExitCanvas", "ExitApplication")]),
                ui("No", (200, 200), (320, -90), comps=[img("btn_no"), button("ExitCanvas", "ClosePanel")]),
              ])])])
 ]}
write("Persistent", persistent)

PRIVACY = ("Yum Town keeps nothing about you or your child: no account, no saved games, no names, no photos. "
           "Between scenes and at the top of the screen it shows advertisements, asked for as for a child "
           "(child-directed, general audiences only). The list of our other games is downloaded from our "
           "server; that download sends nothing about you. A tap on an advertisement or on another game "
           "opens it outside the game, only after a grown-up has passed the grown-ups' gate.")
LEARN = ("Shop at the supermarket, cook a burger, fry nuggets and fries, dress up and pack a lunchbox. "
         "Drag things with a finger and follow the pointing hand. Made for children of three to six, "
         "to play with a grown-up nearby. Escape or the back button asks before leaving.")

def info_panel(name, title, body, close_arg):
    return ui(name, None, stretch=True, active=False, comps=[img("dim", raycastTarget=True)],
              children=[ui("Board", (1100, 760), (0, -20), comps=[img("panel_board")],
                 children=[ui("Title", (900, 90), (0, 300), comps=[text(title, 64, "#FFFFFF", outline="#5A3A2E", outlineWidth=4)]),
                           ui("Body", (900, 480), (0, -30), comps=[text(body, 40, "#5A3A2E")]),
                           ui("Close", (130, 130), (500, 330), comps=[img("btn_close"), button("Canvas", "HidePanel", close_arg)])])])

# ---- main menu ---------------------------------------------------------------------------------------
strip = more_games_strip("Strip", "StripFeed", (0, -50), (0.5, 0.5), (0.5, 0.5), slots=4, per_group=2,
                         path_prefix="Canvas/MoregamePanel/Board/")
strip["scale"] = 1.2  # in the middle of the board's dotted area, as large as it takes
moregame = ui("MoregamePanel", None, stretch=True, active=False, comps=[img("dim", raycastTarget=True)],
              children=[ui("Board", (1100, 760), (0, -20), comps=[img("panel_board")],
                 children=[ui("Title", (900, 90), (0, 300), comps=[text("More games", 64, "#FFFFFF", outline="#5A3A2E", outlineWidth=4)]),
                           strip,
                           ui("Close", (130, 130), (500, 330), comps=[img("btn_close"), button("Canvas", "HidePanel", "Moregame")])])])

main = {"comment": "The main menu: the title, the big play button, music, rate-us, more games, privacy, learn-more and the grown-ups' corner.",
 "objects": [
  camera("Awning"),
  obj("Background", comps=[sprite("menu_bg", 0)], scale=1.15),
  awning(),
  obj("Title", (0, 2.9), [sprite("title", 10),
      {"class": "StateMachine", "initial": "in",
       "states": [{"name": "in", "clip": "title_in"}, {"name": "float", "clip": "title_float"}],
       "transitions": [{"from": "in", "to": "float", "onEnd": True}]}]),
  stars("WelcomeStars", (0, 2.9), burst=30, spread=3),
  celebration("PlayConfetti", (0, -2.0)),
  sounds(["welcome", "click"], expressions=False),
  music(),
  obj("Manager", comps=[{"class": "MainController", "startPart": "PlayConfetti", "startPart1": "WelcomeStars",
                         "playBtn": "Canvas/Play", "loadScene": "Canvas/Loader"}]),
  obj("StripFeed", comps=[{"class": "XMLLoader", "moregameCtrl": "Canvas/MoregamePanel/Board/Strip"}]),
  obj("Canvas", comps=[{"class": "Canvas"},
                       {"class": "PanelHandler", "privacyPanel": "Canvas/PrivacyPanel", "moregamePanel": "Canvas/MoregamePanel",
                        "learnMorePanel": "Canvas/LearnPanel"}],
      children=[
        ui("Play", (320, 320), (0, -170), comps=[img("btn_play"), button("Manager", "SelectionCall"), clip("button_pulse")]),
        ui("Music", (150, 150), (110, 110), anchor=(0, 0), comps=[img("btn_music_on"), button("Canvas/Loader", "SoundSwitch")]),
        ui("Privacy", (150, 150), (280, 110), anchor=(0, 0), comps=[img("btn_privacy"), button("Canvas", "ShowPanel", "Privacy")]),
        ui("Learn", (150, 150), (450, 110), anchor=(0, 0), comps=[img("btn_learn"), button("Canvas", "ShowPanel", "Learn")]),
        ui("More", (150, 150), (-280, 110), anchor=(1, 0), comps=[img("btn_more"), button("Canvas", "ShowPanel", "Moregame"), {"class": "AdsOnly"}]),
        # for grown-ups: small, in the corner under the banner, far from the play button; the gate comes first
        ui("Corner", (120, 120), (-100, -250), anchor=(1, 1), comps=[img("btn_grownups"), {"class": "GrownUpsCorner"},
                                                                  button("Canvas/Corner", "Open")]),
        ui("Rate", (150, 150), (-110, 110), anchor=(1, 0), comps=[img("btn_rate"), {"class": "RateUsControl", "bundleIdentifier": "com.example.yumtown"},
                                                              button("Canvas/Rate", "RateUs")]),
        info_panel("PrivacyPanel", "Privacy", PRIVACY, "Privacy"),
        info_panel("LearnPanel", "Yum Town", LEARN, "Learn"),
        moregame,
        loader(0.5),
      ])
 ]}
write("MainScene", main)

# ---- level selection -----------------------------------------------------------------------------------
# One tile a level, in game.json's order, named after the level's scene (autoplay presses it by that
# name) and showing the picture level_<scene in lower case>.
def stop(px, py, scale=1.15, units=1080 / 14.6):
    """A point of the background (drawn at 100 px a unit, shown at 1.15) in canvas units."""
    return (round((px - 1300) / 100 * scale * units), round((730 - py) / 100 * scale * units))

# The spots the road in the background passes through.
SPOTS = [(420, 560), (870, 990), (1300, 560), (1730, 990), (2180, 560)]

def road(n):
    """Where n tiles stand: on the road's spots when there are as many levels as spots, otherwise
    spread evenly from the first spot to the last, alternately at the upper and the lower spots' height."""
    if n == len(SPOTS):
        return [stop(x, y) for x, y in SPOTS]
    x0, x1 = SPOTS[0][0], SPOTS[-1][0]
    heights = (SPOTS[0][1], SPOTS[1][1])
    return [stop(x0 + (x1 - x0) * i / max(1, n - 1), heights[i % 2]) for i in range(n)]

NUMBERS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"]

order = levels()
tiles = [ui(scene, (320, 320), pos, comps=[img("level_" + scene.lower()), button("Manager", "LoadLevel", scene),
                                           clip("tile_bob")])
         for scene, pos in zip(order, road(len(order)))]
count = NUMBERS[len(order)] if len(order) < len(NUMBERS) else str(len(order))
selection = {"comment": "The level selection: " + count + " level pictures on the town road; each opens its level at once.",
 "objects": [
  camera("Awning"),
  obj("Background", comps=[sprite("selection_bg", 0)], scale=1.15),
  awning(),
  music(),
  obj("Manager", comps=[{"class": "selectionController", "loadScene": "Canvas/Loader"}]),
  obj("Canvas", comps=[{"class": "Canvas"}],
      children=tiles + [
        ui("Home", (150, 150), (110, 110), anchor=(0, 0), comps=[img("btn_back"), button("Canvas/Loader", "LoadScene", "MainScene")]),
        loader(0.5),
      ])
 ]}
write("Selection", selection)
print("ok")
