#!/usr/bin/env python3
"""Checks the folder-level include graph of the game's sources.

Each folder of sources (engine/core, game/combat, launch/replay, ...) is one node; a file's
#include "dir/File.h" of a file in another folder is an edge. The graph must have no cycle, so each
folder can be its own library and the libraries link in one order. And the layers point one way:
the engine knows nothing of the game, the game nothing of the scenes that put it together, the
scenes nothing of the launch that runs them.

Usage: scripts/check-includes.py [ROOT]   (ROOT defaults to the repository holding this script)
Prints each cycle (its shortest loop, one include line per step, to show where to cut) and each
layer breach; exits 1 if there is any, else 0 and prints nothing.
"""

import os
import re
import sys

SOURCE_ROOTS = ["engine", "game", "scenes", "launch"]
# Lower layers first: a folder may include its own layer and those before it.
LAYERS = ["engine", "game", "scenes", "launch"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def source_files(root):
    for top in SOURCE_ROOTS:
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(directory, name)


def include_graph(root):
    """folder -> {included folder: first 'file:line: include' seen}"""
    graph = {}
    for path in source_files(root):
        relative = os.path.relpath(path, root)
        folder = os.path.dirname(relative)
        edges = graph.setdefault(folder, {})
        with open(path, encoding="utf-8") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = os.path.dirname(match.group(1))
                # Generated headers (the version, the build's name) have no folder of sources.
                if target == folder or not os.path.isdir(os.path.join(root, target)):
                    continue
                edges.setdefault(target, f"{relative}:{number}: {line.strip()}")
    return graph


def cycles(graph):
    """The strongly connected components of more than one folder (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for next_node in sorted(graph.get(node, {})):
            if next_node not in index:
                visit(next_node)
                low[node] = min(low[node], low[next_node])
            elif next_node in on_stack:
                low[node] = min(low[node], index[next_node])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def shortest_cycle(graph, members):
    """The shortest chain of includes from a folder of the cycle back to itself."""
    best = None
    for start in sorted(members):
        previous = {start: None}
        queue = [start]
        found = None
        while queue and not found:
            node = queue.pop(0)
            for next_node in sorted(graph[node]):
                if next_node == start:
                    found = node
                    break
                if next_node in members and next_node not in previous:
                    previous[next_node] = node
                    queue.append(next_node)
        if found is None:
            continue
        path = [start]
        node = found
        while node != start:
            path.insert(1, node)
            node = previous[node]
        if best is None or len(path) < len(best):
            best = path
    return best


def layer(folder):
    return LAYERS.index(folder.split("/")[0])


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(__file__))
    graph = include_graph(os.path.abspath(root))
    problems = []
    for component in cycles(graph):
        path = shortest_cycle(graph, set(component))
        lines = [f"include cycle between {', '.join(component)}; the shortest:"]
        for folder, target in zip(path, path[1:] + path[:1]):
            lines.append(f"  {folder} -> {target}  ({graph[folder][target]})")
        problems.append("\n".join(lines))
    for folder, edges in sorted(graph.items()):
        for target, where in sorted(edges.items()):
            if layer(target) > layer(folder):
                problems.append(f"{folder} reaches up into {target}  ({where})")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
