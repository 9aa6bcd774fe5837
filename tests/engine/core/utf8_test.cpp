// Stepping a typed line by whole letters: a letter of several bytes comes in one
// step, whatever its length, and the step stops at the end of the text.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "engine/core/utf8.h"

namespace {

struct LetterStep {
    std::string_view text;
    std::size_t from;
    std::size_t expected;
};

TEST(Utf8Test, TheNextLetterComesWholeAndTheEndStaysTheEnd) {
    const LetterStep steps[] = {
        {"ab", 0, 1},            // one byte
        {"Caf\xC3\xA9!", 3, 5},  // two bytes (é)
        {"\xE2\x82\xAC"
         "5",
         0, 3},                      // three bytes (€), then an ASCII digit
        {"\xF0\x9F\x98\x80", 0, 4},  // four bytes
        {"a\xC3\xA9", 1, 3},         // the last letter reaches the end
        {"ab", 2, 2},                // at the end: nothing more
        {"ab", 7, 2},                // past the end: the end
        {"", 0, 0},                  // empty
        {"\xC3\xA9\x80x", 0, 3},     // a stray continuation byte goes with its letter
        {"\x80x", 0, 1},             // one at the start is a step of its own
    };
    for (const LetterStep& s : steps) {
        SCOPED_TRACE(testing::Message()
                     << "from " << s.from << " in a text of " << s.text.size() << " bytes");
        EXPECT_EQ(engine::NextLetterEnd(s.text, s.from), s.expected);
    }
}

TEST(Utf8Test, TypingALineLetterByLetterShowsOnlyWholeLetters) {
    const std::string_view line = "Caf\xC3\xA9 s\xC3\xBBr \xE2\x82\xAC";  // "Café sûr €"
    const std::vector<std::size_t> wholeLetters = {1, 2, 3, 5, 6, 7, 9, 10, 11, 14};
    std::vector<std::size_t> shownEnds;
    for (std::size_t shown = 0; shown < line.size();) {
        shown = engine::NextLetterEnd(line, shown);
        shownEnds.push_back(shown);
    }
    EXPECT_EQ(shownEnds, wholeLetters);
}

}  // namespace
