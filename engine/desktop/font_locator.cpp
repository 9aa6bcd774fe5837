// fontconfig lookup of a font file by family and weight.
#include "engine/desktop/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine {
namespace {

// Turns a family name and a weight into a font path in stages. Find asks fontconfig first and
// takes its answer if that is a regular file with an accepted extension, then tries the fixed
// fallback path. When bold finds neither, the search starts over as regular, and an empty string
// comes back only if that fails too.
bool IsTrueTypeFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::string ext = std::filesystem::path(path).extension().string();
    return ext == ".ttf" || ext == ".TTF" || ext == ".otf" || ext == ".OTF";
}

std::string AskFontconfig(std::string_view family, bool bold) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string result;
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have run: this one applies the configured aliases,
    // the next fills in properties still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult fcResult = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &fcResult)) {
        FcChar8* file = nullptr;
        // The string belongs to match, so it is copied into result before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            result = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return result;
}

}  // namespace

std::string_view FontLocator::FallbackPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string FontLocator::Find(std::string_view family, bool bold) {
    std::string path = AskFontconfig(family, bold);
    if (IsTrueTypeFile(path)) return path;
    if (!path.empty())
        Log::Warning("UI: fontconfig offers '{}' for '{}', which is not a TrueType file", path, family);
    std::string fallback(FallbackPath(bold));
    if (IsTrueTypeFile(fallback)) return fallback;
    // Recurses at most once, because the second call passes false; the error is therefore logged
    // only after the regular style has failed as well.
    if (bold) return Find(family, false);
    Log::Error("UI: no font file for '{}' (fontconfig found none, and {} is missing)", family, fallback);
    return {};
}

}  // namespace engine
