// Escaping what must not reach a terminal raw.
#include "engine/core/printable_text.h"

#include <fmt/format.h>

#include "engine/core/utf8.h"

namespace engine {
namespace {

// Code points that print nothing or change how the rest of the line prints.
bool IsInvisible(char32_t code) {
    // In order: C1 controls, soft hyphen, byte-order mark, zero-width and direction marks, line
    // and paragraph separators with the embedding controls, then word joiner through the isolates.
    return (code >= 0x80 && code <= 0x9F) || code == 0xAD || code == 0xFEFF ||
           (code >= 0x200B && code <= 0x200F) || (code >= 0x2028 && code <= 0x202E) ||
           (code >= 0x2060 && code <= 0x2069);
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // DEL (0x7F) is left out on purpose, so it falls through to the hex escape below.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            switch (c) {
                case '\t':
                    out += "\\t";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case 0x1B:
                    out += "\\e";
                    break;
                default:
                    out += fmt::format("\\x{:02X}", c);
                    break;
            }
            ++i;
            continue;
        }
        char32_t code = 0;
        const size_t length = DecodeUtf8(text, i, code);
        // Only the one bad byte is escaped and decoding restarts at the next, so good text after a
        // broken sequence survives. The step of one also keeps the loop moving when the length is
        // 0.
        if (length == 0) {
            out += fmt::format("\\x{:02X}", c);
            ++i;
        } else if (IsInvisible(code)) {
            out += fmt::format("\\u{{{:04X}}}", static_cast<uint32_t>(code));
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace engine
