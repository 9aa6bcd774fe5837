// Finds the font file the widgets' text is drawn with: the system's choice
// for a family name through fontconfig, and DejaVu Sans (fonts-dejavu-core)
// when fontconfig knows nothing better.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class FontLocator {
  public:
    /// Path of a TrueType file for `family` (bold or regular), or empty when
    /// neither fontconfig nor the DejaVu fallback has one. A fontconfig answer
    /// that is not a .ttf file (stb_truetype reads only TrueType/OpenType) is skipped.
    static std::string Find(std::string_view family, bool bold);
    /// The fallback file for the style, whether or not it exists.
    static std::string_view FallbackPath(bool bold);
};

}  // namespace engine
