#!/usr/bin/env python3
"""Checks the include layering of the source tree against the build's targets.

Every file of the tree belongs to a target (the target that lists it, or for an
unlisted header the target of its source file or of its folder); a source file
that no target lists is reported. For each
#include of a file of the tree it checks:
  - layers: app -> scenes -> game -> fps -> engine; nothing includes upward, and
    no game code includes tests/ or bench/ (which sit on top and may include any
    layer, as far as their targets link it);
  - targets: the included file belongs to the including file's own target or to
    a target it can see: one it links, or one those pass on publicly. So a
    library cannot use the header of a library it does not link, nor a PRIVATE
    dependency of a library it links;
  - private headers (those under an internal/ folder, and those named by
    ridgefire_private_headers) are included only by their own target's files;
  - SDL, OpenGL, Bullet, Recast and D-Bus headers appear only under engine/ (and the
    engine's tests).
It also checks that test doubles are linked only by tests and benchmarks, and
tools only by the executable (app/), tests and benchmarks.

Usage: check-layering.py BUILD_DIR   (a configured build: reads ridgefire_targets.json)
"""

import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
CHECKED_FOLDERS = ("engine", "fps", "game", "scenes", "app", "tests", "bench")
LAYERS = {"engine": 0, "fps": 1, "game": 2, "scenes": 3, "app": 4}
TOP_LAYER = 5  # tests/ and bench/
# Third-party headers that only the engine may name.
ENGINE_ONLY_HEADERS = re.compile(
    r"^(SDL2?/|SDL[_.]|epoxy/|GL/|GLES\d*/|EGL/|KHR/|bullet/|btBullet|LinearMath/|BulletCollision/|"
    r"BulletDynamics/|recastnavigation/|Recast|Detour|dbus/)")
GAME_FOLDERS = ("engine/", "fps/", "game/", "scenes/", "app/")


def layer_of(rel):
    """The layer of a file: its top folder; tests/ and bench/ sit above them all."""
    return LAYERS.get(rel.split("/")[0], TOP_LAYER)


class Build:
    """The targets of the configured build and which file belongs to which."""

    def __init__(self, manifest):
        self.root = os.path.realpath(manifest["root"])
        self.targets = manifest["targets"]
        self.listed = {}  # relative path -> targets that list it
        self.by_folder = {}  # relative folder -> targets defined there
        for name, target in self.targets.items():
            folder = self.rel(target["dir"])
            if folder is not None:
                self.by_folder.setdefault(folder, []).append(name)
            for source in target["sources"]:
                rel = self.rel(source)
                if rel is not None:
                    self.listed.setdefault(rel, []).append(name)
        self.private = {}
        for name, target in self.targets.items():
            for header in target["private_headers"]:
                self.private[self.rel(header)] = name
        self._visible = {}

    def rel(self, path):
        path = os.path.realpath(path)
        if path == self.root:
            return ""
        if not path.startswith(self.root + os.sep):
            return None
        return os.path.relpath(path, self.root)

    def private_owner(self, rel):
        """The target a private header belongs to, or None for a header others may use."""
        if rel in self.private:
            return self.private[rel]
        if "/internal/" in rel:
            owners = self.owners(rel)
            return owners[0] if len(owners) == 1 else None
        return None

    def owners(self, rel):
        """The targets a file belongs to."""
        if rel in self.listed:
            return self.listed[rel]
        stem, suffix = os.path.splitext(rel)
        if suffix not in (".h", ".hpp"):
            return []  # a source file no target compiles
        for source_suffix in (".cpp", ".cc"):
            if stem + source_suffix in self.listed:
                return self.listed[stem + source_suffix]
        return self.by_folder.get(os.path.dirname(rel), [])

    def public_closure(self, name, seen):
        """A target and what it passes on to its users (PUBLIC and INTERFACE links)."""
        if name in seen or name not in self.targets:
            return
        seen.add(name)
        for link in self.targets[name]["interface_links"]:
            if not link.startswith("$<LINK_ONLY:"):
                self.public_closure(link, seen)

    def visible(self, name):
        """The targets whose headers a target's files may include."""
        if name not in self._visible:
            seen = set()
            for link in self.targets[name]["links"]:
                self.public_closure(link, seen)
            seen.add(name)
            self._visible[name] = seen
        return self._visible[name]


def tree_files(root):
    for folder in CHECKED_FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for filename in sorted(filenames):
                if filename.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, filename), root)


def resolve(root, including_rel, bracket, path):
    """The tree file an include names, as the compiler finds it, or None."""
    candidates = [os.path.join(root, path)]
    if bracket == '"':
        candidates.insert(0, os.path.join(root, os.path.dirname(including_rel), path))
    for candidate in candidates:
        if os.path.isfile(candidate):
            rel = os.path.relpath(os.path.realpath(candidate), root)
            return None if rel.startswith("..") else rel
    return None


def check_includes(build, rel, problems):
    with open(os.path.join(build.root, rel), encoding="utf-8", errors="replace") as f:
        text = f.read()
    owners = build.owners(rel)
    if not owners:
        problems.append(f"{rel}: belongs to no target of the build")
    for match in INCLUDE.finditer(text):
        bracket, path = match.group(1), match.group(2)
        line = text.count("\n", 0, match.start()) + 1
        where = f"{rel}:{line}: #include {bracket}{path}{'>' if bracket == '<' else chr(34)}"
        included = resolve(build.root, rel, bracket, path)
        if included is None:
            if ENGINE_ONLY_HEADERS.match(path) and not rel.startswith(("engine/", "tests/engine/")):
                problems.append(f"{where}: SDL, OpenGL, Bullet, Recast and D-Bus headers stay under engine/")
            continue
        if layer_of(included) > layer_of(rel):
            problems.append(f"{where}: includes upward (app -> scenes -> game -> fps -> engine)")
        if rel.startswith(GAME_FOLDERS) and not included.startswith(GAME_FOLDERS):
            problems.append(f"{where}: game code includes a test or benchmark file")
        private_owner = build.private_owner(included)
        for owner in owners:
            if private_owner is not None and private_owner != owner:
                problems.append(f"{where}: a private header of {private_owner}, included from {owner}")
                continue
            included_owners = build.owners(included)
            if included_owners and not set(included_owners) & build.visible(owner):
                names = " or ".join(sorted(included_owners))
                problems.append(f"{where}: {owner} does not link {names}")


def check_roles(build, problems):
    allowed = {"test_double": ("tests", "bench"), "tool": ("app", "tests", "bench")}
    for name, target in build.targets.items():
        folder = build.rel(target["dir"]) or ""
        for link in target["links"] + target["interface_links"]:
            link = link.removeprefix("$<LINK_ONLY:").removesuffix(">")
            role = build.targets.get(link, {}).get("role", "")
            if role and build.targets[name].get("role") != role and \
                    not folder.split("/")[0] in allowed[role]:
                problems.append(f"{folder}: {name} links {link}, a {role.replace('_', ' ')} "
                                f"(only {', '.join(f + '/' for f in allowed[role])} may)")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    manifest_path = os.path.join(sys.argv[1], "ridgefire_targets.json")
    try:
        with open(manifest_path, encoding="utf-8") as f:
            build = Build(json.load(f))
    except (OSError, ValueError) as error:
        print(f"check-layering: cannot read {manifest_path} ({error}); configure the build first",
              file=sys.stderr)
        return 2
    problems = []
    files = list(tree_files(build.root))
    for rel in files:
        check_includes(build, rel, problems)
    check_roles(build, problems)
    for problem in dict.fromkeys(problems):
        print(problem)
    if problems:
        print(f"check-layering: {len(dict.fromkeys(problems))} problems in {len(files)} files")
        return 1
    print(f"check-layering: {len(files)} files keep to the layers and their targets' links")
    return 0


if __name__ == "__main__":
    sys.exit(main())
