#!/usr/bin/env python3
"""Packs the game's content for the page, a package a scene.

The first package, "base", holds everything but the pictures, and the
pictures of the start scene and of the scenes kept for the whole game: what
the first frame needs. The pictures the code names itself (the ads', the
gate's) and those no scene names (a picture is never left out) come in
"common", fetched once the first frame is drawn and needed by every later
scene. Every other scene's pictures come in its own package, fetched when the
game goes to that scene.

Where the content has half-size copies of pictures, those of the start scene
(and of the banner ad drawn over it) come in "common", so that "base" holds
them at their whole size only: a phone's screen has more pixels than the
halves, and the game reads the whole file where no half is there (tools/web
ships no halves at all). packages.json says which package holds which files
(in the game's file system, under /content) and which packages each scene
needs.

Usage: pack.py CONTENT_DIR SOURCE_ROOT OUT_DIR
"""
import json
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


def main():
    content, source, out = sys.argv[1:4]
    with open(os.path.join(content, "game.json")) as f:
        game = json.load(f)
    scenes = sorted(f[:-5] for f in os.listdir(os.path.join(content, "scenes")) if f.endswith(".json"))
    first = [game.get("startScene", "Start")] + game.get("bootScenes", [])
    order = first + ["MainScene", "Selection"] + game.get("levels", [])
    order = [s for s in dict.fromkeys(order) if s in scenes] + [s for s in scenes if s not in order]

    art = os.path.join(content, "art")
    pictures = {}  # sprite name -> its files, relative to content
    for f in sorted(os.listdir(art)):
        m = re.fullmatch(r"(.+?)(\.half)?\.png", f)
        if m:
            pictures.setdefault(m.group(1), []).append("art/" + f)

    # Names the code uses itself.
    in_code = set()
    for top in ("platform", "services", "shell", "promo", "levels", "app"):
        for d, _, files in os.walk(os.path.join(source, top)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    with open(os.path.join(d, f), encoding="utf-8", errors="replace") as src:
                        in_code |= set(re.findall(r'"([A-Za-z0-9_]+)"', src.read()))

    clips = clip_files(content)
    used = {s: {p for p in names_of_scene(content, s, clips) if p in pictures} for s in order}
    at_start = used[first[0]] | {"banner_house"}
    owner = {}
    for p in pictures:
        if p in at_start or any(p in used[s] for s in first):
            owner[p] = "base"
        elif p in in_code or not any(p in used[s] for s in order):
            owner[p] = "common"
    for s in order:
        for p in sorted(used[s]):
            owner.setdefault(p, s)

    files = {"base": []}
    for d, _, names in os.walk(content):
        for f in sorted(names):
            rel = os.path.relpath(os.path.join(d, f), content)
            if not rel.startswith("art/") or not rel.endswith(".png"):
                files["base"].append(rel)
    for p, fs in sorted(pictures.items()):
        for f in fs:
            half = f.endswith(".half.png") and p in at_start
            files.setdefault("common" if half else owner[p], []).append(f)

    index = {"packages": {}, "scenes": {}}
    for name, fs in files.items():
        data = "content-%s.data" % name
        entries = []
        with open(os.path.join(out, data), "wb") as blob:
            for rel in sorted(fs):
                with open(os.path.join(content, rel), "rb") as f:
                    b = f.read()
                blob.write(b)
                entries.append(["/content/" + rel, len(b)])
        index["packages"][name] = {"file": data, "bytes": sum(n for _, n in entries), "files": entries}
    for s in order:
        need = sorted(({owner[p] for p in used[s]} | ({"common"} if s not in first else set())) - {"base"})
        index["scenes"][s] = need
    with open(os.path.join(out, "packages.json"), "w") as f:
        json.dump(index, f, indent=1)
    for name in files:
        print("  %-12s %7.2f MB" % (name, index["packages"][name]["bytes"] / 1e6))


if __name__ == "__main__":
    main()
