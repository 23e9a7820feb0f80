// Where a line of text may end, by the Unicode line-breaking rules (ICU's rules for the text's
// language), with the tailorings the game's three languages read best in:
//   Japanese  the strict rules (no closing punctuation, no small kana and no prolonged sound mark
//             at the start of a line) and breaks between phrases rather than between any two
//             characters;
//   Korean    breaks at spaces and punctuation only, never inside a word of Hangul or Latin
//             letters (the usual "keep all" of Korean typesetting);
//   English   the rules as they stand.
// A pure function of the text: no font, no window.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

enum class TextLanguage { English, Korean, Japanese };

struct LineBreak {
    std::size_t at = 0;      // byte offset where the next line would start
    bool mandatory = false;  // after a line feed (or another hard break)
};

namespace LineBreaks {

// Every place a line may end, ascending; the text's end is always the last. Empty text: none.
// Malformed UTF-8 is read as replacement characters and never breaks inside a byte sequence.
std::vector<LineBreak> Find(std::string_view text, TextLanguage language);

// For a piece too wide for a whole line: the places between characters where the strict rules
// still allow a break (never before closing punctuation or small kana), ascending, ending at the
// piece's end. Falls back to every character boundary when the rules allow none inside.
std::vector<std::size_t> Emergency(std::string_view text);

}  // namespace LineBreaks
