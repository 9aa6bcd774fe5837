// Text from outside the game (flag values, script lines, file names) made safe
// to print: a control character or an invisible mark written to a terminal or
// the log would move the cursor, recolour the screen or hide what was typed.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with every control character (C0, DEL, C1), invisible format mark
/// (byte-order mark, zero-width and direction marks) and byte that is not
/// UTF-8 written as an escape: "\e", "\t", "\n", "\r", "\x07", "\u{FEFF}".
/// Printable text, other languages' letters included, is left as it is.
std::string PrintableText(std::string_view text);

}  // namespace engine
