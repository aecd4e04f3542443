#!/usr/bin/env python3
"""The web site's packages hold what each scene shows and plays: every picture
and sound a scene's file names (and the clips it plays), the scene's file itself, and every picture the
game's code names itself (a button's other look, the ad mark: any scene after
the start may draw them), comes in the first package or in one that scene's
list names, so that a scene never waits for a file no package brings. Packs the game's content as tools/web does, from the
pictures the native build rendered, into a temporary folder.

    packages_check.py CONTENT RENDERED_ART SOURCE_ROOT
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


def texts(value, out):
    if isinstance(value, str):
        out.add(value)
    elif isinstance(value, list):
        for v in value:
            texts(v, out)
    elif isinstance(value, dict):
        for v in value.values():
            texts(v, out)


def main():
    content, rendered, root = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as tmp:
        site_content, out = os.path.join(tmp, "content"), os.path.join(tmp, "site")
        shutil.copytree(content, site_content, ignore=shutil.ignore_patterns("*.svg", "README.md"))
        for f in os.listdir(rendered):
            if f.endswith(".png"):
                shutil.copy(os.path.join(rendered, f), os.path.join(site_content, "art", f))
        os.makedirs(out)
        subprocess.run([sys.executable, os.path.join(root, "web", "pack.py"), site_content, root, out],
                       check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(out, "packages.json")) as f:
            index = json.load(f)

        holders = {}  # a file in the game's file system -> the packages that hold it
        for name, p in index["packages"].items():
            for file, _ in p["files"]:
                holders.setdefault(file, set()).add(name)
        screens = {p for _, p in index.get("screens", [])}
        clips = {}
        for d, _, files in os.walk(os.path.join(content, "clips")):
            for f in files:
                if f.endswith(".json"):
                    clips[f[:-5]] = os.path.join(d, f)
        with open(os.path.join(content, "sounds", "sounds.json")) as f:
            sounds = {n: v["file"] for n, v in json.load(f).items() if isinstance(v, dict) and "file" in v}

        in_code = set()
        for top in ("platform", "services", "shell", "promo", "levels", "app"):
            for d, _, files in os.walk(os.path.join(root, top)):
                for f in files:
                    if f.endswith((".cpp", ".h")):
                        with open(os.path.join(d, f), encoding="utf-8", errors="replace") as src:
                            in_code |= set(re.findall(r'"([a-z0-9_]+)"', src.read()))
        with open(os.path.join(content, "game.json")) as f:
            game = json.load(f)
        first = [game.get("startScene", "Start")] + game.get("bootScenes", [])

        missing, checked = [], 0
        for scene, packages in index["scenes"].items():
            have = {"base"} | set(packages) | screens
            with open(os.path.join(content, "scenes", scene + ".json")) as f:
                names = set() if scene in first else set(in_code)
                texts(json.load(f), names)
            todo = sorted(names & set(clips))
            while todo:
                c = todo.pop()
                with open(clips[c]) as f:
                    more = set()
                    texts(json.load(f), more)
                todo += sorted((more & set(clips)) - names)
                names |= more
            # The scene's own file, read once its packages are in.
            file = "/content/scenes/%s.json" % scene
            checked += 1
            if not holders.get(file, set()) & have:
                missing.append("%s: %s comes in %s" % (scene, file, ", ".join(sorted(holders.get(file, ["none"])))))
            for n in sorted(names):
                for file in ("/content/art/%s.png" % n, "/content/sounds/%s" % sounds.get(n, "")):
                    if file in holders:
                        checked += 1
                        if not holders[file] & have:
                            missing.append("%s: %s comes in %s" % (scene, file, ", ".join(sorted(holders[file]))))
        for m in missing:
            print("not in the scene's packages:", m)
        print("%d pictures and sounds of %d scenes checked; %d missing" % (checked, len(index["scenes"]), len(missing)))
        return 1 if missing or checked < 100 else 0


if __name__ == "__main__":
    sys.exit(main())
