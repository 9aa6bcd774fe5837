// Reading UTF-8 strictly: where a name or a line from outside the game is
// escaped for the terminal or quoted for a file, a byte that is not part of a
// well-formed sequence is caught rather than passed on. And stepping through a
// text by whole letters, as the screens that type a line letter by letter do.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// The length of the well-formed UTF-8 sequence at `text[i]` (1 for ASCII) and
/// its code point in `code`; 0 when the bytes there are not one (a stray
/// continuation byte, a cut sequence, an overlong form, a surrogate, a value
/// above U+10FFFF). `i` must be inside `text`.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& code);

/// Where the shown part of `text` ends once one more letter is shown after its first
/// `end` bytes: past the next byte and the continuation bytes that belong to it, so a
/// text typed letter by letter never shows half a letter. `text.size()` at the end.
std::size_t NextLetterEnd(std::string_view text, std::size_t end);

}  // namespace engine
