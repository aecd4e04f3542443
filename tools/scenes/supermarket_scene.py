"""The supermarket: mother walks in with her trolley, a speech bubble asks for one grocery after
another from the shelves, the child drags each into the trolley; then the card machine goes to the
checkout and the checkout button is pressed three times. Positions are world units (camera at 0, 0;
y up); content/art/supermarket/README.md has the layout table and the draw orders."""
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import *


# World units to canvas units (the canvas is 1080 high, the camera shows 14.6 units).
CANVAS_PER_UNIT = 1080 / 14.6

# The groceries in the order mother asks for them: (object name, sprite, shelf row, column, height
# in pixels). Rows stand on the shelf boards at y 2.4 (top), -0.4 and -3.2; columns are x -2.3 to 5.1.
GROCERIES = [
    ("milk", "shop_milk", 1, 0, 180),
    ("bread", "shop_bread", 0, 3, 120),
    ("apples", "shop_apples", 2, 0, 140),
    ("eggs", "shop_eggs", 1, 3, 130),
    ("cheese", "shop_cheese", 1, 2, 130),
    ("carrots", "shop_carrots", 2, 2, 170),
    ("bananas", "shop_bananas", 2, 1, 140),
    ("juice", "shop_juice", 0, 4, 180),
    ("cereal", "shop_cereal", 0, 0, 180),
    ("tomatoes", "shop_tomatoes", 2, 3, 130),
    ("yoghurt", "shop_yoghurt", 1, 1, 140),
    ("fish", "shop_fish", 2, 4, 120),
    ("pasta", "shop_pasta", 0, 1, 180),
    ("cookies", "shop_cookies", 0, 2, 150),
    ("water", "shop_water", 1, 4, 190),
]
BOARD_Y = [2.4, -0.4, -3.2]
COLUMN_X = [-2.3, -0.45, 1.4, 3.25, 5.1]

# Where each collected grocery lies in the trolley (local to the trolley, scale 0.6): three
# layers, the first ones deepest; later layers sit higher and are drawn in front of earlier ones.
CART_SPOTS = [
    (-1.0, 0.75, 6), (-0.4, 0.72, -4), (0.2, 0.75, 3), (0.8, 0.72, -6), (1.4, 0.75, 5),
    (-0.8, 1.08, -8), (-0.2, 1.12, 4), (0.4, 1.08, -3), (1.0, 1.12, 7), (1.5, 1.05, -5),
    (-0.5, 1.42, 5), (0.1, 1.46, -6), (0.7, 1.42, 4), (1.25, 1.4, -4),
]
CART_ORDER = [11] * 5 + [12] * 5 + [13] * 4

MOMMY_SPOT = (-9.4, -3.1)     # mommyObj: where mother stops
MOMMY_START = (-22, -3.1)     # off screen on the widest phones, trolley and all
TROLLEY_LOCAL = (3.7, -1.2)   # the trolley in front of mother: (-5.7, -4.3) once she stands
CHECKOUT = (8.3, -3.9)        # the counter; the register stands on it at (8.7, -0.9)
PAY_BUTTON = (9.5, -1.45)     # the big key on the register (dummyButton), 110 canvas units across
HAND_AT_BUTTON = (9.75, -1.7)  # dummyPos: the fingertip on the pay key's lower right
HAND_AT_TROLLEY = (-5.5, -3.2)  # the hint hand's first place: pointing into the trolley


def shelf_pos(row, col, height):
    return (COLUMN_X[col], round(BOARD_Y[row] + height / 200, 3))


def grocery(index, name, sprite_name, row, col, height):
    # The first grocery is offered by the "item1" flag; the later ones by switching their state
    # machine on, so theirs starts in the wiggle, switched off until their turn.
    first = index == 0
    machine = {"class": "StateMachine", "initial": "idle" if first else "ready",
               "states": [{"name": "idle", "clip": "shop_item_idle"}, {"name": "ready", "clip": "shop_item_ready"},
                          {"name": "collected", "clip": "shop_item_collected"}],
               "transitions": [{"from": "idle", "to": "ready", "flag": "item1"},
                               {"from": "any", "to": "collected", "flag": "b1"}]}
    if not first:
        machine["enabled"] = False
    return obj(name, shelf_pos(row, col, height), [
        sprite(sprite_name, 10),
        {"class": "BoxTrigger", "size": [1.7, max(1.4, height / 100 + 0.2)], "enabled": False},
        {"class": "ShopDrag"},
        machine,
    ])


def cart_item(index):
    name, sprite_name = GROCERIES[index][0], GROCERIES[index][1]
    x, y, rot = CART_SPOTS[index]
    return obj("cart_" + name, (x, y), [sprite(sprite_name, CART_ORDER[index]), clip("shop_cart_plop")],
               active=False, scale=0.6, rotation=rot)


def mommy():
    trolley = obj("Trolley", TROLLEY_LOCAL, [sprite("shop_trolley_back", 10),
                                             {"class": "BoxTrigger", "size": [3.4, 2.8], "offset": [0.16, 0.55]}],
                  tag="trolli",
                  children=[cart_item(i) for i in range(len(CART_SPOTS))] +
                           [obj("Front", comps=[sprite("shop_trolley_front", 14)])])
    palm = obj("leftPalm", (0.65, 0.38), [sprite("shop_mommy_arm", 9),
        {"class": "StateMachine", "initial": "idle",
         "states": [{"name": "idle", "clip": "shop_palm_idle"}, {"name": "down", "clip": "shop_palm_down"}],
         "transitions": [{"from": "down", "to": "idle", "onEnd": True}]}], rotation=-8)
    # Her body walks in (its clip), then breathes and blinks at rest and plays her next reaction to
    # each finished step (Reactions, on its animator).
    moves = [("smile", "shop_mommy_smile"), ("thumbsUp", "shop_mommy_thumbs"), ("jump", "shop_mommy_jump")]
    body = obj("Body", comps=[sprite("shop_mommy", 8), clip("shop_mommy_walk"),
        {"class": "StateMachine", "initial": "idle",
         "states": [{"name": "idle", "clip": "shop_mommy_idle"}] + [{"name": m, "clip": c} for m, c in moves],
         "transitions": [{"from": m, "to": "idle", "onEnd": True} for m, _ in moves]},
        {"class": "Reactions", "moves": [m for m, _ in moves]}],
        children=[obj("Blink", (0, 1.28), [sprite("shop_mommy_blink", 9)], active=False),
                  obj("Smile", (0, 1.06), [sprite("shop_mommy_smile", 9)], active=False),
                  obj("Thumb", (-1.1, 0.7), [sprite("mommy_thumb", 7)], rotation=4, active=False)])
    return obj("Mommy", MOMMY_START, children=[body, palm, trolley])


def checkout():
    register = obj("Register", (0.4, 3.0), [sprite("shop_register", 5)])
    return obj("Checkout", CHECKOUT, [sprite("shop_counter", 4),
                                      {"class": "BoxTrigger", "size": [4.2, 3.4], "offset": [0.4, 2.6]}],
               tag="cash", children=[register])


def level_objects():
    """The level's own world objects; the kit puts the scaffold around them."""
    groceries = [grocery(i, *g) for i, g in enumerate(GROCERIES)]
    return [
        obj("Shelf", (1.4, -0.1), [sprite("shop_shelf", 2)]),
        checkout(),
        obj("Groceries", (0, 0), children=groceries),
        mommy(),
        obj("mommyObj", MOMMY_SPOT),
        obj("popUp", (-7.6, 1.6), [sprite("shop_bubble", 30), clip("shop_pop_in")], active=False,
            children=[obj("popUpitem", (0.02, 0.18), [sprite(GROCERIES[0][1], 31)], scale=0.85)]),
        obj("cardMachine", (-7.6, 1.7), [
            sprite("shop_card_machine", 20),
            {"class": "BoxTrigger", "size": [1.4, 1.9], "enabled": False},
            {"class": "ShopDrag1"},
            {"class": "StateMachine", "initial": "hidden",
             "states": [{"name": "hidden", "clip": "shop_card_hidden"}, {"name": "in", "clip": "shop_card_in"},
                        {"name": "ready", "clip": "shop_card_ready"}],
             "transitions": [{"from": "hidden", "to": "in", "flag": "card1"},
                             {"from": "in", "to": "ready", "onEnd": True}]}]),
        obj("card2", (6.9, -1.6), [sprite("shop_card_machine_paid", 7), clip("shop_pop_in")], active=False),
        obj("amount", (9.45, -0.02), [sprite("shop_amount", 6), clip("shop_pop_in")], active=False),
        obj("cash1", (8.0, -0.78), [sprite("shop_receipt_short", 4), clip("shop_receipt_print")], active=False),
        obj("cash2", (8.0, -0.78), [sprite("shop_receipt_long", 4), clip("shop_receipt_print")], active=False),
        obj("text", (8.4, 2.3), [sprite("shop_thanks", 35), clip("shop_pop_in")], active=False),
        obj("dummyPos", HAND_AT_BUTTON),
        # Where a grocery or the card machine dropped goes back from: the floor and the ceiling.
        obj("Floor", (0, -6.9), [{"class": "BoxTrigger", "size": [40, 0.9]}], tag="black"),
        obj("Ceiling", (0, 5.6), [{"class": "BoxTrigger", "size": [40, 1.0]}], tag="black"),
        stars("StarEffect", (-5.6, -2.8)),
        celebration("Explosion", (1.4, -1.5)),
    ]


def pay_button():
    pos = (round(PAY_BUTTON[0] * CANVAS_PER_UNIT, 1), round(PAY_BUTTON[1] * CANVAS_PER_UNIT, 1))
    return ui("dummyButton", (110, 110), pos, comps=[img("shop_btn_pay"), button("Manager", "counterCheck")])


def manager():
    return {"class": "Level1Manager",
            "Mommy": "Mommy", "mommyObj": "mommyObj", "leftPalm": "Mommy/leftPalm", "popUp": "popUp",
            "dummyPos": "dummyPos", "popUpitem": "popUp/popUpitem",
            "cartItems": ["Mommy/Trolley/cart_" + g[0] for g in GROCERIES[:14]],
            "item": ["Groceries/" + g[0] for g in GROCERIES], "cash": ["cash1", "cash2"],
            "starEffect": "StarEffect", "explosion": "Explosion", "dummyButton": "Canvas/dummyButton",
            "amount": "amount", "card1": "cardMachine", "card2": "card2", "text": "text"}


if __name__ == "__main__":
    level_scene("Supermarket",
                "The supermarket: mother walks in with her trolley; her speech bubble asks for one grocery after "
                "another, which the child drags from the shelves into the trolley; then the card machine goes to "
                "the checkout and the big key on the register is pressed three times.",
                manager=manager(), objects=level_objects(), background="shop_bg", background_scale=1.2,
                hand_pos=HAND_AT_TROLLEY, sound_names=["completion", "drag", "Congratulations"],
                next_scene=level_after("Supermarket"), ui=[pay_button()])
    print("ok")
