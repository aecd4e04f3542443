#!/usr/bin/env python3
"""Packs the game's content for the page, a package a scene.

The first package, "base", holds everything but the pictures, and the
pictures of the start scene and of the scenes kept for the whole game: what
the first frame needs. The pictures the code names itself (the ads', the
gate's) and those no scene names (a picture is never left out) come in
"common", fetched once the first frame is drawn and needed by every later
scene. Every other scene's pictures come in its own package, fetched when the
game goes to that scene.

Sounds go the same way, but for those the code names: they stay in "base",
or come in "common" where only the levels' code names them. A later scene's
own file comes in that scene's package.

Where the content has half-size copies of pictures, those of the start scene
(and of the banner ad drawn over it) come in "common", so that "base" holds
them at their whole size only: a phone's screen has more pixels than the
halves, and the game reads the whole file where no half is there (tools/web
ships no halves at all). packages.json says which package holds which files
(in the game's file system, under /content) and which packages each scene
needs.

The start scene's backgrounds (pictures as tall as its camera shows) come
rendered for common screen heights too, NAME.hHEIGHT.png beside the whole
picture, so that a phone reads one sized for its screen instead of shrinking
the whole while it waits for its first frame. Each height has a package of
its own ("screen-HEIGHT", the copies under the whole pictures' names) and
the whole pictures are in "screen"; packages.json's "screens" lists them
from the smallest, and the page fetches the one for its screen.

Each language but English has a package of its own, "lang-<code>" (its
voices and its pictures with words); packages.json's "languages" names them,
and the page fetches the one of the chosen language with "base".

Usage: pack.py CONTENT_DIR SOURCE_ROOT OUT_DIR
       pack.py --copies CONTENT_DIR   the copies to render: NAME WIDTH HEIGHT a line
"""
import json
import math
import os
import re
import sys


def strings(value, out):
    if isinstance(value, str):
        out.add(value)
    elif isinstance(value, list):
        for v in value:
            strings(v, out)
    elif isinstance(value, dict):
        for k, v in value.items():
            strings(v, out)


def clip_files(content):
    clips = {}
    for d, _, files in os.walk(os.path.join(content, "clips")):
        for f in files:
            if f.endswith(".json"):
                clips[f[:-5]] = os.path.join(d, f)
    return clips


def names_of_scene(content, scene, clips):
    """Every text a scene's file holds, and those of the clips it plays (and theirs)."""
    with open(os.path.join(content, "scenes", scene + ".json")) as f:
        found = set()
        strings(json.load(f), found)
    todo = [s for s in found if s in clips]
    seen = set()
    while todo:
        c = todo.pop()
        if c in seen:
            continue
        seen.add(c)
        with open(clips[c]) as f:
            more = set()
            strings(json.load(f), more)
        found |= more
        todo += [s for s in more if s in clips]
    return found


# Screen heights in pixels the start scene's backgrounds are rendered for:
# phones on their side (360 and 412 CSS pixels at 2 and 2.625 pixels each).
SCREEN_HEIGHTS = (720, 824, 1080)


def sprite_sizes(content):
    """Each sprite's size and pixels per unit, from the art's sprites.json files."""
    sizes = {}
    for d, _, files in os.walk(os.path.join(content, "art")):
        if "sprites.json" in files:
            with open(os.path.join(d, "sprites.json")) as f:
                for name, v in json.load(f).items():
                    if isinstance(v, dict) and isinstance(v.get("size"), list) and len(v["size"]) == 2:
                        sizes[name] = (v["size"][0], v["size"][1], v.get("ppu", 100))
    return sizes


def screen_copies(content, start):
    """The start scene's backgrounds, as {name: [(height, width, picture height)]}:
    each at the size a screen of that height draws it, as the game works it out."""
    with open(os.path.join(content, "scenes", start + ".json")) as f:
        scene = json.load(f)
    cameras = [c for o in scene.get("objects", []) for c in o.get("components", []) if c.get("class") == "Camera"]
    if not cameras:
        return {}
    view = 2 * cameras[0].get("orthographicSize", 5)  # world units, top to bottom
    sizes = sprite_sizes(content)
    found = set()
    strings(scene, found)
    out = {}
    for name in sorted(found & set(sizes)):
        w, h, ppu = sizes[name]
        if h < view * ppu:
            continue
        # Screen pixels per pixel of the picture, and the size made of it (the renderer's rounding).
        out[name] = []
        for sh in SCREEN_HEIGHTS:
            k = sh / (view * ppu)
            out[name].append((sh, math.ceil(w * k - 0.01), math.ceil(h * k - 0.01)))
    return out


def language_packages(files):
    """Moves each language's own files (its voices, sounds/<code>/..., and its
    pictures with words, NAME.<code>.png) out of the other packages into one
    package of its own, "lang-<code>": the page fetches only the chosen one.
    English is the game's own and stays where it was. Returns {code: package}."""
    own = re.compile(r"sounds/([a-z]{2})/.+|art/.+\.([a-z]{2})(\.half)?\.png")
    languages = {}
    for name in list(files):
        keep = []
        for rel in files[name]:
            m = own.fullmatch(rel)
            if m:
                code = m.group(1) or m.group(2)
                languages[code] = "lang-" + code
                files.setdefault("lang-" + code, []).append(rel)
            else:
                keep.append(rel)
        files[name] = keep
    return dict(sorted(languages.items()))


def main():
    if sys.argv[1:2] == ["--copies"]:
        content = sys.argv[2]
        with open(os.path.join(content, "game.json")) as f:
            start = json.load(f).get("startScene", "Start")
        for name, copies in screen_copies(content, start).items():
            for _, w, h in copies:
                print(name, w, h)
        return
    content, source, out = sys.argv[1:4]
    with open(os.path.join(content, "game.json")) as f:
        game = json.load(f)
    scenes = sorted(f[:-5] for f in os.listdir(os.path.join(content, "scenes")) if f.endswith(".json"))
    first = [game.get("startScene", "Start")] + game.get("bootScenes", [])
    order = first + ["MainScene", "Selection"] + game.get("levels", [])
    order = [s for s in dict.fromkeys(order) if s in scenes] + [s for s in scenes if s not in order]

    art = os.path.join(content, "art")
    pictures = {}  # sprite name -> its files, relative to content
    sized = {}  # sprite name -> {screen height: its copy}
    copies = screen_copies(content, first[0])
    for f in sorted(os.listdir(art)):
        m = re.fullmatch(r"(.+?)(\.half|\.h(\d+))?\.png", f)
        if m and m.group(3):
            sh = next((c[0] for c in copies.get(m.group(1), []) if c[2] == int(m.group(3))), None)
            if sh:
                sized.setdefault(m.group(1), {})[sh] = "art/" + f
        elif m:
            pictures.setdefault(m.group(1), []).append("art/" + f)

    # Names the code uses itself, and those only the levels' code uses.
    in_code, in_levels = set(), set()
    for top in ("platform", "services", "shell", "promo", "levels", "app"):
        for d, _, files in os.walk(os.path.join(source, top)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(d, f), encoding="utf-8", errors="replace") as src:
                        names = set(re.findall(r'"([A-Za-z0-9_]+)"', src.read()))
                    (in_levels if top == "levels" else in_code).update(names)
    in_levels -= in_code
    in_code |= in_levels

    clips = clip_files(content)
    used = {s: {p for p in names_of_scene(content, s, clips) if p in pictures} for s in order}
    at_start = used[first[0]] | {"banner_house"}
    owner = {}
    for p in pictures:
        if p in sized:
            owner[p] = "screen"
        elif p in at_start or any(p in used[s] for s in first):
            owner[p] = "base"
        elif p in in_code or not any(p in used[s] for s in order):
            owner[p] = "common"
    for s in order:
        for p in sorted(used[s]):
            owner.setdefault(p, s)

    # A sound is read when it is first played: one a later scene's content
    # names comes with that scene's pictures. Those the code names stay in
    # "base", as a sound not there when played is not tried again.
    with open(os.path.join(content, "sounds", "sounds.json")) as f:
        sounds = {n: "sounds/" + v["file"] for n, v in json.load(f).items()
                  if isinstance(v, dict) and isinstance(v.get("file"), str)}
    heard = {s: {n for n in names_of_scene(content, s, clips) if n in sounds} for s in order}
    sound_owner = {}  # file -> the package it comes in
    for s in order:
        for n in sorted(heard[s]):
            if n not in in_code and not any(n in heard[b] for b in first):
                sound_owner.setdefault(sounds[n], s)
    for n in in_code & set(sounds):
        sound_owner.pop(sounds[n], None)
    # A level's code plays its sounds only in a level, and every level waits
    # for "common": the first frame does without them.
    for n in sorted(in_levels & set(sounds)):
        sound_owner[sounds[n]] = "common"

    # A later scene's file comes with its pictures: the game asks for a
    # scene's packages before it reads the scene.
    for s in order:
        if s not in first:
            sound_owner["scenes/%s.json" % s] = s

    files = {"base": []}
    for d, _, names in os.walk(content):
        for f in sorted(names):
            rel = os.path.relpath(os.path.join(d, f), content)
            if not rel.startswith("art/") or not rel.endswith(".png"):
                files.setdefault(sound_owner.get(rel, "base"), []).append(rel)
    for p, fs in sorted(pictures.items()):
        for f in fs:
            half = f.endswith(".half.png") and p in at_start
            files.setdefault("common" if half else owner[p], []).append(f)

    languages = language_packages(files)

    # A copy is where the game looks for the whole picture: one package of them is fetched.
    # A background with no copy for a height comes whole in that height's package.
    as_whole = {}  # file in content -> its name in the game's file system
    screens = sorted({sh for by_height in sized.values() for sh in by_height})
    for p, by_height in sorted(sized.items()):
        for sh in screens:
            f = by_height.get(sh, "art/%s.png" % p)
            files.setdefault("screen-%d" % sh, []).append(f)
            as_whole[f] = "art/%s.png" % p
    index = {"packages": {}, "scenes": {}, "screens": [[sh, "screen-%d" % sh] for sh in screens],
             "languages": languages}
    if "screen" in files:
        index["screens"].append([0, "screen"])
    for name, fs in files.items():
        data = "content-%s.data" % name
        entries = []
        with open(os.path.join(out, data), "wb") as blob:
            for rel in sorted(fs, key=lambda r: as_whole.get(r, r)):
                with open(os.path.join(content, rel), "rb") as f:
                    b = f.read()
                blob.write(b)
                entries.append(["/content/" + as_whole.get(rel, rel), len(b)])
        index["packages"][name] = {"file": data, "bytes": sum(n for _, n in entries), "files": entries}
    for s in order:
        need = {owner[p] for p in used[s]} | {sound_owner.get(sounds[n], "base") for n in heard[s]}
        need = sorted((need | ({"common", s} if s not in first else set())) - {"base"})
        index["scenes"][s] = need
    with open(os.path.join(out, "packages.json"), "w") as f:
        json.dump(index, f, indent=1)
    for name in files:
        print("  %-12s %7.2f MB" % (name, index["packages"][name]["bytes"] / 1e6))


if __name__ == "__main__":
    main()
