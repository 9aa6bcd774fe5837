#!/usr/bin/env python3
"""`cmake --install` of a built tree into a fresh prefix: the game, its desktop
entry (naming the installed binary, with the missions action), the PNG icon set
at the sizes it says and the SVG, in the usual layout; the installed game runs."""
import pathlib
import struct
import subprocess
import sys
import tempfile


def main(build_dir: str) -> int:
    failures = []
    with tempfile.TemporaryDirectory() as prefix:
        root = pathlib.Path(prefix)
        subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        binary = root / "bin" / "ridgefire"
        if not binary.is_file():
            failures.append("no bin/ridgefire")
        entry = root / "share" / "applications" / "ridgefire.desktop"
        text = entry.read_text() if entry.is_file() else ""
        if not text:
            failures.append("no share/applications/ridgefire.desktop")
        if f"Exec={binary}\n" not in text:
            failures.append(f"the entry does not start {binary}")
        if f"Exec={binary} --scene Main_Menu\n" not in text or "[Desktop Action Missions]" not in text:
            failures.append("the entry has no action for the second front end")
        if "Icon=ridgefire\n" not in text:
            failures.append("the entry names no icon")
        for size in (16, 24, 32, 48, 64, 128, 256, 512):
            png = root / "share" / "icons" / "hicolor" / f"{size}x{size}" / "apps" / "ridgefire.png"
            if not png.is_file():
                failures.append(f"no {size}x{size} icon")
                continue
            head = png.read_bytes()[:32]
            width, height = struct.unpack(">II", head[16:24])
            if head[:8] != b"\x89PNG\r\n\x1a\n" or (width, height) != (size, size) or head[25] != 6:
                failures.append(f"the {size}x{size} icon is not an RGBA PNG of that size ({width}x{height})")
        svg = root / "share" / "icons" / "hicolor" / "scalable" / "apps" / "ridgefire.svg"
        if not svg.is_file() or "<svg" not in svg.read_text():
            failures.append("no scalable SVG icon")
        if binary.is_file():
            version = subprocess.run([str(binary), "--version"], capture_output=True, text=True)
            if version.returncode != 0 or not version.stdout.startswith("ridgefire "):
                failures.append("the installed game does not run")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
