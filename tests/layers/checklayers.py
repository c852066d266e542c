#!/usr/bin/env python3
"""Checks that includes run one way: down the layers, and without a circle between the folders
of a library that is laid out by domain.

The layers, from the ground up (a source may include its own layer and those below it):

    platform      src/platform/*
    playerbase    src/libs/playerbase
    showrunner    src/libs/showrunner
    player layer  src/libs/lumoplayer
    app           src/app

and the host (app) includes nothing of playerbase: it reaches it only through showrunner or the
player layer.

An include is resolved as the compiler would find it: beside the including file first, then in
the include folders of the file's own component (its folder and its include/), then in those of
the other components. An include that resolves to no file of src/ (Qt, the standard library)
is not looked at. Tests, benchmarks and fuzz targets are not looked at.

Within showrunner, each folder under src/libs/showrunner (and the same name under
include/showrunner) is one node of a folder graph; an include between two folders is an arrow.
A circle of arrows is an error.

    checklayers.py [--root REPO] [--graph]

--graph prints showrunner's folders in an order in which each includes only those before it,
with the arrows of each. The exit status is 1 when an include runs up a layer, skips the layers
between the host and playerbase, or the folders of showrunner form a circle; 0 otherwise.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

LAYERS = [
    ("platform", "src/platform"),
    ("playerbase", "src/libs/playerbase"),
    ("showrunner", "src/libs/showrunner"),
    ("player layer", "src/libs/lumoplayer"),
    ("app", "src/app"),
]
# Layers that may not include a lower one straight: (from, to).
SKIPPED = {("app", "playerbase")}
FOLDERED = "src/libs/showrunner"
SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def layer_of(path):
    for index, (_, prefix) in enumerate(LAYERS):
        if path == prefix or path.startswith(prefix + "/"):
            return index
    return None


def components(root):
    """Each component's folder (src/platform/<name>, src/libs/<name>, src/app)."""
    found = []
    for parent in ("src/platform", "src/libs"):
        base = os.path.join(root, parent)
        if os.path.isdir(base):
            for name in sorted(os.listdir(base)):
                if os.path.isdir(os.path.join(base, name)):
                    found.append(parent + "/" + name)
    if os.path.isdir(os.path.join(root, "src/app")):
        found.append("src/app")
    return found


def include_folders(component):
    return [component + "/include", component]


def sources(root):
    for parent, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(parent, name), root)


def resolve(root, including, text, comps):
    own = [c for c in comps if including.startswith(c + "/")]
    folders = [os.path.dirname(including)]
    for component in own + [c for c in comps if c not in own]:
        folders += include_folders(component)
    for folder in folders:
        candidate = os.path.normpath(os.path.join(folder, text))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def folder_of(path):
    """The domain folder of a showrunner path, or None for the library's root."""
    rest = path[len(FOLDERED) + 1:]
    parts = rest.split("/")
    if parts[0] == "include":
        parts = parts[2:]  # include/showrunner/<folder>/...
    return parts[0] if len(parts) > 1 else None


def circles(arrows):
    """Strongly connected sets of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]
    nodes = sorted(set(arrows) | {b for targets in arrows.values() for b in targets})

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(arrows.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in nodes:
        if node not in index:
            visit(node)
    return found


def shortest_circle(arrows, group):
    """The shortest way round within `group`, as a list of folders that ends where it began."""
    best = None
    for start in group:
        paths = {start: [start]}
        queue = [start]
        while queue:
            node = queue.pop(0)
            for target in sorted(arrows.get(node, ())):
                if target not in group:
                    continue
                if target == start:
                    found = paths[node] + [start]
                    if best is None or len(found) < len(best):
                        best = found
                    queue = []
                    break
                if target not in paths:
                    paths[target] = paths[node] + [target]
                    queue.append(target)
    return best


def ground_up(arrows, nodes):
    """The nodes in an order in which each comes after everything it includes."""
    placed, order = set(), []
    while len(order) < len(nodes):
        ready = [n for n in sorted(nodes) if n not in placed
                 and all(t in placed for t in arrows.get(n, ()))]
        if not ready:  # a circle: place the rest as they come
            ready = [n for n in sorted(nodes) if n not in placed][:1]
        for n in ready:
            placed.add(n)
            order.append(n)
    return order


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--graph", action="store_true")
    args = parser.parse_args()
    root = args.root

    comps = components(root)
    wrong = []
    arrows = defaultdict(set)
    examples = {}
    folders = set()
    for path in sources(root):
        layer = layer_of(path)
        if layer is None:
            continue
        mine = folder_of(path) if path.startswith(FOLDERED + "/") else None
        if mine:
            folders.add(mine)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            for number, line in enumerate(handle, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = resolve(root, path, match.group(1), comps)
                if target is None:
                    continue
                theirs = layer_of(target)
                if theirs is not None and (theirs > layer or
                                           (LAYERS[layer][0], LAYERS[theirs][0]) in SKIPPED):
                    wrong.append(f"{path}:{number}: {LAYERS[layer][0]} includes "
                                  f"{LAYERS[theirs][0]}: {match.group(1)}")
                if mine and target.startswith(FOLDERED + "/"):
                    other = folder_of(target)
                    if other and other != mine:
                        arrows[mine].add(other)
                        examples.setdefault((mine, other), f"{path}:{number}: {match.group(1)}")

    status = 0
    for message in wrong:
        print(message)
        status = 1
    for group in circles(arrows):
        print("showrunner's folders include each other in a circle: " + ", ".join(group))
        path = shortest_circle(arrows, group)
        for a, b in zip(path, path[1:]):
            print(f"  {a} -> {b}: {examples[(a, b)]}")
        status = 1
    if args.graph:
        for folder in ground_up(arrows, folders | set(arrows)):
            print(f"{folder}: {' '.join(sorted(arrows.get(folder, ()))) or '-'}")
    if status == 0:
        print(f"layers: every include of src/ runs down the layers; showrunner's {len(folders)} "
              "folders form no circle")
    return status


if __name__ == "__main__":
    sys.exit(main())
