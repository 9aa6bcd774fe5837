#!/usr/bin/env python3
"""Tests of scripts/check-layering.py on a tiny tree of its own: a manifest of a few
targets, like the one the configure writes, and one source file per case."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-layering.py")


def target(folder, sources, links=(), interface_links=(), role="", private=(), kind="STATIC_LIBRARY"):
    return {"type": kind, "dir": folder, "sources": list(sources), "links": list(links),
            "interface_links": list(interface_links), "role": role, "private_headers": list(private)}


# A small build: input links core; physics links core and, PRIVATE, input, and keeps
# an internal header and a declared private one; fps links physics, the game's rules
# link fps; a test double, a tool, the app and a test program on top.
TARGETS = {
    "engine_core": target("engine/core", ["engine/core/log.cpp", "engine/core/log.h"]),
    "engine_input": target("engine/input", ["engine/input/keys.cpp", "engine/input/keys.h"],
                           links=["engine_core"], interface_links=["engine_core"]),
    "engine_physics": target("engine/physics",
                             ["engine/physics/world.cpp", "engine/physics/world.h",
                              "engine/physics/internal/bullet_world.h", "engine/physics/shape.h"],
                             links=["engine_core", "engine_input"],
                             interface_links=["engine_core", "$<LINK_ONLY:engine_input>"],
                             private=["engine/physics/shape.h"]),
    "fps": target("fps", ["fps/player.cpp", "fps/player.h"], links=["engine_physics"],
                  interface_links=["engine_physics"]),
    "game_rules": target("game/rules", ["game/rules/rule.cpp"], links=["fps"], interface_links=["fps"]),
    "game_fakes": target("game/rules", ["game/rules/fake_rule.cpp"], links=["game_rules"],
                         interface_links=["game_rules"], role="test_double"),
    "tool_runner": target("engine/tools", ["engine/tools/runner.cpp"], links=["engine_core"],
                          interface_links=["engine_core"], role="tool"),
    "app": target("app", ["app/main.cpp"], links=["game_rules", "tool_runner"], kind="EXECUTABLE"),
    "rules_tests": target("tests/game/rules", ["tests/game/rules/rule_test.cpp"],
                          links=["game_rules", "game_fakes"], kind="EXECUTABLE"),
}

HEADERS = ["engine/core/log.h", "engine/input/keys.h", "engine/physics/world.h",
           "engine/physics/internal/bullet_world.h", "engine/physics/shape.h", "fps/player.h",
           "tests/game/rules/rules_fixture.h"]


class CheckLayeringTest(unittest.TestCase):
    def run_check(self, file, include, targets=None):
        """Runs the check on the small tree with one include added to `file`."""
        with tempfile.TemporaryDirectory() as root:
            all_targets = json.loads(json.dumps(targets or TARGETS))
            for t in all_targets.values():
                t["dir"] = os.path.join(root, t["dir"])
                t["sources"] = [os.path.join(root, s) for s in t["sources"]]
                t["private_headers"] = [os.path.join(root, s) for s in t["private_headers"]]
            paths = set(HEADERS)
            for t in all_targets.values():
                paths.update(os.path.relpath(s, root) for s in t["sources"])
            for path in paths:
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(f"// {path}\n#include <vector>\n")
            with open(os.path.join(root, file), "a") as f:
                f.write(f"#include {include}\n")
            build = os.path.join(root, "build")
            os.makedirs(build)
            with open(os.path.join(build, "ridgefire_targets.json"), "w") as f:
                json.dump({"root": root, "targets": all_targets}, f)
            result = subprocess.run([sys.executable, CHECK, build], capture_output=True, text=True)
            return result.returncode, result.stdout

    def test_includes_within_the_layers_and_links_pass(self):
        cases = [
            ("fps/player.cpp", '"engine/physics/world.h"'),  # a direct link
            ("fps/player.cpp", '"engine/core/log.h"'),  # passed on PUBLIC by physics
            ("engine/physics/world.cpp", '"engine/physics/internal/bullet_world.h"'),  # own internals
            ("engine/physics/world.cpp", '"engine/physics/shape.h"'),  # own private header
            ("engine/physics/world.cpp", "<btBulletDynamicsCommon.h>"),  # Bullet inside the engine
            ("app/main.cpp", '"fps/player.h"'),  # through game_rules' PUBLIC fps
            ("tests/game/rules/rule_test.cpp", '"rules_fixture.h"'),  # a test's own folder
            ("tests/game/rules/rule_test.cpp", '"engine/core/log.h"'),  # PUBLIC all the way down
        ]
        for file, include in cases:
            with self.subTest(file=file, include=include):
                code, out = self.run_check(file, include)
                self.assertEqual(code, 0, out)

    def test_each_broken_rule_is_reported(self):
        cases = [
            ("engine/core/log.cpp", '"fps/player.h"', "includes upward"),
            ("engine/core/log.cpp", '"fps/player.h"', "engine_core does not link fps"),
            ("engine/input/keys.cpp", '"engine/physics/world.h"', "engine_input does not link engine_physics"),
            # physics links input PRIVATE: fps, which links physics, does not get it.
            ("fps/player.cpp", '"engine/input/keys.h"', "fps does not link engine_input"),
            ("fps/player.cpp", '"engine/physics/internal/bullet_world.h"', "a private header of engine_physics"),
            ("fps/player.cpp", '"engine/physics/shape.h"', "a private header of engine_physics"),
            ("game/rules/rule.cpp", "<SDL2/SDL.h>", "stay under engine/"),
            ("fps/player.cpp", "<recastnavigation/Recast.h>", "stay under engine/"),
            ("game/rules/rule.cpp", '"tests/game/rules/rules_fixture.h"', "includes a test or benchmark file"),
        ]
        for file, include, problem in cases:
            with self.subTest(file=file, include=include):
                code, out = self.run_check(file, include)
                self.assertEqual(code, 1, out)
                self.assertIn(problem, out)

    def test_game_libraries_linking_tools_or_test_doubles_are_reported(self):
        cases = [("tool_runner", "a tool"), ("game_fakes", "a test double")]
        for link, problem in cases:
            with self.subTest(link=link):
                targets = json.loads(json.dumps(TARGETS))
                targets["fps"]["links"].append(link)
                code, out = self.run_check("fps/player.cpp", "<vector>", targets)
                self.assertEqual(code, 1, out)
                self.assertIn(f"fps links {link}, {problem}", out)

    def test_a_file_of_no_target_is_reported(self):
        code, out = self.run_check("fps/stray.cpp", "<vector>")
        self.assertEqual(code, 1, out)
        self.assertIn("fps/stray.cpp: belongs to no target", out)


if __name__ == "__main__":
    unittest.main()
