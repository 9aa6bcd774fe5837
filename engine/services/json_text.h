// JSON string quoting for the files the services write by hand (the
// analytics event lines): the game's texts go in as they are, and the file
// stays valid JSON whatever bytes a text holds.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class JsonText {
  public:
    /// `text` as a JSON string literal, quotes included. `"` and `\` are
    /// escaped, control characters become \n, \t, ... or \u00XX, valid UTF-8
    /// passes through unchanged, and each byte that is not part of valid
    /// UTF-8 becomes \ufffd (the replacement character).
    static std::string Quote(std::string_view text);
    /// Appends Quote(text) to `out`.
    static void AppendQuoted(std::string& out, std::string_view text);
};

}  // namespace engine
