// JSON string quoting with a UTF-8 check, so that one stray byte in a name
// cannot make a whole analytics file unreadable.
#include "engine/services/json_text.h"

#include <cstddef>

#include "engine/core/utf8.h"

namespace engine {

// Builds a JSON string literal in one pass over the bytes, copying valid UTF-8 sequences whole and
// escaping what JSON does not allow raw; Quote() is the same pass into a fresh string.
void JsonText::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Room for the text and its two quotes; escapes can still make the string grow.
    out.reserve(out.size() + text.size() + 2);
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, so that bytes from 0x80 up compare as such where char is signed.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            char32_t code = 0;
            const std::size_t n = DecodeUtf8(text, i, code);
            if (n == 0) {
                out += "\\ufffd";
                // Only one byte is skipped, so decoding resumes at the very next one and a valid
                // character after a stray byte survives.
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
        ++i;
    }
    out.push_back('"');
}

std::string JsonText::Quote(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

}  // namespace engine
