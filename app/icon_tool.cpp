// ridgefire-icon: paints the game's icon as PNG files at build time, one per
// size asked for: `ridgefire-icon OUTDIR 16 32 48 ...` writes
// OUTDIR/NxN/apps/ridgefire.png (the hicolor theme's layout).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/desktop/screenshot.h"
#include "scenes/game_icon.h"
#include "scenes/painter.h"

// Takes the sizes in the order given and stops at the first that fails, so icons painted before it
// stay on disk. Exit status 2 means bad arguments, 1 a folder or picture that could not be
// written.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ridgefire-icon OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that does not start with a number, so "abc" is refused by the
        // lower bound.
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "ridgefire-icon: %s is not a size from 8 to 1024\n", argv[i]);
            return 2;
        }
        scenes::Painter painter(size, size);
        scenes::PaintGameIcon(painter);
        const std::string n = std::to_string(size);
        const std::filesystem::path folder = out / (n + "x" + n) / "apps";
        std::error_code ec;
        // A folder left by an earlier build is no error here: ec stays clear and the run goes on.
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "ridgefire-icon: cannot make %s: %s\n", folder.c_str(),
                         ec.message().c_str());
            return 1;
        }
        if (!engine::Screenshot::WriteRgbaPng((folder / "ridgefire.png").string(), painter.pixels(), size,
                                              size))
            return 1;
    }
    return 0;
}
